/*
 * Lets a label shrink below the width of its text by painting a shortened copy, cut anew to the
 * current width at each paint.
 */
#include "shell/MessagePanel.h"

#include <QPainter>
#include <QStyle>

QSize MessagePanel::minimumSizeHint() const
{
    // Room for a few characters and the frame; the rest is whatever the bar can give.
    const QMargins m = contentsMargins();
    return {fontMetrics().averageCharWidth() * 4 + m.left() + m.right() + 2 * frameWidth(), QLabel::minimumSizeHint().height()};
}

void MessagePanel::paintEvent(QPaintEvent* event)
{
    // Eliding counts plain characters and would cut through markup.
    if (!pixmap().isNull() || textFormat() == Qt::RichText) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel's own painting is passed over, as it would draw the uncut text too.
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    style()->drawItemText(&painter, room, int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}
