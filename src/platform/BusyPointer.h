#pragma once

#include <QApplication>

// The busy pointer over every window of the program for the life of the object: work in the window
// thread that keeps the user waiting shows it. Nested ones show it until the outermost ends.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};
