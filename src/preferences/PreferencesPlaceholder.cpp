/*
 * Zeroes two flags in the given state before SaveOptions runs on it, showing no window.
 */
#include "preferences/PreferencesPlaceholder.h"

#include "settings/AppState.h"
#include "settings/SettingsKeys.h"

void ShowPreferences(AppState& state)
{
    state.changeFlags.FontChanged = 0;
    state.options.FirstTimeUsed = 0;
    SaveOptions(state);
}
