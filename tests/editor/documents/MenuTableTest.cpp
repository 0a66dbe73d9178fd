/*
 * Checks the menu bar that MenuActions builds from editorMenuTable(): the order of the top-level
 * menus, the properties of sample items, submenus and separators, item arrays, and a build put off
 * until the first lookup. Most tests build at once through BuiltBar and then look actions up by
 * name. The last one hands MenuActions a build callback instead and counts how often it runs.
 * Captions, help numbers and menu sizes are written out here, so a change to the table needs the
 * matching change in these tests.
 */
#include "editor/documents/MenuTable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The bar is declared first, so it exists before the build fills it and is destroyed after the
// actions that refer to it.
struct BuiltBar {
    QMenuBar bar;
    MenuActions actions;
    BuiltBar() { actions.build(&bar, editorMenuTable()); }
};

// Gives a separator a visible mark, since its text may be empty and would then look like an item
// with a blank caption. Hidden entries are listed too, as nothing here asks for visibility.
QStringList captions(const QList<QAction*>& list)
{
    QStringList out;
    for (QAction* a : list)
        out << (a->isSeparator() ? QStringLiteral("-sep-") : a->text());
    return out;
}

TEST(MenuTable, TopLevelMenusInOrder)
{
    BuiltBar b;
    EXPECT_EQ(captions(b.bar.actions()),
              (QStringList{"&File", "&Edit", "&View", "&Insert", "&Macros", "&Apps", "Favouri&tes", "&Download", "&Games",
                           "Wi&zards", "&Window", "&Help", "RHMouseMenu", "RHListMenu"}));
}

TEST(MenuTable, ItemsCarryTheirCaptionKeyHelpAndState)
{
    BuiltBar b;
    struct Case {
        const char* name;
        const char* caption;
        const char* key;
        int help;
        bool checked;
        bool visible;
    };
    // An empty key means no shortcut, because an empty key sequence turns into an empty string.
    const Case cases[] = {
        {"mnuFileOpen", "Open joystick file &and associated macro file", "F8", 1030, false, true},
        {"mnuFileSaveBoth", "Save &both", "Ctrl+F8", 1045, false, true},
        {"mnuJoyPopUpSingleFile", "Open sin&gle file only", "", 1065, true, true},
        {"mnuJFArray(0)", "", "", 1065, false, false}, // a divider
        {"mnuAppsTemplate", "&Template Editor", "Shift+F11", 1620, false, true},
        {"mnuMacrosSaveOptions(1)", "&Identify macros used in joystick file", "", 1422, true, true},
        {"mnuUseWakeWarning", "&Use \"Wake up joystick\" warning", "", 0, false, true},
        {"mnuViewEditColours", "&Edit colours and fonts", "", 5310, false, true},
        {"mnuPopUpRefresh", "Refres&h layout", "", 6017, false, true},
    };
    for (const Case& c : cases) {
        QAction* a = b.actions.action(c.name);
        // The lines below use the pointer, so a missing name ends the test here and the rows after
        // it are not tried.
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(c.key)) << c.name;
        EXPECT_EQ(MenuActions::helpOf(a), c.help) << c.name;
        EXPECT_EQ(a->isChecked(), c.checked) << c.name;
        EXPECT_EQ(a->isVisible(), c.visible) << c.name;
        EXPECT_EQ(a->isEnabled(), c.visible) << c.name; // nothing starts disabled; Qt disables what it hides
    }
}

TEST(MenuTable, SubmenusAndNamedSeparators)
{
    BuiltBar b;
    EXPECT_EQ(captions(b.actions.menu("mnuFilePrevious")->actions()),
              (QStringList{"-sep-", "-sep-", "Clear all &joystick files"}));
    EXPECT_EQ(captions(b.actions.menu("MnuMacrosWhenSaving")->actions()),
              (QStringList{"&Update macro list", "&Identify macros used in joystick file"}));
    EXPECT_TRUE(b.actions.action("mnuAppDivider2")->isSeparator());
    // The 24 counts separators and hidden items as well, since actions() returns whatever was
    // added to the menu.
    EXPECT_EQ(b.actions.menu("mnuFile")->actions().size(), 24);
    // An action's name cannot be worked out from its caption: mnuSend is captioned as Apps.
    EXPECT_EQ(b.actions.action("mnuSend")->text(), "&Apps");
}

TEST(MenuTable, ArrayItemsGoAfterTheirArray)
{
    BuiltBar b;
    QAction* one = b.actions.arrayItem("mnuGameArray", 1);
    QAction* two = b.actions.arrayItem("mnuGameArray", 2);
    one->setText("Falcon");
    two->setText("Tornado");
    // Asking again for index 1 must give back the same action, not add a second one; otherwise the
    // caption set above would be lost to later callers.
    EXPECT_EQ(b.actions.arrayItem("mnuGameArray", 1), one);
    EXPECT_EQ(captions(b.actions.menu("mnuGames")->actions()),
              (QStringList{"&Add", "-sep-", "Falcon", "Tornado", "-sep-", "&Download joystick file before running game", "&Edit"}));
    EXPECT_EQ(MenuActions::nameOf(two), "mnuGameArray(2)");
    // The number is the highest index kept: trimming to 1 removes item 2 and leaves item 1, so the
    // menu goes from seven entries to six.
    b.actions.trimArray("mnuGameArray", 1);
    EXPECT_EQ(b.actions.action("mnuGameArray", 2), nullptr);
    EXPECT_EQ(b.actions.menu("mnuGames")->actions().size(), 6);
    EXPECT_EQ(splitArrayName("mnuSlashModifier(10)"), std::make_pair(QString("mnuSlashModifier"), 10));
    // A name without brackets gives -1, which keeps 0 free as a real index, as in mnuJFArray(0).
    EXPECT_EQ(splitArrayName("mnuFileSave"), std::make_pair(QString("mnuFileSave"), -1));
}

// A bar whose build waits for the first lookup builds once, whichever lookup comes first; setting the
// items' readiness before that builds nothing.
TEST(MenuTable, ABuildLeftForLaterRunsOnceAtTheFirstLookup)
{
    struct Case {
        const char* what;
        std::function<bool(MenuActions&)> lookUp; // true when it found what the built bar holds
    };
    const Case cases[] = {
        {"action", [](MenuActions& m) { return m.action("mnuFileOpen") != nullptr; }},
        {"array action", [](MenuActions& m) { return m.action("mnuJFArray", 0) != nullptr; }},
        {"menu", [](MenuActions& m) { return m.menu("mnuGames") != nullptr; }},
        {"contains", [](MenuActions& m) { return m.contains("mnuFileSaveBoth"); }},
        {"array item", [](MenuActions& m) { return m.arrayItem("mnuGameArray", 1) != nullptr; }},
        {"trim", [](MenuActions& m) {
             // Trimming to 0 still keeps item 0, so finding it afterwards shows that the array is
             // there.
             m.trimArray("mnuGameArray", 0);
             return m.action("mnuGameArray", 0) != nullptr;
         }},
        {"ensureBuilt", [](MenuActions& m) {
             m.ensureBuilt();
             return m.built();
         }},
    };
    for (const Case& c : cases) {
        QMenuBar bar;
        MenuActions actions;
        int builds = 0;
        // The callback assigns over the very object whose lookup is running it, so MenuActions has
        // to bear having its state replaced in the middle of that call. The counter lives outside
        // the object and so survives the replacement.
        actions.buildWhenNeeded([&] {
            ++builds;
            actions = MenuActions(); // as the editor's build starts afresh
            actions.build(&bar, editorMenuTable(), {}, [](const QString&) { return true; });
        });
        actions.applyReadiness();
        EXPECT_EQ(builds, 0) << c.what;
        EXPECT_FALSE(actions.built()) << c.what;
        EXPECT_TRUE(bar.actions().isEmpty()) << c.what;
        EXPECT_TRUE(c.lookUp(actions)) << c.what;
        EXPECT_EQ(builds, 1) << c.what;
        // The same lookup has to succeed again on the bar already built, with the count still at
        // 1.
        EXPECT_TRUE(c.lookUp(actions)) << c.what;
        actions.applyReadiness();
        EXPECT_EQ(builds, 1) << c.what;
        // 14 is the number of top-level captions listed in the first test.
        EXPECT_EQ(bar.actions().size(), 14) << c.what;
    }
}

} // namespace
