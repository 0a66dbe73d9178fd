// Ctrl+Z after a tool's insertion gives the caret back where the person clicked, whatever the program did
// with the caret and the undo history before: the Composer, Kestro, Speedy and the quick buttons on the real
// editor in its frame, clicked and typed into as a user does. Ctrl+Z after typing, a template, Replace All or a
// word moved by drag gives the place where the change began, Ctrl+Y the place the state was left at, and neither
// leaves anything selected that a typed letter would replace.
#include "OpenPairProgram.h"
#include "TestStickPair.h"

#include "composer/ComposerHardware.h"
#include "composer/ComposerTemplates.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kJoystickFile = QStringLiteral("Rem Viper, throttle and stick\r\nBTN S1 /P KPENTER /R ESC\r\n"
                                             "BTN T1 /U /P a /R b\r\nRNG 1 2 3 4 5 6 7 8\r\nTHR 1 SWAPTG 2\r\n");
const QString kMacroFile = QStringLiteral("Rem Viper macros\r\nBrakes = b\r\nFlaps = f\r\nGear = g\r\n");
// A template of two lines, each ended by a paragraph mark, as the template editor saves them.
const QByteArray kTemplate = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}{\\colortbl ;\\red0\\green128\\blue0;}"
                             "\\pard\\f0\\cf1 Rem range knob\\par\\cf0 RNG 1 8\\par}";

// viper.b50 and viper.m50 opened together from the File menu, the Composer, Kestro and Speedy built in.
struct UndoCaret : OpenPairProgram {
    UndoCaret()
        : OpenPairProgram(QStringLiteral("viper.b50"), kJoystickFile, QStringLiteral("viper.m50"), kMacroFile,
                          {{"Range.rtf", kTemplate}})
    {
    }

    // A click to the right of the text of line `line` (from 1) of the document, its tab clicked first when
    // another is in front: the caret goes to the end of that line. Returns that position.
    int clickAtEndOfLine(DocKind kind, int line)
    {
        const QString text = box(kind).Text();
        int pos = 0;
        for (int i = 1; i < line; ++i)
            pos = int(text.indexOf(QStringLiteral("\r\n"), pos)) + 2;
        const int lineEnd = int(text.indexOf(QStringLiteral("\r\n"), pos));
        EXPECT_TRUE(clickAt(kind, lineEnd)) << "caret " << box(kind).SelStart() << ", wanted " << lineEnd;
        return lineEnd;
    }
};

// A tool's insertion into the document of `kind` (whose tab is in front) as a user makes it: true when the tool
// was there and its buttons were clicked.
using Insert = std::function<bool(OpenPairProgram&, DocKind)>;
struct Tool {
    const char* name;
    DocKind kind;
    Insert insert;
};

bool composerTemplate(OpenPairProgram& p, DocKind kind)
{
    ComposerWindow* c = p.composer(6);
    if (!c)
        return false;
    QListWidget* list = c->templates->Templates;
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Range.rtf"), Qt::MatchExactly);
    return found.size() == 1 && UserInput::click(list->viewport(), list->visualItemRect(found.first()).center())
           && UserInput::waitFor([&] { return list->currentItem() == found.first(); })
           && UserInput::click(c->templates->Command11[kind == DocKind::Joystick ? 0 : 1]);
}

bool composerSlashP(OpenPairProgram& p, DocKind)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->SlashButton[6]);
}

// S3 of the stick's picture: the file has no statement of it, so one goes in.
bool composerKeyButton(OpenPairProgram& p, DocKind)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->hardware->BTN[2]);
}

bool composerCarriageReturn(OpenPairProgram& p, DocKind)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->Command7[0]);
}

// A macro's name double-clicked in the editor's list of all macros goes into the joystick file.
bool macroNameFromTheList(OpenPairProgram& p, DocKind)
{
    MacroListBox* list = p.editor.macroPanel().List1.value(0);
    const qsizetype row = p.editor.macroPanel().macros.names(0).indexOf(QStringLiteral("Flaps"));
    if (!list || row < 0)
        return false;
    const QModelIndex entry = list->entryIndex(int(row));
    list->scrollTo(entry);
    return UserInput::doubleClick(list->viewport(), list->visualRect(entry).center());
}

bool kestrosInsert(OpenPairProgram& p, DocKind)
{
    p.menu("mnuInsertRAW");
    RAWform* k = p.state.windows.find<RAWform>(ToolWindow::Kestro);
    if (!k || !QTest::qWaitForWindowExposed(k) || !OpenPairProgram::aside(k))
        return false;
    return UserInput::click(k->Command1[20]) && UserInput::waitFor([&] { return !k->SyntaxText->text().isEmpty(); })
           && UserInput::click(k->CommandPasteJ[0]) && UserInput::waitFor([&] { return k->SyntaxText->text().isEmpty(); });
}

bool speedysCreateMacro(OpenPairProgram& p, DocKind)
{
    Speedy* s = p.speedy();
    if (!s || !OpenPairProgram::aside(s))
        return false;
    QTabBar* bar = s->SSTab1->tabBar();
    if (!UserInput::click(bar, bar->tabRect(Speedy::kCreateMacroTab).center()))
        return false;
    MacroLineComposer& m = *s->composer;
    WizardsProgram::typeInto(m.Text1[0], QStringLiteral("Wheels"));
    WizardsProgram::typeInto(m.Text1[1], QStringLiteral("w"));
    return UserInput::click(m.Insert) && UserInput::waitFor([&] { return m.Text1[0]->text().isEmpty(); });
}

bool quickButtonP(OpenPairProgram& p, DocKind) { return UserInput::click(p.editor.Command1[6]); }

const Tool kTools[] = {
    {"a Composer template", DocKind::Joystick, composerTemplate},
    {"the Composer's /P", DocKind::Joystick, composerSlashP},
    {"the Composer's key button S3", DocKind::Joystick, composerKeyButton},
    {"the Composer's Insert Carriage Return", DocKind::Joystick, composerCarriageReturn},
    {"a macro name double-clicked in the list", DocKind::Joystick, macroNameFromTheList},
    {"Kestro's Insert", DocKind::Joystick, kestrosInsert},
    {"Speedy's Create macro", DocKind::Macro, speedysCreateMacro},
    {"the quick button /P", DocKind::Joystick, quickButtonP},
};

// What went before the click: the same tool's insertion on line 2 taken back with Ctrl+Z, or the
// Composer's S1 finding its statement, which puts the caret there.
struct Before {
    const char* name;
    std::function<void(UndoCaret&, const Tool&)> run;
};

void insertionUndoneElsewhere(UndoCaret& p, const Tool& tool)
{
    const QString text = p.box(tool.kind).Text();
    p.clickAtEndOfLine(tool.kind, 2);
    ASSERT_TRUE(tool.insert(p, tool.kind));
    ASSERT_NE(p.box(tool.kind).Text(), text);
    ASSERT_TRUE(p.undoTo(tool.kind, text));
}

void statementFoundByTheComposer(UndoCaret& p, const Tool&)
{
    ComposerWindow* c = p.composer(0);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(UserInput::click(c->hardware->BTN[0]));
    const int found = int(kJoystickFile.indexOf(QStringLiteral("BTN S1 "))) + 7;
    ASSERT_TRUE(UserInput::waitFor([&] { return p.box(DocKind::Joystick).SelStart() == found; }));
}

const Before kBefore[] = {
    {"an insertion undone on line 2", insertionUndoneElsewhere},
    {"a statement found by the Composer", statementFoundByTheComposer},
};

} // namespace

// After something else moved the caret or the history (an insertion undone elsewhere, a statement found by the
// Composer): a click at the end of line 3, the tool's insertion, Ctrl+Z. The text is as before and the caret
// and the saved insertion point are where the click put them, so the tool's next insertion goes there again:
// the saved file holds exactly what the first one made.
TEST(UndoCaretRealWindow, UndoingAToolsInsertionGivesTheClickedCaretBack)
{
    for (const Tool& tool : kTools) {
        for (const Before& before : kBefore) {
            SCOPED_TRACE(testing::Message() << tool.name << " after " << before.name);
            auto p = std::make_unique<UndoCaret>();
            const QString original = p->box(tool.kind).Text();
            ASSERT_EQ(original, tool.kind == DocKind::Joystick ? kJoystickFile : kMacroFile);
            before.run(*p, tool);
            if (testing::Test::HasFatalFailure())
                return;

            const int clicked = p->clickAtEndOfLine(tool.kind, 3);
            ASSERT_TRUE(tool.insert(*p, tool.kind));
            const QString inserted = p->box(tool.kind).Text();
            // The first insertion went in at the click.
            ASSERT_GT(inserted.size(), original.size());
            EXPECT_TRUE(inserted.startsWith(original.left(clicked)) && inserted.endsWith(original.mid(clicked)))
                << inserted.toStdString();

            ASSERT_TRUE(p->undoTo(tool.kind, original));
            EXPECT_EQ(p->box(tool.kind).SelStart(), clicked);
            EXPECT_EQ(p->document(tool.kind).insertPos(), clicked);

            ASSERT_TRUE(tool.insert(*p, tool.kind));
            EXPECT_EQ(p->saved(tool.kind).toStdString(), inserted.toLatin1().toStdString());
        }
    }
}

namespace {

const QString& kTestStick = TestStickPair::joystick;
const QString& kTestMacros = TestStickPair::macros;

// The person's own pair, with the two-line template.
struct TestStick : OpenPairProgram {
    TestStick()
        : OpenPairProgram(QStringLiteral("test.b50"), kTestStick, QStringLiteral("test.m50"), kTestMacros,
                          {{"Range.rtf", kTemplate}})
    {
    }
};

#define RANGE "Rem range knob\r\nRNG 1 8\r\n"

// Keys typed into the joystick file, in the order a person presses them.
struct Keys {
    bool typed; // the text typed as characters; else keys by their names
    const char* what;
};

struct RedoRow {
    const char* name;
    std::vector<Keys> keys;
    const char* saved;
};

const std::vector<Keys> kAbcThenXyz = {
    {false, "ctrl+Home End"}, {true, "abc"}, {false, "ctrl+Home Down Down End"}, {true, " xyz"}};

std::vector<Keys> abcXyzThen(std::initializer_list<Keys> more)
{
    std::vector<Keys> all = kAbcThenXyz;
    all.insert(all.end(), more);
    return all;
}

const RedoRow kRedoRows[] = {
    // Redo gives the caret the state was recorded with, not where the next undone change began.
    {"abc, xyz, Ctrl+Z twice, Ctrl+Y, Q", abcXyzThen({{false, "ctrl+z ctrl+z ctrl+y"}, {true, "Q"}}),
     "Rem Test stickabcQ\r\nUSE TQS\r\n" J3 "\r\n" J45},
    {"abc, xyz, Ctrl+Z, Ctrl+Y, Q", abcXyzThen({{false, "ctrl+z ctrl+y"}, {true, "Q"}}),
     "Rem Test stickabc\r\nUSE TQS\r\nBTN S1 FIRE xyzQ\r\n" J45},
    // Undo gives the caret where the undone change began.
    {"abc, xyz, Ctrl+Z, Q", abcXyzThen({{false, "ctrl+z"}, {true, "Q"}}), "Rem Test stickabc\r\nUSE TQS\r\nBTN S1 FIREQ\r\n" J45},
    {"abc, xyz, Ctrl+Z twice, Q", abcXyzThen({{false, "ctrl+z ctrl+z"}, {true, "Q"}}), "Rem Test stickQ\r\nUSE TQS\r\n" J3 "\r\n" J45},
};

} // namespace

// Typing, undone and redone with the keys as a person presses them: the next letter goes where an undo gives
// the caret (where the undone typing began) or where a redo gives it (where the state was left); the file as
// saved.
TEST(UndoCaretRealWindow, RedoGivesTheCaretTheStateWasRecordedWith)
{
    for (const RedoRow& row : kRedoRows) {
        SCOPED_TRACE(row.name);
        auto p = std::make_unique<TestStick>();
        ASSERT_EQ(p->box(DocKind::Joystick).Text(), kTestStick);
        ASSERT_TRUE(p->clickAt(DocKind::Joystick, 25));
        for (const Keys& k : row.keys)
            ASSERT_TRUE(k.typed ? UserInput::type(QLatin1String(k.what)) : UserInput::keys(QLatin1String(k.what)));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(DocKind::Joystick).Text().contains(QLatin1Char('Q')); }));
        EXPECT_EQ(p->saved(DocKind::Joystick).toStdString(), std::string(row.saved));
    }
}

namespace {

enum class Spot { LineStart, MidLine, LineEnd, End, Shown };

struct TemplateRow {
    const char* name;
    Spot spot;
    const char* undo;  // keys after the template, in the document it went into: it is undone then
    const char* redo;  // keys after those, which redo it; nullptr: none
    const char* saved; // after the quick button /P that follows
};

// Where the clicks put the joystick file's caret: line 3 "BTN S1 FIRE" at its start, after "BTN S1" and at its
// end, and the end of the file; and the start of FIRE's definition in the macro file.
int spotPosition(Spot s)
{
    switch (s) {
    case Spot::LineStart:
        return 25;
    case Spot::MidLine:
        return 31;
    case Spot::LineEnd:
        return 36;
    case Spot::End:
        return 58;
    case Spot::Shown:
        return 59;
    }
    return -1;
}

const TemplateRow kTemplateRows[] = {
    // Undone, the template gives back the person's place with nothing selected: the click, or the start of
    // FIRE's definition, which stays marked, so that /P still goes on a line after it.
    {"at a line start, Ctrl+Z", Spot::LineStart, "ctrl+z", nullptr, J0 "/P " J3 "\r\n" J45},
    {"inside a line, Ctrl+Z", Spot::MidLine, "ctrl+z", nullptr, J0 "BTN S1 /P  FIRE\r\n" J45},
    {"at a line end, Ctrl+Z", Spot::LineEnd, "ctrl+z", nullptr, J0 J3 " /P \r\n" J45},
    {"at the end of the file, Ctrl+Z", Spot::End, "ctrl+z", nullptr, J0 J3 "\r\n" J45 " /P "},
    {"at FIRE's definition, Ctrl+Z", Spot::Shown, "ctrl+z", nullptr, M0 M5 "\r\n/P \r\n" M6 "\r\n" M7},
    // Undone and redone, it gives the caret after the template and its line end.
    {"at a line start, Ctrl+Z, Ctrl+Y", Spot::LineStart, "ctrl+z", "ctrl+y", J0 RANGE "/P " J3 "\r\n" J45},
    {"inside a line, Ctrl+Z, Ctrl+Y", Spot::MidLine, "ctrl+z", "ctrl+y", J0 J3 "\r\n" RANGE "/P " J45},
    {"at a line end, Ctrl+Z, Ctrl+Y", Spot::LineEnd, "ctrl+z", "ctrl+y", J0 J3 "\r\n" RANGE "/P " J45},
    {"at the end of the file, Ctrl+Z, Ctrl+Y", Spot::End, "ctrl+z", "ctrl+y", J0 J3 "\r\n" J45 "\r\n" RANGE "/P "},
    {"at FIRE's definition, Ctrl+Z, Ctrl+Y", Spot::Shown, "ctrl+z", "ctrl+y", M0 M5 "\r\n" RANGE "/P " M6 "\r\n" M7},
    // A second Ctrl+Z finds nothing older to go to: the Ctrl+Y after it still gives the place after the template.
    {"at FIRE's definition, Ctrl+Z twice, Ctrl+Y", Spot::Shown, "ctrl+z ctrl+z", "ctrl+y", M0 M5 "\r\n" RANGE "/P " M6 "\r\n" M7},
};

} // namespace

// The Composer's template inserted by its button where the person clicked or at the definition they picked,
// then Ctrl+Z (and Ctrl+Y) in the document and the quick button /P: the piece goes to the person's place or
// right after the template, whatever edits the template's splice made; the file as saved.
TEST(UndoCaretRealWindow, ATemplateUndoneGivesThePersonsPlaceAndRedoneThePlaceAfterIt)
{
    for (const TemplateRow& row : kTemplateRows) {
        SCOPED_TRACE(row.name);
        auto p = std::make_unique<TestStick>();
        const DocKind kind = row.spot == Spot::Shown ? DocKind::Macro : DocKind::Joystick;
        const QString original = kind == DocKind::Joystick ? kTestStick : kTestMacros;
        ASSERT_EQ(p->box(kind).Text(), original);
        if (row.spot == Spot::Shown)
            ASSERT_TRUE(p->pick(QStringLiteral("FIRE")));
        else
            ASSERT_TRUE(p->clickAt(kind, spotPosition(row.spot)));
        ComposerWindow* c = p->composer(6);
        ASSERT_NE(c, nullptr);
        QListWidget* list = c->templates->Templates;
        const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Range.rtf"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        ASSERT_TRUE(UserInput::click(list->viewport(), list->visualItemRect(found.first()).center()));
        ASSERT_TRUE(UserInput::waitFor([&] { return list->currentItem() == found.first(); }));
        ASSERT_TRUE(UserInput::click(c->templates->Command11[kind == DocKind::Joystick ? 0 : 1]));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(kind).Text().contains(QStringLiteral("RNG 1 8")); }));

        const QString inserted = p->box(kind).Text();
        ASSERT_TRUE(p->toTab(kind));
        ASSERT_TRUE(p->keyInDocument(row.undo));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(kind).Text() == original; }));
        if (row.redo) {
            ASSERT_TRUE(p->keyInDocument(row.redo));
            ASSERT_TRUE(UserInput::waitFor([&] { return p->box(kind).Text() == inserted; }));
        }
        ASSERT_TRUE(UserInput::waitFor([&] { return !p->editor.views().TimerBlinkLine->isActive(); }));
        EXPECT_EQ(p->box(kind).SelLength(), 0);
        if (!row.redo)
            EXPECT_EQ(p->box(kind).SelStart(), spotPosition(row.spot));
        ASSERT_TRUE(UserInput::click(p->editor.Command1[6]));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(kind).Text().contains(QStringLiteral("/P")); }));
        EXPECT_EQ(p->saved(kind).toStdString(), std::string(row.saved));
    }
}

// FIRE selected on line 3 and dragged with the mouse to the end of line 4, as a person moves a word: Ctrl+Z
// gives the caret at the drop point, though the move took the word out where it stood first, and the quick
// button /P goes there.
TEST(UndoCaretRealWindow, AWordMovedByDragUndoneGivesTheDropPoint)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "a drag within the box needs the window system's drag";
    auto p = std::make_unique<TestStick>();
    ASSERT_TRUE(p->clickAt(DocKind::Joystick, 36));
    RichTextEdit* edit = p->box(DocKind::Joystick).editor();
    const QTextBlock line3 = edit->document()->findBlockByNumber(2);
    QTextCursor inFire(line3);
    inFire.setPosition(line3.position() + 9);
    const QPoint word = edit->cursorRect(inFire).center();
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    ASSERT_TRUE(UserInput::doubleClick(edit->viewport(), word));
    ASSERT_TRUE(UserInput::waitFor([&] { return p->box(DocKind::Joystick).SelText() == QStringLiteral("FIRE"); }));
    // Away from the double click, or the press would be a third click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);

    QTextCursor end4(edit->document()->findBlockByNumber(3));
    end4.movePosition(QTextCursor::EndOfBlock);
    const QRect caret = edit->cursorRect(end4);
    const QString moved = QStringLiteral(J0 "BTN S1 \r\nBTN S2 LOOKFIRE\r\nRATE 12");
    EXPECT_TRUE(TestStick::dragWithMouse(edit->viewport(), word, edit->viewport(), QPoint(caret.right() + 40, caret.center().y()),
                                         [&] { return p->box(DocKind::Joystick).Text() == moved; }))
        << p->box(DocKind::Joystick).Text().toStdString();
    ASSERT_EQ(p->box(DocKind::Joystick).Text(), moved);

    ASSERT_TRUE(p->undoTo(DocKind::Joystick, kTestStick));
    EXPECT_EQ(p->box(DocKind::Joystick).SelStart(), 49);
    ASSERT_TRUE(UserInput::click(p->editor.Command1[6]));
    ASSERT_TRUE(UserInput::waitFor([&] { return p->box(DocKind::Joystick).Text().contains(QStringLiteral("/P")); }));
    EXPECT_EQ(p->saved(DocKind::Joystick).toStdString(), std::string(J0 J3 "\r\nBTN S2 LOOK /P \r\nRATE 12"));
}

namespace {

// Ctrl+V in the document in front, the clipboard holding a macro line.
bool pasteAMacroLine(OpenPairProgram& p, DocKind)
{
    const QString line = QStringLiteral("Wheels = w");
    QGuiApplication::clipboard()->setText(line);
    return UserInput::waitFor([&] { return QGuiApplication::clipboard()->text() == line; })
           && p.keyInDocument("ctrl+v");
}

const Tool kAtFiresDefinition[] = {
    {"the quick button /P", DocKind::Macro, quickButtonP},
    {"a Composer template", DocKind::Macro, composerTemplate},
    {"Kestro's Insert", DocKind::Macro, kestrosInsert},
    {"a paste", DocKind::Macro, pasteAMacroLine},
    {"the Composer's Insert Carriage Return", DocKind::Macro, composerCarriageReturn},
};

// What the person does after the Ctrl+Z, and the macro file as saved then.
struct AfterTheUndo {
    const char* name;
    std::function<bool(OpenPairProgram&)> run;
    const char* saved;
};

const AfterTheUndo kAfterTheUndo[] = {
    // The letters go in at the caret; the definition stays whole.
    {"JV typed",
     [](OpenPairProgram& p) {
         return UserInput::type(QStringLiteral("JV"))
                && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text().contains(QStringLiteral("JV")); });
     },
     M0 "JV" M5 "\r\n" M6 "\r\n" M7},
    // A tool's text still goes on a line after the definition, also after a save, whose update of the macro
    // list moves the caret meanwhile.
    {"the quick button /U",
     [](OpenPairProgram& p) {
         return UserInput::click(p.editor.Command1[0])
                && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text().contains(QStringLiteral("/U")); });
     },
     M0 M5 "\r\n/U \r\n" M6 "\r\n" M7},
    {"Ctrl+S, then the quick button /U",
     [](OpenPairProgram& p) {
         return p.saved(DocKind::Macro) == kTestMacros.toLatin1() && UserInput::click(p.editor.Command1[0])
                && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text().contains(QStringLiteral("/U")); });
     },
     M0 M5 "\r\n/U \r\n" M6 "\r\n" M7},
};

} // namespace

// FIRE's definition picked in the macro list, a tool's text put in and Ctrl+Z: the text is as before, the caret
// at the start of the definition with nothing selected, so that the letters typed next go in there and leave the
// definition whole, while a tool's text still goes on a line after it; the file as saved.
TEST(UndoCaretRealWindow, AnUndoAtAShownDefinitionLeavesNothingSelected)
{
    for (const Tool& tool : kAtFiresDefinition) {
        for (const AfterTheUndo& after : kAfterTheUndo) {
            SCOPED_TRACE(testing::Message() << tool.name << ", Ctrl+Z, " << after.name);
            auto p = std::make_unique<TestStick>();
            RichTextBox& macro = p->box(DocKind::Macro);
            ASSERT_TRUE(p->pick(QStringLiteral("FIRE")));
            ASSERT_EQ(macro.SelText(), QStringLiteral("FIRE = SPC"));
            ASSERT_TRUE(tool.insert(*p, DocKind::Macro));
            ASSERT_TRUE(UserInput::waitFor([&] { return macro.Text() != kTestMacros; }));
            ASSERT_TRUE(p->undoTo(DocKind::Macro, kTestMacros));
            EXPECT_EQ(macro.SelStart(), 59);
            EXPECT_EQ(macro.SelLength(), 0);
            EXPECT_EQ(p->document(DocKind::Macro).insertPos(), 59);
            ASSERT_TRUE(after.run(*p));
            EXPECT_EQ(p->saved(DocKind::Macro).toStdString(), std::string(after.saved));
        }
    }
}

namespace {

bool quickButton(OpenPairProgram& p, DocKind kind, int index, const char* piece)
{
    return UserInput::click(p.editor.Command1[index])
           && UserInput::waitFor([&] { return p.box(kind).Text().contains(QLatin1String(piece)); });
}

struct TwoToolsRow {
    const char* name;
    DocKind kind;
    std::function<bool(TestStick&)> placeFirst; // where the quick button /P goes
    int secondAt;                               // the click for /R, in the text /P left
    const char* saved;
};

const TwoToolsRow kTwoTools[] = {
    {"the joystick file: /P at the end of line 2, /R at the end of line 4", DocKind::Joystick,
     [](TestStick& p) { return p.clickAt(DocKind::Joystick, 23); }, 53,
     "Rem Test stick\r\nUSE TQS /P QX\r\n" J3 "\r\n" J45},
    {"the macro file: /P at FIRE's definition, /R at the end of GUNCAM's", DocKind::Macro,
     [](TestStick& p) { return p.pick(QStringLiteral("FIRE")); }, 86, M0 M5 "\r\n/P QX\r\n" M6 "\r\n" M7},
};

} // namespace

// The quick buttons /P and then /R somewhere else, both undone with Ctrl+Z and /P redone with Ctrl+Y: the caret
// stands right after the /P, where that change left it, not where /R went in; QX typed goes there.
TEST(UndoCaretRealWindow, RedoOfAToolsInsertionGivesTheCaretItLeft)
{
    for (const TwoToolsRow& row : kTwoTools) {
        SCOPED_TRACE(row.name);
        auto p = std::make_unique<TestStick>();
        const QString original = row.kind == DocKind::Joystick ? kTestStick : kTestMacros;
        ASSERT_TRUE(row.placeFirst(*p));
        ASSERT_TRUE(quickButton(*p, row.kind, 6, "/P"));
        const QString first = p->box(row.kind).Text();
        ASSERT_TRUE(p->clickAt(row.kind, row.secondAt));
        ASSERT_TRUE(quickButton(*p, row.kind, 7, "/R"));
        ASSERT_TRUE(p->undoTo(row.kind, first));
        ASSERT_TRUE(p->undoTo(row.kind, original));
        ASSERT_TRUE(p->keyInDocument("ctrl+y"));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(row.kind).Text() == first; }));
        ASSERT_TRUE(UserInput::waitFor([&] { return !p->editor.views().TimerBlinkLine->isActive(); }));
        EXPECT_EQ(p->box(row.kind).SelLength(), 0);
        ASSERT_TRUE(UserInput::type(QStringLiteral("QX")));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(row.kind).Text().contains(QStringLiteral("QX")); }));
        EXPECT_EQ(p->saved(row.kind).toStdString(), std::string(row.saved));
    }
}

namespace {

// The pair with the find window, which goes with it.
struct ReplaceProgram : TestStick {
    ~ReplaceProgram() { delete state.windows.loaded(ToolWindow::FindAndReplace); }

    // The box clicked, its text selected and `text` typed over it.
    static bool typeOver(QComboBox* box, const char* text)
    {
        return UserInput::click(box) && UserInput::keys(QStringLiteral("ctrl+a"))
               && UserInput::type(QLatin1String(text)) && UserInput::waitFor([&] { return box->currentText() == QLatin1String(text); });
    }
};

struct ReplaceRow {
    const char* name;
    DocKind kind;
    const char* find;     // typed into the Replace tab's find box
    int finds;            // presses of Find, the last match selected at foundAt
    int foundAt;
    const char* searched; // the find box's text when Replace All is pressed
    const char* with;
    int clickAt;          // a click in the document before Replace All; -1: none
    bool redo;            // Ctrl+Y after the Ctrl+Z
    const char* saved;    // after QX typed then
};

const ReplaceRow kReplaceRows[] = {
    // Undone, Replace All gives the caret where its first replacement began, though the second was selected.
    {"BTN by KEY in the joystick file, Ctrl+Z", DocKind::Joystick, "BTN", 2, 38, "BTN", "KEY", -1, false,
     J0 "QX" J3 "\r\n" J45},
    {"\" = \" by \"=\" in the macro file, Ctrl+Z", DocKind::Macro, " = ", 2, 63, " = ", "=", -1, false,
     "Rem ----------\r\nRem   WEAPONS\r\nRem ----------\r\nBrakesQX = b\r\n" M5 "\r\n" M6 "\r\n" M7},
    // Redone, at the end of the last replacement.
    {"BTN by KEY in the joystick file, Ctrl+Z, Ctrl+Y", DocKind::Joystick, "BTN", 2, 38, "BTN", "KEY", -1,
     true, J0 "KEY S1 FIRE\r\nKEYQX S2 LOOK\r\nRATE 12"},
    // Nothing replaced: where the caret stood when Replace All was pressed, after "BT" on line 4.
    {"nothing replaced in the joystick file, Ctrl+Z", DocKind::Joystick, "FIRE", 1, 32, "ZZZ", "SHOOT", 40, false,
     J0 J3 "\r\nBTQXN S2 LOOK\r\nRATE 12"},
};

} // namespace

// Ctrl+R in the document, the Replace tab's boxes typed into, Find pressed, Replace All and its message answered,
// then Ctrl+Z (and Ctrl+Y) in the document and QX typed: the letters go where the undo or the redo gave the
// caret; the file as saved.
TEST(UndoCaretRealWindow, ReplaceAllUndoneGivesTheCaretWhereItsFirstReplacementBegan)
{
    for (const ReplaceRow& row : kReplaceRows) {
        SCOPED_TRACE(row.name);
        auto p = std::make_unique<ReplaceProgram>();
        RichTextBox& box = p->box(row.kind);
        Document& doc = p->document(row.kind);
        ASSERT_TRUE(p->toTab(row.kind));
        ASSERT_TRUE(p->keyInDocument("ctrl+r"));
        FindAndReplace* d = nullptr;
        ASSERT_TRUE(UserInput::waitFor([&] {
            d = p->state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace);
            return d && d->isVisible();
        }));
        ASSERT_TRUE(OpenPairProgram::aside(d));
        ASSERT_TRUE(ReplaceProgram::typeOver(d->ComboTextReplaceFind, row.find));
        ASSERT_TRUE(ReplaceProgram::typeOver(d->ComboTextReplaceWith, row.with));
        for (int i = 0; i < row.finds; ++i)
            ASSERT_TRUE(UserInput::click(d->Command3));
        ASSERT_TRUE(UserInput::waitFor(
            [&] { return box.SelStart() == row.foundAt && box.SelText() == QLatin1String(row.find); }));
        if (QLatin1String(row.searched) != QLatin1String(row.find))
            ASSERT_TRUE(ReplaceProgram::typeOver(d->ComboTextReplaceFind, row.searched));
        if (row.clickAt >= 0)
            ASSERT_TRUE(p->clickAt(row.kind, row.clickAt));
        ASSERT_TRUE(d->Command6->isEnabled());
        p->prompts.expectMessage(QStringLiteral(" replacements were made in "));
        ASSERT_TRUE(UserInput::click(d->Command6));
        ASSERT_TRUE(UserInput::waitFor([&] { return !d->Command6->isEnabled(); }));
        p->prompts.finish();
        const QString replaced = box.Text();

        // Replace All made one step, also with nothing replaced: Ctrl+Z goes back over it, Ctrl+Y forward again.
        ASSERT_EQ(doc.undoHistory().count(), 2);
        ASSERT_TRUE(p->keyInDocument("ctrl+z"));
        ASSERT_TRUE(UserInput::waitFor([&] { return doc.undoHistory().index() == 2; }));
        if (row.redo) {
            ASSERT_TRUE(UserInput::waitFor([&] { return !p->editor.views().TimerBlinkLine->isActive(); }));
            ASSERT_TRUE(p->keyInDocument("ctrl+y"));
            ASSERT_TRUE(UserInput::waitFor([&] { return doc.undoHistory().index() == 1; }));
        }
        ASSERT_TRUE(UserInput::waitFor([&] { return !p->editor.views().TimerBlinkLine->isActive(); }));
        EXPECT_EQ(box.Text(), row.redo ? replaced : (row.kind == DocKind::Joystick ? kTestStick : kTestMacros));
        EXPECT_EQ(box.SelLength(), 0);
        ASSERT_TRUE(UserInput::type(QStringLiteral("QX")));
        ASSERT_TRUE(UserInput::waitFor([&] { return box.Text().contains(QStringLiteral("QX")); }));
        EXPECT_EQ(p->saved(row.kind).toStdString(), std::string(row.saved));
    }
}

namespace {

// A refresh of the joystick file's layout as a person asks for it, and each way it is asked for; true once the
// status bar says it is done.
struct RefreshWay {
    const char* name;
    std::function<bool(TestStick&)> ask;
};

bool refreshed(TestStick& p, const std::function<bool()>& ask)
{
    p.mum.setPanelText(1, QString());
    return ask() && UserInput::waitFor([&] { return p.mum.panelText(1) == QStringLiteral("Layout refreshed ... (I wish I was!)"); });
}

// The View menu's item `item` by its keys in the document (Alt+V and the item's letter); offscreen, where no window
// system hands the keys to the menu that opens, the item as a click on it runs it.
bool viewMenuItem(TestStick& p, const char* keys, const char* item)
{
    if (UserInput::onX11())
        return p.keyInDocument(keys);
    p.menu(item);
    return true;
}

// Ctrl+H in the tool window `tool`, up and active beside the editor.
bool ctrlHIn(QWidget* tool) { return OpenPairProgram::aside(tool) && UserInput::keys(QStringLiteral("ctrl+h")); }

const RefreshWay kRefreshWays[] = {
    {"View > Refresh indent only", [](TestStick& p) { return refreshed(p, [&] { return viewMenuItem(p, "alt+v d", "mnuViewrefreshIndent"); }); }},
    {"View > Refresh layout", [](TestStick& p) { return refreshed(p, [&] { return viewMenuItem(p, "alt+v h", "mnuViewReformat"); }); }},
    {"Ctrl+H in the document", [](TestStick& p) { return refreshed(p, [&] { return p.keyInDocument("ctrl+h"); }); }},
    {"Ctrl+H in the Composer", [](TestStick& p) { return refreshed(p, [&] { return ctrlHIn(p.composer(0)); }); }},
    {"Ctrl+H in Kestro",
     [](TestStick& p) {
         return refreshed(p, [&] {
             p.menu("mnuInsertRAW");
             return ctrlHIn(p.state.windows.find<RAWform>(ToolWindow::Kestro));
         });
     }},
};

} // namespace

// " AA" typed at the end of line 1 and " BB" at the end of line 3, Ctrl+Z, Ctrl+Home, the layout refreshed, Ctrl+Z
// and Ctrl+Y: the Redo gives the caret after " AA", where that state was left, as it does without the refresh,
// and QX typed goes there; the file as saved.
TEST(UndoCaretRealWindow, ARefreshBetweenUndoAndRedoLeavesTheCaretTheRedoGives)
{
    for (const RefreshWay& way : kRefreshWays) {
        SCOPED_TRACE(way.name);
        auto p = std::make_unique<TestStick>();
        RichTextBox& box = p->box(DocKind::Joystick);
        const QString typedAA = QStringLiteral("Rem Test stick AA\r\nUSE TQS\r\n" J3 "\r\n" J45);
        ASSERT_TRUE(p->clickAt(DocKind::Joystick, 25));
        ASSERT_TRUE(p->keyInDocument("ctrl+Home End"));
        ASSERT_TRUE(UserInput::type(QStringLiteral(" AA")));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Down Down End")));
        ASSERT_TRUE(UserInput::type(QStringLiteral(" BB")));
        ASSERT_TRUE(UserInput::waitFor([&] { return box.Text().contains(QStringLiteral("FIRE BB")); }));
        ASSERT_TRUE(p->undoTo(DocKind::Joystick, typedAA));
        ASSERT_TRUE(p->keyInDocument("ctrl+Home"));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->document(DocKind::Joystick).insertPos() == 0; }));
        ASSERT_TRUE(way.ask(*p));
        ASSERT_TRUE(p->undoTo(DocKind::Joystick, kTestStick));
        ASSERT_TRUE(p->keyInDocument("ctrl+y"));
        ASSERT_TRUE(UserInput::waitFor([&] { return box.Text() == typedAA; }));
        ASSERT_TRUE(UserInput::waitFor([&] { return !p->editor.views().TimerBlinkLine->isActive(); }));
        EXPECT_EQ(box.SelStart(), 17);
        EXPECT_EQ(box.SelLength(), 0);
        ASSERT_TRUE(UserInput::type(QStringLiteral("QX")));
        ASSERT_TRUE(UserInput::waitFor([&] { return box.Text().contains(QStringLiteral("QX")); }));
        EXPECT_EQ(p->saved(DocKind::Joystick).toStdString(), "Rem Test stick AAQX\r\nUSE TQS\r\n" J3 "\r\n" J45);
    }
}
