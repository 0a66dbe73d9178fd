// The Apps menu: Thrustmaster's outside programs, the calibration tool, CTFJ and the user's own apps are
// started and left to run; the image viewer, the template editor and the analysers are shown. The Insert
// menu's Template and the Edit custom apps item live here too.
#include "editor/documents/Editor.h"

#include "editor/commands/AppsCommands.h"
#include "editor/documents/EditorCommandTable.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"

void Editor::runAppsPlan(const char* tag, const AppsCommands::Plan& plan)
{
    if (plan.message)
        m_prompts.message(plan.message->text, Prompts::OKOnly, plan.message->icon, plan.message->title);
    if (plan.thenPreferences)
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
    const AppsCommands::Message m = AppsCommands::cannotStart(s.program);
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
            if (!m_state.windows.TCAformLoaded)
                m_tools.controllerAnalyser();
        } else if (!m_state.windows.JoyPlotLoaded) {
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
};

} // namespace

std::span<const EditorCommand> appsCommands() { return kAppsCommands; }
