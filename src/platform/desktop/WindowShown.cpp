#include "platform/desktop/WindowShown.h"

#include <QEvent>
#include <QEventLoop>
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

} // namespace

bool waitUntilShown(QWidget* window, int limitMs)
{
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
