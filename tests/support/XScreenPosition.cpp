#include "support/UserInput.h"

#include <X11/Xlib.h>

namespace UserInput::detail {

QPoint xScreenPosition(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    const QPoint in = widget->mapTo(window, at);
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return widget->mapToGlobal(at);
    int x = 0;
    int y = 0;
    ::Window child = 0;
    const bool ok = XTranslateCoordinates(display, ::Window(window->winId()), DefaultRootWindow(display), in.x(), in.y(),
                                          &x, &y, &child);
    XCloseDisplay(display);
    return ok ? QPoint(x, y) : widget->mapToGlobal(at);
}

} // namespace UserInput::detail
