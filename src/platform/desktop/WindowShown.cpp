#include "platform/desktop/WindowShown.h"

#include "platform/desktop/DesktopX11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Ends the loop once an expose has left the window exposed, or the window went.
class ExposeWatch : public QObject {
public:
    ExposeWatch(QWindow* window, QEventLoop& loop) : m_window(window), m_loop(loop)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        // Hidden meanwhile: nothing more to wait for.
        connect(window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
            if (!visible)
                loop.quit();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Expose) {
            // The window takes the expose after this filter: it counts as exposed once the loop looks again.
            QTimer::singleShot(0, &m_loop, [this] {
                if (!m_window || m_window->isExposed())
                    m_loop.quit();
            });
        }
        return false;
    }

private:
    QPointer<QWindow> m_window;
    QEventLoop& m_loop;
};

// Unmaps again a top-level window of the program's that is mapped while the program has it hidden.
class HiddenStaysHidden final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const unsigned long mapped = mappedWindow(message);
        if (mapped == 0)
            return false;
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (w->handle() && w->winId() == mapped && !w->isVisible())
                unmapWindow(mapped);
        }
        return false;
    }
};

} // namespace

void keepHiddenWindowsHidden()
{
    static HiddenStaysHidden* installed = nullptr;
    if (!installed && QGuiApplication::platformName() == QLatin1String("xcb") && QCoreApplication::instance()) {
        installed = new HiddenStaysHidden;
        QCoreApplication::instance()->installNativeEventFilter(installed);
    }
}

bool waitUntilShown(QWidget* window, int limitMs)
{
    keepHiddenWindowsHidden();
    if (!window || !window->isVisible() || !window->windowHandle())
        return false;
    const QPointer<QWidget> shown(window);
    const QPointer<QWindow> native(window->windowHandle());
    if (native->isExposed())
        return true;
    QEventLoop loop;
    ExposeWatch watch(native, loop);
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return shown && native && shown->isVisible() && native->isExposed();
}
