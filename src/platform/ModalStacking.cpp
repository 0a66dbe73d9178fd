#include "platform/ModalStacking.h"

#include "platform/AppEventFilter.h"
#include "platform/TopMost.h"
#include "platform/X11Display.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QWindow>

#include <algorithm>

QWidget* askingWindow(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow()) {
        const Qt::WindowType type = active->windowType();
        if (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool)
            return active;
    }
    return fallback;
}

namespace {

// The desktop's root window as a new window object a dialog can be transient for; null off X11.
QWindow* rootWindow();

// A dialog transient for one window is stacked by the desktop's window managers with that window and its
// own dialogs only: a window of ours that stands apart from them (a tool window, top-most ones above all)
// may stay over it. Transient for the root window it belongs to the whole program (the window group), and
// every window manager keeps it above each window of the group, in the group's highest layer, also when one
// of them is clicked. With no window apart from its owner's it stays its owner's, as a window manager may
// treat a dialog of the group otherwise (openbox does not iconify it).
class ModalsInSight final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal() && w->windowHandle())
                bringUp(w);
        } else if (type == QEvent::ShowToParent && watched->isWidgetType()) {
            // Shown and mapped: where the dialog stands, put there by itself (its own show handling may have
            // moved it) or by Qt, over the window it belongs to.
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal())
                m_placed.insert(w, w->geometry().topLeft());
        } else if (type == QEvent::Expose && m_mapping.contains(watched)) {
            // Mapped: in front with the keyboard, as a window manager without the desktop's hints (twm) does
            // not give it to a dialog that comes up under the pointer.
            if (static_cast<QWindow*>(watched)->isExposed())
                if (QPointer<QWidget> dialog = m_mapping.take(watched); dialog && dialog->isVisible()) {
                    if (m_madeTopMost.contains(dialog))
                        setTopMost(dialog, true);
                    dialog->raise();
                    dialog->activateWindow();
                }
        } else if (type == QEvent::Move && event->spontaneous() && m_placed.contains(watched)) {
            keepPlace(static_cast<QWidget*>(watched), m_placed.take(watched));
        } else if (type == QEvent::Hide || type == QEvent::Destroy) {
            m_placed.remove(watched);
            if (m_madeTopMost.remove(watched) && type == QEvent::Hide)
                setTopMost(static_cast<QWidget*>(watched), false);
            delete m_roots.take(watched).data();
            if (watched->isWidgetType())
                if (QWindow* handle = static_cast<QWidget*>(watched)->windowHandle())
                    m_mapping.remove(handle);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void bringUp(QWidget* dialog)
    {
        m_mapping.insert(dialog->windowHandle(), dialog);
        const QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        if (owner && standsApart(dialog, owner))
            if (QWindow* root = rootWindow()) {
                dialog->windowHandle()->setTransientParent(root);
                m_roots.insert(dialog, root);
            }
        // Some window managers (xfwm4) keep a dialog of the group in the layer of the group's windows that
        // stand on their own, under a top-most dialog of the frame's (Find): once mapped it is top-most too,
        // while it is up.
        // A dialog of no window of the program (the Launcher's, whose window stays hidden) may open beside
        // another program's top-most windows, the editor's tool windows, which it sees only through the X
        // server: it is top-most too, while it is up.
        if (!dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && (!owner || apart(dialog, owner, onTop)))
            m_madeTopMost.insert(dialog);
    }

    // Whether a window of the program that is not the owner's own could stand over the dialog: a tool
    // window of its own on the screen (Kestro, the Composer), a top-most one even when it is the owner's
    // (Find: a window manager keeps a dialog in its owner's layer, under the top-most ones), or the frame
    // when a tool window owns the dialog. A dialog opened from another modal one stays that one's, above it
    // with it.
    static bool standsApart(const QWidget* dialog, const QWidget* owner)
    {
        return apart(dialog, owner, [](const QWidget* w) { return w->windowType() == Qt::Window || onTop(w); });
    }

    static bool onTop(const QWidget* w)
    {
        const Qt::WindowType type = w->windowType();
        return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) && type != Qt::Popup && type != Qt::ToolTip;
    }
    // Whether another window of the program on the screen, not the dialog's owner, is one `kind` takes.
    template <class Kind>
    static bool apart(const QWidget* dialog, const QWidget* owner, Kind kind)
    {
        if (owner->isModal() && owner->isVisible())
            return false;
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.cbegin(), windows.cend(), [&](const QWidget* w) {
            return w != dialog && w != owner && w->isVisible() && !w->isMinimized() && kind(w);
        });
    }

    // A window manager that places a dialog of no single window itself (metacity: in a corner) is answered
    // once: the dialog goes back where it was shown, over the window it belongs to or where it put itself.
    static void keepPlace(QWidget* dialog, QPoint wanted)
    {
        const QPoint off = dialog->geometry().topLeft() - wanted;
        if (off.manhattanLength() > 32)
            dialog->move(dialog->pos() - off);
    }

    QHash<QObject*, QPoint> m_placed;
    // The dialogs made top-most while they are up.
    QSet<QObject*> m_madeTopMost;
    // The root window each dialog of the group is transient for, while it is up: a window of the program's
    // list of windows, and none of its own.
    QHash<QObject*, QPointer<QWindow>> m_roots;
    // The window of each dialog shown and not yet on the screen, and the dialog.
    QHash<QObject*, QPointer<QWidget>> m_mapping;
};

} // namespace

void keepModalsInSight() { appEventFilter<ModalsInSight>(); }

// Xlib's names clash with Qt's (Expose): it comes last.
#include <X11/Xlib.h>

namespace {

QWindow* rootWindow()
{
    Display* dpy = x11Display();
    return dpy ? QWindow::fromWinId(WId(DefaultRootWindow(dpy))) : nullptr;
}

} // namespace
