/*
 * Sends typed text and named keys to real widgets and checks which line edit receives them. The
 * first test activates a window, focuses its edit and types, then repeats this with the other
 * window. Activation, focus and the arrival of text are waited for, because the window system may
 * deliver them later.
 */
#include "support/UserInput.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Two top-level windows with a line edit each, as two tool windows of the program would be.
struct TwoWindows {
    std::unique_ptr<QWidget> first = std::make_unique<QWidget>();
    std::unique_ptr<QWidget> second = std::make_unique<QWidget>();
    // The window owns its edit as a Qt child, so the windows must be declared before the edits
    // built on them.
    QLineEdit* firstEdit = new QLineEdit(first.get());
    QLineEdit* secondEdit = new QLineEdit(second.get());
    TwoWindows()
    {
        first->setWindowTitle(QStringLiteral("first"));
        second->setWindowTitle(QStringLiteral("second"));
        first->setGeometry(40, 40, 300, 80);
        // The first window spans x 40 to 340, so the two do not overlap.
        second->setGeometry(400, 40, 300, 80);
    }
};

} // namespace

// The harness itself: typed keys land in the active window's focus widget and nowhere else, on either platform.
TEST(UserInputRealWindow, KeysGoToTheActiveWindowsFocusWidget)
{
    UserInput::parkPointer();
    TwoWindows w;
    w.first->show();
    w.second->show();
    ASSERT_TRUE(UserInput::activate(w.second.get()));
    w.secondEdit->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == w.secondEdit; }));

    ASSERT_TRUE(UserInput::type(QStringLiteral("Go 3")));
    ASSERT_TRUE(UserInput::waitFor([&] { return w.secondEdit->text() == QLatin1String("Go 3"); }))
        << w.secondEdit->text().toStdString();
    EXPECT_TRUE(w.firstEdit->text().isEmpty());

    ASSERT_TRUE(UserInput::activate(w.first.get()));
    w.firstEdit->setFocus();
    ASSERT_TRUE(UserInput::waitFor([&] { return QApplication::focusWidget() == w.firstEdit; }));
    // Ctrl+a selects the x and BackSpace deletes it, leaving "y"; with ctrl lost, the result would
    // be "xy".
    ASSERT_TRUE(UserInput::keys(QStringLiteral("x ctrl+a BackSpace y")));
    ASSERT_TRUE(UserInput::waitFor([&] { return w.firstEdit->text() == QLatin1String("y"); }))
        << w.firstEdit->text().toStdString();
    EXPECT_EQ(w.secondEdit->text(), QStringLiteral("Go 3"));
}

TEST(UserInput, UnknownKeyNamesAreRefusedOffscreen)
{
    if (UserInput::onX11())
        GTEST_SKIP() << "xdotool judges key names on X11";
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(UserInput::activate(&edit));
    EXPECT_FALSE(UserInput::keys(QStringLiteral("hyper+q")));
    EXPECT_FALSE(UserInput::keys(QStringLiteral("F99")));
    // A refused combination must not type its plain part, such as the q.
    EXPECT_TRUE(edit.text().isEmpty());
}
