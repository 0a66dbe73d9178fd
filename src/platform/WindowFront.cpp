#include "platform/WindowFront.h"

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
// the dialog hides.
class KeyboardReturn final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal()) {
                if (type == QEvent::Show)
                    m_before.insert(w, QApplication::focusWidget());
                else
                    handBack(m_before.take(w));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void handBack(const QPointer<QWidget>& control)
    {
        if (control && control->isVisible())
            giveKeyboard(control);
    }

    QHash<QObject*, QPointer<QWidget>> m_before;
};

} // namespace

void returnKeyboardAfterDialogs()
{
    QCoreApplication* app = QCoreApplication::instance();
    static QPointer<QObject> installed;
    if (!app || installed)
        return;
    installed = new KeyboardReturn(app);
    app->installEventFilter(installed);
}
