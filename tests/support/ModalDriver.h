#pragma once

// Answering a modal dialog as a user does: by keys and clicks on its widgets, from the event loop its exec
// runs, whatever ran the event loop before it came up.
#include "support/UserInput.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// Runs `act` on the modal dialog of type T once it is up and active, and leaves the dialog to what `act` gave it (a
// key or a click through the X server, read as it comes); `acted` tells whether it ran. The watch ends with `owner`.
template <class T>
void onceModalUp(QObject* owner, bool& acted, std::function<void(T&)> act)
{
    acted = false;
    auto* poll = new QTimer(owner);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, &acted, act] {
        T* d = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        EXPECT_TRUE(UserInput::activate(d));
        acted = true;
        act(*d);
    });
    poll->start();
}

// Runs `drive` on the modal dialog of type T once it is up and active; `drove` tells whether it ran. A
// dialog the drive leaves open (a failed check) is rejected so that the test goes on. The watch ends with
// `owner`.
template <class T>
void whenModalDialog(QObject* owner, bool& drove, std::function<void(T&)> drive)
{
    onceModalUp<T>(owner, drove, [drive](T& d) {
        QPointer<T> guard(&d);
        drive(d);
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the dialog is still open";
            guard->reject();
        }
    });
}

// Runs `look` on a modal dialog other than `besides` once it is up, as the program and the window manager left
// it: neither raised nor activated by the test. `looked` tells whether it ran. A dialog left open is rejected,
// and closed if it refuses.
inline void whenModalShown(QObject* owner, bool& looked, std::function<void(QDialog&)> look, QWidget* besides = nullptr)
{
    looked = false;
    auto* poll = new QTimer(owner);
    poll->setInterval(10);
    QPointer<QWidget> other(besides);
    QObject::connect(poll, &QTimer::timeout, owner, [poll, &looked, look, other] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || d == other || !d->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<QDialog> guard(d);
        looked = true;
        look(*d);
        if (guard && guard->isVisible())
            guard->reject();
        if (guard && guard->isVisible())
            guard->done(QDialog::Rejected);
    });
    poll->start();
}
