#include "platform/desktop/DesktopKeyboard.h"

#include <QApplication>
#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Headless unless the caller chose a display (the discovery step runs this at build time too).
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    // As the program does: the keyboard goes back where it was when a modal dialog closes.
    returnKeyboardAfterDialogs();
    // and a window the window manager offers the keyboard takes it;
    followWindowManagerKeyboard();
    // and every modal dialog stands above all of its windows.
    keepModalsInSight();
    // Failures the tests provoke on purpose stay quiet; QT_LOGGING_RULES="tarvik.errors=true" shows them.
    QLoggingCategory::setFilterRules(QStringLiteral("tarvik.errors=false"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
