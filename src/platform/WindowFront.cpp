#include "platform/WindowFront.h"

#include "platform/AppEventFilter.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWindow>

void giveKeyboard(QWidget* control)
{
    if (!control)
        return;
    QWidget* window = control->window();
    QWidget* target = control == window && window->focusWidget() ? window->focusWidget() : control;
    // A window not on the screen yet would take the request when it comes, whatever has the keyboard then.
    const QWindow* handle = window->windowHandle();
    const bool onScreen = window->isVisible() && !window->isMinimized() && handle && handle->isExposed();
    const QWidget* modal = QApplication::activeModalWidget();
    if (onScreen && (!modal || modal == window))
        window->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

namespace {

// Remembers, for each modal dialog shown, the control that had the keyboard before it; gives it back when
// the dialog hides. A window manager iconifying the dialog with its frame, or showing another desktop, hides
// and shows it too (spontaneously): that is no closing, and the dialog's own control is no control to
// come back to.
class KeyboardReturn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal()) {
                if (type == QEvent::Show)
                    m_before.insert(w, {QApplication::focusWidget(), w->parentWidget()});
                else
                    handBack(m_before.take(w));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Before {
        QPointer<QWidget> control;
        QPointer<QWidget> parent;
    };

    // The control recorded, or when none is left to come back to (the dialog came up while no window of
    // ours was active yet, the one before it in a chain of dialogs just gone), the control that last had
    // the focus in the window the dialog belongs to.
    static void handBack(const Before& before)
    {
        QWidget* control = before.control;
        if ((!control || !control->isVisible()) && before.parent)
            control = before.parent->window()->focusWidget();
        if (control && control->isVisible())
            giveKeyboard(control);
    }

    QHash<QObject*, Before> m_before;
};

} // namespace

void returnKeyboardAfterDialogs() { appEventFilter<KeyboardReturn>(); }
