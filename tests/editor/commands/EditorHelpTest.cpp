/*
 * Exercises the editor's help items: the web links read from Website.txt, the quick help topics,
 * the advice boxes and the items that open wizard windows. The fixture puts recorders in place of
 * the help viewer and the desktop, so a click leaves a request or an address in a list instead of
 * opening anything. Most of the link tests write Website.txt, trigger an item and compare the two
 * recorders and the message boxes. The file is read again at each click, so one test can go
 * through many contents with a single editor.
 */
#include "commands/WebLinks.h"
#include "shell/InfoWindow.h"
#include "support/RecordingDesktopOpener.h"
#include "support/RecordingHelpViewer.h"
#include "support/EditorInFrame.h"
#include "support/NotRegularFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// The folder of the data files the program ships, given by the build through a macro. It is used
// to test the real Website.txt.
const QString kData = QStringLiteral(TARVIK_DATA);

// The frame and a loaded editor on a temporary program folder, with recording help and desktop.
struct HelpFixture : EditorInFrame {
    // The state holds plain pointers to both recorders, so they belong to the fixture and live as
    // long as the test uses it.
    RecordingHelpViewer help;
    RecordingDesktopOpener desktop;

    HelpFixture()
    {
        state.services.helpViewer = &help;
        state.services.desktopOpener = &desktop;
        mum.setEditor(&editor);
        load();
    }
    // A web-link item as the user chooses it.
    void web(int index) { editor.action("mnuWebTarvik2", index)->trigger(); }
    // Lies in the temporary program folder, where it does not exist until a test creates it.
    QString website() const { return dir.file("Website.txt"); }
};

} // namespace

TEST(EditorHelp, WithoutWebsiteTxtTheUserIsToldAndTheBuiltInAddressOpens)
{
    HelpFixture f;
    f.prompts.expectMessage("I couldn't find the file " + f.website()
                            + ", which contains the location of the Tarvik Two Pro website (URL) and other sites "
                              "listed in this menu. You need to create a text file for it, containing these URLs. In "
                              "the meanwhile, I'll try connecting you to the default site.");
    f.web(2);
    EXPECT_EQ(f.prompts.last().title, "Couldn't find file");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
    EXPECT_EQ(f.help.requests, QStringList{"contents"}) << "the built-in address is the help topics";
    EXPECT_TRUE(f.desktop.opened.isEmpty());

    // The file the program ships opens the help topics from each of its four items, with no message.
    ASSERT_TRUE(QFile::copy(kData + "/Website.txt", f.website()));
    // The first part already left one "contents" request. Clearing it makes the count below stand
    // for the shipped file alone: one request for each of the four items.
    f.help.requests.clear();
    for (int item : WebLinks::kItems)
        f.web(item);
    EXPECT_EQ(f.help.requests, QStringList(4, "contents"));
    EXPECT_TRUE(f.desktop.opened.isEmpty());
}

// A Website.txt that stands there but cannot be read (a FIFO nobody writes to, a device, a folder, a file past
// the bound of a help page) is said once at each click with the reader's reason, and the item then opens its
// built-in address as for a missing file. An empty file, or one without the item's line, opens nothing and
// says nothing.
TEST(EditorHelp, AnUnreadableWebsiteTxtIsSaidWithItsReasonAndTheBuiltInAddressOpens)
{
    HelpFixture f;
    const QString website = f.website();
    const struct {
        const char* kind;
        // Creates the entry and returns whether that worked, so a row that could not be set up
        // fails there. Opening a FIFO for reading can block until a writer comes and /dev/zero
        // never ends, so these kinds have to be recognised before any reading.
        std::function<bool()> make;
        const char* reason;
    } rows[] = {
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(website).constData(), 0600) == 0; },
         "it is a named pipe, not a regular file"},
        {"/dev/zero through a link", [&] { return QFile::link("/dev/zero", website); }, "it is a device, not a regular file"},
        {"a folder", [&] { return QDir().mkpath(website); }, "it is a folder, not a regular file"},
        {"a sparse file of 2 GB", [&] { return makeSparse(website); },
         "it is 2 GB (2147483648 bytes), more than the 4 MB a help page may be"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        ASSERT_TRUE(r.make());
        // The second click shows that the complaint is not remembered: the same box comes again
        // and the built-in address opens again.
        for (int click = 1; click <= 2; ++click) {
            // The list of shown boxes grows over all rows and clicks, so each click is measured by
            // its increase of one.
            const size_t before = f.prompts.shown().size();
            f.help.requests.clear();
            f.prompts.expectMessage("I couldn't read the file " + website + " (" + r.reason
                                    + "), which contains the location of the Tarvik Two Pro website (URL) and other "
                                      "sites listed in this menu. In the meanwhile, I'll try connecting you to the "
                                      "default site.");
            f.web(3);
            f.prompts.finish();
            EXPECT_EQ(f.prompts.shown().size(), before + 1) << "said once a click";
            EXPECT_EQ(f.prompts.last().title, "Couldn't read file");
            EXPECT_EQ(f.prompts.last().icon, Prompts::Exclamation);
            EXPECT_EQ(f.help.requests, QStringList{"contents"}) << "the built-in address is the help topics";
        }
        // QFile::remove takes away the FIFO, the link (not its target) and the sparse file, but
        // fails on a folder, which rmdir then removes. The name must be free before the next row
        // creates its own entry.
        if (!QFile::remove(website))
            QDir().rmdir(website);
    }
    EXPECT_TRUE(f.desktop.opened.isEmpty());

    // Empty, or without the item's line: nothing opens, nothing is said.
    for (const QByteArray& text : {QByteArray(), QByteArray("https://example.org/first\r\n")}) {
        f.dir.write("Website.txt", text);
        const size_t before = f.prompts.shown().size();
        f.help.requests.clear();
        // Item 4 belongs to the fourth line, which neither text has. This is a choice by the user,
        // not an error, so it stays silent, unlike a missing file.
        f.web(4);
        EXPECT_EQ(f.prompts.shown().size(), before) << text.toStdString();
        EXPECT_TRUE(f.help.requests.isEmpty());
        EXPECT_TRUE(f.desktop.opened.isEmpty());
    }
}

TEST(EditorHelp, WebsiteTxtLinesOpenTheirItemsAndAnEditCountsAtTheNextClick)
{
    HelpFixture f;
    EXPECT_EQ(f.editor.action("mnuWebTarvik2", 0)->text(), "&Tarvik Two and Tarvik Two Professional");
    f.dir.write("Website.txt", "https://example.org/tarvik\r\nhttp://example.net/faq\r\n");
    // Item 1 is left out because it has no line in the file.
    for (int item : {0, 2, 3, 4})
        f.web(item);
    // Two lines serve items 0 and 2. Items 3 and 4 find no line and add nothing to the list.
    EXPECT_EQ(f.desktop.opened, QStringList({"https://example.org/tarvik", "http://example.net/faq"}));

    // Edited while the program runs: the next click reads it anew. Blanks around a line do not count,
    // and lines past the items are never read.
    f.desktop.opened.clear();
    // The second line is the word "help", which leads item 2 to the help topics instead of a page.
    // The third tests the trimming, the fourth an address in capitals, and the fifth lies past the
    // last item.
    f.dir.write("Website.txt", "https://example.org/new\nhelp\n  https://example.com/support  \nHTTPS://EXAMPLE.COM/me\n"
                               "https://example.com/fifth\n");
    for (int item : {0, 2, 3, 4})
        f.web(item);
    // Three addresses from four clicks, because item 2 went to the help viewer. The capitals are
    // passed on as written.
    EXPECT_EQ(f.desktop.opened,
              QStringList({"https://example.org/new", "https://example.com/support", "HTTPS://EXAMPLE.COM/me"}));
    EXPECT_EQ(f.help.requests, QStringList{"contents"});
}

TEST(EditorHelp, ALineOfWebsiteTxtIsNeverRunOrOpenedAsAFile)
{
    HelpFixture f;
    // Local paths, schemes other than http and https, an https address without a host and one with
    // a blank in its host. None may reach the desktop or a shell.
    const char* refused[] = {"/bin/sh", "file:///etc/passwd", "javascript:alert(1)", "sh -c 'touch pwned'",
                             "https:///etc/passwd", "ftp://example.org/", "mailto:someone@example.org",
                             "https://exa mple.org/"};
    for (const char* line : refused) {
        f.dir.write("Website.txt", QByteArray("https://example.org/\r\n") + line + "\r\n");
        // Cleared for each line, so the tag checked below must come from this click and not from
        // the one before.
        f.state.lastError = LastError();
        // The tested text is the second line, which is the one item 2 reads. The message counts
        // lines from 1.
        f.prompts.expectMessage(QStringLiteral("Line 2 of %1 is not a web address: %2").arg(f.website(), line));
        f.web(2);
        EXPECT_EQ(f.prompts.last().title, "Not a web address") << line;
        EXPECT_EQ(f.state.lastError.LastErrorTag, "mnuWebTarvik2_Click") << line;
    }
    EXPECT_TRUE(f.desktop.opened.isEmpty());
    EXPECT_TRUE(f.help.requests.isEmpty());
    // The path is relative to the test's working folder, where the touch command in the list would
    // have left the file if a shell had been started there.
    EXPECT_FALSE(QFile::exists("pwned"));

    // A page the desktop cannot open is said, not swallowed.
    f.dir.write("Website.txt", "https://example.org/\r\n");
    // The recorder now reports failure for an address that is valid, so the message is about
    // opening the page and not about the line.
    f.desktop.result = false;
    f.prompts.expectMessage("I couldn't open https://example.org/.");
    f.web(0);
    EXPECT_EQ(f.prompts.last().title, "Couldn't open the page");
}

TEST(EditorHelp, WebsiteAddressesAreReadLineByLine)
{
    TempFolder dir;
    // A missing file gives no value at all, while an empty one gives four empty addresses. The
    // menu needs this difference, because it speaks up for the first and stays silent for the
    // second.
    EXPECT_FALSE(WebLinks::readWebsiteAddresses(dir.file("none.txt")).has_value());
    // The result always has four places. "a\nb\n\nd\ne\n" gives a, b, an empty entry and d: the
    // empty line keeps its place and the fifth line is dropped. The last row shows that a byte
    // order mark and extra carriage returns are not part of the address.
    const struct {
        QByteArray file;
        WebLinks::Addresses want;
    } rows[] = {
        {"", {}},
        {"a\r\nb", {"a", "b", "", ""}},
        {"a\nb\n\nd\ne\n", {"a", "b", "", "d"}},
        {"\xEF\xBB\xBFhttps://x.org\r\r\n", {"https://x.org", "", "", ""}},
    };
    for (const auto& r : rows) {
        const QString path = dir.write("Website.txt", r.file);
        const std::optional<WebLinks::Addresses> got = WebLinks::readWebsiteAddresses(path);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, r.want) << r.file.toStdString();
    }
    EXPECT_EQ(WebLinks::lineOfItem(0), 0);
    EXPECT_EQ(WebLinks::lineOfItem(4), 3);
    EXPECT_EQ(WebLinks::lineOfItem(1), -1);
}

TEST(EditorHelp, QuickHelpItemsShowTheirTopicFiles)
{
    HelpFixture f;
    // The number in brackets is the index within a menu array, so one string names the exact item.
    const struct {
        const char* item;
        const char* file;
    } rows[] = {
        {"mnuTMhelp(0)", "Syntax.rtf"},
        {"mnuTMhelp(1)", "Slash modifiers.rtf"},
        {"mnuTMhelp(2)", "Error codes.rtf"},
        {"mnuHowDoIArray(0)", "Inserting macros.rtf"},
        {"mnuHowDoIArray(1)", "Updating macros.rtf"},
        {"mnuHowDoIArray(2)", "Downloading files.rtf"},
    };
    // Each topic file names itself, so the window shows which one it loaded.
    for (const auto& r : rows)
        f.dir.write(QStringLiteral("info/") + r.file, QByteArray("{\\rtf1\\ansi This is ") + r.file + "\\par}");
    for (const auto& r : rows) {
        f.editor.action(QLatin1String(r.item))->trigger();
        // The window is not closed between the rows. An item that loaded nothing would leave the
        // previous topic's text standing and fail the comparison below.
        auto* window = f.state.windows.find<InfoWindow>(ToolWindow::InfoWindow);
        ASSERT_TRUE(window) << r.item;
        // Trimmed because the \par at the end of the file can leave a line break after the
        // sentence.
        EXPECT_EQ(window->InfoText->Text().trimmed(), QStringLiteral("This is ") + r.file) << r.item;
    }
}

TEST(EditorHelp, TheAdviceBoxesAreWordForWord)
{
    HelpFixture f;
    const QString advice =
        "If you've just bought your joystick, and you've got everything plugged in OK but you've never created a set "
        "of files for downloading to your joystick, then let me just introduce some basics. You need to create two "
        "files, a macro file and a joystick file. Don't worry if you don't understand these terms. Use the macro file "
        "wizard FIRST to get you going, and then try out the joystick wizard. If you start off with the joystick "
        "wizard first, you're going to miss out on understanding crucial concepts. Just trying to help!";
    // The complete text is both expected and compared, so any change of wording in the program has
    // to be made here too.
    f.prompts.expectMessage(advice);
    f.editor.action("mnuWizBeginnersAdvice")->trigger();
    EXPECT_EQ(f.prompts.last().text, advice);
    EXPECT_EQ(f.prompts.last().title, "Start off with the macro wizard first, and NOT the joystick wizard");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);

    f.prompts.expectMessage("The fastest way");
    f.editor.action("mnuWizOswinTip1")->trigger();
    EXPECT_EQ(f.prompts.last().title, "Using Tarvik Two efficiently");
    EXPECT_EQ(f.prompts.last().icon, Prompts::Information);
    // The box separates its lines with a carriage return and a line feed. Splitting there keeps
    // the two blanks at the end of the numbered lines, which are part of the expected text.
    const QStringList lines = f.prompts.last().text.split("\r\n");
    EXPECT_EQ(lines, QStringList({
                         "The fastest way of banging together a set of files for a game is to do the following:",
                         "",
                         "1) Grab someone else's macro file from the net.  ",
                         "2) Use the templates section of the Composer to get all your buttons into your joystick file.  ",
                         "3) Click in your joystick file where you want a macro to be placed and double click the macro "
                         "in the macros frame to insert it into your Joystick file. (Note that this is MUCH faster than "
                         "using a drag and drop method.)  ",
                         "",
                         "Give it a go - this is fast !!!",
                     }));
}

TEST(EditorHelp, TheWizardsAndSpeedyOpenThroughTheirOwnHooksAndAreDisabledWithout)
{
    HelpFixture f;
    // Each item with the hook that makes it ready.
    struct Item {
        const char* name;
        // A pointer to the member of ToolWindows that holds the hook, so the loop below can set a
        // different one on each pass.
        std::function<void()> ToolWindows::*hook;
    };
    const Item items[] = {
        {"mnuhelpWizCreateMacroFile", &ToolWindows::macroWizard},
        {"mnuhelpWizCreateJoyFile", &ToolWindows::joystickWizard},
        {"mnuWixUnderstandSlash(0)", &ToolWindows::slashTutorial},
        {"mnuWizSpeedy", &ToolWindows::speedy},
    };
    for (const Item& item : items)
        EXPECT_FALSE(f.editor.action(QLatin1String(item.name))->isEnabled()) << item.name;
    // The advice and the help need no window of a later library.
    for (const char* item : {"mnuWizBeginnersAdvice", "mnuWizOswinTip1", "mnuHelpContents", "mnuWebTarvik2(3)"})
        EXPECT_TRUE(f.editor.action(QLatin1String(item))->isEnabled()) << item;

    // Setting the hooks one at a time makes exactly that item ready, and it opens that window alone.
    QStringList shown;
    // Kept across the passes, so the hooks add up: after the second pass items 0 and 1 are enabled
    // while 2 and 3 are not, which is what i <= set says.
    ToolWindows tools;
    for (size_t set = 0; set < std::size(items); ++set) {
        tools.*items[set].hook = [&shown, name = QLatin1String(items[set].name)] { shown << name; };
        // The editor is given the changed set again on each pass, and the items' enabled state
        // must follow at once.
        f.editor.setToolWindows(tools);
        for (size_t i = 0; i < std::size(items); ++i)
            EXPECT_EQ(f.editor.action(QLatin1String(items[i].name))->isEnabled(), i <= set)
                << items[i].name << " with " << set + 1 << " hooks set";
        f.editor.action(QLatin1String(items[set].name))->trigger();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last(), QLatin1String(items[set].name));
    }
    // Four triggers gave four entries, so no item opened a second window besides its own.
    EXPECT_EQ(shown.size(), 4);

    // A window that fails to open is recorded under its command.
    tools.speedy = [] { throw std::runtime_error("no Speedy"); };
    f.editor.setToolWindows(tools);
    // The exception from the hook must not leave the trigger. It is caught on the way and recorded
    // under the item's name with _Click added.
    f.editor.action("mnuWizSpeedy")->trigger();
    EXPECT_EQ(f.state.lastError.LastErrorTag, "mnuWizSpeedy_Click");
}
