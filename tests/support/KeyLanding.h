#pragma once

// Where a typed key landed: the first widget the key's press was sent to, as the application delivers it
// (the widget with the keyboard of the window the window system gave the key to).
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

class KeyLanding : public QObject {
public:
    explicit KeyLanding(Qt::Key key) : m_key(key) { qApp->installEventFilter(this); }

    bool landed() const { return m_landed; }
    // The widget it went to; null while it has not landed (or when that widget is gone).
    QWidget* widget() const { return m_widget; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_landed && event->type() == QEvent::KeyPress && watched->isWidgetType()
            && static_cast<QKeyEvent*>(event)->key() == m_key) {
            m_landed = true;
            m_widget = static_cast<QWidget*>(watched);
        }
        return false;
    }

private:
    Qt::Key m_key;
    bool m_landed = false;
    QPointer<QWidget> m_widget;
};
