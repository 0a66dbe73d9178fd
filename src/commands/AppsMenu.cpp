// The Apps menu's handlers; what each outside program needs is decided in AppsCommands.
#include "commands/AppsMenu.h"

#include "commands/AppsCommands.h"
#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "editor/colouring/ColourCommands.h"
#include "editor/documents/ToolWindows.h"
#include "platform/Prompts.h"
#include "platform/StepResult.h"
#include "settings/AppState.h"

namespace {

// Shows the plan's message, runs the Preferences when it asks, starts its program.
void runAppsPlan(CommandContext& c, const char* tag, const AppsCommands::Plan& plan)
{
    if (!plan.failure.isEmpty())
        c.state.recordError(QString::fromLatin1(tag), plan.failure);
    if (plan.message)
        LaunchMessages::show(c.prompts, *plan.message);
    // Without the preferences the message stands alone: their command is disabled, not failing.
    if (plan.thenPreferences && c.host.commandAvailable(EditorCommands::mnuPreferencesEdit))
        c.host.runMenuCommand(EditorCommands::mnuPreferencesEdit);
    if (!plan.start)
        return;
    const AppsCommands::Start& s = *plan.start;
    // The user clicked for a program: a start that failed is said, not swallowed.
    const bool started = c.state.services.startProgram(s.program, s.arguments, s.folder);
    if (checkStep(c.state.lastError, tag, StepResult::check(started, QStringLiteral("Could not start ") + s.program))
        || plan.quiet)
        return;
    LaunchMessages::show(c.prompts, LaunchMessages::cannotStart(s.program));
}

void runF22Utility(CommandContext& c, AppsCommands::F22 which)
{
    const AppsCommands::F22Utility& utility = AppsCommands::f22Utility(which);
    runAppsPlan(c, utility.tag, AppsCommands::f22Utility(c.state.fileLocations.CandCCPath, utility));
}

} // namespace

void mnuAppsImageViewer_Click(CommandContext& c) { c.tools.imageViewer(); }

void mnuAppsTemplate_Click(CommandContext& c) { c.tools.templateEditor(); }

void mnuAppsJoyAnalyser_Click(CommandContext& c)
{
    // A loaded analyser is left as it is, not even brought to the front.
    if (c.state.options.UseTCA != 0) {
        if (!c.state.windows.loaded(ToolWindow::TCAform))
            c.tools.controllerAnalyser();
    } else if (!c.state.windows.loaded(ToolWindow::JoyPlot)) {
        c.tools.motionAnalyser();
    }
}

void mnuAppsCandCC_Click(CommandContext& c)
{
    runAppsPlan(c, "ED_mnuAppsCandCC_Click", AppsCommands::controlCentre(c.state.fileLocations.CandCCPath));
}

void mnuAppsTMScope_Click(CommandContext& c)
{
    runAppsPlan(c, "ED_mnuAppsTMScope_Click", AppsCommands::tmScope(c.state.fileLocations.CandCCPath));
}

void mnuAppsProPanel_Click(CommandContext& c)
{
    runAppsPlan(c, "ED_mnuAppsProPanel_Click", AppsCommands::calibrate(AppsCommands::findCalibrationTool()));
}

void mnuAppsCTFJ_Click(CommandContext& c)
{
    runAppsPlan(c, "ED_mnuAppsCTFJ_Click", AppsCommands::ctfj(c.state.fileLocations.CTFJPath));
}

void mnuCustomApp_Click(CommandContext& c, int Index)
{
    const char* tag = "ED_mnuCustomApp_Click";
    if (!checkStep(c.state.lastError, tag,
                   StepResult::check(Index >= 0 && Index < CustomApps::kSlots, QStringLiteral("No custom app %1").arg(Index))))
        return;
    runAppsPlan(c, tag, AppsCommands::customApp(c.state.customApps.CustomAppPaths[static_cast<size_t>(Index)]));
}

void mnuAppsEdit_Click(CommandContext& c)
{
    // The calibrate command is left as it is: only the Edit menu's Preferences refresh it.
    editListInPreferences(c, 2);
}

void mnuComposerPlugin_Click(CommandContext& c)
{
    // Through the Composer's first tab, so that its templates tab selects the first template every time.
    c.tools.composer(0);
    c.tools.composer(6);
}

void mnuF22Setup_Click(CommandContext& c) { runF22Utility(c, AppsCommands::F22::Setup); }
void mnuF22Clear_Click(CommandContext& c) { runF22Utility(c, AppsCommands::F22::Clear); }
void mnuF22Reset_Click(CommandContext& c) { runF22Utility(c, AppsCommands::F22::Reset); }
void mnuF22Delay_Click(CommandContext& c) { runF22Utility(c, AppsCommands::F22::Delay); }

void mnuEditTmCFG_Click(CommandContext& c)
{
    // The search runs even when Tm.cfg was not found: the template editor has said so itself.
    c.tools.templateEditor();
    checkStep(c.state.lastError, "mnuEditTmCFG_Click", StepResult::check(c.tools.templateTmCfg(), "Tm.cfg not found"),
              OnFailure::Skip);
    c.tools.templateFindDLDELAY();
}

void mnuSendToKeyTest_Click(CommandContext& c) { c.tools.keyTester(); }

void mnuLauncher_Click(CommandContext& c)
{
    runAppsPlan(c, "mnuLauncher_Click", AppsCommands::launcher(c.state.programFolder));
}

void mnuPreferencesEdit_Click(CommandContext& c)
{
    c.state.dialogs.PreferencesStartTab = 0;
    c.tools.preferences();
    Colouring::refreshAfterPreferences(c.state, c.host.preferencesRefresh(true));
}

void editListInPreferences(CommandContext& c, int tab)
{
    c.state.dialogs.PreferencesStartTab = static_cast<qint16>(tab);
    c.tools.preferences();
    Colouring::refreshAfterPreferences(c.state, c.host.preferencesRefresh(false));
}

void registerAppsCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    namespace C = EditorCommands;
    MenuRegistrar menu(registry, c, owner);
    const ToolWindows& t = c.tools;
    const auto preferences = [&t] { return bool(t.preferences); };
    // The preferences report their own errors: a failure under them is not recorded again.
    const MenuRegistrar::Options inPreferences{preferences, CommandFlag::None, QString(), OnFailure::Skip};
    menu.add(C::mnuAppsImageViewer, mnuAppsImageViewer_Click,
             {[&t] { return bool(t.imageViewer); }, CommandFlag::None, QStringLiteral("ED_mnuAppsImageViewer_Click")});
    menu.add(C::mnuAppsTemplate, mnuAppsTemplate_Click,
             {[&t] { return bool(t.templateEditor); }, CommandFlag::None, QStringLiteral("ED_mnuAppsTemplate_Click")});
    // The analyser follows UseTCA, which the preferences change: both must be there. A failure to show
    // one is passed over.
    menu.add(C::mnuAppsJoyAnalyser, mnuAppsJoyAnalyser_Click,
             {[&t] { return t.motionAnalyser && t.controllerAnalyser; }, CommandFlag::None, QString(), OnFailure::Skip});
    menu.add(C::mnuAppsCandCC, mnuAppsCandCC_Click);
    menu.add(C::mnuAppsTMScope, mnuAppsTMScope_Click);
    menu.add(C::mnuAppsProPanel, mnuAppsProPanel_Click);
    menu.add(C::mnuAppsCTFJ, mnuAppsCTFJ_Click);
    menu.add(C::mnuCustomApp, mnuCustomApp_Click);
    menu.add(C::mnuAppsEdit, mnuAppsEdit_Click, inPreferences);
    menu.add(C::mnuComposerPlugin, mnuComposerPlugin_Click,
             {[&t] { return bool(t.composer); }, CommandFlag::None, QStringLiteral("ED_mnuComposerPlugin_Click")});
    menu.add(C::mnuF22Setup, mnuF22Setup_Click);
    menu.add(C::mnuF22Clear, mnuF22Clear_Click);
    menu.add(C::mnuF22Reset, mnuF22Reset_Click);
    menu.add(C::mnuF22Delay, mnuF22Delay_Click);
    menu.add(C::mnuEditTmCFG, mnuEditTmCFG_Click,
             {[&t] { return t.templateEditor && t.templateTmCfg && t.templateFindDLDELAY; }, CommandFlag::None, QString(),
              OnFailure::Skip});
    menu.add(C::mnuSendToKeyTest, mnuSendToKeyTest_Click, {[&t] { return bool(t.keyTester); }});
    menu.add(C::mnuLauncher, mnuLauncher_Click);
    menu.add(C::mnuPreferencesEdit, mnuPreferencesEdit_Click, inPreferences);
}
