#pragma once

#include <QLabel>

// The status bar's message panel: it takes the room the other panels leave, shows its whole text where
// that fits and otherwise elides it in the middle, so that the start of a message and the name or reason
// at its end stay readable. A long message never widens the frame. text() is always the whole text.
class MessagePanel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
