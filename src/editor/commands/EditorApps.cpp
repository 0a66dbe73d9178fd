// The Apps menu: Thrustmaster's outside programs and F-22 utilities, the calibration tool, CTFJ, the
// Launcher and the user's own apps are started and left to run; the image viewer, the template editor,
// the key tester and the analysers are shown. The Insert menu's Template, the Edit custom apps item and
// the Edit menu's Preferences live here too.
#include "editor/documents/Editor.h"

#include "editor/commands/AppsCommands.h"
#include "editor/documents/EditorCommandTable.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>

void Editor::runAppsPlan(const char* tag, const AppsCommands::Plan& plan)
{
    if (!plan.failure.isEmpty())
        m_state.recordError(QString::fromLatin1(tag), plan.failure);
    if (plan.message)
        m_prompts.message(plan.message->text, Prompts::OKOnly, plan.message->icon, plan.message->title);
    // Without the preferences the message stands alone: their command is disabled, not failing.
    if (plan.thenPreferences && commandAvailable(QStringLiteral("mnuPreferencesEdit")))
        runMenuCommand(QStringLiteral("mnuPreferencesEdit"));
    if (!plan.start)
        return;
    const AppsCommands::Start& s = *plan.start;
    bool started = false;
    loadStep(tag, [&] { started = startProgram(s.program, s.arguments, s.folder); });
    if (started)
        return;
    // The user clicked for a program: a start that failed is said, not swallowed.
    m_state.recordError(QString::fromLatin1(tag), QStringLiteral("Could not start ") + s.program);
    if (plan.quiet)
        return;
    const AppsCommands::Message m = LaunchMessages::cannotStart(s.program);
    m_prompts.message(m.text, Prompts::OKOnly, m.icon, m.title);
}

void Editor::mnuAppsImageViewer_Click()
{
    loadStep("ED_mnuAppsImageViewer_Click", [&] { m_tools.imageViewer(); });
}

void Editor::mnuAppsTemplate_Click()
{
    loadStep("ED_mnuAppsTemplate_Click", [&] { m_tools.templateEditor(); });
}

void Editor::mnuAppsJoyAnalyser_Click()
{
    // A loaded analyser is left as it is, not even brought to the front.
    skipOnError([&] {
        if (m_state.options.UseTCA != 0) {
            if (!m_state.windows.loaded(ToolWindow::TCAform))
                m_tools.controllerAnalyser();
        } else if (!m_state.windows.loaded(ToolWindow::JoyPlot)) {
            m_tools.motionAnalyser();
        }
    });
}

void Editor::mnuAppsCandCC_Click()
{
    runAppsPlan("ED_mnuAppsCandCC_Click", AppsCommands::controlCentre(m_state.fileLocations.CandCCPath));
}

void Editor::mnuAppsTMScope_Click()
{
    runAppsPlan("ED_mnuAppsTMScope_Click", AppsCommands::tmScope(m_state.fileLocations.CandCCPath));
}

void Editor::mnuAppsProPanel_Click()
{
    runAppsPlan("ED_mnuAppsProPanel_Click", AppsCommands::calibrate(AppsCommands::findCalibrationTool()));
}

void Editor::mnuAppsCTFJ_Click()
{
    runAppsPlan("ED_mnuAppsCTFJ_Click", AppsCommands::ctfj(m_state.fileLocations.CTFJPath));
}

void Editor::mnuCustomApp_Click(int Index)
{
    const char* tag = "ED_mnuCustomApp_Click";
    if (Index < 0 || Index >= CustomApps::kSlots) {
        m_state.recordError(QString::fromLatin1(tag), QStringLiteral("No custom app %1").arg(Index));
        return;
    }
    runAppsPlan(tag, AppsCommands::customApp(m_state.customApps.CustomAppPaths[static_cast<size_t>(Index)]));
}

void Editor::mnuAppsEdit_Click()
{
    // The calibrate command is left as it is: only the Edit menu's Preferences refresh it.
    editListInPreferences(2);
}

void Editor::mnuComposerPlugin_Click()
{
    // Through the Composer's first tab, so that its templates tab selects the first template every time.
    const char* tag = "ED_mnuComposerPlugin_Click";
    loadStep(tag, [&] { m_tools.composer(0); });
    loadStep(tag, [&] { m_tools.composer(6); });
}

void Editor::mnuF22Setup_Click() { runF22Utility(AppsCommands::F22::Setup); }
void Editor::mnuF22Clear_Click() { runF22Utility(AppsCommands::F22::Clear); }
void Editor::mnuF22Reset_Click() { runF22Utility(AppsCommands::F22::Reset); }
void Editor::mnuF22Delay_Click() { runF22Utility(AppsCommands::F22::Delay); }

void Editor::runF22Utility(AppsCommands::F22 which)
{
    const AppsCommands::F22Utility& utility = AppsCommands::f22Utility(which);
    runAppsPlan(utility.tag, AppsCommands::f22Utility(m_state.fileLocations.CandCCPath, utility));
}

void Editor::mnuEditTmCFG_Click()
{
    // Each step on its own: the search runs even when Tm.cfg was not found.
    skipOnError([&] { m_tools.templateEditor(); });
    skipOnError([&] { m_tools.templateTmCfg(); });
    skipOnError([&] { m_tools.templateFindDLDELAY(); });
}

void Editor::mnuSendToKeyTest_Click()
{
    loadStep("mnuSendToKeyTest_Click", [&] { m_tools.keyTester(); });
}

void Editor::mnuLauncher_Click()
{
    runAppsPlan("mnuLauncher_Click", AppsCommands::launcher(m_state.programFolder));
}

void Editor::mnuPreferencesEdit_Click()
{
    // Errors are ignored throughout: the preferences report their own.
    skipOnError([&] {
        m_state.dialogs.PreferencesStartTab = 0;
        m_tools.preferences();
    });
    skipOnError([&] { RefreshAfterPreferences(true); });
}

void Editor::UpdateCalibrateCommand()
{
    const bool disabled = m_state.options.DisableCalibrateMenu == 1;
    if (QAction* item = action(QStringLiteral("mnuAppsProPanel")))
        item->setEnabled(!disabled);
    // Button 37 is one of the extra buttons: it never shows while they are hidden.
    if (QAction* button = m_mum.toolbarButton(37))
        button->setVisible(!disabled && m_state.options.UseExtraButtons == 1);
}

namespace {

using F = decltype(CommandFlag::None);

constexpr EditorCommand kAppsCommands[] = {
    {"mnuAppsImageViewer", &Editor::mnuAppsImageViewer_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.imageViewer); }},
    {"mnuAppsTemplate", &Editor::mnuAppsTemplate_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.templateEditor); }},
    // The analyser follows UseTCA, which the preferences change: both must be there.
    {"mnuAppsJoyAnalyser", &Editor::mnuAppsJoyAnalyser_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return t.motionAnalyser && t.controllerAnalyser; }},
    {"mnuAppsCandCC", &Editor::mnuAppsCandCC_Click},
    {"mnuAppsTMScope", &Editor::mnuAppsTMScope_Click},
    {"mnuAppsProPanel", &Editor::mnuAppsProPanel_Click},
    {"mnuAppsCTFJ", &Editor::mnuAppsCTFJ_Click},
    {"mnuCustomApp", nullptr, &Editor::mnuCustomApp_Click},
    {"mnuAppsEdit", &Editor::mnuAppsEdit_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.preferences); }},
    {"mnuComposerPlugin", &Editor::mnuComposerPlugin_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.composer); }},
    {"mnuF22Setup", &Editor::mnuF22Setup_Click},
    {"mnuF22Clear", &Editor::mnuF22Clear_Click},
    {"mnuF22Reset", &Editor::mnuF22Reset_Click},
    {"mnuF22Delay", &Editor::mnuF22Delay_Click},
    {"mnuEditTmCFG", &Editor::mnuEditTmCFG_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return t.templateEditor && t.templateTmCfg && t.templateFindDLDELAY; }},
    {"mnuSendToKeyTest", &Editor::mnuSendToKeyTest_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.keyTester); }},
    {"mnuLauncher", &Editor::mnuLauncher_Click},
    {"mnuPreferencesEdit", &Editor::mnuPreferencesEdit_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.preferences); }},
};

} // namespace

std::span<const EditorCommand> appsCommands() { return kAppsCommands; }
