#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines when it is wider than the box, in place of being
// cut off. The whole box takes the click, as the caption of a plain check box does.
class WrapCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect captionRect() const;
};
