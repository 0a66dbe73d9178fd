#pragma once

class QWidget;

// Closes `window` as its close box does, once each modal dialog opened over it (a file, colour or font
// dialog, a message) has closed as by its Cancel, the top one first: a window that keeps what was done in
// it only as it closes keeps it when the program ends, and the dialogs over it give nothing. Nothing
// happens to a window that is not up.
void closeWithDialogsOver(QWidget* window);
