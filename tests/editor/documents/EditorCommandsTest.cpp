#include "editor/surface/DocumentViews.h"
#include "editor/macros/EditorLayout.h"
#include "editor/surface/KeyTables.h"
#include "shell/About.h"
#include "shell/MumToolbar.h"
#include "support/RecordingHelpViewer.h"
#include "support/EditorInFrame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The frame and a loaded editor, as the program starts them.
struct Program : EditorInFrame {
    RecordingHelpViewer help;

    Program()
    {
        state.services.helpViewer = &help;
        mum.setEditor(&editor);
        load();
        QApplication::setActiveWindow(&mum);
    }
    QStringList shownMenuTexts() const
    {
        QStringList out;
        for (QAction* a : mum.shownMenus())
            out << a->text();
        return out;
    }
};

// Every name the menu, toolbar, context and shortcut tables name, and the table entries that run a
// command: (entry, the command's item names).
struct Tables {
    QSet<QString> used;
    QList<std::pair<QString, QStringList>> entries; // "menu mnuX", its commands

    explicit Tables(const QStringList& menuNames)
    {
        for (const MenuItem& m : editorMenuTable())
            if (m.name) {
                used << splitArrayName(QLatin1String(m.name)).first;
                // Context items are entries of their own below: they run their menu item's command.
                if (m.caption && !menuNames.contains(QLatin1String(m.name)) && !contextItem(QLatin1String(m.name)))
                    entries.append({QStringLiteral("menu ") + m.name, {QLatin1String(m.name)}});
            }
        for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
            const MumToolbar::Button& b = MumToolbar::button(i);
            QStringList commands;
            for (const char* c : {b.command, b.macroCommand, b.bothCommand})
                if (c)
                    commands << QLatin1String(c);
            used += QSet<QString>(commands.begin(), commands.end());
            if (!commands.isEmpty())
                entries.append({QStringLiteral("button %1").arg(i), commands});
        }
        for (const ContextItem& c : kContextItems) {
            QStringList commands;
            for (const char* n : {c.joystickTabCommand, c.macroTabCommand})
                if (n)
                    commands << QLatin1String(n);
            if (commands.isEmpty())
                commands << QLatin1String(c.item);
            used += QSet<QString>(commands.begin(), commands.end());
            entries.append({QStringLiteral("context ") + c.item, commands});
        }
        // The quick buttons under the macro list run the indexed command Command1.
        for (const EditorLayout::QuickButton& b : EditorLayout::kQuickButtons) {
            used << QStringLiteral("Command1");
            entries.append({QStringLiteral("quick %1").arg(b.index), {QStringLiteral("Command1(%1)").arg(b.index)}});
        }
        for (const BoxShortcut& s : kBoxShortcuts) {
            used << QLatin1String(s.menuItem);
            entries.append({QStringLiteral("shortcut ") + s.menuItem, {QLatin1String(s.menuItem)}});
        }
    }
};

} // namespace

TEST(EditorCommands, EveryTableEntryHasACommandOrIsDisabledAndEveryCommandIsUsed)
{
    Program p;
    const CommandRegistry& registry = p.mum.commands();
    EXPECT_TRUE(registry.duplicates().isEmpty()) << registry.duplicates().join(u' ').toStdString();

    QStringList menuNames;
    for (QMenu* m : p.editor.findChildren<QMenu*>())
        menuNames << m->objectName();
    for (const MenuItem& m : editorMenuTable())
        if (m.name && p.editor.menu(QLatin1String(m.name)))
            menuNames << QLatin1String(m.name);
    const Tables tables(menuNames);

    for (const QString& name : registry.names())
        EXPECT_TRUE(tables.used.contains(name)) << name.toStdString() << " is registered but nothing runs it";

    int missing = 0;
    for (const auto& [entry, commands] : tables.entries) {
        bool ready = true;
        for (const QString& c : commands)
            ready = ready && registry.available(c);
        if (ready)
            continue;
        ++missing;
        if (entry.startsWith(QLatin1String("quick "))) {
            QPushButton* quick = p.editor.Command1[size_t(entry.mid(6).toInt())];
            p.editor.selectTab(1); // what a state update would do
            EXPECT_FALSE(quick->isEnabled()) << entry.toStdString();
        } else if (entry.startsWith(QLatin1String("button "))) {
            QAction* button = p.mum.toolbarButton(entry.mid(7).toInt());
            button->setEnabled(true); // what a state update would do
            EXPECT_FALSE(button->isEnabled()) << entry.toStdString();
        } else {
            // Menu and context items, and the menu item a shortcut runs through.
            QAction* item = p.editor.action(entry.section(u' ', 1));
            ASSERT_TRUE(item) << entry.toStdString();
            item->setEnabled(true);
            EXPECT_FALSE(item->isEnabled()) << entry.toStdString();
            EXPECT_FALSE(p.editor.menuEnabled(entry.section(u' ', 1))) << entry.toStdString();
        }
    }
    EXPECT_GT(missing, 0); // the edit commands, the macro list and others are not built in yet

    // The macro list's commands are built in: their items work.
    for (const char* name : {"mnuViewIdentify", "mnuRHListInsert", "mnuMacrosSaveOptions(1)"}) {
        EXPECT_TRUE(registry.available(QLatin1String(name))) << name;
        EXPECT_TRUE(p.editor.action(QLatin1String(name))->isEnabled()) << name;
    }
}

TEST(EditorCommands, DuplicateAndUnknownNamesAreCaught)
{
    Program p;
    CommandRegistry& registry = p.mum.commands();
    registry.add(EditorCommands::mnuFileSave, [] {});
    EXPECT_EQ(registry.duplicates(), QStringList{"mnuFileSave"});

    // An unknown name, and a known one that is not ready, run nothing and are recorded.
    p.state.lastError = LastError();
    p.editor.runMenuCommand("mnuNoSuchItem");
    EXPECT_EQ(p.state.lastError.LastErrorTag, "runMenuCommand");
    EXPECT_TRUE(p.state.lastError.LastErrorDescription.contains("mnuNoSuchItem"));
    p.state.lastError = LastError();
    p.editor.runMenuCommand("mnuShowInsertWindow");
    EXPECT_TRUE(p.state.lastError.LastErrorDescription.contains("not available"));
    // An array handler answers only its items, a plain one only its name.
    EXPECT_TRUE(registry.available("mnuTMhelp(2)"));
    EXPECT_FALSE(registry.available("mnuTMhelp"));
    EXPECT_FALSE(registry.available("mnuFileSave(1)"));
}

TEST(EditorCommands, AToolWindowsCommandsWorkOnceItsHookIsSet)
{
    Program p;
    QAction* composer = p.editor.action("mnuShowInsertWindow");
    EXPECT_FALSE(composer->isEnabled());
    EXPECT_FALSE(p.mum.toolbarButton(23)->isEnabled());
    QList<int> tabs;
    ToolWindows tools;
    tools.composer = [&](int tab) { tabs << tab; };
    p.editor.setToolWindows(tools);
    EXPECT_TRUE(composer->isEnabled());
    EXPECT_TRUE(p.mum.toolbarButton(23)->isEnabled());
    composer->trigger();
    p.mum.toolbarButton(23)->trigger();
    EXPECT_EQ(tabs, (QList<int>{0, 0}));

    // The analyser follows UseTCA, so it needs both analysers.
    int motion = 0, controller = 0;
    tools.motionAnalyser = [&] { ++motion; };
    p.editor.setToolWindows(tools);
    EXPECT_FALSE(p.editor.action("mnuAppsJoyAnalyser")->isEnabled());
    tools.controllerAnalyser = [&] { ++controller; };
    p.editor.setToolWindows(tools);
    p.state.options.UseTCA = 1;
    p.editor.action("mnuAppsJoyAnalyser")->trigger();
    EXPECT_EQ(controller, 1);
    EXPECT_EQ(motion, 0);
}

TEST(EditorCommands, ProtectionAndClipboardStatesFollowTheFlags)
{
    Program p;
    // The real Cut (ChangesText, NeedsSelection); what it leaves on the clipboard shows whether it ran.
    QGuiApplication::clipboard()->setText("clip");
    p.editor.selectTab(1);
    p.editor.JoystickText->setText("abc");
    p.editor.JoystickText->setSelStart(0);
    p.editor.views().UpdateCCPButtons();
    EXPECT_FALSE(p.editor.action("mnuEditCut")->isEnabled());
    EXPECT_FALSE(p.mum.toolbarButton(7)->isEnabled());
    p.editor.JoystickText->setSelLength(2);
    p.editor.views().UpdateCCPButtons();
    EXPECT_TRUE(p.editor.action("mnuEditCut")->isEnabled());
    EXPECT_TRUE(p.mum.toolbarButton(7)->isEnabled());

    // The protected macro file refuses what changes its text here; the colouring refuses for itself.
    p.editor.runMenuCommand("mnuPreferencesProtectMacroFile");
    p.editor.selectTab(2);
    const struct {
        const char* name;
        bool refused;
    } rows[] = {{"mnuEditCut", true},           {"mnuEditUndo", true},     {"mnuRemoveColourMacro", false},
                {"mnuViewColourMacro", false},   {"mnuFileSave", false},    {"mnuViewReformat", false},
                {"Command1(11)", true},          {"mnuInsertRemark", false} /* no such item */};
    for (const auto& r : rows)
        EXPECT_EQ(p.editor.views().refusedWhileProtected(r.name), r.refused) << r.name;
    p.editor.runMenuCommand("mnuEditCut");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "clip");
    EXPECT_FALSE(p.editor.action("mnuEditCut")->isEnabled());
    p.editor.selectTab(1);
    p.editor.JoystickText->setSelStart(0);
    p.editor.JoystickText->setSelLength(2);
    p.editor.runMenuCommand("mnuEditCut");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "ab");
    EXPECT_EQ(p.editor.JoystickText->Text(), "c");
}

TEST(EditorCommands, TheAboutBoxOpensFromTheHelpMenu)
{
    Program p;
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (dynamic_cast<frmAbout*>(modal))
                opened = QStringLiteral("about");
            modal->close();
        }
    });
    p.editor.action("mnuHelpAbout")->trigger();
    EXPECT_EQ(opened, "about");

    // The quick-help topics and the help contents are wired as well.
    int tips = 0;
    p.mum.setTipShower([&] { ++tips; });
    p.editor.action("mnuHelpTips")->trigger();
    EXPECT_EQ(tips, 1);
    p.mum.toolbarButton(47)->trigger();
    EXPECT_EQ(p.help.requests, QStringList{"contents"});
    EXPECT_TRUE(p.editor.action("mnuTMhelp", 1)->isEnabled());
    EXPECT_TRUE(p.editor.action("mnuHowDoIArray", 2)->isEnabled());
}

TEST(EditorCommands, ClosedWithItsCloseBoxAndReopenedItIsWholeEveryTime)
{
    Program p;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The user was typing in the joystick file when they closed it.
        QApplication::setActiveWindow(&p.mum);
        p.editor.box(DocKind::Joystick)->editor()->setFocus();
        p.editor.subWindow()->close();
        QApplication::processEvents();
        ASSERT_FALSE(p.editor.isLoaded());
        // The frame's panels no longer speak of the documents.
        EXPECT_EQ(p.mum.panelText(3), "");
        EXPECT_EQ(p.mum.panelText(8), "");
        EXPECT_TRUE(p.mum.panel(2)->pixmap().isNull());
        EXPECT_EQ(p.shownMenuTexts(), (QStringList{"&File", "&Help"}));

        // Ctrl+N of the frame's File menu, as the user presses it: through the frame's window, so it
        // reaches whatever that window holds as its focus.
        QApplication::setActiveWindow(&p.mum);
        QTest::keyClick(p.mum.windowHandle(), Qt::Key_N, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_TRUE(p.editor.isLoaded());
        EXPECT_TRUE(p.editor.isVisible());
        EXPECT_GT(p.editor.height(), 200);
        EXPECT_EQ(p.shownMenuTexts().size(), 14); // the two context menus among them, hidden
        for (DocKind k : kBothDocuments) {
            p.editor.selectTab(k == DocKind::Joystick ? 1 : 2);
            RichTextBox* box = p.editor.box(k);
            EXPECT_TRUE(box->isVisible()) << int(k);
            EXPECT_GT(box->height(), 100) << int(k);
            box->editor()->setFocus();
            QTest::keyClicks(box->editor(), "Rem x");
            EXPECT_EQ(box->Text(), "Rem x") << int(k);
        }
        // Cascading shows the editor with a height of its own.
        p.editor.runMenuCommand("mnuWindowCascade(0)");
        EXPECT_GT(p.editor.subWindow()->height(), 200);
        p.editor.subWindow()->showMaximized();
        // Typed text is a change: the close box asks; No closes.
        p.prompts.expectMessage("has changed", Prompts::No);
        p.prompts.expectMessage("has changed", Prompts::No);
    }
    p.editor.subWindow()->close();
    EXPECT_FALSE(p.editor.isLoaded());
}

TEST(EditorCommands, TheWindowMenuListsTheOpenChildWindows)
{
    Program p;
    QWidget other;
    other.setWindowTitle("Template & co");
    QMdiSubWindow* sub = p.mum.mdiArea()->addSubWindow(&other);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->show();
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    QMenu* window = p.editor.menu("mnuWindow");
    const auto listed = [&] {
        QStringList out;
        for (QAction* a : window->actions())
            if (a->isCheckable())
                out << a->text() + (a->isChecked() ? "*" : "");
        return out;
    };
    emit window->aboutToShow();
    EXPECT_EQ(listed(), (QStringList{"&1 Editor*", "&2 Template && co"}));
    emit window->aboutToShow(); // the list is replaced, not added to
    EXPECT_EQ(window->actions().size(), 4 + 1 + 2);
    window->actions().last()->trigger();
    EXPECT_EQ(p.mum.mdiArea()->activeSubWindow(), sub);
    sub->close();
    emit window->aboutToShow();
    EXPECT_EQ(listed(), QStringList{"&1 Editor"});
}

TEST(EditorCommands, TheFrameShowsTheActiveWindowsOwnMenus)
{
    Program p;
    const QStringList editorMenus = p.shownMenuTexts();
    ASSERT_EQ(editorMenus.size(), 14);

    // A window like the template editor, with menus of its own.
    QWidget templates;
    QMenuBar templateBar;
    templateBar.addMenu("&Template")->addAction("&Save template");
    templateBar.addMenu("&Options");
    QMdiSubWindow* sub = p.mum.mdiArea()->addSubWindow(&templates);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    p.mum.setDocumentMenus(sub, templateBar.actions());
    sub->show();
    p.mum.mdiArea()->setActiveSubWindow(sub);
    EXPECT_EQ(p.shownMenuTexts(), (QStringList{"&Template", "&Options"}));
    p.mum.mdiArea()->setActiveSubWindow(p.editor.subWindow());
    EXPECT_EQ(p.shownMenuTexts(), editorMenus);
    p.mum.mdiArea()->setActiveSubWindow(sub);
    EXPECT_EQ(p.shownMenuTexts(), (QStringList{"&Template", "&Options"}));

    // Closing both gives the frame its own menus, with their shortcuts.
    sub->close();
    p.editor.subWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(p.shownMenuTexts(), (QStringList{"&File", "&Help"}));
    for (QAction* a : p.mum.shownMenus().first()->menu()->actions())
        EXPECT_TRUE(a->isEnabled() || a->isSeparator()) << a->text().toStdString();
}

// The names the tables read are the editor's list: a menu item, toolbar button, context item or quick
// button that names a command names one of the list, and every command of the list has an item, a
// button or a context item that runs it.
TEST(EditorCommands, TheTablesNameTheCommandsOfTheEditorsList)
{
    QSet<QString> parents;
    for (const MenuItem& m : editorMenuTable())
        if (m.parent)
            parents << QLatin1String(m.parent);
    QSet<QString> named; // every command some table names
    const auto listed = [](const QString& name) { return commandId(CommandWindow::Editor, name).has_value(); };
    for (const MenuItem& m : editorMenuTable()) {
        if (!m.name || !m.caption)
            continue; // separators
        const QString name = splitArrayName(QLatin1String(m.name)).first;
        if (parents.contains(name)) {
            if (listed(name))
                named << name; // a menu with a handler of its own (File's states)
            continue;
        }
        if (const ContextItem* c = contextItem(name); c && c->joystickTabCommand)
            continue; // runs the menu items named below
        EXPECT_TRUE(listed(name)) << name.toStdString() << " is a menu item outside the list";
        named << name;
    }
    for (int i = 1; i <= MumToolbar::kButtonCount; ++i) {
        const MumToolbar::Button& b = MumToolbar::button(i);
        for (const char* c : {b.command, b.macroCommand, b.bothCommand})
            if (c) {
                EXPECT_TRUE(listed(QLatin1String(c))) << "button " << i << ": " << c;
                named << QLatin1String(c);
            }
    }
    for (const ContextItem& c : kContextItems)
        for (const char* n : {c.joystickTabCommand, c.macroTabCommand})
            if (n) {
                EXPECT_TRUE(listed(QLatin1String(n))) << c.item << ": " << n;
                named << QLatin1String(n);
            }
    for (const BoxShortcut& s : kBoxShortcuts)
        EXPECT_TRUE(listed(QLatin1String(s.menuItem))) << "shortcut " << s.menuItem;
    named << commandName(EditorCommands::Command1); // the quick buttons, built from EditorLayout's table

    for (const CommandId& id : EditorCommands::kAll)
        EXPECT_TRUE(named.contains(commandName(id))) << id.name << " is listed but no table names it";
    // Arrays are listed as arrays: the menu names their items with an index.
    for (const MenuItem& m : editorMenuTable())
        if (m.name)
            if (const auto id = commandId(CommandWindow::Editor, splitArrayName(QLatin1String(m.name)).first))
                EXPECT_EQ(id->indexed, splitArrayName(QLatin1String(m.name)).second >= 0) << m.name;
}

// Each window has its own names: a name registered for the editor is not found for another window.
TEST(EditorCommands, TheRegistryIsKeyedByWindow)
{
    Program p;
    const CommandRegistry& registry = p.mum.commands();
    EXPECT_TRUE(registry.available(EditorCommands::mnuFileSave));
    EXPECT_TRUE(registry.available(CommandWindow::Editor, "mnuFileSave"));
    EXPECT_FALSE(registry.available(CommandWindow::TemplateEditor, "mnuFileSave"));
    EXPECT_TRUE(registry.names(CommandWindow::TemplateEditor).isEmpty());
    EXPECT_TRUE(registry.available(EditorCommands::mnuTMhelp, 2));
    EXPECT_EQ(CommandRegistry::itemName(EditorCommands::mnuTMhelp, 2), "mnuTMhelp(2)");
}
