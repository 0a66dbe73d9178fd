#pragma once

class QKeyEvent;

// Windows virtual-key codes and modifier bits of a key event, as the key tester logs them.
//
// Letters come from the Qt key, so they follow the layout; keypad keys from the Qt key, which follows
// Num Lock; every other key from its physical place (the evdev code under the native scan code on X11 and
// Wayland), so Shift+1 is still the key 49. Without a scan code (synthesised events, the offscreen
// platform) the unshifted Qt key stands in. 0 for a key neither knows.
namespace VirtualKeys {

int virtualKey(const QKeyEvent& event);
// Shift 1, Ctrl 2, Alt 4. A modifier key's own press counts it as down and its release as up, whatever the
// event's modifiers say (X11 reports the state from before the event).
int shiftBits(const QKeyEvent& event);

// The tables behind virtualKey, for a caller that has no event.
int fromEvdev(int evdevCode);
int fromQtKey(int qtKey);
int fromKeypadKey(int qtKey, bool shiftDown);

} // namespace VirtualKeys
