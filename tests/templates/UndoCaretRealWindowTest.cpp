// Ctrl+Z after a tool's insertion gives the caret back where the person clicked, whatever the program did
// with the caret and the undo history before: the Composer, Kestro, Speedy and the quick buttons on the real
// editor in its frame, clicked and typed into as a user does.
#include "OpenPairProgram.h"

#include "composer/ComposerHardware.h"
#include "composer/ComposerTemplates.h"
#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/macros/MacroListBox.h"
#include "editor/macros/MacroPanel.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>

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
        const int tab = kind == DocKind::Joystick ? 1 : 2;
        QTabBar* strip = editor.TabStrip1;
        if (editor.selectedTab() != tab) {
            EXPECT_TRUE(UserInput::click(strip, strip->tabRect(tab - 1).center()));
            EXPECT_TRUE(UserInput::waitFor([&] { return editor.selectedTab() == tab; }));
        }
        RichTextEdit* edit = box(kind).editor();
        const QTextBlock block = edit->document()->findBlockByNumber(line - 1);
        QTextCursor end(block);
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect caret = edit->cursorRect(end);
        const QPoint at(caret.right() + 40, caret.center().y());
        // Nothing of the program's stands over that spot, or the click would land there.
        const QPoint global = edit->viewport()->mapToGlobal(at);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &mum && w->isVisible() && w->frameGeometry().contains(global))
                ADD_FAILURE() << w->windowTitle().toStdString() << " covers line " << line;
        const QString text = box(kind).Text();
        int pos = 0;
        for (int i = 1; i < line; ++i)
            pos = int(text.indexOf(QStringLiteral("\r\n"), pos)) + 2;
        const int lineEnd = int(text.indexOf(QStringLiteral("\r\n"), pos));
        EXPECT_TRUE(UserInput::click(edit->viewport(), at));
        EXPECT_TRUE(UserInput::waitFor([&] { return box(kind).SelStart() == lineEnd && document(kind).insertPos() == lineEnd; }))
            << "caret " << box(kind).SelStart() << ", wanted " << lineEnd;
        return lineEnd;
    }
    // Ctrl+Z in the document, until the text is `text` again and the line's blink is over.
    [[nodiscard]] bool undoTo(DocKind kind, const QString& text)
    {
        return keyInDocument("ctrl+z") && UserInput::waitFor([&] { return box(kind).Text() == text; })
               && UserInput::waitFor([&] { return !editor.views().TimerBlinkLine->isActive(); });
    }
    // Ctrl+S in the document; its file is taken away first, so that its coming back shows the save wrote it.
    [[nodiscard]] QByteArray saved(DocKind kind)
    {
        const QString file = path(kind);
        if (!QFile::remove(file) || !keyInDocument("ctrl+s") || !UserInput::waitFor([&] { return QFile::exists(file); }))
            return QByteArray("(not saved)");
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(not read)");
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
