#pragma once

#include <QWidget>

// The window a dialog asked for now belongs to: the open modal dialog, else the active window of the
// program (a window, dialog or tool window: a menu or a drop-down list is active for a moment only), else
// `fallback`. A command given in a tool window is asked for from that tool window, whoever built the dialog.
QWidget* askingWindow(QWidget* fallback);

// Every modal dialog of the program stands above all of the program's windows, tool windows included, while
// it is up, and has the keyboard. Installed once on the application.
void keepModalsInSight();
