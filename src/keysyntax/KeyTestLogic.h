#pragma once

#include <QString>

struct ColourScheme;

// The key tester's rules without its window: key names, modifier texts, the colour rotation and the
// auto-clear state.
namespace KeyTest {

// The keys-pressed entry of a key, and whether the key down deals with the key completely: then the
// character it types, if any, is not logged (a named key, Ctrl or Alt with a key, Ctrl or Alt alone).
struct KeyEntry {
    QString text;
    bool handled = false;
};
KeyEntry WhichKey(int keyCode, int shift);

// The name of a virtual-key code, empty for a key without one.
QString keyName(int keyCode);
// By the modifier bits (Shift 1, Ctrl 2, Alt 4): the words of the keys-pressed log ("Shift Ctrl ") and
// the name of the event logs ("SHF & CTRL").
QString modifierWords(int shift);
QString modifierName(int shift);
// "Keycode: 65", or with a modifier name "Keycode: 65 + SHF", with its line end.
QString eventLine(int keyCode, const QString& modifierName);

// The colour of each key, turning over five colours of the scheme.
class ColourRotation {
public:
    // The next key's colour (Windows colour value).
    qint32 next(const ColourScheme& colours);
    int index() const { return m_index; }

private:
    int m_index = 1; // as loaded: the first key takes the second colour
};

// Auto-clear: once a time is chosen, the next key down after that time has passed since the last key
// up empties the logs. The window runs the timer as told.
class AutoClear {
public:
    static constexpr int kItems = 5;
    static int intervalMs(int index) { return 200 * (index + 1); }

    int checked() const { return m_checked; } // the item checked, -1 for none
    bool isOn() const { return m_checked >= 0; }
    bool clearPending() const { return m_pending; }

    // A click on item `index`: true when the timer is to start (with intervalMs(index)), false when it
    // is to stop.
    bool choose(int index);
    // A key down: true when the logs are to be emptied first. The timer stops.
    bool keyDown();
    // A key up: true when the timer is to start.
    bool keyUp();
    void timedOut() { m_pending = true; }

private:
    int m_checked = -1;
    bool m_pending = false;
};

} // namespace KeyTest
