// Ctrl+Z after a tool's insertion gives the caret back where the person clicked, whatever the program did
// with the caret and the undo history before: the Composer, Kestro, Speedy and the quick buttons on the real
// editor in its frame, clicked and typed into as a user does. Ctrl+Z after typing, a template or a word moved
// by drag gives the place where the change began, Ctrl+Y the place the state was left at.
#include "OpenPairProgram.h"
#include "TestStickPair.h"

#include "composer/ComposerHardware.h"
#include "composer/ComposerTemplates.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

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

// A tool's insertion as a user makes it: true when the tool was there and its buttons were clicked.
struct Tool {
    const char* name;
    DocKind kind;
    std::function<bool(UndoCaret&)> insert;
};

bool composerTemplate(UndoCaret& p)
{
    ComposerWindow* c = p.composer(6);
    if (!c)
        return false;
    QListWidget* list = c->templates->Templates;
    const QList<QListWidgetItem*> found = list->findItems(QStringLiteral("Range.rtf"), Qt::MatchExactly);
    return found.size() == 1 && UserInput::click(list->viewport(), list->visualItemRect(found.first()).center())
           && UserInput::waitFor([&] { return list->currentItem() == found.first(); })
           && UserInput::click(c->templates->Command11[0]);
}

bool composerSlashP(UndoCaret& p)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->SlashButton[6]);
}

// S3 of the stick's picture: the file has no statement of it, so one goes in.
bool composerKeyButton(UndoCaret& p)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->hardware->BTN[2]);
}

bool composerCarriageReturn(UndoCaret& p)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->Command7[0]);
}

// A macro's name double-clicked in the editor's list of all macros goes into the joystick file.
bool macroNameFromTheList(UndoCaret& p)
{
    MacroListBox* list = p.editor.macroPanel().List1.value(0);
    const qsizetype row = p.editor.macroPanel().macros.names(0).indexOf(QStringLiteral("Flaps"));
    if (!list || row < 0)
        return false;
    const QModelIndex entry = list->entryIndex(int(row));
    list->scrollTo(entry);
    return UserInput::doubleClick(list->viewport(), list->visualRect(entry).center());
}

bool kestrosInsert(UndoCaret& p)
{
    p.menu("mnuInsertRAW");
    RAWform* k = p.state.windows.find<RAWform>(ToolWindow::Kestro);
    if (!k || !QTest::qWaitForWindowExposed(k) || !UndoCaret::aside(k))
        return false;
    return UserInput::click(k->Command1[20]) && UserInput::waitFor([&] { return !k->SyntaxText->text().isEmpty(); })
           && UserInput::click(k->CommandPasteJ[0]) && UserInput::waitFor([&] { return k->SyntaxText->text().isEmpty(); });
}

bool speedysCreateMacro(UndoCaret& p)
{
    Speedy* s = p.speedy();
    if (!s || !UndoCaret::aside(s))
        return false;
    QTabBar* bar = s->SSTab1->tabBar();
    if (!UserInput::click(bar, bar->tabRect(Speedy::kCreateMacroTab).center()))
        return false;
    MacroLineComposer& m = *s->composer;
    WizardsProgram::typeInto(m.Text1[0], QStringLiteral("Wheels"));
    WizardsProgram::typeInto(m.Text1[1], QStringLiteral("w"));
    return UserInput::click(m.Insert) && UserInput::waitFor([&] { return m.Text1[0]->text().isEmpty(); });
}

bool quickButtonP(UndoCaret& p) { return UserInput::click(p.editor.Command1[6]); }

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
    ASSERT_TRUE(tool.insert(p));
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
            ASSERT_TRUE(tool.insert(*p));
            const QString inserted = p->box(tool.kind).Text();
            // The first insertion went in at the click.
            ASSERT_GT(inserted.size(), original.size());
            EXPECT_TRUE(inserted.startsWith(original.left(clicked)) && inserted.endsWith(original.mid(clicked)))
                << inserted.toStdString();

            ASSERT_TRUE(p->undoTo(tool.kind, original));
            EXPECT_EQ(p->box(tool.kind).SelStart(), clicked);
            EXPECT_EQ(p->document(tool.kind).insertPos(), clicked);

            ASSERT_TRUE(tool.insert(*p));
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
// end, and the end of the file.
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
        break;
    }
    return -1;
}

const TemplateRow kTemplateRows[] = {
    // Undone, the template gives back the person's place: the click, or FIRE's definition shown again.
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
