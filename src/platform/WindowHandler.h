#pragma once

#include <QObject>
#include <QPointer>

#include <utility>

// Connects a signal of a window's control to a handler of that window, which runs only while the window is
// still of its own class. Qt's teardown of a widget (QWidget's destructor, after the window class's own has
// run) hides the window and destroys its controls, and that raises their signals: the focus leaves a box, a
// list loses its current row. The window is no longer a `Window` then, and none of its handlers may run.
//
// `window` is the window the handler belongs to, typed as its own class; `context` bounds the connection as
// in QObject::connect: the window, or a part of it that holds the handler (a tab of a dialog).
template <typename Window, typename Sender, typename Signal, typename Handler>
QMetaObject::Connection connectWhileWhole(Window* window, const Sender* sender, Signal signal, const QObject* context,
                                          Handler handler)
{
    // Taken as a QObject now, while the window is whole: at signal time only its run-time class is asked.
    QPointer<const QObject> whole(window);
    return QObject::connect(sender, signal, context, [whole, handler = std::move(handler)] {
        if (qobject_cast<const Window*>(whole.data()))
            handler();
    });
}
