#include "support/UserInput.h"

#include <QWindow>

#include <X11/Xlib.h>

namespace UserInput::detail {

namespace {
// A window that went meanwhile answers nothing, which is no reason to end the test.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }
} // namespace

std::optional<QPoint> xScreenPosition(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    // The X window shown now: Qt makes it anew when a window whose flags changed is shown again, while
    // QWidget::winId keeps the first one.
    const QWindow* handle = window->windowHandle();
    if (!handle)
        return std::nullopt;
    const QPoint in = widget->mapTo(window, at);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const ::Window xWindow = ::Window(handle->winId());
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    ::Window child = 0;
    const bool ok = XGetWindowAttributes(display, xWindow, &attributes) && attributes.map_state == IsViewable
                    && XTranslateCoordinates(display, xWindow, DefaultRootWindow(display), in.x(), in.y(), &x, &y, &child);
    XCloseDisplay(display);
    XSetErrorHandler(previous);
    return ok ? std::optional<QPoint>(QPoint(x, y)) : std::nullopt;
}

} // namespace UserInput::detail
