// The Help menu (help topics, tip of the day, About, quick-help topics, the web links), the Wizards menu
// and the Macros menu's Speedy. They only open windows, pages or messages; none changes a document.
#include "editor/documents/Editor.h"

#include "editor/commands/WebLinks.h"
#include "editor/documents/EditorCommandTable.h"
#include "platform/DesktopOpener.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"
#include "shell/About.h"
#include "shell/InfoWindow.h"
#include "shell/Mum.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The quick-help topic of each array's first item; item i shows the topic that many further on.
constexpr int kLanguageFirstTopic = 10; // mnuTMhelp
// Item 0 shows topic 20 and item 3 topic 23. The mnuTMhelp topics start at 10, so that array has
// room for items 0 to 9 before it would run into these.
constexpr int kHowDoIFirstTopic = 20;   // mnuHowDoIArray

const QString kBeginnersTitle = QStringLiteral("Start off with the macro wizard first, and NOT the joystick wizard");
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

void Editor::mnuHelpContents_Click() { m_mum.mnuHelpContents_Click(); }

void Editor::mnuHelpTips_Click()
{
    loadStep("mnuHelpTips_Click", [&] { m_mum.showTip(); });
}

void Editor::mnuHelpAbout_Click()
{
    loadStep("mnuHelpAbout_Click", [&] { showAboutBox(m_state, m_prompts, &m_mum); });
}

void Editor::mnuTMhelp_Click(int Index)
{
    skipOnError([&] { ShowInfoTopic(m_state, m_mum, kLanguageFirstTopic + Index); });
}

void Editor::mnuHowDoIArray_Click(int Index)
{
    skipOnError([&] { ShowInfoTopic(m_state, m_mum, kHowDoIFirstTopic + Index); });
}

// Maps the clicked item to a line of Website.txt, takes that line's address from the file or from
// the built-in list, and lets WebLinks::targetOf() sort it into nothing, the help topics, a
// refused text or a web page. Only a web page reaches the desktop opener. A refused address and a
// page that won't open are both recorded and shown.
void Editor::mnuWebTarvik2_Click(int Index)
{
    const QString tag = QStringLiteral("mnuWebTarvik2_Click");
    const int line = WebLinks::lineOfItem(Index);
    // A negative line means the item has no link. It is turned away here because the line is later
    // cast to size_t, where -1 would become a huge index into the addresses.
    if (line < 0) {
        m_state.recordError(tag, QStringLiteral("No web link %1").arg(Index));
        return;
    }
    const QString path = m_state.programFile(QStringLiteral("Website.txt"));
    std::optional<WebLinks::Addresses> addresses = WebLinks::readWebsiteAddresses(path);
    // An empty result can mean a missing file or one that can't be read, and the two part here: an
    // unreadable file is recorded and ends the command, while a missing one falls back to the
    // built-in addresses.
    if (!addresses) {
        if (QFileInfo::exists(path)) {
            m_state.recordError(tag, QStringLiteral("Could not read ") + path);
            return;
        }
        m_prompts.message(WebLinks::missingFileText(path), Prompts::OKOnly, Prompts::Exclamation,
                          QStringLiteral("Couldn't find file"));
        addresses = WebLinks::builtInAddresses();
    }
    // Lets the windows repaint and handle what is waiting, such as the area a closed message box
    // covered, before the target is opened.
    QCoreApplication::processEvents();

    const WebLinks::Target target = WebLinks::targetOf((*addresses)[static_cast<size_t>(line)]);
    switch (target.kind) {
    case WebLinks::Target::Nothing:
        return;
    case WebLinks::Target::HelpTopics:
        mnuHelpContents_Click();
        return;
    case WebLinks::Target::Refused:
        // A line of the file is never run or opened as a file: say why nothing opens.
        m_state.recordError(tag, QStringLiteral("Not a web address: ") + target.address);
        m_prompts.message(QStringLiteral("Line %1 of %2 is not a web address: %3\r\n\r\nI only open addresses that start "
                                         "with http:// or https://, and the word help for the help topics.")
                              .arg(line + 1)
                              .arg(path, target.address),
                          Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Not a web address"));
        return;
    case WebLinks::Target::WebPage:
        break;
    }
    DesktopOpener* opener = m_state.services.desktopOpener;
    // A missing opener is treated like one that failed: both go on to the record and the message
    // below.
    if (opener && opener->open(target.address))
        return;
    m_state.recordError(tag, QStringLiteral("Could not open ") + target.address);
    m_prompts.message(QStringLiteral("I couldn't open ") + target.address
                          + QStringLiteral(". Please check that a web browser is set up on this computer."),
                      Prompts::OKOnly, Prompts::Exclamation, QStringLiteral("Couldn't open the page"));
}

// ---- Wizards ----

void Editor::mnuWizBeginnersAdvice_Click()
{
    m_prompts.message(kBeginnersText, Prompts::OKOnly, Prompts::Information, kBeginnersTitle);
}

void Editor::mnuWizOswinTip1_Click()
{
    m_prompts.message(kTopTipsText, Prompts::OKOnly, Prompts::Information, kTopTipsTitle);
}

// The shared way to open a wizard, with the calling handler's name as tag. The hooks in m_tools
// are called without a test here, so the readiness checks in the command table have to cover an
// unset hook.
void Editor::showWizard(const char* tag, ToolWindows::Wizard kind)
{
    // The hook shows it modeless, loads it on first use and restores it when minimised.
    loadStep(tag, [&] {
        // Speedy has a hook of its own that takes no kind, so its readiness is tested apart from
        // the other wizards'.
        if (kind == ToolWindows::Wizard::Speedy)
            m_tools.speedy();
        else
            m_tools.wizard(kind);
    });
}

void Editor::mnuhelpWizCreateMacroFile_Click()
{
    showWizard("mnuhelpWizCreateMacroFile_Click", ToolWindows::Wizard::MacroFile);
}

void Editor::mnuhelpWizCreateJoyFile_Click()
{
    showWizard("mnuhelpWizCreateJoyFile_Click", ToolWindows::Wizard::JoystickFile);
}

// The handler takes an index to fit the table's indexed column; which item was clicked makes no
// difference.
void Editor::mnuWixUnderstandSlash_Click(int)
{
    showWizard("mnuWixUnderstandSlash_Click", ToolWindows::Wizard::SlashModifiers);
}

void Editor::mnuWizSpeedy_Click() { showWizard("mnuWizSpeedy_Click", ToolWindows::Wizard::Speedy); }

// ---- The area's commands ----

namespace {

using F = decltype(CommandFlag::None);

bool wizardsReady(const ToolWindows& t) { return bool(t.wizard); }

// A row gives its handler in one of two columns: the second for a plain item, the third, after a
// nullptr, for a menu array whose handler needs the index. The readiness test comes last, on the
// rows that depend on a tool window's hook.
constexpr EditorCommand kHelpCommands[] = {
    {"mnuHelpContents", &Editor::mnuHelpContents_Click},
    {"mnuHelpTips", &Editor::mnuHelpTips_Click},
    {"mnuHelpAbout", &Editor::mnuHelpAbout_Click},
    {"mnuTMhelp", nullptr, &Editor::mnuTMhelp_Click},
    {"mnuHowDoIArray", nullptr, &Editor::mnuHowDoIArray_Click},
    {"mnuWebTarvik2", nullptr, &Editor::mnuWebTarvik2_Click},
    {"mnuWizBeginnersAdvice", &Editor::mnuWizBeginnersAdvice_Click},
    {"mnuWizOswinTip1", &Editor::mnuWizOswinTip1_Click},
    {"mnuhelpWizCreateMacroFile", &Editor::mnuhelpWizCreateMacroFile_Click, nullptr, F(CommandFlag::None), wizardsReady},
    {"mnuhelpWizCreateJoyFile", &Editor::mnuhelpWizCreateJoyFile_Click, nullptr, F(CommandFlag::None), wizardsReady},
    {"mnuWixUnderstandSlash", nullptr, &Editor::mnuWixUnderstandSlash_Click, F(CommandFlag::None), wizardsReady},
    {"mnuWizSpeedy", &Editor::mnuWizSpeedy_Click, nullptr, F(CommandFlag::None),
     [](const ToolWindows& t) { return bool(t.speedy); }},
};

} // namespace

// The span points into the static table, which lives as long as the program, so the caller may
// keep it.
std::span<const EditorCommand> helpCommands() { return kHelpCommands; }
