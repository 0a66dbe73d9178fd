#pragma once

// Whether the captions of a window fit their controls: a caption wider or taller than its control is cut
// off on the screen. Read from the controls as they are laid out, in the font each one draws with.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStringList>
#include <QWidget>

namespace CaptionFit {

// The text a caption shows: its "&" marks are not drawn.
inline QString shown(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption;
}

// Each caption under `root` that its control cuts, with the control's name, among the shown controls:
// group box titles, push buttons, check boxes, option buttons and labels (word-wrapped ones by the height
// their text needs at their width). Hidden controls count once they are shown.
inline QStringList cut(const QWidget* root)
{
    QStringList cut;
    auto note = [&cut](const QWidget* w, const QString& text) {
        cut << QStringLiteral("%1 \"%2\"").arg(w->objectName(), text);
    };
    for (const QGroupBox* box : root->findChildren<QGroupBox*>()) {
        if (box->title().isEmpty() || !box->isVisibleTo(root))
            continue;
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        const QRect frame = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, box);
        // The title stands on the frame's top edge, inside its corners.
        if (box->fontMetrics().horizontalAdvance(shown(box->title())) > label.width() || label.right() >= frame.right())
            note(box, box->title());
    }
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text().isEmpty() || !b->isVisibleTo(root))
            continue;
        if (const auto* push = qobject_cast<const QPushButton*>(b)) {
            QStyleOptionButton opt;
            opt.initFrom(push);
            opt.text = push->text();
            const QRect inside = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
            const QSize text = push->fontMetrics().size(Qt::TextShowMnemonic, push->text());
            if (text.width() > inside.width() || text.height() > inside.height())
                note(b, b->text());
        } else if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            const QSize need = b->sizeHint();
            if (need.width() > b->width() || need.height() > b->height())
                note(b, b->text());
        }
    }
    for (const QLabel* l : root->findChildren<QLabel*>()) {
        if (l->text().isEmpty() || !l->isVisibleTo(root))
            continue;
        const bool fits = l->wordWrap() ? l->heightForWidth(l->width()) <= l->height()
                                        : l->sizeHint().width() <= l->width() && l->sizeHint().height() <= l->height();
        if (!fits)
            note(l, l->text());
    }
    return cut;
}

} // namespace CaptionFit
