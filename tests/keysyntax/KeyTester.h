#pragma once

// The key tester opened on a program folder of its own, with keys sent to it as a platform sends them.
#include "keysyntax/KeyTestForm.h"
#include "platform/RichTextBox.h"
#include "settings/AppState.h"
#include "support/FakeJoystick.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QPointer>
#include <gtest/gtest.h>

// Five colours told apart, in the rotation's order.
inline void setRotationColours(ColourScheme& c)
{
    c.BTNColour = 0x0000C0;
    c.SlashColour = 0x00C000;
    c.RAWColour = 0xC00000;
    c.MiscellaneousColour = 0x808000;
    c.RemStatements = 0x008080;
    c.BackgroundColour = 0xE0F0F0;
    c.MacroBackgroundColour = 0xF0E0F0;
}

struct KeyTester {
    // A connected stick unless the test sets another opener, so opening the window asks nothing.
    FakeJoystick joystick;
    ScriptedPrompts prompts;
    QPointer<KeyTestForm> w;

    // Before the state the window works on goes.
    void closeWindow()
    {
        if (w)
            delete w.data();
    }
    ~KeyTester() { closeWindow(); }

    KeyTestForm& open(AppState& state)
    {
        if (!state.services.openJoystick)
            state.services.openJoystick = joystick.opener();
        w = KeyTestForm::showKeyTester(state, prompts);
        UserInput::parkPointer();
        EXPECT_TRUE(UserInput::activate(w));
        return *w;
    }

    // One key event as X11 delivers it: the shortcut check first, then the press or release, to the
    // widget with the focus. `evdev` -1 sends no scan code.
    static void send(QEvent::Type type, int key, Qt::KeyboardModifiers mods, int evdev, const QString& text = {},
                     bool autoRepeat = false)
    {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(to, nullptr);
        const quint32 scan = evdev < 0 ? 0 : quint32(evdev + 8);
        if (type == QEvent::KeyPress) {
            QKeyEvent check(QEvent::ShortcutOverride, key, mods, scan, 0, 0, text, autoRepeat);
            check.ignore();
            QApplication::sendEvent(to, &check);
            EXPECT_TRUE(check.isAccepted()) << "the shortcut check of a key went past the key tester";
        }
        QKeyEvent e(type, key, mods, scan, 0, 0, text, autoRepeat);
        QApplication::sendEvent(to, &e);
    }
    static void press(int key, Qt::KeyboardModifiers mods, int evdev, const QString& text = {}, bool autoRepeat = false)
    {
        send(QEvent::KeyPress, key, mods, evdev, text, autoRepeat);
    }
    static void release(int key, Qt::KeyboardModifiers mods, int evdev, const QString& text = {}, bool autoRepeat = false)
    {
        send(QEvent::KeyRelease, key, mods, evdev, text, autoRepeat);
    }
    // A key with no modifier, down and up.
    static void tap(int key, int evdev, const QString& text = {})
    {
        press(key, Qt::NoModifier, evdev, text);
        release(key, Qt::NoModifier, evdev, text);
    }

    // A person's click or drag in the key tester `tester`: the left button pressed on its own at `at` in
    // `control`, the program handling events for 100 ms as a finger holds it, then the button let go on its own
    // at `to` in `releaseIn` (where it went down: a click). What the hold showed:
    struct Held {
        bool done = false;              // both went through, and the program saw the button go down
        bool logKeptTheKeyboard = false; // the keys-pressed log had the keyboard all through the hold
        bool exitDown = false;          // Exit was drawn down at the hold's end
    };
    static Held holdAndRelease(KeyTestForm* tester, QWidget* control, QPoint at, QWidget* releaseIn, QPoint to)
    {
        Held held;
        const QPointer<KeyTestForm> guard(tester);
        int lost = 0;
        const QMetaObject::Connection watch =
            QObject::connect(tester->RTFKeysText, &RichTextBox::LostFocus, [&lost] { ++lost; });
        if (!UserInput::pressButton(control, at)
            || !UserInput::waitFor([] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); }, 5000)) {
            QObject::disconnect(watch);
            return held;
        }
        QTest::qWait(100);
        if (!guard)
            return held;
        held.logKeptTheKeyboard = lost == 0 && QApplication::focusWidget() == tester->RTFKeysText->editor();
        held.exitDown = tester->Command1->isDown();
        QObject::disconnect(watch);
        held.done = UserInput::releaseButton(releaseIn, to)
                    && UserInput::waitFor([] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, 5000);
        return held;
    }

    static QStringList lines(const RichTextBox* log)
    {
        QStringList l = log->Text().split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }
    // The colour of line `n`'s first character.
    static QColor lineColour(RichTextBox* log, int n)
    {
        int pos = 0;
        const QStringList l = lines(log);
        for (int i = 0; i < n; ++i)
            pos += int(l[i].size()) + 2;
        log->setSelStart(pos);
        log->setSelLength(1);
        const QColor c = log->SelColor();
        log->setSelStart(log->TextLength());
        return c;
    }
};
