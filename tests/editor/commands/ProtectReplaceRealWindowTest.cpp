// Replace (its menu item, its toolbar button and Ctrl+R) is off only while the protected macro file is the
// document shown: the lock holds the macro file alone, so the joystick file's tab offers it again, and so
// does the macro file once the lock is lifted.
#include "editor/commands/FindAndReplace.h"
#include "shell/CommandNames.h"
#include "support/EditorInFrame.h"
#include "support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

namespace C = EditorCommands;

// The toolbar button that runs Replace.
constexpr int kReplaceButton = 15;
// The Replace tab of the find window.
constexpr int kReplaceTab = 1;

void protect(EditorInFrame& f) { f.editor.runMenuCommand(C::mnuPreferencesProtectMacroFile); }

const struct Case {
    const char* name;
    std::function<void(EditorInFrame&)> steps; // from the macro file's tab, unprotected
    int tab;                                   // the tab shown at the end
    bool replaceOffered;
} kCases[] = {
    {"the protected macro file shown", [](EditorInFrame& f) { protect(f); }, 2, false},
    {"the joystick file after the protected tab was shown", [](EditorInFrame& f) {
         protect(f);
         f.editor.selectTab(1);
     }, 1, true},
    {"the joystick file after the protected tab was shown twice", [](EditorInFrame& f) {
         protect(f);
         f.editor.selectTab(1);
         f.editor.selectTab(2);
         f.editor.selectTab(1);
     }, 1, true},
    {"the macro file unprotected on its own tab", [](EditorInFrame& f) {
         protect(f);
         protect(f);
     }, 2, true},
    {"the macro file unprotected after the joystick file was shown", [](EditorInFrame& f) {
         protect(f);
         f.editor.selectTab(1);
         f.editor.selectTab(2);
         protect(f);
     }, 2, true},
    {"the macro file protected from the joystick file's tab", [](EditorInFrame& f) {
         f.editor.selectTab(1);
         protect(f);
     }, 1, true},
    {"the macro file protected from the joystick file's tab, then shown", [](EditorInFrame& f) {
         f.editor.selectTab(1);
         protect(f);
         f.editor.selectTab(2);
     }, 2, false},
};

} // namespace

TEST(ProtectReplaceRealWindow, ReplaceFollowsTheLockOfTheDocumentShown)
{
    UserInput::parkPointer();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EditorInFrame f;
        f.load();
        f.open(DocKind::Joystick, QStringLiteral("BTN S1 a"));
        f.open(DocKind::Macro, QStringLiteral("a=b"));
        c.steps(f);
        ASSERT_EQ(f.editor.selectedTab(), c.tab);

        const QAction* item = f.editor.action(QLatin1String(C::mnuEditReplace.name));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->isEnabled(), c.replaceOffered);
        EXPECT_EQ(f.mum.toolbarButton(kReplaceButton)->isEnabled(), c.replaceOffered);
        if (!c.replaceOffered)
            continue;

        // Ctrl+R as the X server sends it to the document shown opens the find window on its Replace tab.
        ASSERT_TRUE(UserInput::activate(&f.mum));
        RichTextBox& b = f.box(c.tab == 1 ? DocKind::Joystick : DocKind::Macro);
        b.setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == &b || b.isAncestorOf(focus));
        }));
        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+r")));
        FindAndReplace* d = nullptr;
        ASSERT_TRUE(UserInput::waitFor([&] {
            d = f.state.windows.find<FindAndReplace>(ToolWindow::FindAndReplace);
            return d && d->isVisible();
        }));
        EXPECT_EQ(d->SSTab1->currentIndex(), kReplaceTab);
        delete d;
    }
}
