#pragma once

#include <QWidget>

// A tool window's own mnemonics (Alt and the underlined letter of one of its tabs or buttons) act in it while
// it has the keyboard, before those of the window it belongs to: Qt lets the owner's window shortcuts act in
// a tool window too, and where both have the letter the owner's may win (the frame's Games menu opening on
// Alt+G instead of the find window's Go to tab). Letters the tool window does not have still reach the owner.
void keepOwnMnemonics(QWidget* window);
