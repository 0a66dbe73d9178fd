/*
 * Fills the command registry with the help commands, each a small lambda that opens its help only
 * when the command runs. The lambdas keep references to the state, the prompts and the main
 * window, so these must still exist whenever a command is run.
 */
#include "shell/HelpCommands.h"

#include "shell/About.h"
#include "shell/CommandRegistry.h"
#include "shell/InfoWindow.h"
#include "shell/Mum.h"

namespace {

// The quick-help topic of a menu array's first item; item i shows the topic that many further on.
constexpr struct {
    const char* array;
    int firstTopic;
} kTopicMenus[] = {
    {"mnuTMhelp", 10},
    {"mnuHowDoIArray", 20},
};

} // namespace

void registerHelpCommands(CommandRegistry& registry, AppState& state, Prompts& prompts, Mum& mum)
{
    registry.add(QStringLiteral("mnuHelpContents"), [&mum] { mum.mnuHelpContents_Click(); }, CommandFlag::None, {}, &mum);
    registry.add(QStringLiteral("mnuHelpTips"), [&mum] { mum.showTip(); }, CommandFlag::None, {}, &mum);
    registry.add(QStringLiteral("mnuHelpAbout"), [&state, &prompts, &mum] { showAboutBox(state, prompts, &mum); },
                 CommandFlag::None, {}, &mum);
    // Item 2 of mnuHowDoIArray, for example, opens topic 20 + 2 = 22.
    for (const auto& m : kTopicMenus)
        registry.addIndexed(QLatin1String(m.array),
                            [&state, &mum, first = m.firstTopic](int index) { ShowInfoTopic(state, mum, first + index); },
                            CommandFlag::None, {}, &mum);
}
