// Every modal window opens above every window of the program, tool windows included, and takes the
// keyboard: Kestro, the Composer and the find window stand over the middle of the screen, one of them clicked
// last, and each dialog is asked for as a person asks for it (a key or a click in the document, or in the
// tool window). What the X server stacks is read from outside the program: the window manager's stacking
// list, or under twm the order of the frames.
#include "RealPromptsProgram.h"

#include "composer/ComposerWindow.h"
#include "composer/EditorComposerLink.h"
#include "editor/commands/FindAndReplace.h"
#include "editor/macros/EditorInsertion.h"
#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "platform/desktop/DesktopKeyboard.h"
#include "preferences/ColoursTab.h"
#include "preferences/EditorPreferencesHost.h"
#include "preferences/Preferences.h"
#include "templates/EditorTitleLink.h"
#include "templates/HeadingDialog.h"
#include "templates/RemPrompt.h"
#include "templates/TitleForm.h"

#include "support/KeepOnTop.h"
#include "support/KeyLanding.h"
#include "support/KeyboardReport.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"
#include "support/XWindows.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

enum class Tool { Kestro, Composer, Find };

// The program as main builds it, with the real dialogs and message boxes, the three tool windows open over
// the middle of the screen, overlapping one another and the frame.
struct StackingProgram : RealPromptsProgram {
    EditorPreferencesHost preferencesHost{editor, mum};
    EditorComposerLink composerLink{editor};
    EditorKestroLink kestroLink{editor};
    EditorTitleLink titleLink{editor};

    StackingProgram()
    {
        ToolWindows tools;
        tools.preferences = [this] { ShowPreferences(state, prompts, preferencesHost); };
        tools.composer = [this](int tab) {
            ComposerWindow::showComposer(state, editor.insertion().service(), composerLink, prompts, tab);
        };
        tools.kestro = [this] { RAWform::showKestro(state, kestroLink); };
        tools.remPrompt = [this] { return SingleTextForm::run(state, askingWindow(&mum)); };
        tools.headingPrompt = [this] { return Heading::run(state, askingWindow(&mum)); };
        tools.titleBlock = [this] { Title::showTitle(state, titleLink, true, askingWindow(&mum)); };
        editor.setToolWindows(tools);
        start(QSize(1200, 940));
    }
    ~StackingProgram()
    {
        for (ToolWindow kind : {ToolWindow::Kestro, ToolWindow::Composer, ToolWindow::FindAndReplace, ToolWindow::Title})
            delete state.windows.loaded(kind);
    }

    QWidget* tool(Tool t) const
    {
        switch (t) {
        case Tool::Kestro: return state.windows.find<RAWform>(ToolWindow::Kestro);
        case Tool::Composer: return state.windows.find<ComposerWindow>(ToolWindow::Composer);
        case Tool::Find: return state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace);
        }
        return nullptr;
    }
    // The tool windows open.
    std::vector<QWidget*> tools() const
    {
        std::vector<QWidget*> open;
        for (Tool t : {Tool::Kestro, Tool::Composer, Tool::Find})
            if (QWidget* w = tool(t); w && w->isVisible())
                open.push_back(w);
        return open;
    }
    QWidget* document() const { return editor.box(DocKind::Joystick)->editor(); }

    // Opens the tool windows (all three when none are named) and stands them where the X server shows
    // them over the middle.
    [[nodiscard]] bool openTools(const std::vector<Tool>& which = {Tool::Kestro, Tool::Composer, Tool::Find})
    {
        const struct {
            const char* item;
            Tool tool;
            QPoint at;
        } opening[] = {
            {"mnuInsertRAW", Tool::Kestro, {100, 200}},
            {"mnuShowInsertWindow", Tool::Composer, {640, 400}},
            {"mnuEditFind", Tool::Find, {380, 460}},
        };
        for (const auto& o : opening) {
            if (std::find(which.begin(), which.end(), o.tool) == which.end())
                continue;
            editor.action(QLatin1String(o.item))->trigger();
            QWidget* w = tool(o.tool);
            if (!w || !UserInput::waitFor([w] { return w->isVisible() && XWindows::viewable(w->winId()); }))
                return false;
            w->move(o.at);
            if (!UserInput::waitFor([w, &o] {
                    const auto placed = XWindows::placement(w->winId());
                    // Frames differ from one window manager to the next: near is enough.
                    return placed && (placed->window.topLeft() - o.at).manhattanLength() <= 100;
                })) {
                const auto placed = XWindows::placement(w->winId());
                ADD_FAILURE() << o.item << " stands at " << (placed ? placed->window.x() : -1) << ","
                              << (placed ? placed->window.y() : -1);
                return false;
            }
        }
        return true;
    }

    // A click as a person gives it to bring the tool window to the front: on its title bar (the window
    // manager's frame), on a bare part of the window where it has none, away from the others. twm's title bar
    // starts a move that a click leaves waiting for the next one, with the server held: there it is the window.
    [[nodiscard]] bool clickTool(Tool t)
    {
        QWidget* w = tool(t);
        const std::optional<QPoint> at = bareSpot(w);
        // xfwm4 now and then lets a click on a title bar pass without focusing the window: a person clicks
        // again.
        for (int tries = 0; at && tries < 3; ++tries)
            if (UserInput::click(w, *at) && UserInput::waitFor([w] { return w->isActiveWindow(); }, 5000))
                return true;
        ADD_FAILURE() << "after three clicks: " << KeyboardReport::whoHasIt();
        return false;
    }
    // A click on a tool window that an open modal blocks: nothing in the program answers it.
    [[nodiscard]] bool clickBlocked(Tool t)
    {
        QWidget* w = tool(t);
        const std::optional<QPoint> at = bareSpot(w);
        if (!at)
            ADD_FAILURE() << "no bare part of the window shows";
        return at && UserInput::click(w, *at);
    }
    // A click in the document where no tool window covers it.
    [[nodiscard]] ::testing::AssertionResult clickDocument()
    {
        QWidget* doc = document();
        if (UserInput::click(doc, QPoint(60, 20)) && UserInput::waitFor([this] { return mum.isActiveWindow(); }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the frame is not active: " << KeyboardReport::whoHasIt();
    }
    // A point of the tool window (given in its own coordinates) on its title bar or a bare part of it, outside
    // the frames of the other tool windows and of an open modal.
    std::optional<QPoint> bareSpot(QWidget* w) const
    {
        const auto placed = XWindows::placement(w->winId());
        if (!placed)
            return std::nullopt;
        std::vector<QRect> others;
        std::vector<QWidget*> around = tools();
        if (QWidget* modal = QApplication::activeModalWidget())
            around.push_back(modal);
        for (QWidget* o : around)
            if (o && o != w)
                if (const auto p = XWindows::placement(o->winId()))
                    others.push_back(p->frame.adjusted(-4, -4, 4, 4));
        const auto free = [&](QPoint global) {
            for (const QRect& r : others)
                if (r.contains(global))
                    return false;
            return true;
        };
        const QRect inner = placed->window;
        const int title = inner.top() - placed->frame.top();
        const bool titleClicks = qEnvironmentVariable("TARVIK_TEST_WM", QStringLiteral("twm")) != QLatin1String("twm");
        if (title >= 12 && titleClicks)
            for (int x = inner.left() + 30; x < inner.right() - 80; x += 8)
                if (const QPoint g(x, placed->frame.top() + title / 2); free(g))
                    return g - inner.topLeft();
        for (int y = 4; y < inner.height() - 4; y += 6)
            for (int x = 4; x < inner.width() - 4; x += 6) {
                const QPoint local(x, y);
                const QWidget* under = w->childAt(local);
                const QByteArray kind = under ? QByteArray(under->metaObject()->className()) : QByteArray();
                const bool bare = !under || kind == "QWidget" || kind == "QFrame" || kind == "QGroupBox";
                if (bare && free(inner.topLeft() + local))
                    return local;
            }
        return std::nullopt;
    }
};

// The modal is above every tool window whose frame overlaps its own, as the X server stacks them; at least
// one does.
[[nodiscard]] ::testing::AssertionResult aboveOverlappingTools(const StackingProgram& p, QWidget& modal)
{
    const auto mine = XWindows::placement(modal.winId());
    if (!mine)
        return ::testing::AssertionFailure() << "the modal is not on the screen";
    std::vector<unsigned long> overlapping;
    for (QWidget* t : p.tools())
        if (const auto placed = XWindows::placement(t->winId()); placed && placed->frame.intersects(mine->frame))
            overlapping.push_back(t->winId());
    if (overlapping.empty()) {
        auto failure = ::testing::AssertionFailure() << "no tool window overlaps the modal at " << mine->frame.x() << ","
                                                     << mine->frame.y() << " " << mine->frame.width() << "x"
                                                     << mine->frame.height() << "; tool windows at";
        for (QWidget* t : p.tools())
            if (const auto placed = XWindows::placement(t->winId()))
                failure << " " << placed->frame.x() << "," << placed->frame.y() << " " << placed->frame.width() << "x"
                        << placed->frame.height();
        return failure;
    }
    std::vector<unsigned long> all = overlapping;
    all.push_back(modal.winId());
    const std::vector<unsigned long> order = XWindows::stackedFromBottom(all);
    if (order.empty() || order.back() != modal.winId())
        return ::testing::AssertionFailure() << "a tool window stands above the modal";
    return ::testing::AssertionSuccess();
}

// Stacked above the tool windows it overlaps (waited for: a window manager restacks a moment after the map),
// then active, and a typed letter lands in it. Under twm the keyboard follows the pointer, which goes onto it.
void expectInSightWithTheKeyboard(const StackingProgram& p, QDialog& modal)
{
    ::testing::AssertionResult above = ::testing::AssertionFailure();
    EXPECT_TRUE(UserInput::waitFor([&] { return bool(above = aboveOverlappingTools(p, modal)); }, 5000)) << above.message();
    ASSERT_TRUE(UserInput::movePointer(&modal, QPoint(modal.width() / 2, 4)));
    EXPECT_TRUE(UserInput::waitFor([&] { return QGuiApplication::focusWindow() == modal.windowHandle(); }))
        << "the modal never got the keyboard";
    KeyLanding letter(Qt::Key_Q);
    ASSERT_TRUE(UserInput::type(QStringLiteral("q")));
    EXPECT_TRUE(UserInput::waitFor([&] { return letter.landed(); }, 5000)) << "the letter reached no window of ours";
    EXPECT_TRUE(letter.widget() && letter.widget()->window() == &modal)
        << "it went to " << (letter.widget() ? letter.widget()->window()->windowTitle().toStdString() : "nothing");
}

enum class Given { InDocument, InTool };

struct Row {
    const char* what;
    Tool last;  // the tool window clicked last
    Given given;
    std::function<void(StackingProgram&)> ask;
    // For a dialog opened from within the first one (the colour picker from Preferences): opens it.
    std::function<void(QDialog&)> within = nullptr;
    // While the modal is up, a click on this blocked tool window's title bar (or a bare part of it).
    std::optional<Tool> clickedWhileUp = std::nullopt;
    bool modified = false;  // the joystick file holds unsaved changes
};

void keys(const char* k) { ASSERT_TRUE(UserInput::keys(QLatin1String(k))); }
void menu(StackingProgram& p, const char* item) { p.editor.action(QLatin1String(item))->trigger(); }
void button(QPushButton* b) { ASSERT_TRUE(b && UserInput::click(b)); }

void openColourPicker(QDialog& dialog)
{
    auto& prefs = static_cast<Preferences&>(dialog);
    prefs.SSTab1->setCurrentIndex(1); // Colours/Fonts
    QListWidget* list = prefs.colours->List1;
    ASSERT_TRUE(list->count() > 0);
    ASSERT_TRUE(UserInput::waitFor([list] { return list->isVisible(); }));
    ASSERT_TRUE(UserInput::click(list->viewport(), list->visualItemRect(list->item(0)).center()));
}

const Row kRows[] = {
    {"Rem prompt (F6)", Tool::Kestro, Given::InDocument, [](StackingProgram&) { keys("F6"); }},
    {"heading (F5)", Tool::Composer, Given::InDocument, [](StackingProgram&) { keys("F5"); }},
    {"title", Tool::Find, Given::InDocument, [](StackingProgram& p) { menu(p, "mnuInsertTitle"); }},
    {"Preferences (F9)", Tool::Kestro, Given::InDocument, [](StackingProgram&) { keys("F9"); }},
    {"About", Tool::Composer, Given::InDocument, [](StackingProgram& p) { menu(p, "mnuHelpAbout"); }},
    {"the save question (Ctrl+O)", Tool::Find, Given::InDocument, [](StackingProgram&) { keys("ctrl+o"); }, nullptr,
     std::nullopt, true},
    {"a command's message (F12, an empty joystick file)", Tool::Kestro, Given::InDocument,
     [](StackingProgram&) { keys("F12"); }},
    {"Open (Ctrl+O)", Tool::Composer, Given::InDocument, [](StackingProgram&) { keys("ctrl+o"); }},
    {"Save as", Tool::Kestro, Given::InDocument, [](StackingProgram& p) { menu(p, "mnuFileSaveAs"); }},
    {"the colour picker from Preferences", Tool::Composer, Given::InDocument, [](StackingProgram&) { keys("F9"); },
     openColourPicker},
    {"Rem prompt from Kestro's Rem button", Tool::Kestro, Given::InTool,
     [](StackingProgram& p) { button(static_cast<RAWform*>(p.tool(Tool::Kestro))->Command7); }},
    {"Preferences by F9 in Kestro", Tool::Kestro, Given::InTool, [](StackingProgram&) { keys("F9"); }},
    {"Preferences from the Composer's Prefs", Tool::Composer, Given::InTool,
     [](StackingProgram& p) { button(static_cast<ComposerWindow*>(p.tool(Tool::Composer))->Command5[1]); }},
    {"Rem prompt (F6), then the Composer's title bar clicked", Tool::Find, Given::InDocument,
     [](StackingProgram&) { keys("F6"); }, nullptr, Tool::Composer},
    {"Preferences by F9 in Kestro, then Kestro's title bar clicked", Tool::Kestro, Given::InTool,
     [](StackingProgram&) { keys("F9"); }, nullptr, Tool::Kestro},
};

// Asks for the row's modal as the person does, and looks at it (and at the dialog opened within it) as it comes up,
// then sees it go.
void askAndLook(StackingProgram& p, const Row& row)
{
    bool looked = false;
    bool lookedWithin = false;
    // The watches end with the row: one whose dialog never came looks at no later row's dialog.
    QObject rowScope;
    whenModalShown(&rowScope, looked, [&](QDialog& modal) {
        if (!row.within) {
            expectInSightWithTheKeyboard(p, modal);
            if (row.clickedWhileUp) {
                ASSERT_TRUE(p.clickBlocked(*row.clickedWhileUp));
                expectInSightWithTheKeyboard(p, modal);
            }
        } else {
            whenModalShown(&rowScope, lookedWithin, [&](QDialog& inner) { expectInSightWithTheKeyboard(p, inner); },
                           &modal);
            row.within(modal);
            EXPECT_TRUE(UserInput::waitFor([&] { return lookedWithin && QApplication::activeModalWidget() == &modal; }))
                << "the dialog within never came and went";
        }
        // Preferences closes by its OK (its Escape is a browse button's).
        if (auto* prefs = qobject_cast<Preferences*>(&modal))
            prefs->Command3->click();
    });
    row.ask(p);
    EXPECT_TRUE(UserInput::waitFor([&] { return looked && !QApplication::activeModalWidget(); }))
        << "no modal came, or it did not go";
}

// Keys typed into the find window once `bring` (a key of the Edit menu's) has brought it forward with the keyboard.
void inFindWindow(StackingProgram& p, const char* bring, const char* typed)
{
    keys(bring);
    QWidget* find = p.tool(Tool::Find);
    ASSERT_TRUE(find && UserInput::waitFor([find] { return KeepOnTop::hasKeyboard(find); }))
        << "the find window did not get the keyboard: " << KeyboardReport::whoHasIt();
    keys(typed);
}

// With the find window alone, kept on top: the frame's dialogs, asked for in the document, and those of the find
// window itself, asked for there (its own messages, and the frame's commands given in it).
const Row kWithTheFindWindow[] = {
    {"a command's message (F12, an empty joystick file)", Tool::Find, Given::InDocument,
     [](StackingProgram&) { keys("F12"); }},
    {"Rem prompt (F6)", Tool::Find, Given::InDocument, [](StackingProgram&) { keys("F6"); }},
    {"Go to's message (Ctrl+G, a line the file does not have, Return)", Tool::Find, Given::InDocument,
     [](StackingProgram& p) { inFindWindow(p, "ctrl+g", "ctrl+a 9 9 9 Return"); }},
    {"Find's message (Ctrl+F, a text, Return)", Tool::Find, Given::InDocument,
     [](StackingProgram& p) { inFindWindow(p, "ctrl+f", "z q x w Return"); }},
    {"a command's message by F12 in the find window", Tool::Find, Given::InTool, [](StackingProgram&) { keys("F12"); }},
    {"Open by Ctrl+O in the find window", Tool::Find, Given::InTool, [](StackingProgram&) { keys("ctrl+o"); }},
    {"the save question by Ctrl+O in the find window", Tool::Find, Given::InTool,
     [](StackingProgram&) { keys("ctrl+o"); }, nullptr, std::nullopt, true},
};

} // namespace

TEST(ModalStackingRealWindow, EachModalOpensAboveTheToolWindowsWithTheKeyboard)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "stacking is the X server's";
    StackingProgram p;
    ASSERT_TRUE(p.openTools());
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        p.editor.document(DocKind::Joystick).setFileState(row.modified ? 1 : 0);
        // From the document: the Composer, left for another tool window, hands the keyboard to the editor.
        ASSERT_TRUE(p.clickDocument());
        ASSERT_TRUE(p.clickTool(row.last)) << "the tool window did not become active";
        if (row.given == Given::InDocument)
            ASSERT_TRUE(p.clickDocument());
        askAndLook(p, row);
    }
}

// The find window alone, top-most (as its "Keep on top" is at first) and transient for the frame: a message box
// and a prompt of the frame still open above it, and so does every dialog the find window owns.
TEST(ModalStackingRealWindow, WithTheFindWindowAloneEveryDialogOpensAboveIt)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "stacking is the X server's";
    StackingProgram p;
    ASSERT_TRUE(p.openTools({Tool::Find}));
    QWidget* find = p.tool(Tool::Find);
    ASSERT_TRUE(UserInput::waitFor([find] { return KeepOnTop::topMost(find); })) << "the find window is not kept on top";
    for (const Row& row : kWithTheFindWindow) {
        SCOPED_TRACE(row.what);
        p.editor.document(DocKind::Joystick).setFileState(row.modified ? 1 : 0);
        ASSERT_TRUE(p.clickDocument());
        if (row.given == Given::InTool)
            ASSERT_TRUE(p.clickTool(Tool::Find)) << "the find window did not become active";
        askAndLook(p, row);
        ASSERT_TRUE(find->isVisible()) << "the find window went";
    }
}
