#include "AnalyserProgram.h"

#include <QToolBar>

namespace {

struct Row {
    int useTca;
    const char* name;
    QStringList menus;
};

// F11 on the editor opens the analyser UseTCA names; while it is active its menus and its Ctrl+Z are
// the frame's; the editor gets its own back when activated; F11 leaves an open analyser as it is; Exit
// closes it and releases it.
TEST(AnalyserRealWindow, F11OpensTheAnalyserWhoseMenusAndCtrlZRuleWhileItIsActive)
{
    const Row rows[] = {
        {0, "JoyPlot", {"&File", "&Display options", "&Window", "&Help"}},
        {1, "TCAform", {"&File", "&Display options", "&Centre position sensitivity", "&Help"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnalyserProgram p(row.useTca);
        p.place(20000, 20000);
        // Something to undo in the editor.
        RichTextBox& text = p.box(DocKind::Joystick);
        ASSERT_TRUE(UserInput::activate(&p.mum));
        text.editor()->setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] { return text.editor()->hasFocus(); }));
        ASSERT_TRUE(UserInput::type(QStringLiteral("BTN")));
        ASSERT_TRUE(UserInput::waitFor([&] { return text.Text().contains(QStringLiteral("BTN")); }));
        const int steps = p.steps(DocKind::Joystick);
        ASSERT_GT(steps, 0);

        ASSERT_TRUE(p.pressF11OnTheEditor());
        ASSERT_TRUE(UserInput::waitFor([&] { return p.analyser() != nullptr; }));
        AnalyserWindow& w = *p.analyser();
        EXPECT_EQ(w.objectName(), QLatin1String(row.name));
        EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), w.subWindow());
        EXPECT_TRUE(w.JoyTimer->isActive());
        EXPECT_TRUE(p.mum.Toolbar1()->isHidden());
        EXPECT_EQ(p.shownMenuTexts(), row.menus);

        ASSERT_TRUE(UserInput::keys(QStringLiteral("ctrl+z")));
        ASSERT_TRUE(UserInput::waitFor([&] { return w.action("mnuZoom")->isChecked(); }));
        EXPECT_EQ(w.ScaleMin, 22768);
        EXPECT_EQ(p.steps(DocKind::Joystick), steps);
        EXPECT_TRUE(text.Text().contains(QStringLiteral("BTN")));
        // F11 belongs to the editor's menus, which are not there now.
        ASSERT_TRUE(UserInput::keys(QStringLiteral("F11")));
        QTest::qWait(50);
        EXPECT_EQ(p.analyser(), &w);

        // The editor brings back its menus and toolbar; its F11 leaves the open analyser as it is.
        p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
        ASSERT_TRUE(UserInput::waitFor([&] { return !p.mum.Toolbar1()->isHidden(); }));
        EXPECT_FALSE(p.shownMenuTexts().contains("&Display options"));
        ASSERT_TRUE(p.pressF11OnTheEditor());
        QTest::qWait(50);
        EXPECT_EQ(p.analyser(), &w);
        EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), p.editor.subWindow());
        EXPECT_TRUE(w.action("mnuZoom")->isChecked());
        int windows = 0;
        for (QMdiSubWindow* s : p.mum.mdiArea()->subWindowList())
            windows += s->widget() && s->widget()->objectName() == QLatin1String(row.name);
        EXPECT_EQ(windows, 1);

        // Activated again, it hides the toolbar; Exit closes it and the editor takes over.
        p.mum.mdiArea()->setActiveSubWindow(w.subWindow());
        ASSERT_TRUE(UserInput::waitFor([&] { return p.mum.Toolbar1()->isHidden(); }));
        w.action("mnuexit")->trigger();
        ASSERT_TRUE(UserInput::waitFor([&] { return p.analyser() == nullptr; }));
        EXPECT_FALSE(p.joystick.isOpen());
        EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), p.editor.subWindow());
        EXPECT_FALSE(p.shownMenuTexts().contains("&Display options"));
        p.prompts.finish();
    }
}

} // namespace
