#include "platform/desktop/PressOnlyKeys.h"

#include "platform/AppEventFilter.h"
#include "platform/desktop/KeyboardXkb.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

namespace {

const char* const kPassRepeats = "tarvikPassesKeyRepeats";

// The repeat delay of a window system that cannot be asked (offscreen): the usual X server's.
constexpr int kUsualRepeatDelayMs = 660;
// How much later than the repeat delay a held key's first repeat may be stamped: a busy server's timer.
constexpr int kRepeatLatenessMs = 500;

// A held key reaches the program in three shapes. Qt marks a repeat as such only when it finds the repeat's
// press already queued behind its release: a program busy just then (a download has just returned) gets the
// two as a release and a press of their own, and the X server stamps both with one time, which no two strokes
// of a finger share. While the keyboard is in none of the program's windows (the frame iconified for a
// download), the server sends the repeats to the window under the pointer as presses alone, each with its own
// time and no release between them; a second press with no release since the first is a repeat too, as long as
// it comes within the repeat delay of the press before it (a release that went to another program must not
// hold back a press made seconds later). Each key event reaches the filter first at the window it comes to, so
// it is held back there, before any window's own key preview sees it; a press seen again at the widgets it
// passes through, or as its shortcut override, gets the answer it got the first time.
class RepeatStop : public QObject {
public:
    using QObject::QObject;
    QSet<int> keys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (!keys.contains(key->key()))
            return QObject::eventFilter(watched, event);
        Strokes& seen = m_seen[key->key()];
        const quint64 stamp = key->timestamp();
        if (type == QEvent::KeyRelease) {
            if (stamp != 0) {
                seen.lastRelease = stamp;
                seen.releasedSincePress = true;
            }
            return QObject::eventFilter(watched, event);
        }
        const QWidget* window = QApplication::activeWindow();
        if (!isRepeat(seen, *key) || (window && window->property(kPassRepeats).toBool()))
            return QObject::eventFilter(watched, event);
        // Claimed, so no shortcut acts on it; the key press that follows goes nowhere.
        key->accept();
        return true;
    }

private:
    struct Strokes {
        quint64 lastRelease = 0;
        quint64 lastPress = 0;
        bool lastPressRepeat = false;
        bool releasedSincePress = true;
    };

    static bool isRepeat(Strokes& seen, const QKeyEvent& press)
    {
        const quint64 stamp = press.timestamp();
        if (stamp == 0) // made in code
            return press.isAutoRepeat();
        if (stamp == seen.lastPress)
            return seen.lastPressRepeat;
        const bool repeat = press.isAutoRepeat() || stamp == seen.lastRelease ||
                            (!seen.releasedSincePress && seen.lastPress != 0 && stamp > seen.lastPress &&
                             stamp - seen.lastPress <= quint64(repeatDelayMs() + kRepeatLatenessMs));
        seen.lastPress = stamp;
        seen.lastPressRepeat = repeat;
        seen.releasedSincePress = false;
        return repeat;
    }

    static int repeatDelayMs()
    {
        const std::optional<int> delay = KeyboardXkb::repeatDelayMs();
        return delay ? *delay : kUsualRepeatDelayMs;
    }

    QHash<int, Strokes> m_seen;
};

} // namespace

namespace PressOnlyKeys {

void install(std::span<const int> keys)
{
    if (RepeatStop* stop = appEventFilter<RepeatStop>())
        for (const int key : keys)
            stop->keys.insert(key);
}

void passRepeatsTo(QWidget* window) { window->setProperty(kPassRepeats, true); }

} // namespace PressOnlyKeys
