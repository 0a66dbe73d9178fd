#pragma once

// The program as the macro wizard's and Speedy's tests drive it: the editor in its frame with the title
// dialog, the heading dialog, Kestro, the macro wizard and Speedy built in as main builds them in.
#include "TemplatesProgram.h"
#include "support/XWindows.h"

#include "keysyntax/EditorKestroLink.h"
#include "keysyntax/KestroWindow.h"
#include "platform/TextBox.h"
#include "templates/MacroLine.h"
#include "templates/MacroLineComposer.h"
#include "templates/MacroWizard.h"
#include "templates/SlashWizard.h"
#include "templates/Speedy.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>

struct WizardsProgram : TemplatesProgram {
    EditorKestroLink kestroLink{editor};

    explicit WizardsProgram(bool withKestro = true)
    {
        ToolWindows tools = editor.toolWindows();
        tools.macroWizard = [this] { MacroWizard::showWizard(state, editor, titleLink); };
        tools.speedy = [this] { Speedy::showSpeedy(state, editor, titleLink); };
        tools.slashTutorial = [this] { SlashWizard::showTutorial(state); };
        if (withKestro)
            tools.kestro = [this] { RAWform::showKestro(state, kestroLink); };
        editor.setToolWindows(tools);
    }
    ~WizardsProgram()
    {
        for (ToolWindow kind : {ToolWindow::MacroWizard, ToolWindow::Speedy, ToolWindow::SlashWizard, ToolWindow::Kestro})
            delete state.windows.loaded(kind);
    }

    // The window the editor's menu item opens, up and active.
    template <class W>
    W* openWindow(const char* item, ToolWindow kind)
    {
        menu(item);
        W* w = state.windows.find<W>(kind);
        EXPECT_NE(w, nullptr) << item;
        if (w)
            EXPECT_TRUE(UserInput::activate(w));
        return w;
    }
    MacroWizard* wizard() { return openWindow<MacroWizard>("mnuhelpWizCreateMacroFile", ToolWindow::MacroWizard); }
    Speedy* speedy() { return openWindow<Speedy>("mnuWizSpeedy", ToolWindow::Speedy); }

    // The window's right edge 150 twips from the screen's, its top `top` pixels down. A window manager's
    // frame may add its border outside what Qt counts (twm's is 2 pixels wide).
    [[nodiscard]] static bool placedTopRight(const QWidget& w, int top)
    {
        const QRect screen = w.screen()->geometry();
        const int slack = UserInput::onX11() ? 3 : 0;
        const bool placed = UserInput::waitFor([&] {
            const QRect f = w.frameGeometry();
            return std::abs(f.right() - (screen.right() - 10)) <= slack && std::abs(f.top() - (screen.top() + top)) <= slack;
        }, 3000);
        if (!placed)
            ADD_FAILURE() << "frame at " << w.frameGeometry().right() << "," << w.frameGeometry().top();
        return placed;
    }
    // A tool window out of the way of the documents' lines: in the screen's bottom-right corner, as the X server
    // has it. The program knows the place it asked for at once, and may hear of an earlier move of its own (its
    // placement once framed) after that: a click aimed meanwhile would land where the window no longer stands.
    [[nodiscard]] static bool aside(QWidget* tool)
    {
        if (!tool || !UserInput::activate(tool))
            return false;
        const QRect screen = tool->screen()->availableGeometry();
        const QSize frame = tool->frameGeometry().size();
        const QPoint corner(screen.right() - frame.width(), screen.bottom() - frame.height());
        tool->move(corner);
        const QPoint inside = tool->geometry().topLeft();
        if (!UserInput::onX11())
            return UserInput::waitFor([&] { return (tool->frameGeometry().topLeft() - corner).manhattanLength() <= 4; });
        return UserInput::waitFor([&] {
            const auto placed = XWindows::placement(tool->windowHandle()->winId());
            return placed && placed->window.topLeft() == inside && tool->geometry().topLeft() == inside;
        });
    }
    // Next clicked until the page shows.
    static void toPage(MacroWizard& w, int page)
    {
        while (w.CurrentPage() < page && w.CommandAll[1]->isEnabled())
            click(w.CommandAll[1]);
        EXPECT_EQ(w.CurrentPage(), page);
    }
    // Types into a box of the composer's as a user does: a click into it, then the keys.
    static void typeInto(TextBox* box, const QString& text)
    {
        ASSERT_TRUE(UserInput::activate(box->window()));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        ASSERT_TRUE(UserInput::waitFor([box] { return box->hasFocus(); }));
        const qsizetype before = box->text().size();
        ASSERT_TRUE(UserInput::type(text));
        // The name rule keeps the length: every character typed has arrived once the box is that long.
        ASSERT_TRUE(UserInput::waitFor([&] { return box->text().size() >= before + text.size(); }));
    }
    // Double-clicks a heading of the list as a user does.
    static void doubleClick(QListWidget* list, const QString& heading)
    {
        const QList<QListWidgetItem*> found = list->findItems(heading, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << heading.toStdString();
        list->scrollToItem(found.first());
        // The list lays its items out once it is shown.
        ASSERT_TRUE(UserInput::waitFor([&] { return list->itemAt(list->visualItemRect(found.first()).center()) == found.first(); }))
            << list->isVisible() << " " << list->visualItemRect(found.first()).y();
        const QPoint at = list->visualItemRect(found.first()).center();
        // The press of the first click picks the entry the double click acts on.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // The macro file as a user left it: `text`, modified, the caret at `caret`; then the joystick tab chosen.
    void macroFileWithJoystickTabSelected(const QString& text, int caret)
    {
        open(DocKind::Macro, text, caret);
        editor.selectTab(1);
    }
};
