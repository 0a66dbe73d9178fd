#include "platform/desktop/PressOnlyKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window that notes the key presses it gets.
struct PressLog : QWidget {
    QList<quint64> stamps;
    void keyPressEvent(QKeyEvent* e) override
    {
        stamps << e->timestamp();
        e->accept();
    }
};

struct Stroke {
    QEvent::Type type;
    int key;
    quint64 stamp;
    bool markedRepeat; // as Qt marks it
    bool repeat;       // what it is: held back from every window but the key tester's kind
};

// A held F12 as the X server sends it to a busy program, to an idle one and to one without the keyboard,
// with new presses between.
const Stroke kStrokes[] = {
    {QEvent::KeyPress, Qt::Key_F12, 1000, false, false},
    {QEvent::KeyRelease, Qt::Key_F12, 1660, true, true},
    {QEvent::KeyPress, Qt::Key_F12, 1660, true, true},
    // Qt found the press not yet queued: the pair comes unmarked, with the one stamp the server gave both.
    {QEvent::KeyRelease, Qt::Key_F12, 1700, false, true},
    {QEvent::KeyPress, Qt::Key_F12, 1700, false, true},
    {QEvent::KeyRelease, Qt::Key_F12, 1730, false, false},
    {QEvent::KeyPress, Qt::Key_F12, 2400, false, false},
    // Held while the keyboard is in none of the program's windows: the repeats come as presses alone, each
    // stamped apart, the first one the repeat delay after the press.
    {QEvent::KeyPress, Qt::Key_F12, 3060, false, true},
    {QEvent::KeyPress, Qt::Key_F12, 3100, false, true},
    {QEvent::KeyPress, Qt::Key_F12, 3140, false, true},
    // Its release went to another program: a press seconds later is a press.
    {QEvent::KeyPress, Qt::Key_F12, 7000, false, false},
    {QEvent::KeyRelease, Qt::Key_F12, 7080, false, false},
    // And one quickly after a release.
    {QEvent::KeyPress, Qt::Key_F12, 7150, false, false},
    {QEvent::KeyRelease, Qt::Key_F12, 7230, false, false},
    // Other keys repeat as ever.
    {QEvent::KeyRelease, Qt::Key_F11, 2500, true, true},
    {QEvent::KeyPress, Qt::Key_F11, 2500, true, true},
};

} // namespace

TEST(PressOnlyKeys, AHeldKeysRepeatsReachNoWindowButOneThatShowsEveryKey)
{
    const int keys[] = {Qt::Key_F12};
    PressOnlyKeys::install(keys);
    for (const bool showsEveryKey : {false, true}) {
        SCOPED_TRACE(showsEveryKey ? "a window that shows every key" : "a window");
        PressLog window;
        if (showsEveryKey)
            PressOnlyKeys::passRepeatsTo(&window);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(window.isActiveWindow());
        QList<quint64> expected;
        for (const Stroke& s : kStrokes) {
            if (s.type == QEvent::KeyPress) {
                QKeyEvent override(QEvent::ShortcutOverride, s.key, Qt::NoModifier, QString(), s.markedRepeat);
                override.setTimestamp(s.stamp);
                QApplication::sendEvent(&window, &override);
                const bool heldBack = s.repeat && s.key == Qt::Key_F12 && !showsEveryKey;
                EXPECT_EQ(override.isAccepted(), heldBack) << "claimed, so that no shortcut acts: " << s.stamp;
                if (!heldBack)
                    expected << s.stamp;
            }
            QKeyEvent event(s.type, s.key, Qt::NoModifier, QString(), s.markedRepeat);
            event.setTimestamp(s.stamp);
            QApplication::sendEvent(&window, &event);
        }
        EXPECT_EQ(window.stamps, expected);
    }
}
