#pragma once

#include "editor/colouring/ColouringHost.h"

#include <functional>

struct AppState;

namespace Colouring {

class DocumentColouring;

// A tool window whose tooltips follow OKtoShowToolTips (the Composer, Kestro, the template editor).
// The refresh after the preferences finds it through its loaded flag in AppState::windows.
class TooltipsWindow {
public:
    virtual ~TooltipsWindow() = default;
    virtual void UpdateTooltips() = 0;
};

// What the opener of the preferences refreshes once they have closed.
struct PreferencesRefresh {
    std::function<void()> showPreferences;    // modal, on tab PreferencesStartTab
    std::function<void()> showExtraButtons;   // the main window's extra toolbar buttons
    std::function<void()> damnFontWasChanged; // the editor's, run when FontChanged is 1
    std::function<void()> mumTooltips;        // the main window's UpdateTooltips
    std::function<void()> editorTooltips;     // the editor's UpdateTooltips
    // The calibrate command and its toolbar button; only the Preferences command sets it.
    std::function<void()> calibrate;
};

// "&Edit colours and fonts": the preferences on their colours and fonts tab, then the refreshes.
void editColoursAndFonts(AppState& state, const PreferencesRefresh& refresh);
// The refreshes alone, as every opener of the preferences runs them after they close: extra buttons,
// the calibrate command when asked for, the font, and the tooltips of each window whose flag is set (the tool windows only while loaded).
void refreshAfterPreferences(AppState& state, const PreferencesRefresh& refresh);

// "&Insert with colour highlighting": flips InsertWithColour from the item's check mark, writes it to
// [Colours] at once and announces the colours' change. Returns the new check mark.
bool toggleInsertWithColour(AppState& state, bool checked);

// The editor's colour commands over the colouring runs.
class ColourCommands {
public:
    ColourCommands(AppState& state, ColouringHost& host, DocumentColouring& colouring);

    void mnuViewColourJoystick_Click();
    void mnuViewColourMacro_Click();
    // Colours the joystick file, then the macro file, and selects the tab that was selected before.
    void mnuViewApplyColourBothFiles_Click();
    // After a change of the text font: both documents take the new font, empty or not, a text re-coloured
    // while insertion with colour is on (the item's check mark) and keeping its colours otherwise.
    void DamnFontWasChanged(bool insertWithColour);
    // Gives a document's box the text font of the settings, which an empty box shows and typing takes,
    // and with BoxAndText its whole text too, keeping its colours, its state and its undo steps.
    enum class FontReach { Box, BoxAndText };
    void applyTextFont(DocKind doc, FontReach reach = FontReach::BoxAndText);

private:
    // Selects the document again after the runs, leaving a protected document's refusal in the status
    // panel.
    void selectAgain(DocKind selected);

    AppState& m_state;
    ColouringHost& m_host;
    DocumentSet& m_docs;
    DocumentColouring& m_colouring;
};

} // namespace Colouring
