#pragma once

// Answering a modal dialog as a user does: by keys and clicks on its widgets, from the event loop its exec
// runs, whatever ran the event loop before it came up.
#include "support/UserInput.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs `drive` on the modal dialog of type T once it is up and active; `drove` tells whether it ran. A
// dialog the drive leaves open (a failed check) is rejected so that the test goes on. The watch ends with
// `owner`.
template <class T>
void whenModalDialog(QObject* owner, bool& drove, std::function<void(T&)> drive)
{
    drove = false;
    auto* poll = new QTimer(owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, &drove, drive] {
        T* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<T> guard(d);
        EXPECT_TRUE(UserInput::activate(d));
        drove = true;
        drive(*d);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            guard->reject();
        }
    });
    poll->start();
}
