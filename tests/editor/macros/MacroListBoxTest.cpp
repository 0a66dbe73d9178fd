// The keys a macro list reports to its handlers, which show the current macro's definition: a key of the list's
// own as it goes down and up, Ctrl or Alt let go on its own too, and nothing of a shortcut of the program's that
// Ctrl begins (Ctrl+F8's Save both), whose command runs while the list has the keyboard.
#include "editor/macros/MacroListBox.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct KeysRow {
    const char* what;
    std::function<void(QWidget*)> press;
    const char* reported;
    int saves; // runs of the window's Ctrl+F8
};

const KeysRow kKeysRows[] = {
    {"Down", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Down); }, "down Down, up Down", 0},
    {"Shift on its own", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Shift); }, "down Shift, up Shift", 0},
    {"Ctrl on its own", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Control); }, "down Ctrl, up Ctrl", 0},
    {"Alt on its own", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Alt); }, "down Alt, up Alt", 0},
    {"Ctrl+F8", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F8, Qt::ControlModifier); }, "", 1},
};

QString keyName(int key)
{
    switch (key) {
    case Qt::Key_Control: return QStringLiteral("Ctrl");
    case Qt::Key_Alt: return QStringLiteral("Alt");
    case Qt::Key_Shift: return QStringLiteral("Shift");
    default: return QKeySequence(key).toString();
    }
}

} // namespace

TEST(MacroListBoxKeys, AShortcutBegunWithCtrlIsNoKeyOfTheList)
{
    for (const KeysRow& row : kKeysRows) {
        SCOPED_TRACE(row.what);
        QWidget window;
        auto* list = new MacroListBox(&window);
        (new QVBoxLayout(&window))->addWidget(list);
        QAction saveBoth(&window);
        saveBoth.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F8));
        window.addAction(&saveBoth);
        int saves = 0;
        QObject::connect(&saveBoth, &QAction::triggered, [&] { ++saves; });
        QStringList reported;
        QObject::connect(list, &MacroListBox::KeyDown, [&](int key) { reported << QStringLiteral("down ") + keyName(key); });
        QObject::connect(list, &MacroListBox::KeyUp, [&](int key) { reported << QStringLiteral("up ") + keyName(key); });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 5000));
        list->setFocus();
        ASSERT_TRUE(list->hasFocus());

        row.press(list);
        EXPECT_EQ(reported.join(QStringLiteral(", ")).toStdString(), row.reported);
        EXPECT_EQ(saves, row.saves);
    }
}
