/*
 * Tests how a keyboard object reports its lock keys and its insert mode. The lock state comes from
 * LED brightness files where the folder given to the constructor holds them, and from the presses
 * passed to keyPressed where it is empty. Insert mode starts off and changes by key press or
 * through setInsertMode.
 */
#include "platform/desktop/Keyboard.h"
#include "support/TempFolder.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(Keyboard, LocksComeFromTheLedsWhereTheSystemListsThem)
{
    TempFolder leds;
    leds.write("input3::capslock/brightness", "1\n");
    leds.write("input3::numlock/brightness", "0\n");
    leds.write("input9::numlock/brightness", "0\n");
    Keyboard keyboard(nullptr, leds.path());
    EXPECT_TRUE(keyboard.capsLock());
    EXPECT_FALSE(keyboard.numLock());
    // A lock key pressed in the program does not override what the LED shows.
    keyboard.keyPressed(Qt::Key_CapsLock, Qt::NoModifier);
    EXPECT_TRUE(keyboard.capsLock());
    // The object already exists here, so the new value shows that the files are read again after
    // construction. input3 still holds 0: one lit LED is enough.
    leds.write("input9::numlock/brightness", "1\n");
    EXPECT_TRUE(keyboard.numLock()) << "any keyboard's LED";
}

TEST(Keyboard, WithoutLedsTheLockKeysAreFollowed)
{
    TempFolder empty;
    Keyboard keyboard(nullptr, empty.path());
    QSignalSpy changed(&keyboard, &Keyboard::changed);
    EXPECT_FALSE(keyboard.capsLock());
    keyboard.keyPressed(Qt::Key_CapsLock, Qt::NoModifier);
    keyboard.keyPressed(Qt::Key_NumLock, Qt::KeypadModifier);
    EXPECT_TRUE(keyboard.capsLock());
    EXPECT_TRUE(keyboard.numLock());
    EXPECT_EQ(changed.count(), 2);
}

TEST(Keyboard, OnlyTheBareInsertKeySwitchesOverwrite)
{
    TempFolder empty;
    Keyboard keyboard(nullptr, empty.path());
    QSignalSpy mode(&keyboard, &Keyboard::insertModeChanged);
    keyboard.keyPressed(Qt::Key_Insert, Qt::ShiftModifier);
    keyboard.keyPressed(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_FALSE(keyboard.insertMode());
    keyboard.keyPressed(Qt::Key_Insert, Qt::KeypadModifier);
    EXPECT_TRUE(keyboard.insertMode());
    keyboard.setInsertMode(true); // no change, no signal
    keyboard.setInsertMode(false);
    // The two signals are true from the keypad's Insert and false from setInsertMode(false), so
    // index 1 is the later one.
    ASSERT_EQ(mode.count(), 2);
    EXPECT_EQ(mode.at(1).at(0).toBool(), false);
}

} // namespace
