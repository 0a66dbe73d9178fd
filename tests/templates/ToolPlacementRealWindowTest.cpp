// Where every insertion tool puts its text, on the real editor in its frame, clicked and typed into as a
// person does: the caret put by a click at a line start, inside a line, at a line end or at the end of the
// file, or a definition picked in the macro list; the saved bytes compared with what is written out here,
// and one Ctrl+Z giving the file back byte for byte.
#include "OpenPairProgram.h"
#include "TestStickPair.h"

#include "composer/ComposerHardware.h"
#include "composer/ComposerSetupTabs.h"
#include "composer/ComposerTemplates.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <string>

namespace {

const QString& kJoystickFile = TestStickPair::joystick;
const QString& kMacroFile = TestStickPair::macros;
// A template of two lines, each ended by a paragraph mark, as the template editor saves it.
const QByteArray kRangeTemplate = "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}{\\colortbl ;\\red0\\green128\\blue0;}"
                                  "\\pard\\f0\\cf1 Rem ---- Range knob: eight steps ----\\par\\cf0 RNG 1 8 ] [\\par}";
// A plain template of one line without a line end.
const QByteArray kKnobTemplate = "RNG 1 4";

// Where the person puts the caret before the tool runs.
enum class Where { LineStart, MidLine, LineEnd, End, Shown, FromInsideALine };
const char* whereName(Where w)
{
    switch (w) {
    case Where::LineStart:
        return "at a line start";
    case Where::MidLine:
        return "inside a line";
    case Where::LineEnd:
        return "at a line end";
    case Where::End:
        return "at the end of the file";
    case Where::Shown:
        return "with FIRE's definition shown";
    case Where::FromInsideALine:
        return "over a selection from after S1 to after S2";
    }
    return "";
}

struct Placement : OpenPairProgram {
    Placement()
        : OpenPairProgram(QStringLiteral("test.b50"), kJoystickFile, QStringLiteral("test.m50"), kMacroFile,
                          {{"Range.rtf", kRangeTemplate}, {"Knob.txt", kKnobTemplate}})
    {
    }
};

// ---- The tools, as a person uses them; each says whether it could ----

using Use = std::function<bool(Placement&, DocKind)>;

QListWidgetItem* chooseTemplate(ComposerWindow* c, const QString& name)
{
    QListWidget* list = c->templates->Templates;
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    if (found.size() != 1 || !UserInput::click(list->viewport(), list->visualItemRect(found.first()).center())
        || !UserInput::waitFor([&] { return list->currentItem() == found.first(); }))
        return nullptr;
    return found.first();
}

Use templateButton(const char* name)
{
    return [name](Placement& p, DocKind kind) {
        ComposerWindow* c = p.composer(6);
        return c && chooseTemplate(c, QLatin1String(name))
               && UserInput::click(c->templates->Command11[kind == DocKind::Joystick ? 0 : 1]);
    };
}

bool templateDoubleClick(Placement& p, DocKind)
{
    ComposerWindow* c = p.composer(6);
    return c && chooseTemplate(c, QStringLiteral("Range.rtf"))
           && UserInput::doubleClick(c->templates->TemplatesPreview->editor()->viewport(), QPoint(20, 10));
}

bool templatePopup(Placement& p, DocKind kind)
{
    ComposerWindow* c = p.composer(6);
    if (!c || !chooseTemplate(c, QStringLiteral("Range.rtf")))
        return false;
    QWidget* preview = c->templates->TemplatesPreview->editor()->viewport();
    const QPoint at(20, 10);
    if (UserInput::onX11()) {
        if (!UserInput::movePointer(preview, at)
            || !UserInput::detail::runXdotool({QStringLiteral("click"), QStringLiteral("3")}))
            return false;
    } else {
        QTest::mouseClick(preview, Qt::RightButton, {}, at);
    }
    // "&Insert into", then "&Joystick file" or "&Macro file", by their access keys: offscreen no window system
    // hands the keys to the open pop-up, so they go to it directly.
    const auto key = [](char letter) {
        if (UserInput::onX11())
            return UserInput::keys(QString(QLatin1Char(letter)));
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return false;
        QTest::keyClick(popup, letter);
        return true;
    };
    return UserInput::waitFor([&] { return c->mnuTemplates->isVisible(); }) && key('i')
           && UserInput::waitFor([&] { return QApplication::activePopupWidget() != c->mnuTemplates; })
           && key(kind == DocKind::Joystick ? 'j' : 'm')
           && UserInput::waitFor([&] { return !c->mnuTemplates->isVisible(); });
}

bool createMacro(MacroLineComposer& m, const QString& name, const QString& keys)
{
    WizardsProgram::typeInto(m.Text1[0], name);
    WizardsProgram::typeInto(m.Text1[1], keys);
    return UserInput::click(m.Insert) && UserInput::waitFor([&] { return m.Text1[0]->text().isEmpty(); });
}

bool headingDoubleClicked(QListWidget* list, const QString& heading)
{
    const QList<QListWidgetItem*> found = list->findItems(heading, Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    list->scrollToItem(found.first());
    if (!UserInput::waitFor([&] { return list->itemAt(list->visualItemRect(found.first()).center()) == found.first(); })) {
        ADD_FAILURE() << "the heading is not shown";
        return false;
    }
    const QPoint at = list->visualItemRect(found.first()).center();
    // The press of the first click picks the entry; a pause, so that the double click is one of its own.
    if (!UserInput::click(list->viewport(), at) || !UserInput::waitFor([&] { return list->currentItem() == found.first(); })) {
        ADD_FAILURE() << "the heading is not picked";
        return false;
    }
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
    return UserInput::doubleClick(list->viewport(), at);
}

Speedy* speedyOnTab(Placement& p, int tab)
{
    Speedy* s = p.speedy();
    if (!s || !Placement::aside(s))
        return nullptr;
    QTabBar* bar = s->SSTab1->tabBar();
    if (!UserInput::click(bar, bar->tabRect(tab).center()) || !UserInput::waitFor([&] { return s->SSTab1->currentIndex() == tab; })
        || !UserInput::activate(s)) {
        ADD_FAILURE() << "Speedy's tab " << tab << " is not up";
        return nullptr;
    }
    return s;
}

bool speedysMacro(Placement& p, DocKind)
{
    Speedy* s = speedyOnTab(p, Speedy::kCreateMacroTab);
    return s && createMacro(*s->composer, QStringLiteral("Wheels"), QStringLiteral("w"));
}

bool speedysHeading(Placement& p, DocKind)
{
    Speedy* s = speedyOnTab(p, 1);
    const QString before = p.box(DocKind::Macro).Text();
    if (!s || !headingDoubleClicked(s->composer->List1, QStringLiteral("Engines")))
        return false;
    const bool inserted = UserInput::waitFor([&] { return p.box(DocKind::Macro).Text() != before; });
    if (!inserted)
        ADD_FAILURE() << "the double click inserted nothing";
    return inserted;
}

MacroWizard* wizardOnPage(Placement& p, int page)
{
    MacroWizard* w = p.wizard();
    if (!w || !Placement::aside(w))
        return nullptr;
    while (w->CurrentPage() < page && w->CommandAll[1]->isEnabled())
        if (!UserInput::click(w->CommandAll[1]))
            return nullptr;
    return UserInput::waitFor([&] { return w->CurrentPage() == page; }) && UserInput::activate(w) ? w : nullptr;
}

bool wizardsMacro(Placement& p, DocKind)
{
    MacroWizard* w = wizardOnPage(p, 12);
    return w && createMacro(*w->composer, QStringLiteral("Hook"), QStringLiteral("h"));
}

bool wizardsHeading(Placement& p, DocKind)
{
    MacroWizard* w = wizardOnPage(p, 11);
    const QString before = p.box(DocKind::Macro).Text();
    return w && headingDoubleClicked(w->composer->List1, QStringLiteral("Engines"))
           && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text() != before; });
}

bool quickButtonP(Placement& p, DocKind) { return UserInput::click(p.editor.Command1[6]); }

bool composerSlashP(Placement& p, DocKind)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->SlashButton[6]);
}

bool composerCarriageReturn(Placement& p, DocKind)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->Command7[0]);
}

bool composerSpaces(Placement& p, DocKind)
{
    ComposerWindow* c = p.composer(0);
    return c && UserInput::click(c->Command7[1]);
}

// The Use / Misc. tab's "Rate" statement, its box holding 20 as it comes.
bool composerRate(Placement& p, DocKind)
{
    ComposerWindow* c = p.composer(5);
    QLineEdit* rate = c ? c->Text1.value(3) : nullptr;
    return rate && rate->text() == QLatin1String("20") && UserInput::click(c->setupTabs->Command2[0]);
}

bool kestrosInsert(Placement& p, DocKind)
{
    p.menu("mnuInsertRAW");
    RAWform* k = p.state.windows.find<RAWform>(ToolWindow::Kestro);
    if (!k || !QTest::qWaitForWindowExposed(k) || !Placement::aside(k))
        return false;
    return UserInput::click(k->Command1[20]) && UserInput::waitFor([&] { return !k->SyntaxText->text().isEmpty(); })
           && UserInput::click(k->CommandPasteJ[0]) && UserInput::waitFor([&] { return k->SyntaxText->text().isEmpty(); });
}

bool remPrompt(Placement& p, DocKind)
{
    p.whenModal<SingleTextForm>([](SingleTextForm& d) {
        ASSERT_TRUE(UserInput::type(QStringLiteral("hello")));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    });
    p.menu("mnuInsertRemStatement");
    return p.drove;
}

bool insertHeading(Placement& p, DocKind)
{
    p.whenModal<Heading>([](Heading& d) {
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == d.Combo1; }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(UserInput::type(QStringLiteral("Engines")));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("Return")));
    });
    p.menu("mnuInsertHeading");
    return p.drove;
}

struct Row {
    const char* tool;
    Use use;
    DocKind kind;
    Where where;
    // The file as saved after the tool's text went in, "|" standing where the tool left the caret (and the
    // saved insertion point): where the person's next piece goes.
    const char* saved;
    // The saved insertion point where the tool leaves it at the person's click rather than at the caret;
    // -1: at the caret.
    int keptInsertPos = -1;
};

// The bytes of a row's file, and its caret.
std::string savedBytes(const char* marked) { return QString::fromLatin1(marked).remove(QLatin1Char('|')).toStdString(); }
int caretOf(const char* marked) { return int(std::string(marked).find('|')); }

// The caret positions of the rows, in each file: line 3 of the joystick file "BTN S1 FIRE" (a line start,
// after "BTN S1", its end) and line 6 of the macro file "GUNCAM = g" (a line start, after "GUN", its end).
int positionOf(DocKind kind, Where where)
{
    const bool j = kind == DocKind::Joystick;
    switch (where) {
    case Where::LineStart:
        return j ? 25 : 71;
    case Where::MidLine:
        return j ? 31 : 74;
    case Where::LineEnd:
        return j ? 36 : 81;
    case Where::End:
        return j ? 58 : 103;
    case Where::Shown:
        return -1;
    case Where::FromInsideALine:
        return j ? 31 : -1;
    }
    return -1;
}

#define RANGE "Rem ---- Range knob: eight steps ----\r\nRNG 1 8 ] [\r\n"
#define BLOCK "Rem ---------------------------\r\nRem           Engines\r\nRem ---------------------------"

const Row kRows[] = {
    // Templates: whole lines on lines of their own, by the button, the double click and the popup (these two
    // leave the saved insertion point at the click).
    {"Range.rtf by the button", templateButton("Range.rtf"), DocKind::Joystick, Where::LineStart, J0 RANGE "|" J3 "\r\n" J45},
    {"Range.rtf by the button", templateButton("Range.rtf"), DocKind::Joystick, Where::MidLine, J0 J3 "\r\n" RANGE "|" J45},
    {"Range.rtf by the button", templateButton("Range.rtf"), DocKind::Joystick, Where::LineEnd, J0 J3 "\r\n" RANGE "|" J45},
    {"Range.rtf by the button", templateButton("Range.rtf"), DocKind::Joystick, Where::End, J0 J3 "\r\n" J45 "\r\n" RANGE "|"},
    {"Range.rtf by the button", templateButton("Range.rtf"), DocKind::Macro, Where::MidLine, M0 M5 "\r\n" M6 "\r\n" RANGE "|" M7},
    {"Range.rtf by the button", templateButton("Range.rtf"), DocKind::Macro, Where::End, M0 M5 "\r\n" M6 "\r\n" M7 "\r\n" RANGE "|"},
    {"Range.rtf by the button", templateButton("Range.rtf"), DocKind::Macro, Where::Shown, M0 M5 "\r\n" RANGE "|" M6 "\r\n" M7},
    {"Knob.txt by the button", templateButton("Knob.txt"), DocKind::Joystick, Where::LineStart, J0 "RNG 1 4\r\n|" J3 "\r\n" J45},
    {"Knob.txt by the button", templateButton("Knob.txt"), DocKind::Joystick, Where::MidLine, J0 J3 "\r\nRNG 1 4\r\n|" J45},
    {"Knob.txt by the button", templateButton("Knob.txt"), DocKind::Joystick, Where::End, J0 J3 "\r\n" J45 "\r\nRNG 1 4\r\n|"},
    {"Knob.txt by the button", templateButton("Knob.txt"), DocKind::Macro, Where::Shown, M0 M5 "\r\nRNG 1 4\r\n|" M6 "\r\n" M7},
    {"Range.rtf by a double click", templateDoubleClick, DocKind::Joystick, Where::LineStart, J0 RANGE "|" J3 "\r\n" J45, 25},
    {"Range.rtf by a double click", templateDoubleClick, DocKind::Joystick, Where::MidLine, J0 J3 "\r\n" RANGE "|" J45, 31},
    {"Range.rtf by a double click", templateDoubleClick, DocKind::Joystick, Where::LineEnd, J0 J3 "\r\n" RANGE "|" J45, 36},
    {"Range.rtf by a double click", templateDoubleClick, DocKind::Joystick, Where::End, J0 J3 "\r\n" J45 "\r\n" RANGE "|", 58},
    {"Range.rtf by a double click", templateDoubleClick, DocKind::Macro, Where::Shown, M0 M5 "\r\n" RANGE "|" M6 "\r\n" M7, 59},
    {"Range.rtf by the popup", templatePopup, DocKind::Joystick, Where::MidLine, J0 J3 "\r\n" RANGE "|" J45, 31},
    {"Range.rtf by the popup", templatePopup, DocKind::Joystick, Where::End, J0 J3 "\r\n" J45 "\r\n" RANGE "|", 58},
    {"Range.rtf by the popup", templatePopup, DocKind::Macro, Where::Shown, M0 M5 "\r\n" RANGE "|" M6 "\r\n" M7, 59},
    // Speedy's and the wizard's macro line: a line of its own, ended by a line end.
    {"Speedy's Create macro", speedysMacro, DocKind::Macro, Where::LineStart, M0 M5 "\r\nWheels = w\r\n|" M6 "\r\n" M7},
    {"Speedy's Create macro", speedysMacro, DocKind::Macro, Where::MidLine, M0 M5 "\r\n" M6 "\r\nWheels = w\r\n|" M7},
    {"Speedy's Create macro", speedysMacro, DocKind::Macro, Where::LineEnd, M0 M5 "\r\n" M6 "\r\nWheels = w\r\n|" M7},
    {"Speedy's Create macro", speedysMacro, DocKind::Macro, Where::End, M0 M5 "\r\n" M6 "\r\n" M7 "\r\nWheels = w\r\n|"},
    {"Speedy's Create macro", speedysMacro, DocKind::Macro, Where::Shown, M0 M5 "\r\nWheels = w\r\n|" M6 "\r\n" M7},
    {"the wizard's macro", wizardsMacro, DocKind::Macro, Where::LineStart, M0 M5 "\r\nHook = h\r\n|" M6 "\r\n" M7},
    {"the wizard's macro", wizardsMacro, DocKind::Macro, Where::MidLine, M0 M5 "\r\n" M6 "\r\nHook = h\r\n|" M7},
    {"the wizard's macro", wizardsMacro, DocKind::Macro, Where::End, M0 M5 "\r\n" M6 "\r\n" M7 "\r\nHook = h\r\n|"},
    {"the wizard's macro", wizardsMacro, DocKind::Macro, Where::Shown, M0 M5 "\r\nHook = h\r\n|" M6 "\r\n" M7},
    // The heading block: its opening line end in place at a line start (an empty line above it), else at
    // the end of the caret's line; in front of a shown definition.
    {"Speedy's heading", speedysHeading, DocKind::Macro, Where::LineStart, M0 M5 "\r\n\r\n" BLOCK "\r\n|" M6 "\r\n" M7},
    {"Speedy's heading", speedysHeading, DocKind::Macro, Where::MidLine, M0 M5 "\r\n" M6 "\r\n" BLOCK "\r\n|" M7},
    {"Speedy's heading", speedysHeading, DocKind::Macro, Where::LineEnd, M0 M5 "\r\n" M6 "\r\n" BLOCK "\r\n|" M7},
    {"Speedy's heading", speedysHeading, DocKind::Macro, Where::End, M0 M5 "\r\n" M6 "\r\n" M7 "\r\n" BLOCK "\r\n|"},
    {"Speedy's heading", speedysHeading, DocKind::Macro, Where::Shown, M0 "\r\n" BLOCK "\r\n|" M5 "\r\n" M6 "\r\n" M7},
    {"the wizard's heading", wizardsHeading, DocKind::Macro, Where::LineStart, M0 M5 "\r\n\r\n" BLOCK "\r\n|" M6 "\r\n" M7},
    {"the wizard's heading", wizardsHeading, DocKind::Macro, Where::MidLine, M0 M5 "\r\n" M6 "\r\n" BLOCK "\r\n|" M7},
    {"the wizard's heading", wizardsHeading, DocKind::Macro, Where::Shown, M0 "\r\n" BLOCK "\r\n|" M5 "\r\n" M6 "\r\n" M7},
    // Pieces kept at the caret, as their Parts put them; at a shown definition on a new line after it.
    {"the quick button /P", quickButtonP, DocKind::Joystick, Where::MidLine, J0 "BTN S1 /P | FIRE\r\n" J45},
    {"the quick button /P", quickButtonP, DocKind::Macro, Where::Shown, M0 M5 "\r\n/P |\r\n" M6 "\r\n" M7},
    {"the Composer's /P", composerSlashP, DocKind::Joystick, Where::LineEnd, J0 J3 " /P |\r\n" J45},
    {"the Composer's /P", composerSlashP, DocKind::Macro, Where::Shown, M0 M5 "\r\n/P |\r\n" M6 "\r\n" M7},
    {"Kestro's Insert", kestrosInsert, DocKind::Macro, Where::Shown, M0 M5 "\r\na\r\n|" M6 "\r\n" M7},
    {"the Rem prompt", remPrompt, DocKind::Joystick, Where::MidLine, J0 "BTN S1 Rem hello \r\n| FIRE\r\n" J45},
    {"the Rem prompt", remPrompt, DocKind::Macro, Where::Shown, M0 M5 "\r\nRem hello \r\n|" M6 "\r\n" M7},
    {"Spaces", composerSpaces, DocKind::Joystick, Where::MidLine, J0 "BTN S1     | FIRE\r\n" J45},
    {"Spaces", composerSpaces, DocKind::Macro, Where::Shown, M0 "     |" M5 "\r\n" M6 "\r\n" M7},
    {"Insert Carriage Return", composerCarriageReturn, DocKind::Joystick, Where::MidLine, J0 "BTN S1\r\n| FIRE\r\n" J45},
    {"Insert Carriage Return", composerCarriageReturn, DocKind::Macro, Where::Shown, M0 "\r\n|" M5 "\r\n" M6 "\r\n" M7},
    // Statements start a line as CheckAtLineBeginning starts it, with the line end the option adds: at a
    // shown definition as after a click at the end of its line, over a selection from inside a line below
    // what the selection leaves of it.
    {"the Composer's RATE", composerRate, DocKind::Joystick, Where::LineStart, J0 J3 "\r\nRATE 20\r\n|\r\n" J45},
    {"the Composer's RATE", composerRate, DocKind::Joystick, Where::MidLine, J0 J3 "\r\nRATE 20\r\n|\r\n" J45},
    {"the Composer's RATE", composerRate, DocKind::Joystick, Where::FromInsideALine, J0 "BTN S1 LOOK\r\nRATE 20\r\n|\r\nRATE 12"},
    {"the Composer's RATE", composerRate, DocKind::Macro, Where::Shown, M0 M5 "\r\nRATE 20\r\n|\r\n" M6 "\r\n" M7},
    {"Insert > Heading", insertHeading, DocKind::Joystick, Where::MidLine, J0 J3 "\r\n" BLOCK "\r\n|\r\n" J45},
    {"Insert > Heading", insertHeading, DocKind::Joystick, Where::FromInsideALine, J0 "BTN S1 LOOK\r\n" BLOCK "\r\n|\r\nRATE 12"},
    {"Insert > Heading", insertHeading, DocKind::Macro, Where::Shown, M0 M5 "\r\n" BLOCK "\r\n|\r\n" M6 "\r\n" M7},
};


void checkRow(const Row& row)
{
    auto p = std::make_unique<Placement>();
    const QString original = row.kind == DocKind::Joystick ? kJoystickFile : kMacroFile;
    ASSERT_EQ(p->box(row.kind).Text(), original);
    if (row.where == Where::Shown) {
        ASSERT_TRUE(p->pick(QStringLiteral("FIRE")));
        ASSERT_EQ(p->box(DocKind::Macro).SelText(), QStringLiteral("FIRE = SPC"));
    } else {
        ASSERT_TRUE(p->clickAt(row.kind, positionOf(row.kind, row.where)));
    }
    if (row.where == Where::FromInsideALine) {
        ASSERT_TRUE(p->keyInDocument("shift+Down"));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(row.kind).SelText() == QStringLiteral(" FIRE\r\nBTN S2"); }));
    }
    ASSERT_TRUE(row.use(*p, row.kind));
    ASSERT_TRUE(UserInput::waitFor([&] { return p->box(row.kind).Text() != original; }));
    EXPECT_EQ(p->box(row.kind).SelStart(), caretOf(row.saved)) << "the caret";
    EXPECT_EQ(p->box(row.kind).SelLength(), 0);
    EXPECT_EQ(p->document(row.kind).insertPos(), row.keptInsertPos >= 0 ? row.keptInsertPos : caretOf(row.saved))
        << "the saved insertion point";
    EXPECT_EQ(p->saved(row.kind).toStdString(), savedBytes(row.saved));
    ASSERT_TRUE(p->undoTo(row.kind, original));
    EXPECT_EQ(p->saved(row.kind).toStdString(), original.toStdString());
}

} // namespace

// Every tool × where the person left the caret: the saved file holds exactly the bytes written out (whole
// lines on lines of their own, no statement or definition joined or split, a shown definition kept whole,
// no empty line the tools' own rules do not give), the caret stands where the next piece belongs, and one
// Ctrl+Z gives the file back byte for byte. A row that fails names itself; the rest still run.
TEST(ToolPlacementRealWindow, EachToolsTextGoesWhereItBelongs)
{
    const char* only = std::getenv("PLACEMENT_ROWS"); // a subset by tool name, for a run under another manager
    for (const Row& row : kRows) {
        if (only && !std::string(row.tool).starts_with(only))
            continue;
        // Known miss: under twm a menu mapped under the pointer closes itself about 100 ms later in most presses.
        // twm moves the keyboard to the pointer's root as the pointer leaves its client for the menu; when that
        // comes after the menu's grab, Qt takes the change made while grabbed for the program losing the
        // keyboard, and closes its menus before the letter that picks "Joystick file" comes. A plain Qt window
        // does the same (the menus are measured there by hand, not by this table).
        if (std::string(row.tool) == "Range.rtf by the popup" && qEnvironmentVariable("TARVIK_TEST_WM") == QLatin1String("twm"))
            continue;
        SCOPED_TRACE(testing::Message() << row.tool << " " << whereName(row.where) << " of the "
                                        << (row.kind == DocKind::Joystick ? "joystick" : "macro") << " file");
        checkRow(row);
    }
}

namespace {

// What the person does before the tool, as a person does it; false when it could not be done.
struct Before {
    const char* name;
    std::function<bool(Placement&)> run;
};

bool saveMacroFile(Placement& p) { return p.saved(DocKind::Macro) == kMacroFile.toLatin1(); }

// F2's Composer brought up (its list copy shows the first macro), the macro file in front, saved.
bool composerUpThenSave(Placement& p) { return p.composer(0) && p.toTab(DocKind::Macro) && saveMacroFile(p); }

bool updateMacrosByKey(Placement& p)
{
    return p.composer(0) && p.toTab(DocKind::Macro) && p.keyInDocument("ctrl+u")
           && UserInput::waitFor([&] { return p.state.changeFlags.MacroListChanged == 1; });
}

bool identifyByKey(Placement& p)
{
    return p.composer(0) && p.toTab(DocKind::Macro) && p.keyInDocument("F7")
           && UserInput::waitFor([&] { return p.state.changeFlags.MacroListChanged == 1; });
}

// FIRE picked in the list, then Ctrl+S with the keyboard still in the list.
bool pickThenSaveFromTheList(Placement& p)
{
    const MacroListBox* list = p.editor.macroPanel().List1.value(0);
    const QString file = p.path(DocKind::Macro);
    return p.pick(QStringLiteral("FIRE")) && list && UserInput::waitFor([&] { return list->hasFocus(); })
           && QFile::remove(file) && UserInput::keys(QStringLiteral("ctrl+s"))
           && UserInput::waitFor([&] { return QFile::exists(file); });
}

// FIRE picked, the quick button /P (after FIRE), and Ctrl+Z: the caret at the start of FIRE's definition,
// nothing selected.
bool pickInsertUndo(Placement& p)
{
    const RichTextBox& macro = p.box(DocKind::Macro);
    return p.pick(QStringLiteral("FIRE")) && quickButtonP(p, DocKind::Macro)
           && UserInput::waitFor([&] { return macro.Text() != kMacroFile; }) && p.undoTo(DocKind::Macro, kMacroFile)
           && macro.SelStart() == 59 && macro.SelLength() == 0;
}

bool pickThenOtherTabAndBack(Placement& p)
{
    return p.pick(QStringLiteral("FIRE")) && p.toTab(DocKind::Joystick) && p.toTab(DocKind::Macro);
}

bool pickThenLayoutSwitch(Placement& p)
{
    if (!p.pick(QStringLiteral("FIRE")))
        return false;
    p.menu("mnuViewTileVertically");
    p.menu("mnuViewTileVertically");
    return !p.editor.action(QStringLiteral("mnuViewTileVertically"))->isChecked();
}

bool quickButtonU(Placement& p, DocKind) { return UserInput::click(p.editor.Command1[0]); }

struct PlaceRow {
    Before before;
    int click; // where the person clicks in the macro file afterwards; -1: no click
    const char* tool;
    Use use;
    const char* saved;
};

const PlaceRow kPlaceRows[] = {
    // The program's own showing of the first macro does not move the person's click.
    {{"F2, the macro tab, Ctrl+S", composerUpThenSave}, 81, "the Composer's /P", composerSlashP,
     M0 M5 "\r\n" M6 " /P \r\n" M7},
    {{"nothing (the Composer's first opening comes with /P)", [](Placement&) { return true; }}, 81, "the Composer's /P",
     composerSlashP, M0 M5 "\r\n" M6 " /P \r\n" M7},
    {{"Ctrl+U", updateMacrosByKey}, 81, "the Composer's /P", composerSlashP, M0 M5 "\r\n" M6 " /P \r\n" M7},
    {{"F7", identifyByKey}, 81, "the Composer's /P", composerSlashP, M0 M5 "\r\n" M6 " /P \r\n" M7},
    // The person's pick stays shown through the save's identify (the joystick file has text).
    {{"a pick of FIRE, Ctrl+S in the list", pickThenSaveFromTheList}, -1, "the quick button /P", quickButtonP,
     M0 M5 "\r\n/P \r\n" M6 "\r\n" M7},
    // The definition shown before is shown again after a tab switch and a layout switch; after an undo it is
    // only marked, not selected, and a tool's text still goes on a line after it.
    {{"a pick of FIRE, /P, Ctrl+Z", pickInsertUndo}, -1, "the quick button /U", quickButtonU, M0 M5 "\r\n/U \r\n" M6 "\r\n" M7},
    {{"a pick of FIRE, the joystick tab and back", pickThenOtherTabAndBack}, -1, "the quick button /U", quickButtonU,
     M0 M5 "\r\n/U \r\n" M6 "\r\n" M7},
    {{"a pick of FIRE, tiled and back", pickThenLayoutSwitch}, -1, "the quick button /U", quickButtonU,
     M0 M5 "\r\n/U \r\n" M6 "\r\n" M7},
};

} // namespace

// The person's place wins: after what the program does on its own (the Composer's list copy, Update macros,
// the identify, a save from the list, an undo, a tab or layout switch) the next piece lands where the person
// clicked or after the definition they picked, never inside it; one Ctrl+Z gives the file back.
TEST(ToolPlacementRealWindow, ThePersonsPlaceWinsOverWhatTheProgramShows)
{
    const char* only = std::getenv("PLACEMENT_ROWS");
    for (const PlaceRow& row : kPlaceRows) {
        if (only && !std::string(row.before.name).starts_with(only))
            continue;
        SCOPED_TRACE(testing::Message() << row.before.name << ", then " << row.tool);
        auto p = std::make_unique<Placement>();
        ASSERT_TRUE(p->toTab(DocKind::Macro));
        ASSERT_TRUE(row.before.run(*p));
        if (row.click >= 0)
            ASSERT_TRUE(p->clickAt(DocKind::Macro, row.click));
        ASSERT_TRUE(row.use(*p, DocKind::Macro));
        ASSERT_TRUE(UserInput::waitFor([&] { return p->box(DocKind::Macro).Text() != kMacroFile; }));
        EXPECT_EQ(p->saved(DocKind::Macro).toStdString(), std::string(row.saved));
        ASSERT_TRUE(p->undoTo(DocKind::Macro, kMacroFile));
        EXPECT_EQ(p->saved(DocKind::Macro).toStdString(), kMacroFile.toStdString());
    }
}

namespace {

// ---- What the person does around a tool, as a person does it; false when it could not be done ----

// Keys sent in one burst, all queued before the program handles the first, with the document in front.
bool burst(Placement& p, DocKind kind, const char* keys) { return p.toTab(kind) && p.keyInDocument(keys); }

bool blinkOver(Placement& p) { return UserInput::waitFor([&] { return !p.editor.views().TimerBlinkLine->isActive(); }); }

// FIRE picked and the quick button /P after it: the macro file has a step to undo.
bool pickAndSlashP(Placement& p)
{
    return p.pick(QStringLiteral("FIRE")) && quickButtonP(p, DocKind::Macro)
           && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text() != kMacroFile; });
}

// The joystick file's caret put at the end of "BTN S1 FIRE", then the macro file's tab.
bool joystickCaretAtFireThenMacroTab(Placement& p)
{
    return p.clickAt(DocKind::Joystick, 36) && p.toTab(DocKind::Macro);
}

// Types `text` into the document that has the keyboard and waits for it to be in.
bool typeIn(Placement& p, DocKind kind, const QString& text)
{
    const qsizetype before = p.box(kind).Text().size();
    return UserInput::type(text) && UserInput::waitFor([&] { return p.box(kind).Text().size() == before + text.size(); });
}

// A click after S1, a change there, and Ctrl+Z with its blink over.
bool changedAfterS1ThenUndone(Placement& p, const std::function<bool()>& change)
{
    return p.clickAt(DocKind::Joystick, 31) && change()
           && UserInput::waitFor([&] { return p.box(DocKind::Joystick).Text() != kJoystickFile; })
           && p.undoTo(DocKind::Joystick, kJoystickFile);
}

// FIRE dragged from the list of all macros and dropped at `pos` of the joystick file (to the right of its
// line's text), as a person drags it.
bool dropFire(Placement& p, int pos)
{
    MacroListBox* list = p.editor.macroPanel().List1.value(0);
    return list && p.toTab(DocKind::Joystick) && UserInput::activate(&p.mum)
           && p.dragName(list, QStringLiteral("FIRE"), DocKind::Joystick, p.dropSpot(DocKind::Joystick, pos));
}

struct Scenario {
    const char* name;
    std::function<bool(Placement&)> run;
    DocKind kind;      // the file saved afterwards
    const char* saved; // its bytes
    const char* other = nullptr; // the other file's text; nullptr: as opened
};

const Scenario kScenarios[] = {
    // A line blinks in the macro file after Ctrl+Z, Ctrl+Y or Ctrl+L; Ctrl+Tab comes before the blink's first
    // step, and the letter typed next goes in at the joystick file's own caret.
    {"Ctrl+Z and Ctrl+Tab in one burst, then X",
     [](Placement& p) {
         return joystickCaretAtFireThenMacroTab(p) && pickAndSlashP(p) && burst(p, DocKind::Macro, "ctrl+z ctrl+Tab")
                && UserInput::waitFor([&] { return p.editor.selectedTab() == 1; })
                && typeIn(p, DocKind::Joystick, QStringLiteral("X"));
     },
     DocKind::Joystick, J0 J3 "X\r\n" J45},
    {"Ctrl+Y and Ctrl+Tab in one burst, then X",
     [](Placement& p) {
         return joystickCaretAtFireThenMacroTab(p) && pickAndSlashP(p) && p.undoTo(DocKind::Macro, kMacroFile)
                && burst(p, DocKind::Macro, "ctrl+y ctrl+Tab") && UserInput::waitFor([&] { return p.editor.selectedTab() == 1; })
                && typeIn(p, DocKind::Joystick, QStringLiteral("X"));
     },
     DocKind::Joystick, J0 J3 "X\r\n" J45, M0 M5 "\r\n/P \r\n" M6 "\r\n" M7},
    {"Ctrl+L and Ctrl+Tab in one burst, then X",
     [](Placement& p) {
         return joystickCaretAtFireThenMacroTab(p) && p.pick(QStringLiteral("FIRE")) && burst(p, DocKind::Macro, "ctrl+l ctrl+Tab")
                && UserInput::waitFor([&] { return p.editor.selectedTab() == 1; })
                && typeIn(p, DocKind::Joystick, QStringLiteral("X"));
     },
     DocKind::Joystick, J0 J3 "X\r\n" J45},
    // The macro file, its /P undone with the letter in the same burst: the letter meets the file as the blink
    // leaves it, the caret at the start of FIRE's definition with nothing selected, and goes in there.
    {"FIRE, /P, then Ctrl+Z and q in one burst",
     [](Placement& p) {
         return pickAndSlashP(p) && burst(p, DocKind::Macro, "ctrl+z q")
                && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text().contains(QLatin1Char('q')); });
     },
     DocKind::Macro, M0 "q" M5 "\r\n" M6 "\r\n" M7},
    // Typing undone with a letter in the same burst: the letter goes where the typing began.
    {"xy typed after S1, then Ctrl+Z and q in one burst",
     [](Placement& p) {
         return p.clickAt(DocKind::Joystick, 31) && typeIn(p, DocKind::Joystick, QStringLiteral("xy"))
                && burst(p, DocKind::Joystick, "ctrl+z q")
                && UserInput::waitFor([&] { return p.box(DocKind::Joystick).Text().contains(QLatin1Char('q')); });
     },
     DocKind::Joystick, J0 "BTN S1q FIRE\r\n" J45},
    // At a shown definition a statement goes in as after a click at the end of its line, and the next piece
    // or statement goes on the line after it.
    {"FIRE, the Composer's TQS, then /P",
     [](Placement& p) {
         ComposerWindow* c = p.pick(QStringLiteral("FIRE")) ? p.composer(5) : nullptr;
         return c && UserInput::click(c->setupTabs->Command1[0])
                && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text() != kMacroFile; }) && quickButtonP(p, DocKind::Macro);
     },
     DocKind::Macro, M0 M5 "\r\nUSE TQS\r\n/P \r\n" M6 "\r\n" M7},
    {"FIRE, the Composer's TQS, then RCS",
     [](Placement& p) {
         ComposerWindow* c = p.pick(QStringLiteral("FIRE")) ? p.composer(5) : nullptr;
         return c && UserInput::click(c->setupTabs->Command1[0])
                && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text() != kMacroFile; })
                && UserInput::click(c->setupTabs->Command1[7])
                && UserInput::waitFor([&] { return p.box(DocKind::Macro).Text().contains(QStringLiteral("RCS")); });
     },
     DocKind::Macro, M0 M5 "\r\nUSE TQS\r\nUSE RCS\r\n\r\n" M6 "\r\n" M7},
    // F7 pressed in the list identifies the macros used; its release shows nothing, so FIRE stays the
    // definition shown and /P goes after it.
    {"FIRE, F7 in the list, then /P",
     [](Placement& p) {
         const MacroListBox* list = p.editor.macroPanel().List1.value(0);
         return p.pick(QStringLiteral("FIRE")) && list && UserInput::waitFor([&] { return list->hasFocus(); })
                && UserInput::keys(QStringLiteral("F7"))
                && UserInput::waitFor([&] { return p.state.changeFlags.MacroListChanged == 1; })
                && UserInput::waitFor([&] { return list->currentText() == QStringLiteral("FIRE"); })
                && quickButtonP(p, DocKind::Macro);
     },
     DocKind::Macro, M0 M5 "\r\n/P \r\n" M6 "\r\n" M7},
    // Undone, a change gives the caret back where it began, and /P goes there.
    {"xy typed after S1, Ctrl+Z, /P",
     [](Placement& p) {
         return changedAfterS1ThenUndone(p, [&] { return UserInput::type(QStringLiteral("xy")); }) && quickButtonP(p, DocKind::Joystick);
     },
     DocKind::Joystick, J0 "BTN S1 /P  FIRE\r\n" J45},
    {"a Backspace after S1, Ctrl+Z, /P",
     [](Placement& p) {
         return changedAfterS1ThenUndone(p, [&] { return UserInput::keys(QStringLiteral("BackSpace")); })
                && quickButtonP(p, DocKind::Joystick);
     },
     DocKind::Joystick, J0 "BTN S1 /P  FIRE\r\n" J45},
    {"\" FIRE\" cut after S1, Ctrl+Z, /P",
     [](Placement& p) {
         return changedAfterS1ThenUndone(p, [&] { return UserInput::keys(QStringLiteral("shift+End ctrl+x")); })
                && quickButtonP(p, DocKind::Joystick);
     },
     DocKind::Joystick, J0 "BTN S1 /P  FIRE\r\n" J45},
    {"FIRE dropped at the end of BTN S2 LOOK, Ctrl+Z, /P",
     [](Placement& p) {
         return dropFire(p, 49) && p.undoTo(DocKind::Joystick, kJoystickFile) && quickButtonP(p, DocKind::Joystick);
     },
     DocKind::Joystick, J0 J3 "\r\nBTN S2 LOOK /P \r\nRATE 12"},
};

} // namespace

// What happens to the caret and the selection around the tools: a blink never writes into the other file,
// an undo gives the caret back where the change began, a statement at a shown definition leaves the caret
// as at the end of its line, and F7's release leaves the shown definition alone. Each row's file as saved.
TEST(CaretPlaceFocusRealWindow, TheCaretStaysInItsOwnFileAndComesBackWhereTheChangeWas)
{
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        auto p = std::make_unique<Placement>();
        ASSERT_TRUE(s.run(*p));
        EXPECT_TRUE(blinkOver(*p));
        EXPECT_EQ(p->saved(s.kind).toStdString(), std::string(s.saved));
        // The other file holds only what its own steps put there.
        const DocKind other = s.kind == DocKind::Joystick ? DocKind::Macro : DocKind::Joystick;
        const QString opened = other == DocKind::Joystick ? kJoystickFile : kMacroFile;
        EXPECT_EQ(p->box(other).Text().toStdString(), s.other ? std::string(s.other) : opened.toStdString());
    }
}

// Shift alone in the list still shows the current entry and finds it in the joystick file.
TEST(CaretPlaceFocusRealWindow, ShiftInTheListFindsTheCurrentMacro)
{
    auto p = std::make_unique<Placement>();
    const MacroListBox* list = p->editor.macroPanel().List1.value(0);
    ASSERT_TRUE(p->pick(QStringLiteral("FIRE")));
    ASSERT_TRUE(list && UserInput::waitFor([&] { return list->hasFocus(); }));
    ASSERT_TRUE(UserInput::keys(QStringLiteral("F7")));
    ASSERT_TRUE(UserInput::waitFor([&] { return p->state.changeFlags.MacroListChanged == 1; }));
    ASSERT_TRUE(UserInput::activate(&p->mum));
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == list; }));
    ASSERT_TRUE(UserInput::keys(QStringLiteral("Shift_L")));
    ASSERT_TRUE(UserInput::waitFor([&] { return p->editor.selectedTab() == 1; }));
    EXPECT_EQ(p->box(DocKind::Joystick).SelText(), QStringLiteral("FIRE"));
    EXPECT_EQ(p->document(DocKind::Joystick).insertPos(), 32);
    EXPECT_EQ(p->state.macroList.SelectedMacro, QStringLiteral("FIRE"));
}
