/*
 * Holds the editor's menus as one constant table and turns such a table into Qt menus and actions
 * that are found by name. build() walks the rows in order, keeps submenus and named actions in two
 * maps, and hands each named action to tag(), which stores its name and help number, wires its
 * trigger and lets gate() set its availability. arrayItem() and trimArray() later grow and shrink
 * the numbered entries, such as recent files, through the same action map. The stored callbacks
 * and action groups have to be in place before the first row is tagged.
 */
#include "editor/documents/MenuTable.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>

namespace {

// A null parent puts the row on the menu bar itself. Whether it becomes a menu is settled in
// build(), by another row naming it as parent, so a menu() row without children would end up as a
// plain action on the bar.
constexpr MenuItem menu(const char* name, const char* caption, int help) { return {nullptr, name, caption, nullptr, help}; }
constexpr MenuItem item(const char* parent, const char* name, const char* caption, const char* key = nullptr, int help = 0)
{
    return {parent, name, caption, key, help};
}
// The missing caption is what build() recognises a separator by. A name is needed only where code
// has to reach the divider later, as ListMenus does to show or hide "mnuAppDivider2".
constexpr MenuItem sep(const char* parent, const char* name = nullptr) { return {parent, name, nullptr}; }

// Row order is the order on screen, and a submenu's row has to stand above the rows that name it
// as parent, because build() looks the parent up among the menus made so far. Names are matched
// with regard to case, so "MnuMacrosWhenSaving" and its children must agree on the capital M. The
// number in brackets is part of the name, not a position: "mnuWebTarvik2" goes from (0) to (2).
// Names must be unique, since a later row would replace the earlier one in the map, and so must
// keys, since Qt treats a shared shortcut as ambiguous.
constexpr MenuItem kEditorMenus[] = {
    menu("mnuFile", "&File", 1005),
    item("mnuFile", "mnuFileNewJoystick", "&New joystick file", "Ctrl+N", 1005),
    item("mnuFile", "mnuFileNewMacro", "N&ew macrofile", nullptr, 1010),
    item("mnuFile", "mnuFileNewBoth", "Ne&w joystick and macro files", nullptr, 1015),
    sep("mnuFile"),
    item("mnuFile", "mnuFileJoystickLoad", "Open &joystick file", "Ctrl+O", 1020),
    item("mnuFile", "MnuFileMacroLoad", "Open &macro file", nullptr, 1025),
    item("mnuFile", "mnuFileOpen", "Open joystick file &and associated macro file", "F8", 1030),
    sep("mnuFile"),
    item("mnuFile", "mnuFileSave", "&Save", "Ctrl+S", 1035),
    item("mnuFile", "mnuFileSaveAs", "Sa&ve as", nullptr, 1040),
    item("mnuFile", "mnuFileSaveBoth", "Save &both", "Ctrl+F8", 1045),
    sep("mnuFile"),
    item("mnuFile", "mnuFileClose", "Close", nullptr, 1050),
    item("mnuFile", "mnuFileCloseBoth", "Close both files", nullptr, 1050),
    sep("mnuFile"),
    item("mnuFile", "mnuFilePrintJoystick", "&Print joystick file", "Ctrl+P", 1055),
    item("mnuFile", "mnuFilePrintMacro", "Print ma&cro file", nullptr, 1055),
    item("mnuFile", "mnuFilePrinterSetup", "Printer set&up", nullptr, 1060),
    sep("mnuFile"),
    item("mnuFile", "mnuFilePrevious", "P&revious joystick files", nullptr, 1065),
    item("mnuFilePrevious", "mnuJFArray(0)", "-", nullptr, 1065).hidden(),
    sep("mnuFilePrevious"),
    item("mnuFilePrevious", "mnuPreviousClearAllJ", "Clear all &joystick files", nullptr, 1065),
    item("mnuFile", "mnuFilePrevMacro", "Previous macro f&iles", nullptr, 1065),
    item("mnuFilePrevMacro", "mnuMFArray(0)", "-", nullptr, 1065).hidden(),
    sep("mnuFilePrevMacro"),
    item("mnuFilePrevMacro", "mnuPreviousClearAllM", "Clear all &macro files", nullptr, 1065),
    item("mnuFile", "mnuJoyPopUpSingleFile", "Open sin&gle file only", nullptr, 1065).tick(),
    sep("mnuFile"),
    item("mnuFile", "mnuFileExit", "E&xit", nullptr, 1070),

    menu("mnuEdit", "&Edit", 1150),
    item("mnuEdit", "mnuEditUndo", "&Undo", "Ctrl+Z", 1150),
    item("mnuEdit", "mnuEditRedo", "&Redo", "Ctrl+Y", 1155),
    sep("mnuEdit"),
    item("mnuEdit", "mnuEditCut", "Cu&t", "Ctrl+X", 1160),
    item("mnuEdit", "mnuEditCopy", "&Copy", "Ctrl+C", 1160),
    item("mnuEdit", "mnuEditPaste", "&Paste", "Ctrl+V", 1160),
    item("mnuEdit", "mnuEditDelete", "De&lete", nullptr, 1160),
    item("mnuEdit", "mnuEditSelectAll", "Select &all", "Ctrl+A", 1160),
    sep("mnuEdit"),
    item("mnuEdit", "mnuEditFind", "&Find", "Ctrl+F", 1165),
    item("mnuEdit", "mnuEditReplace", "R&eplace", "Ctrl+R", 1170),
    item("mnuEdit", "mnuEditGoto", "&Go to line", "Ctrl+G", 1175),
    sep("mnuEdit"),
    item("mnuEdit", "mnuPreferencesEdit", "Prefere&nces", "F9", 1185),

    menu("mnuView", "&View", 1500),
    item("mnuView", "mnuViewTileVertically", "Tile files &vertically", nullptr, 1500).tick(false),
    item("mnuView", "mnuViewHighlightLine", "Highlight line of insertion &point", "Ctrl+L", 1510),
    sep("mnuView"),
    item("mnuView", "mnuViewApplyColourHighlightingTo", "&Apply colour highlighting to", nullptr, 1520),
    item("mnuViewApplyColourHighlightingTo", "mnuViewColourJoystick", "&Joystick file", nullptr, 1520),
    item("mnuViewApplyColourHighlightingTo", "mnuViewColourMacro", "&MacroFile", nullptr, 1520),
    sep("mnuViewApplyColourHighlightingTo"),
    item("mnuViewApplyColourHighlightingTo", "mnuViewApplyColourBothFiles", "Both files", "Ctrl+T", 1520),
    item("mnuView", "mnuViewRemoveColourHighlighting", "&Remove colour highlighting from", nullptr, 1530),
    item("mnuViewRemoveColourHighlighting", "mnuRemoveColourJoystick", "&Joystick file", nullptr, 1530),
    item("mnuViewRemoveColourHighlighting", "mnuRemoveColourMacro", "&MacroFile", nullptr, 1530),
    sep("mnuViewRemoveColourHighlighting"),
    item("mnuViewRemoveColourHighlighting", "mnuRemoveColourSelectedText", "&Selected text", nullptr, 1530),
    sep("mnuView"),
    item("mnuView", "mnuViewEditColours", "&Edit colours and fonts", nullptr, 5310),
    sep("mnuView"),
    item("mnuView", "mnuViewrefreshIndent", "Refresh in&dent only", nullptr, 1540),
    item("mnuView", "mnuViewReformat", "Refres&h layout", "Ctrl+H", 1540),

    menu("mnuInsert", "&Insert", 1300),
    item("mnuInsert", "mnuShowInsertWindow", "&Composer", "F2", 1300),
    item("mnuInsert", "mnuComposerPlugin", "&Template", "F3", 1315),
    item("mnuInsert", "mnuInsertRAW", "Keyboard and Raw codes (&Kestro)", "F4", 1320),
    sep("mnuInsert"),
    item("mnuInsert", "mnuInsertTitle", "Tit&le", nullptr, 1330),
    item("mnuInsert", "mnuInsertHeading", "&Heading", "F5", 1335),
    item("mnuInsert", "mnuInsertRemStatement", "R&em statement", "F6", 1340),
    sep("mnuInsert"),
    item("mnuInsert", "mnuInsertWithColour", "&Insert with colour highlighting", nullptr, 1355).tick(),
    sep("mnuInsert"),
    item("mnuInsert", "mnuSlashModifier(0)", "/U  dogfight switch is up", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(1)", "/M  dogfight switch middle position", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(2)", "/D  dogfight switch is down", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(3)", "/I  S3 is held in", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(4)", "/O S3 is out", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(5)", "/A  force analogue", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(6)", "/P  press event", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(7)", "/R  release event", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(8)", "/H  hold down", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(9)", "/N  no repeat", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifier(10)", "/T  toggle modifier", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifierQ", "/Q  ignore initial repeat delay modifier", nullptr, 1360),
    item("mnuInsert", "mnuSlashModifierDLY", "DLY delay statement", nullptr, 1360),
    sep("mnuInsert", "mnuInsertDivider8"),
    item("mnuInsert", "mnuInsertQuickTip", "&Quick tip - read me", nullptr, 5),

    menu("mnuMacros", "&Macros", 1400),
    item("mnuMacros", "mnuViewMacros", "View &Macro list", nullptr, 1400).tick(),
    item("mnuMacros", "mnuViewIdentify", "&Identify macros used in joystick file", "F7", 1410),
    sep("mnuMacros"),
    item("mnuMacros", "mnuEditUpdateMacros", "Up&date macros", nullptr, 1415),
    item("mnuMacros", "mnuPreferencesProtectMacroFile", "Pr&otect macro file", nullptr, 1420).tick(false),
    item("mnuMacros", "MnuMacrosWhenSaving", "&When saving macro file ...", nullptr, 1422),
    item("MnuMacrosWhenSaving", "mnuMacrosSaveOptions(0)", "&Update macro list", nullptr, 1422).tick(),
    item("MnuMacrosWhenSaving", "mnuMacrosSaveOptions(1)", "&Identify macros used in joystick file", nullptr, 1422).tick(),
    sep("mnuMacros"),
    item("mnuMacros", "mnuWizSpeedy", "&Speedy - for quickly creating  macro files", nullptr, 1425),

    menu("mnuSend", "&Apps", 1610),
    item("mnuSend", "mnuAppsImageViewer", "Image &Viewer", nullptr, 1610),
    item("mnuSend", "mnuSendToKeyTest", "&KeyTest", "Ctrl+K", 1615),
    item("mnuSend", "mnuAppsTemplate", "&Template Editor", "Shift+F11", 1620),
    item("mnuSend", "mnuAppsJoyAnalyser", "Joystick analy&ser", "F11", 1625),
    item("mnuSend", "mnuLauncher", "&Launcher", nullptr, 1630),
    sep("mnuSend"),
    item("mnuSend", "mnuAppsCandCC", "Thrustmaster &Control Centre", nullptr, 1640),
    item("mnuSend", "mnuAppsTMScope", "TMSco&pe", nullptr, 1645),
    item("mnuSend", "mnuAppsProPanel", "Calibrate controllers", nullptr, 1650),
    item("mnuSend", "mnuAppsCTFJ", "CTFJ", nullptr, 1650),
    sep("mnuSend", "mnuAppDivider1"),
    item("mnuSend", "mnuF22Setup", "Cali&brate F22", nullptr, 1655),
    item("mnuSend", "mnuF22Clear", "Clear F22 &memory", nullptr, 1655),
    item("mnuSend", "mnuF22Reset", "&Reset F22", nullptr, 1655),
    item("mnuSend", "mnuF22Delay", "Test F22 &Download Delay", nullptr, 1655),
    item("mnuSend", "mnuEditTmCFG", "Edit DLDELAY= in Tm.cfg", nullptr, 1655),
    sep("mnuSend", "mnuAppDivider2"),
    item("mnuSend", "mnuCustomApp(0)", "CustomApp", nullptr, 5315),
    item("mnuSend", "mnuCustomApp(1)", "CustomApp", nullptr, 5315),
    item("mnuSend", "mnuCustomApp(2)", "CustomApp", nullptr, 5315),
    item("mnuSend", "mnuCustomApp(3)", "CustomApp", nullptr, 5315),
    sep("mnuSend"),
    item("mnuSend", "mnuAppsEdit", "&Edit custom apps", nullptr, 5315),

    menu("mnuFavourites", "Favouri&tes", 1100),
    item("mnuFavourites", "mnuFavouritesAddCurrent", "&Add current files", nullptr, 1100),
    item("mnuFavourites", "mnuFavArray(0)", "-", nullptr, 1105).hidden(),
    sep("mnuFavourites"),
    item("mnuFavourites", "mnuFavsEdit", "&Edit", nullptr, 1110),

    menu("mnuDownload", "&Download", 1700),
    item("mnuDownload", "mnuSendToJoystick", "&Download joystick file to joystick", "F12", 1700),
    item("mnuDownload", "mnuAppsQuiet", "&Quiet mode transfer", nullptr, 1700).tick(false),
    item("mnuDownload", "mnuUseWakeWarning", "&Use \"Wake up joystick\" warning").tick(false),

    menu("mnuGames", "&Games", 1760),
    item("mnuGames", "mnuGamesAdd", "&Add", nullptr, 1750),
    item("mnuGames", "mnuGameArray(0)", "-", nullptr, 1760).hidden(),
    sep("mnuGames"),
    item("mnuGames", "mnuGamesDownloadFirst", "&Download joystick file before running game", nullptr, 1760).tick(false),
    item("mnuGames", "mnuGamesEdit", "&Edit", nullptr, 5325),

    menu("mnuhelpWizards", "Wi&zards", 1800),
    item("mnuhelpWizards", "mnuWizBeginnersAdvice", "&Beginners, please read this advice first", nullptr, 1800),
    sep("mnuhelpWizards"),
    item("mnuhelpWizards", "mnuhelpWizCreateMacroFile", "Creating a &macro file for complete beginners", nullptr, 1800),
    item("mnuhelpWizards", "mnuhelpWizCreateJoyFile", "Creating a &joystick file for complete beginners", nullptr, 1800),
    item("mnuhelpWizards", "mnuWixUnderstandSlash(0)", "Teach me about slash modifiers (/N, /U etc.)", nullptr, 1800),
    sep("mnuhelpWizards"),
    item("mnuhelpWizards", "mnuWizOswinTip1", "Oswin's top tips for creating files &quickly", nullptr, 1800),

    menu("mnuWindow", "&Window", 1580),
    item("mnuWindow", "mnuWindowCascade(0)", "&Cascade", nullptr, 1580),
    item("mnuWindow", "mnuWindowCascade(1)", "Tile &horizontally", nullptr, 1580),
    item("mnuWindow", "mnuWindowCascade(2)", "Tile &vertically", nullptr, 1580),
    item("mnuWindow", "mnuWindowCascade(3)", "&Arrange icons", nullptr, 1580),

    menu("mnuHelp", "&Help", 1900),
    item("mnuHelp", "mnuHelpContents", "&Tarvik Two help topics", nullptr, 1900),
    item("mnuHelp", "mnuHelpTips", "&Tip of the day", nullptr, 1900),
    sep("mnuHelp"),
    item("mnuHelp", "mnuTMhelp(0)", "&Keyboard syntax"),
    item("mnuHelp", "mnuTMhelp(1)", "&Slash modifiers"),
    item("mnuHelp", "mnuTMhelp(2)", "&Error codes"),
    item("mnuHelp", "mnuHowDoI", "&How do I ..."),
    item("mnuHowDoI", "mnuHowDoIArray(0)", "&Insert macros into my joystick file?"),
    item("mnuHowDoI", "mnuHowDoIArray(1)", "&Update the macros in the macro list?"),
    item("mnuHowDoI", "mnuHowDoIArray(2)", "&Download my joystick file?"),
    sep("mnuHelp"),
    item("mnuHelp", "mnuHelpOnTheNet", "Tarvik Two on the &Internet"),
    item("mnuHelpOnTheNet", "mnuWebTarvik2(0)", "&Tarvik Two and Tarvik Two Professional", nullptr, 1900),
    item("mnuHelpOnTheNet", "mnuWebTarvik2(2)", "Thrustmaster FA&Q"),
    item("mnuHelpOnTheNet", "mnuWebTarvik2(3)", "&Thrustmaster's Customer Support library"),
    item("mnuHelpOnTheNet", "mnuWebTarvik2(4)", "&My homepage"),
    sep("mnuHelp"),
    item("mnuHelp", "mnuHelpAbout", "&About Tarvik Two", nullptr, 1900),

    menu("mnuRHMouse", "RHMouseMenu", 5),
    item("mnuRHMouse", "mnuRHMCut", "Cu&t", nullptr, 3020),
    item("mnuRHMouse", "mnuRHMCopy", "&Copy", nullptr, 3020),
    item("mnuRHMouse", "mnuRHMPaste", "&Paste", nullptr, 3020),
    item("mnuRHMouse", "mnuRHMDelete", "De&lete", nullptr, 3020),
    item("mnuRHMouse", "mnuRHMSelectAll", "Select &all", nullptr, 3020),
    sep("mnuRHMouse"),
    item("mnuRHMouse", "mnuRHMUndo", "&Undo", nullptr, 3010),
    item("mnuRHMouse", "mnuRHMRedo", "&Redo", nullptr, 3015),
    sep("mnuRHMouse"),
    item("mnuRHMouse", "mnuRHMfind", "&Find", nullptr, 3025),
    item("mnuRHMouse", "mnuRHMGoto", "&Go to line", nullptr, 3035),
    item("mnuRHMouse", "mnuRHMfindIP", "Find &insertion line"),
    sep("mnuRHMouse"),
    item("mnuRHMouse", "mnuRHMIdentify", "Identify macros used"),
    sep("mnuRHMouse", "mnuRHMDivider8"),
    item("mnuRHMouse", "mnuPopUpRefresh", "Refres&h layout", nullptr, 6017),
    item("mnuRHMouse", "mnuRHMColour", "Apply c&olour highlighting", nullptr, 6020),
    item("mnuRHMouse", "mnuRHMColoursRemove", "Remo&ve colours", nullptr, 6025),
    item("mnuRHMouse", "mnuRHMColoursSelection", "From selectio&n", nullptr, 6025),
    sep("mnuRHMouse"),
    item("mnuRHMouse", "mnuRHMProtect", "Protect", nullptr, 3045),
    item("mnuRHMouse", "mnuRHMUpdateMacros", "Update &Macros", nullptr, 3040),
    sep("mnuRHMouse"),
    item("mnuRHMouse", "mnuRHMSave", "&Save", nullptr, 1035),
    item("mnuRHMouse", "mnuRHMDownload", "&Download"),
    sep("mnuRHMouse"),
    item("mnuRHMouse", "mnuRHMPrint", "Print", nullptr, 1050),

    menu("mnuRHList", "RHListMenu", 0),
    item("mnuRHList", "mnuRHListInsert", "&Insert into Joystick file", nullptr, 5),
    sep("mnuRHList"),
    item("mnuRHList", "mnuFindInJF", "&Find in Joystick file", nullptr, 5),
    item("mnuRHList", "mnuRHListIdentify", "Identify &macros used", nullptr, 5),
    item("mnuRHList", "mnuRHListTip", "&Quick tip - read me"),
    sep("mnuRHList"),
    item("mnuRHList", "mnuRHListEdit", "&Edit", nullptr, 5),
};

// tag() writes these properties and nameOf() and helpOf() read them back; with a differing key
// they would return an empty name or 0.
constexpr const char* kNameProperty = "menuName";
constexpr const char* kHelpProperty = "helpContext";

} // namespace

// Both build() and arrayItem() pass through here, so a list entry added later behaves like a table
// row. The caller must already have made the action a divider or a submenu where it is to be one,
// since the trigger is wired by the state found here.
void MenuActions::tag(QAction* a, const QString& name, int help)
{
    a->setObjectName(name);
    a->setProperty(kNameProperty, name);
    a->setProperty(kHelpProperty, help);
    // Submenus and dividers get no callback. The action is also the connection's context object,
    // so deleting it in trimArray() ends the connection. The lambda reads m_triggered through this
    // object, which must therefore live as long as the actions can fire.
    if (m_triggered && !a->menu() && !a->isSeparator())
        QObject::connect(a, &QAction::triggered, a, [this, a] { m_triggered(a); });
    gate(a, name);
}

// Puts an item into the enabled or the disabled group by what the ready callback says of its name.
// The item's own enabled flag is left alone, so code that sets the flag need not know about
// readiness. Without a callback, items stay outside both groups and follow their own flag.
void MenuActions::gate(QAction* a, const QString& name)
{
    // A submenu stays open to the user even when some of its items are not ready, since disabling
    // its action would shut off the ready ones too.
    if (!m_ready || !m_readyItems || a->menu() || a->isSeparator())
        return;
    // A disabled group holds its actions disabled; moving one back restores the state it was set to.
    QActionGroup* group = m_ready(name) ? m_readyItems : m_missingItems;
    // Joining a group takes the action out of the one it was in, so an item is in one group at
    // most. The test spares a repeated applyReadiness() needless regrouping.
    if (a->actionGroup() != group)
        group->addAction(a);
}

// Asks the ready callback again about the named actions, entries made by arrayItem() included. It
// has to be called when the callback's answers may have changed, because an item is otherwise
// gated only once, as it is tagged.
void MenuActions::applyReadiness()
{
    if (!built())
        return;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        gate(it.value(), it.key());
}

// The span points at constant static data, so it stays valid for the whole run.
std::span<const MenuItem> editorMenuTable() { return kEditorMenus; }

// Works in two passes: the first collects the names used as a parent, the second creates the
// actions in table order. A row without a caption becomes a separator, a row whose name was
// collected becomes a submenu, and the rest become plain items.
void MenuActions::build(QMenuBar* bar, std::span<const MenuItem> table, std::function<void(QAction*)> triggered,
                        std::function<bool(const QString&)> ready)
{
    // Stored before any row is made, because tag() and gate() read the callbacks during the loop,
    // and kept for the entries arrayItem() adds later.
    m_triggered = std::move(triggered);
    m_ready = std::move(ready);
    // Both groups belong to the bar and are deleted with it. Action groups are exclusive by
    // default, so without the None policy ticking one checkable item would untick another in the
    // same group.
    m_readyItems = new QActionGroup(bar);
    m_readyItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    m_missingItems = new QActionGroup(bar);
    m_missingItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    // A disabled group also disables the actions that join it later, so gate() only has to choose
    // the group.
    m_missingItems->setEnabled(false);
    // "mnuFilePrevious" is written with item() like any leaf, and only the rows under it show that
    // it is a submenu. Collecting the parents ahead lets the second pass know this when it reaches
    // the row, before the children come up.
    QSet<QString> parents;
    for (const MenuItem& m : table)
        if (m.parent)
            parents.insert(QLatin1String(m.parent));

    for (const MenuItem& m : table) {
        const QString name = m.name ? QString::fromLatin1(m.name) : QString();
        QAction* a = nullptr;
        if (!m.caption) {
            // The parent is looked up without a fallback, so a separator row needs a parent whose
            // menu already exists.
            a = m_menus.value(QLatin1String(m.parent))->addSeparator();
        } else if (parents.contains(name)) {
            QMenu* sub = m.parent ? m_menus.value(QLatin1String(m.parent))->addMenu(QString::fromUtf8(m.caption))
                                  : bar->addMenu(QString::fromUtf8(m.caption));
            sub->setObjectName(name);
            m_menus.insert(name, sub);
            // The submenu's own action stands for it in the action map. ListMenus relies on this:
            // disabling "mnuFilePrevious" greys the whole submenu of earlier joystick files.
            a = sub->menuAction();
        } else {
            QMenu* owner = m.parent ? m_menus.value(QLatin1String(m.parent)) : nullptr;
            a = owner ? owner->addAction(QString::fromUtf8(m.caption)) : bar->addAction(QString::fromUtf8(m.caption));
        }
        // A caption of one dash is a divider, as in the list menus' item 0 above their entries; a divider
        // with a text would be drawn as a heading.
        if (qstrcmp(m.caption, "-") == 0) {
            // Has to happen before tag(), which then sees a divider and neither connects nor gates
            // it.
            a->setSeparator(true);
            a->setText(QString());
        }
        // Portable text is read the same way whatever the user's language, so "Ctrl+N" in the
        // table needs no translation.
        if (m.key)
            a->setShortcut(QKeySequence(QLatin1String(m.key), QKeySequence::PortableText));
        a->setCheckable(m.checkable);
        a->setChecked(m.ticked);
        // The table's flag is set before tag() can move the item into a group. A ready item that
        // the table disables stays disabled, as joining the enabled group does not lift its own
        // flag.
        a->setEnabled(m.enabled);
        a->setVisible(m.visible);
        // Unnamed separators stay out of the map; they live in their menu and cannot be reached by
        // name.
        if (!name.isEmpty()) {
            tag(a, name, m.help);
            m_actions.insert(name, a);
        }
    }
}

// Returns entry "index" of a numbered menu array, creating it when it does not exist yet. Item 0
// has to come from the table, because it supplies the menu, the fallback position and the help
// number; without it the result is null.
QAction* MenuActions::arrayItem(const QString& arrayName, int index)
{
    ensureBuilt();
    if (QAction* a = action(arrayName, index))
        return a;
    QAction* first = action(arrayName, 0);
    if (!first || first->associatedObjects().isEmpty())
        return nullptr;
    // The first object item 0 was added to is the menu build() put it in, so new entries land in
    // that same menu.
    QMenu* owner = qobject_cast<QMenu*>(first->associatedObjects().first());
    // Insert after the highest existing index below this one.
    QAction* previous = first;
    // Gaps are allowed: with items 0, 1 and 2 present, a request for 5 tries 4 and 3, finds 2 and
    // goes behind it. With no lower entry the new one follows item 0.
    for (int i = index - 1; i > 0; --i)
        if (QAction* p = action(arrayName, i)) {
            previous = p;
            break;
        }
    const QList<QAction*> all = owner->actions();
    const int at = all.indexOf(previous);
    QAction* a = new QAction(owner);
    // insertAction() places an action before another one, so it gets the successor of the previous
    // item. In the favourites menu item 0 is at 1, so entry 1 goes before the separator at 2. Past
    // the end, value() gives null and the action is appended.
    owner->insertAction(all.value(at + 1), a);
    const QString name = arrayName + u'(' + QString::number(index) + u')';
    // The entry takes over item 0's help number, so the entries of "mnuFavArray" get 1105, and it
    // is wired and gated under its own name, such as "mnuFavArray(1)".
    tag(a, name, helpOf(first));
    m_actions.insert(name, a);
    return a;
}

// Deletes the entries above "keep" and leaves 1 to "keep" alone. Item 0 survives even a "keep" of
// 0, since counting starts at 1.
void MenuActions::trimArray(const QString& arrayName, int keep)
{
    ensureBuilt();
    // The first missing number ends the loop: with entries 1 to 4 and a "keep" of 2, it removes 3
    // and 4 and stops at 5. Entries behind a gap would stay, so an array to be trimmed should be
    // filled without gaps, as ListMenus::rebuildArray() does.
    for (int i = keep + 1;; ++i) {
        // take() removes the map entry before the action is deleted, so no later lookup by name
        // can return a dead pointer.
        QAction* a = m_actions.take(arrayName + u'(' + QString::number(i) + u')');
        if (!a)
            break;
        // Deleting a QAction also takes it out of its menu and its group, so neither needs a
        // separate call.
        delete a;
    }
}

// A null action or one that was not tagged, such as an unnamed separator, gives an empty name.
QString MenuActions::nameOf(const QAction* action) { return action ? action->property(kNameProperty).toString() : QString(); }
// 0 comes back both for an untagged action and for a row without a help number, so the two cannot
// be told apart here.
int MenuActions::helpOf(const QAction* action) { return action ? action->property(kHelpProperty).toInt() : 0; }
