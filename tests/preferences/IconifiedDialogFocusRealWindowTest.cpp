// A modal dialog iconified by the window manager and mapped again is still open: when it really closes the
// keyboard goes back to the document, and the help window lent to it stays usable beside it and after it.
// The pointer rests on the bare desktop (the screen's bottom-right corner); the dialog is used by its keys.
#include "platform/HelpViewer.h"
#include "preferences/PreferencesProgram.h"
#include "support/KeyboardReport.h"
#include "support/XWindows.h"

#include <QWindow>

namespace {

struct Row {
    const char* what;
    bool helpBeside;
};

const Row kRows[] = {
    {"the dialog alone", false},
    {"with the help window beside it", true},
};

// The dialog iconified as the window manager's iconify button does, then mapped again as an icon's click
// does; true once it is back on the screen, active.
bool iconifiedAndBack(QWidget& dialog)
{
    const auto id = static_cast<unsigned long>(dialog.winId());
    if (!XWindows::iconify(id) || !UserInput::waitFor([&] { return !XWindows::viewable(id) && dialog.isMinimized(); }))
        return false;
    if (!XWindows::map(id) || !UserInput::waitFor([&] { return XWindows::viewable(id) && !dialog.isMinimized(); }))
        return false;
    return UserInput::activate(&dialog);
}

} // namespace

TEST(IconifiedDialogFocusRealWindow, AfterARestoreTheCloseHandsTheKeyboardBackAndHelpStaysUsable)
{
    if (!UserInput::onX11())
        GTEST_SKIP() << "iconifying is the window manager's";
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        PreferencesProgram p;
        UserInput::parkPointer();
        PageHelpViewer help(QStringLiteral(TARVIK_DATA "/help"));
        p.state.services.helpViewer = &help;
        p.load();
        RichTextBox& doc = p.box(DocKind::Joystick);
        ASSERT_TRUE(UserInput::activate(&p.mum));
        doc.editor()->setFocus();
        ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == doc.editor(); }));

        QPointer<QWidget> helpWindow;
        bool restored = false, helpUsableBeside = false;
        p.whenOpen([&](Preferences& d) {
            ASSERT_TRUE(UserInput::activate(&d));
            if (row.helpBeside) {
                ASSERT_TRUE(UserInput::keys(QStringLiteral("alt+h")));
                ASSERT_TRUE(UserInput::waitFor([&] { return help.window() && help.window()->isVisible(); }));
                helpWindow = help.window();
                helpWindow->resize(400, 200); // a page longer than the window
            }
            restored = iconifiedAndBack(d);
            ASSERT_TRUE(restored);
            if (row.helpBeside) {
                ASSERT_TRUE(UserInput::waitFor([&] { return helpWindow && helpWindow->isVisible(); }));
                helpUsableBeside = helpScrolledBy(helpWindow, "End");
                ASSERT_TRUE(UserInput::activate(&d));
            }
            ASSERT_TRUE(UserInput::keys(QStringLiteral("Return"))); // OK, the default button
            ASSERT_TRUE(UserInput::waitFor([&] { return !d.isVisible(); }));
        });
        ASSERT_TRUE(UserInput::keys(QStringLiteral("F9")));
        ASSERT_TRUE(p.closed());
        ASSERT_TRUE(restored);

        EXPECT_TRUE(UserInput::waitFor([&] { return p.mum.isActiveWindow() && QApplication::focusWidget() == doc.editor(); }))
            << "the keyboard is not back in the document: " << KeyboardReport::whoHasIt();
        ASSERT_TRUE(UserInput::type(QStringLiteral("q")));
        EXPECT_TRUE(UserInput::waitFor([&] { return doc.Text().contains(QLatin1Char('q')); })) << "the letter did not reach the document";
        if (row.helpBeside) {
            EXPECT_TRUE(helpUsableBeside) << "the help window took no keys beside the restored dialog";
            ASSERT_TRUE(helpWindow) << "the help window went with the dialog";
            EXPECT_EQ(helpWindow->parentWidget(), nullptr);
            EXPECT_TRUE(UserInput::waitFor([&] { return helpWindow->isVisible(); }));
            EXPECT_TRUE(helpScrolledBy(helpWindow, "Home")) << "the help window is not usable after the dialog";
        }
    }
}
