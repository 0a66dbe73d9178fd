#include "platform/desktop/DialogsOver.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

void closeWithDialogsOver(QWidget* window)
{
    QPointer<QWidget> target(window);
    if (!target || !target->isVisible())
        return;
    // The application's modal stack: what is above a modal window was opened from it or after it. Each
    // dialog hides as it is cancelled, which takes it off the stack; one that stays is hidden all the same.
    if (target->isModal()) {
        QWidget* top = nullptr;
        for (int left = 64; left > 0 && target && (top = QApplication::activeModalWidget()) && top != target; --left) {
            QPointer<QWidget> over(top);
            if (auto* dialog = qobject_cast<QDialog*>(top))
                dialog->reject();
            if (over && over->isVisible())
                over->hide();
        }
    }
    if (target)
        target->close();
}
