#pragma once

#include "editor/colouring/ColourCommands.h"

#include <QString>
#include <array>
#include <functional>

class DocumentSet;
class MacroPanel;
class MenuActions;
class Mum;
class QAction;
class QPushButton;
class QTabBar;
struct AppState;

// What the editor window refreshes when settings change under it: the text font of both documents,
// the untitled names and the menus that follow the chosen stick, the tooltips, the download offer
// and the calibrate command. The preferences set their change flags; their openers run these refreshes
// once the preferences have closed, in the order the refresh after the preferences gives.
class Refreshes {
public:
    struct Controls {
        const MenuActions& menus;
        QTabBar& tabStrip;
        MacroPanel& macroPanel;
        const std::array<QPushButton*, 13>& quickButtons;
    };
    Refreshes(AppState& state, Mum& frame, DocumentSet& documents, Colouring::ColouringHost& colouring,
              Controls controls);

    // What every opener of the preferences refreshes after they close; only the Preferences command
    // refreshes the calibrate command too.
    void RefreshAfterPreferences(bool WithCalibrate);
    // The refreshes as the refresh after the preferences runs them (no preferences to show).
    Colouring::PreferencesRefresh preferencesRefresh(bool withCalibrate);
    // Re-colours both documents in the new text font (only sets the font while insertion with colour is off).
    void DamnFontWasChanged();
    // After the preferences changed the stick: untitled documents take its extensions, menus follow it.
    void HardwareHasChanged();
    void F22MenusUpdate();
    // The tooltips of the tabs, the heading chooser and the macro lists follow OKtoShowToolTips.
    void UpdateTooltips();
    void UpdateToolBarOpenSaveTooltips();
    // "Calibrate controllers" and its toolbar button follow DisableCalibrateMenu (the button only while
    // the extra buttons show).
    void UpdateCalibrateCommand();
    // The download command (item, quiet item, toolbar button) offered or withdrawn by the joystick tab's
    // caption: at each tab switch and whenever that caption changes.
    void offerDownload();

private:
    QAction* item(const QString& name) const;

    AppState& m_state;
    Mum& m_frame;
    DocumentSet& m_documents;
    Colouring::ColouringHost& m_colouring;
    Controls m_controls;
};
