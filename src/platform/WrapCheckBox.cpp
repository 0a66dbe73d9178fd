/*
 * Wraps a check box's caption and paints it. The style says where the caption and the indicator
 * go. Measuring and drawing share kFlags, so the height asked for fits the lines painted.
 */
#include "platform/WrapCheckBox.h"

#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
}

QRect WrapCheckBox::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

QSize WrapCheckBox::sizeHint() const
{
    // As wide as the caption on one line; the height of the lines it takes at the box's own width.
    const QSize oneLine = QCheckBox::sizeHint();
    // The contents can have no width before layout; one pixel keeps the rectangle valid.
    const int textWidth = std::max(1, captionRect().width());
    const QRect wrapped = fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000), kFlags, text());
    return {oneLine.width(), std::max(oneLine.height(), wrapped.height() + 2)};
}

void WrapCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect caption = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    QStyleOptionButton indicator = option;
    indicator.text.clear();
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
    painter.drawItemText(caption, kFlags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame stands one pixel outside the text, cut to the widget so no edge is lost.
        focus.rect = fontMetrics().boundingRect(caption, kFlags, text()).adjusted(-1, -1, 1, 1) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapCheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}
