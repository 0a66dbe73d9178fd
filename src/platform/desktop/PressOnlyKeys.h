#pragma once

#include <span>

class QWidget;

// Keys whose command acts once for each press, however long the key is held: a held key's auto-repeat
// reaches no window of the program, no shortcut, control or key preview. A download runs for as long as the
// downloader takes, and a finger still on the key when it returns must not start another.
namespace PressOnlyKeys {

// Holds back the auto-repeat of `keys` (Qt::Key values) from now on; installed once on the application, a
// later call adds its keys.
void install(std::span<const int> keys);

// A window that shows every key as it comes (the key tester) gets the repeats too.
void passRepeatsTo(QWidget* window);

} // namespace PressOnlyKeys
