// The Help and Wizards menus and the Macros menu's Speedy.
#include "commands/HelpMenu.h"

#include "commands/CommandContext.h"
#include "commands/MenuRegistrar.h"
#include "commands/WebLinks.h"
#include "editor/documents/ToolWindows.h"
#include "platform/DesktopOpener.h"
#include "platform/Prompts.h"
#include "platform/files/DiskFile.h"
#include "settings/AppState.h"
#include "shell/About.h"
#include "shell/InfoWindow.h"
#include "shell/Mum.h"

#include <QCoreApplication>

namespace {

// The quick-help topic of each array's first item; item i shows the topic that many further on.
constexpr int kLanguageFirstTopic = 10; // mnuTMhelp
// The language topics start at 10, so they have room for indexes 0 to 9. An index of 10 there
// would already show topic 20, the first one of this range.
constexpr int kHowDoIFirstTopic = 20;   // mnuHowDoIArray

const QString kBeginnersTitle = QStringLiteral("Start off with the macro wizard first, and NOT the joystick wizard");
// Adjoining literals are joined with nothing between them, so each piece but the last has to end
// in the space before the next word.
const QString kBeginnersText = QStringLiteral(
    "If you've just bought your joystick, and you've got everything plugged in OK but you've never created a set "
    "of files for downloading to your joystick, then let me just introduce some basics. You need to create two "
    "files, a macro file and a joystick file. Don't worry if you don't understand these terms. Use the macro file "
    "wizard FIRST to get you going, and then try out the joystick wizard. If you start off with the joystick wizard "
    "first, you're going to miss out on understanding crucial concepts. Just trying to help!");

const QString kTopTipsTitle = QStringLiteral("Using Tarvik Two efficiently");
const QString kTopTipsText =
    QStringLiteral("The fastest way of banging together a set of files for a game is to do the following:\r\n\r\n"
                   "1) Grab someone else's macro file from the net.  \r\n"
                   "2) Use the templates section of the Composer to get all your buttons into your joystick file.  \r\n"
                   "3) Click in your joystick file where you want a macro to be placed and double click the macro in "
                   "the macros frame to insert it into your Joystick file. (Note that this is MUCH faster than using a "
                   "drag and drop method.)  \r\n\r\n"
                   "Give it a go - this is fast !!!");

} // namespace

// ---- Help ----

void mnuHelpContents_Click(CommandContext& c) { c.frame.mnuHelpContents_Click(); }

void mnuHelpTips_Click(CommandContext& c) { c.frame.showTip(); }

void mnuHelpAbout_Click(CommandContext& c) { showAboutBox(c.state, c.prompts, &c.frame); }

void mnuTMhelp_Click(CommandContext& c, int Index) { ShowInfoTopic(c.state, c.frame, kLanguageFirstTopic + Index); }

// Index counts from 0 here: item 0 shows topic 20 and item 3 shows topic 23.
void mnuHowDoIArray_Click(CommandContext& c, int Index) { ShowInfoTopic(c.state, c.frame, kHowDoIFirstTopic + Index); }

// Turns the menu index into a line number, asks for the addresses anew at each click, and lets the
// kind of target found on that line decide what happens. A file that can't be used doesn't end the
// click, because the built-in addresses take its place after a message. Only a web page gets as
// far as the opener at the end.
void mnuWebTarvik2_Click(CommandContext& c, int Index)
{
    const QString tag = QStringLiteral("mnuWebTarvik2_Click");
    const int line = WebLinks::lineOfItem(Index);
    // This has to come before the lookup below, where the cast to size_t would turn a negative
    // line into a huge index.
    if (line < 0) {
        c.state.recordError(tag, QStringLiteral("No web link %1").arg(Index));
        return;
    }
    const QString path = c.state.programFile(QStringLiteral("Website.txt"));
    QString why;
    // An empty result means the file gave no addresses; the reason in why is used only when the
    // file is there but unreadable.
    std::optional<WebLinks::Addresses> addresses = WebLinks::readWebsiteAddresses(path, &why);
    if (!addresses) {
        // One that stands there but cannot be read (a FIFO, a device, past its bound) is said with the reader's
        // reason; either way the built-in addresses stand in.
        if (DiskFile::checkPath(path).kind == DiskFile::PathCheck::Missing)
            c.prompts.message(WebLinks::missingFileText(path), Prompts::OKOnly, Prompts::Exclamation,
                              QStringLiteral("Couldn't find file"));
        else
            c.prompts.message(WebLinks::unreadableFileText(path, why), Prompts::OKOnly, Prompts::Exclamation,
                              QStringLiteral("Couldn't read file"));
        // From here on addresses holds a value on both paths, which the dereference below depends
        // on.
        addresses = WebLinks::builtInAddresses();
    }
    // Handles the events already waiting, such as repaints after the menu or a message box, before
    // anything is opened. Other handlers may run inside this call, but line and addresses are
    // locals and stay as they are.
    QCoreApplication::processEvents();

    const WebLinks::Target target = WebLinks::targetOf((*addresses)[static_cast<size_t>(line)]);
    // Each case but WebPage returns, so the code after the switch can take target.address to be a
    // web address.
    switch (target.kind) {
    case WebLinks::Target::Nothing:
        // A line with nothing to open ends the click quietly, with neither a record nor a message.
        return;
    case WebLinks::Target::HelpTopics:
        mnuHelpContents_Click(c);
        return;
    case WebLinks::Target::Refused:
        // A line of the file is never run or opened as a file: say why nothing opens.
        c.state.recordError(tag, QStringLiteral("Not a web address: ") + target.address);
        c.prompts.message(QStringLiteral("Line %1 of %2 is not a web address: %3\r\n\r\nI only open addresses that start "
                                         "with http:// or https://, and the word help for the help topics.")
                              .arg(line + 1)
                              .arg(path, target.address),
                          Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Not a web address"));
        return;
    case WebLinks::Target::WebPage:
        break;
    }
    // The opener is a pointer that may be null. The test before the call guards against that, and
    // a null opener then ends in the same record and message as an open that failed.
    DesktopOpener* opener = c.state.services.desktopOpener;
    if (opener && opener->open(target.address))
        return;
    c.state.recordError(tag, QStringLiteral("Could not open ") + target.address);
    c.prompts.message(QStringLiteral("I couldn't open ") + target.address
                          + QStringLiteral(". Please check that a web browser is set up on this computer."),
                      Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Couldn't open the page"));
}

// ---- Wizards ----

void mnuWizBeginnersAdvice_Click(CommandContext& c)
{
    c.prompts.message(kBeginnersText, Prompts::OKOnly, Prompts::Information, kBeginnersTitle);
}

void mnuWizOswinTip1_Click(CommandContext& c)
{
    c.prompts.message(kTopTipsText, Prompts::OKOnly, Prompts::Information, kTopTipsTitle);
}

// The hook is called without a test, and calling an empty std::function throws. The handler
// therefore relies on the condition registered with it below; the other three window handlers do
// the same.
void mnuhelpWizCreateMacroFile_Click(CommandContext& c) { c.tools.macroWizard(); }

void mnuhelpWizCreateJoyFile_Click(CommandContext& c) { c.tools.joystickWizard(); }

// Registered as one of an array of items, so it has to accept an index, but every item opens the
// same tutorial.
void mnuWixUnderstandSlash_Click(CommandContext& c, int) { c.tools.slashTutorial(); }

void mnuWizSpeedy_Click(CommandContext& c) { c.tools.speedy(); }

void registerHelpCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    namespace C = EditorCommands;
    MenuRegistrar menu(registry, c, owner);
    // Each window's item is ready once its own hook is set.
    const auto hooked = [&c](std::function<void()> ToolWindows::*hook) {
        // The hook is looked up in c.tools each time the condition is asked, so one that is set
        // after registration is still noticed. The member pointer is captured by value because the
        // parameter is gone by then, while c is held by reference and must outlive the registered
        // commands. The bool conversion only tests whether a function is set and doesn't call it.
        return [&c, hook] { return bool(c.tools.*hook); };
    };
    // The items from here to the top tips need no tool window, so they are registered without a
    // condition.
    menu.add(C::mnuHelpContents, mnuHelpContents_Click);
    menu.add(C::mnuHelpTips, mnuHelpTips_Click);
    menu.add(C::mnuHelpAbout, mnuHelpAbout_Click);
    menu.add(C::mnuTMhelp, mnuTMhelp_Click);
    menu.add(C::mnuHowDoIArray, mnuHowDoIArray_Click);
    menu.add(C::mnuWebTarvik2, mnuWebTarvik2_Click);
    menu.add(C::mnuWizBeginnersAdvice, mnuWizBeginnersAdvice_Click);
    menu.add(C::mnuWizOswinTip1, mnuWizOswinTip1_Click);
    // The condition must name the same hook that the handler calls. With a different one, the item
    // could be ready while its own hook is still empty.
    menu.add(C::mnuhelpWizCreateMacroFile, mnuhelpWizCreateMacroFile_Click, {hooked(&ToolWindows::macroWizard)});
    menu.add(C::mnuhelpWizCreateJoyFile, mnuhelpWizCreateJoyFile_Click, {hooked(&ToolWindows::joystickWizard)});
    menu.add(C::mnuWixUnderstandSlash, mnuWixUnderstandSlash_Click, {hooked(&ToolWindows::slashTutorial)});
    menu.add(C::mnuWizSpeedy, mnuWizSpeedy_Click, {hooked(&ToolWindows::speedy)});
}
