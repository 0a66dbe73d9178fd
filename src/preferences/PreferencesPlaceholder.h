#pragma once

struct AppState;

// Shows the preferences modally on tab PreferencesStartTab. Placeholder until the preferences dialog
// lands: it shows nothing and only does what closing the dialog does that the start-up relies on,
// clearing FirstTimeUsed and writing the settings back.
void ShowPreferences(AppState& state);
