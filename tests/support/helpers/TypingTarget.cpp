// Another program on the desktop that keeps what is typed into it: a plain Xlib window titled by its first
// argument, which appends each character typed while it has the keyboard to the file named by its second,
// at once. With a third argument "above" it asks the window manager to keep it above the others, as a person
// sets "always on top". It takes part in the window manager protocols as most programs do (WM_DELETE_WINDOW,
// WM_TAKE_FOCUS, input hint set), and ends when closed or killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: typing-target <title> <file> [above]\n", stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        return 1;
    std::FILE* out = std::fopen(argv[2], "ab");
    if (!out)
        return 1;
    const int screen = DefaultScreen(dpy);
    const Window root = RootWindow(dpy, screen);
    // A strip at the bottom left, below the program's windows (the frame reaches about 970 pixels down a screen
    // of 1024), where a click on it is not a click on them.
    const int width = 200;
    const int height = 30;
    const int top = DisplayHeight(dpy, screen) - height - 10;
    const Window w = XCreateSimpleWindow(dpy, root, 0, top, width, height, 1,
                                         BlackPixel(dpy, screen), WhitePixel(dpy, screen));
    XStoreName(dpy, w, argv[1]);
    XSizeHints size{};
    // As a person gave it (-geometry): twm places a window with only a program's position where it likes.
    size.flags = USPosition | USSize;
    size.x = 0;
    size.y = top;
    size.width = width;
    size.height = height;
    XSetWMNormalHints(dpy, w, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(dpy, w, &hints);
    // Locally active, as the common toolkits' windows are: it takes the keyboard when the window manager offers it.
    Atom protocols[] = {XInternAtom(dpy, "WM_DELETE_WINDOW", False), XInternAtom(dpy, "WM_TAKE_FOCUS", False)};
    const Atom deleteWindow = protocols[0];
    const Atom takeFocus = protocols[1];
    XSetWMProtocols(dpy, w, protocols, 2);
    if (argc > 3 && std::strcmp(argv[3], "above") == 0) {
        Atom above = XInternAtom(dpy, "_NET_WM_STATE_ABOVE", False);
        XChangeProperty(dpy, w, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&above), 1);
    }
    XSelectInput(dpy, w, KeyPressMask | ExposureMask);
    XMapWindow(dpy, w);
    for (;;) {
        XEvent e;
        XNextEvent(dpy, &e);
        if (e.type == ClientMessage && Atom(e.xclient.data.l[0]) == deleteWindow)
            break;
        if (e.type == ClientMessage && Atom(e.xclient.data.l[0]) == takeFocus)
            XSetInputFocus(dpy, w, RevertToParent, Time(e.xclient.data.l[1]));
        if (e.type != KeyPress)
            continue;
        char text[16];
        KeySym key = 0;
        const int n = XLookupString(&e.xkey, text, sizeof text, &key, nullptr);
        if (n > 0) {
            std::fwrite(text, 1, size_t(n), out);
            std::fflush(out);
        }
    }
    std::fclose(out);
    XCloseDisplay(dpy);
    return 0;
}
