#include "editor/documents/CopyReadAhead.h"
#include "editor/documents/DocumentOpening.h"
#include "platform/Rtf.h"
#include "settings/AppState.h"
#include "settings/RememberedLists.h"
#include "support/DocumentsFake.h"
#include "support/NotRegularFiles.h"
#include "support/ScriptedPrompts.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalBlocker>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// An editor as the open commands see it: two documents, a tab strip, a status line and a log of the
// routines of the other areas that were called, in order.
class OpeningHostFake : public DocumentsFake<OpeningHost> {
public:
    bool panelShown = true;
    bool single = true;
    bool saveSucceeds = true;
    QStringList statuses;
    QString macroListSource;

    void repaint() override {}
    void setStatus(const QString& s) override { statuses << s; }
    void setMacroListSource(const QString& n) override { macroListSource = n; }
    void save() override
    {
        calls << "save " + QString::number(tab);
        if (saveSucceeds)
            doc(tab == 1 ? DocKind::Joystick : DocKind::Macro).setFileState(0);
    }
    void reformat() override { calls << "reformat " + QString::number(tab); }
    void applyColours(DocKind k) override { calls << "applyColours " + kindName(k); }
    // The text goes in plain (the colouring is the colouring's own tests' business), logged as this call.
    void reformatAndColour(DocKind k, const QString& text, bool later) override
    {
        calls << "reformatAndColour" + QString(later ? "Later " : " ") + kindName(k) + " " + QString::number(text.size());
        const QSignalBlocker quiet(&this->text(k));
        this->text(k).setText(text);
    }
    bool macroPanelShown() const override { return panelShown; }
    void showMacroPanel() override
    {
        panelShown = !panelShown;
        calls << "showMacroPanel";
    }
    void clearMacroList() override { calls << "clearMacroList"; }
    void analyseMacroFile() override { calls << "analyseMacroFile " + doc(DocKind::Macro).fileName(); }
    void clearMacroTicks() override { calls << "clearMacroTicks"; }
    void identifyMacrosUsed() override { calls << "identifyMacrosUsed"; }
    void showPreferences() override { calls << "showPreferences"; }
    void fontWasChanged() override { calls << "fontWasChanged"; }
    bool singleFileOnly() const override { return single; }
};

const QString kOpen = QStringLiteral(TARVIK_FIXTURES "/open/");

QString fileTitleOf(const QString& path) { return QFileInfo(path).fileName(); }

// Whether the text came from a coloured copy: its first character is not in the plain text's black.
bool colouredAtStart(RichText& text)
{
    text.setSelStart(0);
    text.setSelLength(1);
    return text.SelColor() != QColor(Qt::black);
}

// An editor holding two saved documents, on a temporary program folder.
struct Opening : ::testing::Test {
    TempFolder dir;
    AppState state{dir.path()};
    ScriptedPrompts prompts;
    OpeningHostFake host;
    FileCommandState files;
    DocumentOpener opener{state, prompts, host.set, host, files};

    void SetUp() override
    {
        QDir().mkpath(state.RtfFolder);
        host.views = {};
        host.put(DocKind::Joystick, "/old/old.b50", "old.b50", 0, "old joystick text");
        host.put(DocKind::Macro, "/old/old.m50", "old.m50", 0, "old macro text");
        host.captions = {QString(), "old.b50", "old.m50"};
    }
    void openByPath(const QString& path)
    {
        host.single = false;
        opener.OpenPreviouslySavedFiles(path);
    }
};

struct PairRow {
    const char* picked;
    const char* joystick; // expected joystick path, relative to the fixtures; nullptr: unchanged
    const char* macro;    // likewise
    int tab;
    const char* message;  // part of the one message shown; nullptr: none
    bool panelShown;      // the panel starts hidden
    const char* lastStatus;
};

TEST_F(Opening, PairCasesOnFixtureFolders)
{
    const PairRow rows[] = {
        {"named/pair.b50", "named/pair.b50", "named/foo.m50", 1, nullptr, false, "Done"},
        {"second/two.f22", "second/two.f22", "second/second.m22", 1, nullptr, false, "Done"},
        {"lowercase/low.b50", "lowercase/low.b50", "lowercase/foo.m50", 1, nullptr, false, "Done"},
        {"longer/word.b50", "longer/word.b50", "longer/word.m50", 1, nullptr, true, "Done"},
        {"fallback/jf.b50", "fallback/jf.b50", "fallback/jf.m50", 1, nullptr, true, "Done"},
        {"macro/x.m50", "macro/x.b50", "macro/x.m50", 1, nullptr, true, "Done"},
        {"otherstick/f.f22", "otherstick/f.f22", "otherstick/f.m22", 1, nullptr, true, "Done"},
        {"nopartner/alone.b50", "nopartner/alone.b50", nullptr, 1, "couldn't find a macro file", false,
         "Macro file not opened"},
        {"nopartner/lonely.m50", nullptr, "nopartner/lonely.m50", 2, "couldn't find a joystick file", true,
         "Joystick file not opened"},
        {"odd/readme.txt", nullptr, nullptr, 1, "isn't recognised as either a .b50 or a .m50 file", false,
         "Files not opened"},
    };
    for (const PairRow& r : rows) {
        SCOPED_TRACE(r.picked);
        SetUp();
        host.panelShown = false;
        host.tab = 1;
        host.calls.clear();
        host.statuses.clear();
        if (r.message)
            prompts.expectMessage(r.message);
        openByPath(kOpen + r.picked);
        prompts.finish();

        for (DocKind k : {DocKind::Joystick, DocKind::Macro}) {
            const char* expected = k == DocKind::Joystick ? r.joystick : r.macro;
            const Document& d = host.doc(k);
            if (expected) {
                EXPECT_EQ(d.filePath(), kOpen + expected);
                EXPECT_EQ(d.fileName(), QFileInfo(expected).fileName());
                EXPECT_EQ(host.captions[k == DocKind::Joystick ? 1 : 2], d.fileName());
                EXPECT_EQ(d.fileState(), 0);
                EXPECT_EQ(host.view(k).undoResets, 1);
            } else {
                EXPECT_EQ(d.filePath(), k == DocKind::Joystick ? "/old/old.b50" : "/old/old.m50");
                EXPECT_EQ(host.view(k).undoResets, 0);
            }
        }
        EXPECT_EQ(host.tab, r.tab);
        EXPECT_EQ(host.panelShown, r.panelShown);
        EXPECT_FALSE(host.set.IgnoreTextChange);
        const bool complete = r.joystick && r.macro;
        if (complete) {
            EXPECT_EQ(host.statuses.last(), r.lastStatus);
            EXPECT_EQ(host.text(DocKind::Joystick).SelStart(), 0);
            EXPECT_EQ(host.text(DocKind::Macro).SelStart(), 0);
            EXPECT_EQ(host.calls.last(), "identifyMacrosUsed");
        } else {
            EXPECT_EQ(host.statuses.last(), r.lastStatus);
            EXPECT_FALSE(host.calls.contains("identifyMacrosUsed"));
        }
        // The handed-over file was for that command only: the next load asks for its file.
        prompts.expectOpenFile(std::nullopt);
        opener.loadSingle(DocKind::Joystick);
        EXPECT_EQ(prompts.last().kind, ScriptedPrompts::Kind::OpenFile);
    }
}

TEST_F(Opening, NoMacroPartnerLeavesTheCaretOnTheMdefName)
{
    prompts.expectMessage("couldn't find a macro file");
    openByPath(kOpen + "nopartner/alone.b50");
    const QString& title = prompts.last().title;
    EXPECT_EQ(title, "Couldn't find associated macro file");
    const int namePos = host.text(DocKind::Joystick).Text().indexOf("gone");
    EXPECT_EQ(host.doc(DocKind::Joystick).insertPos(), namePos);
    EXPECT_EQ(host.text(DocKind::Joystick).SelStart(), namePos);
    EXPECT_EQ(host.text(DocKind::Macro).Text(), "old macro text");
    EXPECT_EQ(host.calls.last(), "clearMacroTicks");
}

// The picked file loads first, its partner second; a picked macro file is analysed for the list.
TEST_F(Opening, MacroFilePickedLoadsItFirst)
{
    openByPath(kOpen + "macro/x.m50");
    // The macro file ends hidden: it is laid out and coloured into its box when first used.
    const QStringList expected = {"clearMacroList", "analyseMacroFile x.m50", "reformatAndColourLater M 22",
                                  "reformatAndColour J 37", "identifyMacrosUsed"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_EQ(state.recentFiles.RecentJFPaths, QStringList{kOpen + "macro/x.b50"});
    EXPECT_EQ(state.recentFiles.RecentMFPaths, QStringList{kOpen + "macro/x.m50"});
}

TEST_F(Opening, CheckIdentifyOffUnticksInstead)
{
    state.options.CheckIdentifyOK = 0;
    openByPath(kOpen + "macro/x.m50");
    EXPECT_EQ(host.calls.last(), "clearMacroTicks");
}

TEST_F(Opening, UnrecognisedExtensionRunsFontChangeBeforeGivingUp)
{
    state.changeFlags.FontChanged = 1;
    prompts.expectMessage("isn't recognised");
    openByPath(kOpen + "odd/readme.txt");
    EXPECT_EQ(host.calls, (QStringList{"showPreferences", "fontWasChanged"}));
    EXPECT_EQ(prompts.last().title, QString());
    EXPECT_EQ(prompts.last().icon, Prompts::NoIcon);
}

// Save questions: Cancel ends; a Yes whose save fails warns and loads nothing.
TEST_F(Opening, SaveQuestionsBeforeThePair)
{
    host.doc(DocKind::Joystick).setFileState(1);
    prompts.expectMessage("old.b50 has changed and isn't saved. Do you want to save it before opening a different "
                          "joystick file?",
                          Prompts::Cancel);
    openByPath(kOpen + "macro/x.m50");
    EXPECT_EQ(host.doc(DocKind::Macro).filePath(), "/old/old.m50");
    EXPECT_TRUE(host.statuses.isEmpty());

    host.saveSucceeds = false;
    prompts.expectMessage("old.b50 has changed", Prompts::Yes)
        .expectMessage("old.b50 wasn't saved, so I won't continue to load up a new macro file just in case you "
                       "pressed the cancel button by accident.");
    host.tab = 2;
    openByPath(kOpen + "macro/x.m50");
    EXPECT_EQ(prompts.last().title, "Hmmm...let me think...");
    EXPECT_EQ(host.calls, QStringList{"save 1"});
    EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), "/old/old.b50");

    // Joystick saved at the first question, macro question cancelled: the save stays made.
    host.calls.clear();
    host.saveSucceeds = true;
    host.doc(DocKind::Macro).setFileState(1);
    prompts.expectMessage("old.b50 has changed", Prompts::Yes).expectMessage("old.m50 has changed", Prompts::Cancel);
    openByPath(kOpen + "macro/x.m50");
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(host.doc(DocKind::Macro).fileState(), 1);
    EXPECT_EQ(host.doc(DocKind::Macro).filePath(), "/old/old.m50");
}

TEST_F(Opening, SingleLoadWarningNamesItsOwnDocument)
{
    host.doc(DocKind::Macro).setFileState(1);
    host.saveSucceeds = false;
    prompts.expectMessage("Do you want to save it before opening a different macro file?", Prompts::Yes)
        .expectMessage("wasn't saved, so I won't continue to load up a new macro file");
    opener.loadSingle(DocKind::Macro);
    EXPECT_EQ(host.statuses, QStringList{});

    host.doc(DocKind::Joystick).setFileState(1);
    prompts.expectMessage("before opening a different joystick file?", Prompts::Yes)
        .expectMessage("wasn't saved, so I won't continue to load up a new joystick file");
    opener.loadSingle(DocKind::Joystick);
}

TEST_F(Opening, CancelledDialogsEndSilently)
{
    prompts.expectOpenFile(std::nullopt);
    opener.openPair();
    EXPECT_EQ(host.statuses, QStringList{"Opening joystick and associated macro file together ...."});
    EXPECT_EQ(prompts.last().file.title, "Select the joystick file or the macro file - I'll open both of them");
    EXPECT_FALSE(host.set.IgnoreTextChange);

    host.statuses.clear();
    prompts.expectOpenFile(std::nullopt).expectOpenFile(std::nullopt);
    opener.loadSingle(DocKind::Joystick);
    opener.loadSingle(DocKind::Macro);
    EXPECT_EQ(host.statuses, (QStringList{"Opening joystick file", "Opening file"}));
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), "/old/old.b50");
}

TEST_F(Opening, SingleLoadFromTheDialog)
{
    state.fileLocations.ProgramFilesPath = "/games/thrustmaster";
    state.hardware.JoystickExtension = "f22";
    host.tab = 2;
    prompts.expectOpenFile(kOpen + "named/pair.b50");
    opener.loadSingle(DocKind::Joystick);
    const Prompts::FileDialog& d = prompts.last().file;
    EXPECT_EQ(d.folder, "/games/thrustmaster");
    EXPECT_TRUE(d.filter.startsWith("Joystick file (*.f22)|*.f22|"));
    EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), kOpen + "named/pair.b50");
    EXPECT_EQ(host.doc(DocKind::Macro).filePath(), "/old/old.m50"); // a single load leaves the other document alone
    EXPECT_EQ(host.tab, 1);
    // The joystick file is laid out and coloured as it goes in, though the macro tab was selected.
    EXPECT_EQ(host.calls, (QStringList{"reformatAndColour J 73", "clearMacroTicks"}));
    EXPECT_EQ(host.text(DocKind::Joystick).SelStart(), 0);
    EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
    EXPECT_EQ(state.recentFiles.RecentJFPaths.value(0), kOpen + "named/pair.b50");
    EXPECT_EQ(files.DialogFileName, kOpen + "named/pair.b50");
}

TEST_F(Opening, SingleMacroLoadShowsThePanelAndRebuildsTheList)
{
    host.panelShown = false;
    opener.loadSingle(DocKind::Macro, kOpen + "named/foo.m50");
    EXPECT_TRUE(host.panelShown);
    EXPECT_EQ(host.macroListSource, "foo.m50");
    EXPECT_EQ(host.statuses, (QStringList{"Opening file", "Finished"}));
    EXPECT_EQ(host.tab, 2);
    EXPECT_EQ(host.calls.first(), "showMacroPanel");
    EXPECT_EQ(host.calls.last(), "clearMacroTicks");
}

// A file that cannot be read (gone since it was listed, or no file at all) is refused: nothing about
// the document changes.
TEST_F(Opening, UnreadableFileIsRefused)
{
    QDir().mkpath(dir.file("folder.b50"));
    for (const QString& path : {dir.file("gone.b50"), dir.file("folder.b50")}) {
        for (bool pair : {false, true}) {
            SCOPED_TRACE(path.toStdString() + (pair ? " pair" : " single"));
            prompts.expectMessage("couldn't read " + path);
            if (pair)
                opener.openPair(path);
            else
                opener.loadSingle(DocKind::Joystick, path);
            EXPECT_EQ(prompts.last().title, "Can't open file");
            EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), "/old/old.b50");
            EXPECT_EQ(host.doc(DocKind::Joystick).fileName(), "old.b50");
            EXPECT_EQ(host.text(DocKind::Joystick).Text(), "old joystick text");
            EXPECT_EQ(host.captions[1], "old.b50");
            EXPECT_EQ(host.doc(DocKind::Joystick).fileState(), 0);
            EXPECT_EQ(state.recentFiles.JFArrayNum, 0);
            EXPECT_FALSE(host.set.IgnoreTextChange);
        }
    }
}

// A file holding NUL bytes is a program or a picture, not a text: refused like an unreadable one, by
// every open command, and the document keeps its text.
TEST_F(Opening, BinaryFileIsRefused)
{
    const QString exe = dir.write("game.b50", QByteArray("MZ\x90\x00\x03\x00\x00\x00", 8));
    const QString late = dir.write("late.m50", QByteArray("A=b\r\nC=d\r\n") + QByteArray(1, '\0') + "rest");
    for (const QString& path : {exe, late}) {
        for (bool pair : {false, true}) {
            SCOPED_TRACE(path.toStdString() + (pair ? " pair" : " single"));
            prompts.expectMessage(path + " doesn't look like a text file, so I haven't opened it.");
            if (pair)
                opener.openPair(path);
            else
                opener.loadSingle(path.endsWith("m50") ? DocKind::Macro : DocKind::Joystick, path);
            EXPECT_EQ(prompts.last().title, "Can't open file");
            EXPECT_EQ(prompts.last().buttons, Prompts::OKOnly);
            for (int d : {0, 1}) {
                const DocKind k = d == 0 ? DocKind::Joystick : DocKind::Macro;
                EXPECT_EQ(host.doc(k).filePath(), d == 0 ? "/old/old.b50" : "/old/old.m50");
                EXPECT_EQ(host.text(k).Text(), d == 0 ? "old joystick text" : "old macro text");
                EXPECT_EQ(host.doc(k).fileState(), 0);
            }
            EXPECT_EQ(state.recentFiles.JFArrayNum + state.recentFiles.MFArrayNum, 0);
            EXPECT_FALSE(host.set.IgnoreTextChange);
        }
    }
}

// The coloured copy is used only when its text is exactly the file's.
TEST_F(Opening, ColouredCopyStep)
{
    state.colours.ApplyColoursOnFileOpen = 0;
    const QString file = dir.write("a/game.b50", "BTN S1 /P a\r\nRem two\r\n");
    Rtf::Document doc;
    Rtf::CharFormat red;
    red.color = Qt::red;
    doc.append("BTN S1 /P a", doc.formatIndex(red));
    doc.newParagraph(0);
    doc.append("Rem two", 0);
    doc.newParagraph(0);
    dir.write("Rtf/game.b50", Rtf::write(doc).toLatin1());
    ASSERT_EQ(doc.plainText(), "BTN S1 /P a\r\nRem two\r\n");

    opener.loadSingle(DocKind::Joystick, file);
    EXPECT_TRUE(colouredAtStart(host.text(DocKind::Joystick)));
    EXPECT_FALSE(host.calls.contains("reformat 1"));

    // One character changed outside the program: plain, laid out, not coloured with the switch off.
    host.calls.clear();
    dir.write("a/game.b50", "BTN S1 /P b\r\nRem two\r\n");
    opener.loadSingle(DocKind::Joystick, file);
    EXPECT_FALSE(colouredAtStart(host.text(DocKind::Joystick)));
    EXPECT_EQ(host.calls, (QStringList{"text J", "reformat 1", "clearMacroTicks"}));

    // A file of the same name in another folder with other text does not take the copy.
    host.calls.clear();
    const QString other = dir.write("b/game.b50", "BTN S1 /P a\r\nRem TWO\r\n");
    state.colours.ApplyColoursOnFileOpen = 1;
    opener.loadSingle(DocKind::Joystick, other);
    // Coloured from the file's text: no copy went in.
    EXPECT_EQ(host.calls, (QStringList{"reformatAndColour J 22", "clearMacroTicks"}));
}

// A copy is taken only when its text is the file's to the last character, wherever its paragraphs and
// runs split that text.
TEST_F(Opening, ColouredCopyOnlyForTheFilesTextToTheLastCharacter)
{
    state.colours.ApplyColoursOnFileOpen = 0;
    const QString copyText = QStringLiteral("BTN S1 /P a\r\nRem two");
    const struct {
        const char* file;
        bool taken;
    } cases[] = {
        {"BTN S1 /P a\r\nRem two", true},  {"BTN S1 /P a\r\nRem two\r\n", false},
        {"BTN S1 /P a\r\nRem tw", false},  {"BTN S1 /P a Rem two", false},
        {"BTN S1 /P aRem two", false},     {"", false},
        {"BTN S1 /P a\r\nRem twO", false}, {"XBTN S1 /P a\r\nRem two", false},
    };
    Rtf::Document rich;
    Rtf::CharFormat red;
    red.color = Qt::red;
    rich.append("BTN", rich.formatIndex(red));
    rich.append(" S1 /P a", 0);
    rich.newParagraph(0);
    rich.append("Rem", rich.formatIndex(red));
    rich.append(" two", 0);
    ASSERT_EQ(rich.plainText(), copyText);
    dir.write("Rtf/split.b50", Rtf::write(rich).toLatin1());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = dir.write("s/split.b50", c.file);
        opener.loadSingle(DocKind::Joystick, file);
        EXPECT_EQ(host.text(DocKind::Joystick).Text(), QString::fromLatin1(c.file));
        EXPECT_EQ(colouredAtStart(host.text(DocKind::Joystick)), c.taken);
    }
}

// Each file of a pair takes its own coloured copy, and only when the copy's text is the file's, whichever
// file was picked: the partner's copy never goes to the picked file.
TEST_F(Opening, EachFileOfAPairTakesOnlyItsOwnMatchingCopy)
{
    enum Copy { Matching, Stale, Missing };
    const struct {
        bool joystickPicked;
        Copy joystickCopy;
        Copy macroCopy;
    } rows[] = {
        {true, Matching, Matching}, {true, Stale, Matching}, {true, Matching, Stale},   {true, Missing, Matching},
        {true, Matching, Missing},  {false, Matching, Matching}, {false, Stale, Matching}, {false, Matching, Stale},
        {false, Missing, Missing},
    };
    const QString texts[] = {QStringLiteral("BTN S1 /P a\r\nRem two"), QStringLiteral("FIRE=SPC\r\nRem three")};
    int row = 0;
    for (const auto& r : rows) {
        const QString stem = QStringLiteral("game%1").arg(++row);
        SCOPED_TRACE(stem.toStdString());
        host.calls.clear();
        QString picked;
        for (int d : {0, 1}) {
            const QString name = stem + (d == 0 ? ".b50" : ".m50");
            const QString path = dir.write("pairs/" + name, texts[d].toLatin1());
            if ((d == 0) == r.joystickPicked)
                picked = path;
            const Copy copy = d == 0 ? r.joystickCopy : r.macroCopy;
            if (copy == Missing)
                continue;
            Rtf::Document rich;
            Rtf::CharFormat red;
            red.color = Qt::red;
            const QStringList lines = texts[d].split("\r\n");
            rich.append(lines[0], rich.formatIndex(red));
            rich.newParagraph(0);
            rich.append(copy == Stale ? lines[1] + " changed" : lines[1], 0);
            dir.write("Rtf/" + name, Rtf::write(rich).toLatin1());
        }
        openByPath(picked);
        for (int d : {0, 1}) {
            const DocKind kind = d == 0 ? DocKind::Joystick : DocKind::Macro;
            const bool matching = (d == 0 ? r.joystickCopy : r.macroCopy) == Matching;
            // A file without a valid copy is coloured from its text, the macro file of a pair into its box
            // when first used.
            const QString colouring = (kind == DocKind::Macro ? "reformatAndColourLater M " : "reformatAndColour J ")
                + QString::number(texts[d].size());
            EXPECT_EQ(host.calls.contains(colouring), !matching) << d;
            EXPECT_EQ(host.text(kind).Text(), texts[d]) << d;
            EXPECT_EQ(colouredAtStart(host.text(kind)), matching) << d;
        }
    }
}

// The copy of the file on the command line is read while the windows are built. The open takes it only
// while it is the copy as it stands: one rewritten in between is read again and, stale now, not used.
TEST_F(Opening, ACopyReadAheadIsUsedOnlyWhileItIsTheCopyAsItStands)
{
    const QString text = QStringLiteral("BTN S1 /P a");
    auto copyOf = [](const QString& t) {
        Rtf::Document rich;
        Rtf::CharFormat red;
        red.color = Qt::red;
        rich.append(t, rich.formatIndex(red));
        return Rtf::write(rich).toLatin1();
    };
    const QString kept = dir.write("start/kept.b50", text.toLatin1());
    const QString changed = dir.write("start/changed.b50", text.toLatin1());
    dir.write("Rtf/kept.b50", copyOf(text));
    dir.write("Rtf/changed.b50", copyOf(text));
    const QString macroText = QStringLiteral("FIRE=SPC");
    const QString macro = dir.write("start/picked.m50", macroText.toLatin1());
    dir.write("start/picked.b50", text.toLatin1());
    dir.write("Rtf/picked.m50", copyOf(macroText));
    // Older than the file system's time tick, so a read ahead of them may be kept.
    QThread::sleep(3);
    for (const QString& path : {kept, changed}) {
        SCOPED_TRACE(path.toStdString());
        const bool rewrite = path == changed;
        host.calls.clear();
        readStartupCopyAhead(state, {path});
        QThread::msleep(100);
        if (rewrite)
            dir.write("Rtf/changed.b50", copyOf(text + " changed"));
        opener.loadSingle(DocKind::Joystick, path);
        EXPECT_EQ(host.text(DocKind::Joystick).Text(), text);
        EXPECT_EQ(colouredAtStart(host.text(DocKind::Joystick)), !rewrite);
        EXPECT_EQ(host.calls.contains("reformatAndColour J " + QString::number(text.size())), rewrite);
    }

    // A macro file picked at start goes in as the macro file of its pair: it takes its copy read ahead.
    readStartupCopyAhead(state, {macro});
    openByPath(macro);
    EXPECT_EQ(host.text(DocKind::Macro).Text(), macroText);
    EXPECT_TRUE(colouredAtStart(host.text(DocKind::Macro)));
    EXPECT_FALSE(CopyReadAhead::pending(state.RtfFolder + QStringLiteral("picked.m50")));
}

// Without coloured copies the files of a pair are coloured from their text as they go in, the macro file
// (which ends hidden) when its box is first used; without the colouring, protected (which refuses it) or
// empty a file goes in plain as before.
TEST_F(Opening, FilesWithoutCopiesAreColouredAsTheyGoIn)
{
    const struct {
        const char* name;
        bool colour;
        bool isProtected;
        const char* macroText;
        QStringList macroCalls;
    } cases[] = {
        {"coloured on open", true, false, "FIRE=SPC\r\n", {"reformatAndColourLater M 10"}},
        {"colouring off", false, false, "FIRE=SPC\r\n", {"text M", "reformat 2"}},
        {"protected", true, true, "FIRE=SPC\r\n", {"text M", "reformat 2", "applyColours M"}},
        {"empty", true, false, "", {"text M", "reformat 2", "applyColours M"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.colours.ApplyColoursOnFileOpen = c.colour ? 1 : 0;
        host.doc(DocKind::Macro).setProtected(c.isProtected);
        const QString stem = QStringLiteral("p/") + QString::fromLatin1(c.name).replace(u' ', u'_');
        const QString joystick = dir.write(stem + ".b50", "BTN S1 /P a\r\n");
        dir.write(stem + ".m50", c.macroText);
        host.calls.clear();
        openByPath(joystick);
        const QStringList joystickCalls = c.colour ? QStringList{"reformatAndColour J 13"}
                                                   : QStringList{"text J", "reformat 1"};
        EXPECT_EQ(host.calls.mid(0, joystickCalls.size()), joystickCalls);
        const qsizetype at = host.calls.indexOf("analyseMacroFile " + QFileInfo(stem).fileName() + ".m50");
        ASSERT_GE(at, 0);
        EXPECT_EQ(host.calls.mid(at + 1, c.macroCalls.size()), c.macroCalls);
    }
}

// Which load the openers by path choose.
TEST_F(Opening, OpenersByPathChooseTheLoad)
{
    struct Row {
        const char* file;
        bool single;
        bool favourite;
        const char* expected; // "J", "M" or "pair"
    } rows[] = {
        {"a.m22", true, false, "M"},   {"a.M22", true, false, "M"}, {"a.mdf", true, true, "M"},
        {"a.22m", true, false, "J"},   {"a.0md", true, false, "J"}, {"a.b50", true, false, "J"},
        {"a.m50", false, true, "M"},   {"a.m50", false, false, "pair"},
        {"a.b50", false, false, "pair"},
    };
    int folder = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.file) + (r.single ? " single" : "") + (r.favourite ? " favourite" : ""));
        const QString path = dir.write(QString("by%1/").arg(++folder) + r.file, "x\r\n");
        host.single = r.single;
        host.statuses.clear();
        if (std::string(r.expected) == "pair" && QFileInfo(path).suffix() != "b50")
            prompts.expectMessage("couldn't find a joystick file");
        if (std::string(r.expected) == "pair" && QFileInfo(path).suffix() == "b50")
            prompts.expectMessage("couldn't find a macro file");
        if (r.favourite)
            opener.OpenFavouriteFile(path);
        else
            opener.OpenPreviouslySavedFiles(path);
        prompts.finish();
        const QString first = host.statuses.value(0);
        if (std::string(r.expected) == "pair")
            EXPECT_EQ(first, "Opening joystick and associated macro file together ....");
        else if (std::string(r.expected) == "M")
            EXPECT_EQ(host.doc(DocKind::Macro).filePath(), path);
        else
            EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), path);
        // The name is taken from the path.
        if (std::string(r.expected) != "pair")
            EXPECT_EQ(host.doc(std::string(r.expected) == "M" ? DocKind::Macro : DocKind::Joystick).fileName(), r.file);
    }
}

TEST_F(Opening, DeletedRecentFileStaysListed)
{
    const QString gone = dir.file("gone.b50");
    UpdateRecentJFMenuList(state, gone);
    for (int i = 0; i < 2; ++i)
        prompts.expectMessage("There's a problem here ... I couldn't find " + gone
                              + " which probably means you've deleted it or moved it. Sorry!");
    opener.openRecentFile(DocKind::Joystick, 1);
    opener.openRecentFile(DocKind::Joystick, 1);
    EXPECT_EQ(prompts.last().title, "Can't find file");
    EXPECT_EQ(state.recentFiles.RecentJFPaths, QStringList{gone});
    EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), "/old/old.b50");
}

// A recent file that has become something no reader takes (a FIFO, a device through a link, a folder, a
// socket) is refused with what it is, once a click, and stays listed; the documents keep what they hold.
TEST_F(Opening, ARecentFileThatIsNoRegularFileIsRefusedWithWhatItIs)
{
    for (const SpecialPath& p : makeSpecialPaths(dir)) {
        if (p.regular)
            continue;
        SCOPED_TRACE(p.kind);
        state.recentFiles = {};
        UpdateRecentJFMenuList(state, p.path);
        prompts.expectMessage("There's a problem here ... I couldn't read " + p.path + " (" + p.reason
                              + "), so I haven't opened it.");
        opener.openRecentFile(DocKind::Joystick, 1);
        prompts.finish();
        EXPECT_EQ(prompts.last().title, "Can't open file");
        EXPECT_EQ(state.recentFiles.RecentJFPaths, QStringList{p.path});
        EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), "/old/old.b50");
        EXPECT_EQ(host.text(DocKind::Joystick).Text(), "old joystick text");
    }
}

TEST_F(Opening, ClearAllRecentJoystickFiles)
{
    struct Menus : QObject {
        QList<RememberedList> changed;
    } menus;
    QObject::connect(&state.changed, &SettingsChanges::list, &menus, [&menus](RememberedList l) { menus.changed << l; });
    for (const char* p : {"/x/a.b50", "/x/b.b50"}) {
        UpdateRecentJFMenuList(state, p);
    }
    UpdateRecentMFMenuList(state, "/x/a.m50");
    menus.changed.clear();

    ClearRecentFiles(state, DocKind::Joystick);
    EXPECT_EQ(state.recentFiles.JFArrayNum, 0);
    EXPECT_TRUE(state.recentFiles.RecentJFPaths.isEmpty());
    EXPECT_EQ(menus.changed, QList<RememberedList>{RememberedList::RecentJoystickFiles});
    const QByteArray ini = dir.read("Tarvik2.ini");
    EXPECT_TRUE(ini.contains("JFArrayNum= 0")) << ini.constData();
    EXPECT_TRUE(ini.contains("JFPath1=\r\n") || ini.contains("JFPath1=\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("JFPath2=")) << ini.constData();
    EXPECT_TRUE(ini.contains("MFPath1=/x/a.m50")) << ini.constData();
}

TEST_F(Opening, CommandLineFile)
{
    const QString file = dir.write("with blanks/pair.b50", "x\r\n");
    state.StartupCommandLine = file;
    opener.TestCommandLine();
    EXPECT_EQ(state.StartupCommandLine, file);

    state.StartupCommandLine = dir.file("with blanks/none.b50");
    opener.TestCommandLine();
    EXPECT_TRUE(state.StartupCommandLine.isEmpty());

    // A bare name is taken in the folder the program started in, and named by itself.
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.file("with blanks"));
    state.StartupCommandLine = "pair.b50";
    opener.TestCommandLine();
    QDir::setCurrent(old);
    EXPECT_EQ(state.StartupCommandLine, file);
}

// A command line naming something that is no regular file (a FIFO, a device through a link, a folder, a
// socket) is not passed over: it goes to the load, single or pair, whose reader refuses it with its message,
// once; the documents and the recent lists stay as they were.
TEST_F(Opening, ACommandLinePathThatIsNoRegularFileIsRefusedByTheLoadWithItsReason)
{
    for (const SpecialPath& p : makeSpecialPaths(dir)) {
        if (p.regular)
            continue;
        for (bool single : {true, false}) {
            SCOPED_TRACE(std::string(p.kind) + (single ? ", a single load" : ", the pair open"));
            SetUp();
            state.recentFiles = {};
            state.StartupCommandLine = p.path;
            opener.TestCommandLine();
            EXPECT_EQ(state.StartupCommandLine, p.path);
            host.single = single;
            const size_t before = prompts.shown().size();
            const QString text = "There's a problem here ... I couldn't read " + p.path + " (" + p.reason
                                 + "), so I haven't opened it.";
            prompts.expectMessage(text);
            opener.OpenPreviouslySavedFiles(state.StartupCommandLine);
            prompts.finish();
            ASSERT_EQ(prompts.shown().size(), before + 1);
            EXPECT_EQ(prompts.last().text, text);
            EXPECT_EQ(prompts.last().title, "Can't open file");
            EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), "/old/old.b50");
            EXPECT_EQ(host.doc(DocKind::Macro).filePath(), "/old/old.m50");
            EXPECT_EQ(state.recentFiles.JFArrayNum + state.recentFiles.MFArrayNum, 0);
            EXPECT_FALSE(host.set.IgnoreTextChange);
        }
    }
}

} // namespace

// File > Open (joystick or macro) and Open both take only a regular file from their dialog: a FIFO, a
// device, a folder or a socket is refused at once by one message naming the path and what it is, and
// nothing about the documents or the recent lists changes; a link to a regular file opens what it names.
TEST_F(Opening, TheDialogsTakeOnlyARegularFile)
{
    const std::vector<SpecialPath> paths = makeSpecialPaths(dir, "BTN S1 /P KEY1\r\n");
    ASSERT_EQ(paths.size(), 5u) << "a special file could not be made";
    for (const SpecialPath& p : paths) {
        for (const char* command : {"joystick", "macro", "pair"}) {
            SCOPED_TRACE(std::string(p.kind) + ", " + command);
            SetUp();
            state.recentFiles = {};
            prompts.expectOpenFile(p.path);
            // The link's pair has no macro file beside it: that is said, and the joystick file opens.
            if (!p.regular)
                prompts.expectMessage("There's a problem here ... I couldn't read " + p.path + " (" + p.reason
                                      + "), so I haven't opened it.");
            else if (std::string(command) == "pair")
                prompts.expectMessage("couldn't find a macro file");
            const std::string which = command;
            if (which == "pair")
                opener.openPair();
            else
                opener.loadSingle(which == "macro" ? DocKind::Macro : DocKind::Joystick);
            prompts.finish();
            const DocKind opened = which == "macro" ? DocKind::Macro : DocKind::Joystick;
            if (p.regular) {
                EXPECT_EQ(host.doc(opened).filePath(), p.path);
                EXPECT_EQ(host.text(opened).Text(), "BTN S1 /P KEY1\r\n");
                continue;
            }
            EXPECT_EQ(prompts.last().title, "Can't open file");
            EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), "/old/old.b50");
            EXPECT_EQ(host.text(DocKind::Joystick).Text(), "old joystick text");
            EXPECT_EQ(host.doc(DocKind::Macro).filePath(), "/old/old.m50");
            EXPECT_EQ(host.text(DocKind::Macro).Text(), "old macro text");
            EXPECT_EQ(state.recentFiles.JFArrayNum + state.recentFiles.MFArrayNum, 0);
            EXPECT_FALSE(host.set.IgnoreTextChange);
        }
    }
}

// A file whose name holds a line break opens, but the settings file cannot list it: the recent list and
// the settings file stay as they were, byte for byte, and the refusal is recorded.
TEST_F(Opening, AFileWhoseNameHoldsALineBreakOpensAndTheRecentListStaysAsItWas)
{
    for (int i = 1; i <= 6; ++i)
        UpdateRecentJFMenuList(state, dir.file(QStringLiteral("earlier%1.b50").arg(i)));
    const QString odd = dir.write(QStringLiteral("we\"ird\nna'me.b50"), "BTN S1 /P KEY1\r\n");
    const QByteArray before = dir.read(QStringLiteral("Tarvik2.ini"));
    const QStringList listed = state.recentFiles.RecentJFPaths;
    host.single = true;
    opener.OpenPreviouslySavedFiles(odd);
    EXPECT_EQ(host.doc(DocKind::Joystick).filePath(), odd);
    EXPECT_EQ(host.text(DocKind::Joystick).Text(), "BTN S1 /P KEY1\r\n");
    EXPECT_EQ(state.recentFiles.JFArrayNum, 6);
    EXPECT_EQ(state.recentFiles.RecentJFPaths, listed);
    EXPECT_EQ(dir.read(QStringLiteral("Tarvik2.ini")), before);
    EXPECT_TRUE(state.lastError.LastErrorDescription.startsWith("Refused to write JFPath1"))
        << state.lastError.LastErrorDescription.toStdString();
}
