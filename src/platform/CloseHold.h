#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Holds back the closing of some windows while a command that works on them runs with the event loop
// turning (a download waits so for its downloader): a close that comes meanwhile, from a close box or a
// task bar, asks nothing and unloads nothing. When the hold ends, each window whose close was held and
// that is still open gets a posted close, which runs only once the command has returned to the event
// loop, with the window's usual questions.
class CloseHold : public QObject {
public:
    explicit CloseHold(const QList<QWidget*>& windows);
    ~CloseHold() override;
    CloseHold(const CloseHold&) = delete;
    CloseHold& operator=(const CloseHold&) = delete;

    // Whether a close of `window` came while held.
    bool held(const QWidget* window) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> m_windows;
    QList<QPointer<QWidget>> m_held;
};
