#pragma once

#include <QCoreApplication>
#include <QTimer>

// Runs the program's own event loop, as main does, until the program quits it. False when nothing did
// within `ms`: the loop is ended then, so that the test fails rather than hangs.
[[nodiscard]] inline bool runMainLoop(int ms = 60000)
{
    bool stuck = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&stuck] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    guard.start(ms);
    QCoreApplication::exec();
    return !stuck;
}
