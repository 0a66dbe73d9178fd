/*
 * Brings the editor window's menus, tabs, tooltips and toolbar buttons back in line with the
 * settings held in AppState. Most captions and enabled states are worked out by ViewLogic from
 * those settings, then applied here to widgets reached through the frame and the Controls
 * references. preferencesRefresh packs several of the methods as callbacks for the refresh after
 * the preferences, while HardwareHasChanged renames untitled documents and then runs
 * F22MenusUpdate. The change flags for hardware and editor tooltips are cleared only at the end of
 * the refresh that serves them.
 */
#include "editor/documents/Refreshes.h"

#include "document/DocumentSet.h"
#include "editor/colouring/DocumentColouring.h"
#include "editor/documents/DocumentSaving.h"
#include "editor/documents/MenuTable.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"
#include "editor/surface/ViewLogic.h"
#include "platform/files/IniFile.h"
#include "platform/StepResult.h"
#include "settings/AppState.h"
#include "settings/SettingsKeys.h"
#include "shell/Mum.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr int kOpenButton = 2;
constexpr int kSaveButton = 3;
constexpr int kCalibrateButton = 37; // one of the extra buttons
constexpr int kDownloadButton = 44;

} // namespace

// Controls is copied, but its members are references, so the menus, tab strip, macro panel and
// button array must outlive this object, as must the other arguments.
Refreshes::Refreshes(AppState& state, Mum& frame, DocumentSet& documents, Colouring::ColouringHost& colouring,
                     Controls controls)
    : m_state(state), m_frame(frame), m_documents(documents), m_colouring(colouring), m_controls(controls)
{
}

// A lookup runs a menu build that is still waiting. An unknown name gives nullptr.
QAction* Refreshes::item(const QString& name) const { return m_controls.menus.action(name); }

Colouring::PreferencesRefresh Refreshes::preferencesRefresh(bool withCalibrate)
{
    // The callbacks capture this, so the returned value must not be used after this object is
    // gone. Without calibrate the last slot is an empty function.
    return {nullptr,
            [this] { m_frame.ShowExtraButtons(); },
            [this] { DamnFontWasChanged(); },
            [this] { m_frame.UpdateTooltips(); },
            [this] { UpdateTooltips(); },
            withCalibrate ? std::function<void()>([this] { UpdateCalibrateCommand(); }) : nullptr};
}

void Refreshes::RefreshAfterPreferences(bool WithCalibrate)
{
    Colouring::refreshAfterPreferences(m_state, preferencesRefresh(WithCalibrate));
}

void Refreshes::DamnFontWasChanged()
{
    Colouring::DocumentColouring colouring(m_state, m_colouring);
    // A missing item counts as insertion with colour being off.
    const QAction* withColour = item(QStringLiteral("mnuInsertWithColour"));
    Colouring::ColourCommands(m_state, m_colouring, colouring).DamnFontWasChanged(withColour && withColour->isChecked());
}

void Refreshes::offerDownload()
{
    // The offer depends on the caption of tab 0, whichever tab is selected.
    const ViewLogic::DownloadOffer offer = ViewLogic::downloadOffer(
        m_controls.tabStrip.tabText(0), m_state.hardware.JoystickExtension, m_state.options.AlwaysShowCompileDownload);
    QAction* download = item(QStringLiteral("mnuSendToJoystick"));
    download->setEnabled(offer.enabled);
    item(QStringLiteral("mnuAppsQuiet"))->setEnabled(offer.enabled);
    download->setText(offer.caption);
    if (QAction* button = m_frame.toolbarButton(kDownloadButton))
        button->setEnabled(offer.enabled);
}

void Refreshes::F22MenusUpdate()
{
    AppState& s = m_state;
    const ViewLogic::StickMenus m = ViewLogic::stickMenus(s.hardware.JoyName, s.fileLocations.B50LoadPath);
    for (const char* name : {"mnuF22Setup", "mnuF22Clear", "mnuF22Reset", "mnuF22Delay", "mnuAppDivider1"})
        item(QString::fromLatin1(name))->setVisible(m.f22Items);
    m_controls.quickButtons[12]->setVisible(m.f22Items);
    m_controls.quickButtons[5]->setText(m.slash5Button);
    // Looks up the array member by its full name, "mnuSlashModifier(5)".
    m_controls.menus.action(QStringLiteral("mnuSlashModifier"), 5)->setText(m.slash5Menu);
    QAction* quiet = item(QStringLiteral("mnuAppsQuiet"));
    if (m.quietReset) {
        // The option is already 0 when the signal goes out, so listeners read the new value.
        // Clearing the tick with setChecked does not trigger the action, so the item's command
        // does not run.
        s.options.UseQonDownload = 0;
        emit s.changed.options();
        quiet->setChecked(false);
    }
    quiet->setEnabled(m.quietEnabled);
    if (m.quietReset) {
        // Written last, so a failed write is reported through checkStep with the menus already
        // updated.
        const bool written = s.ini().writeNumber(Settings::kMiscellaneous, QStringLiteral("UseQonDownload"), 0, true);
        checkStep(s.lastError, "F22MenusUpdate",
                  StepResult::check(written, QStringLiteral("Could not write UseQonDownload to ") + s.IniFilePath));
    }
}

void Refreshes::HardwareHasChanged()
{
    AppState& s = m_state;
    // Indexed by the DocKind value, which is also the tab index: joystick 0, macro 1.
    const QString* extensions[] = {&s.hardware.JoystickExtension, &s.hardware.MacroExtension};
    for (DocKind kind : kBothDocuments) {
        const int tab = static_cast<int>(kind);
        // Kept from before the tab is renamed, because the status panel is compared with the old
        // name below.
        const QString before = m_controls.tabStrip.tabText(tab);
        const auto name = ViewLogic::renamedUntitled(before, *extensions[tab]);
        // No new name means this document keeps its name and path.
        if (!name)
            continue;
        m_documents[kind].setFileName(*name);
        m_documents[kind].setFilePath(untitledPath(s.fileLocations.ProgramFilesPath, *extensions[tab]));
        m_controls.tabStrip.setTabText(tab, *name);
        // The status panel that named the document by its old name follows it.
        if (m_frame.panelText(1) == ViewLogic::editingText(before))
            m_frame.setPanelText(1, ViewLogic::editingText(*name));
    }
    F22MenusUpdate();
    s.changeFlags.HardwareChanged = 0;
}

void Refreshes::UpdateTooltips()
{
    const bool show = m_state.options.OKtoShowToolTips == 1;
    // An empty string removes a tooltip set earlier, so switching the option off also clears old
    // tips.
    const auto tip = [show](const char* text) { return show ? QString::fromLatin1(text) : QString(); };
    m_controls.tabStrip.setTabToolTip(0, tip(ViewLogic::kJoystickTabTip));
    m_controls.tabStrip.setTabToolTip(1, tip(ViewLogic::kMacroTabTip));
    m_controls.macroPanel.Combo1->setToolTip(tip(ViewLogic::kHeadingChooserTip));
    for (MacroListBox* list : m_controls.macroPanel.List1)
        list->setToolTip(tip(ViewLogic::kMacroListTip));
    m_state.tooltipsChanged.EditorTooltipsChanged = 0;
}

void Refreshes::UpdateToolBarOpenSaveTooltips()
{
    if (m_state.options.OKtoShowToolTips == 0)
        return;
    const ViewLogic::OpenSaveTips tips =
        ViewLogic::openSaveTips(m_state.options.OpenBothOnToolbar, m_state.options.SaveBothOnToolbar);
    m_frame.toolbarButton(kOpenButton)->setToolTip(tips.open);
    m_frame.toolbarButton(kSaveButton)->setToolTip(tips.save);
}

void Refreshes::UpdateCalibrateCommand()
{
    // With DisableCalibrateMenu 0 and UseExtraButtons 0, the menu item is enabled but the button
    // stays hidden.
    const bool disabled = m_state.options.DisableCalibrateMenu == 1;
    if (QAction* calibrate = item(commandName(EditorCommands::mnuAppsProPanel)))
        calibrate->setEnabled(!disabled);
    // The button never shows while the extra buttons are hidden.
    if (QAction* button = m_frame.toolbarButton(kCalibrateButton))
        button->setVisible(!disabled && m_state.options.UseExtraButtons == 1);
}
