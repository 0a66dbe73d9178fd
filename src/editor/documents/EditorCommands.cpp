// The editor's menu commands by item name: the frame's toolbar, the forwarding tool windows, the
// context menu, the boxes' shortcuts and the menus themselves run a command through runMenuCommand,
// which finds it in the registry the areas fill from their tables.
#include "editor/documents/Editor.h"

#include "editor/documents/EditorCommandTable.h"
#include "editor/surface/KeyTables.h"
#include "editor/documents/ToolWindows.h"
#include "settings/AppState.h"
#include "shell/Mum.h"

#include <QAction>

namespace {

// Builds the editor's commands and runs them by name. registerCommands hands the tables of the
// areas, this one included, to registerEditorCommands, which turns each row into closures bound to
// one Editor and puts them in the registry held by m_mum. A call then passes from runMenuCommand,
// where context items are taken off first, to runCommand, which tests protection and availability
// before the registry runs the handler. What a command's ready test answers can depend on the tool
// windows, so both setters tell the registry when these change.
constexpr EditorCommand kDocumentCommands[] = {
    {"mnuFile", &Editor::mnuFile_Click},
    {"mnuFileNewJoystick", &Editor::mnuFileNewJoystick_Click},
    {"mnuFileNewMacro", &Editor::mnuFileNewMacro_Click},
    {"mnuFileNewBoth", &Editor::mnuFileNewBoth_Click},
    {"mnuFileJoystickLoad", &Editor::mnuFileJoystickLoad_Click},
    {"MnuFileMacroLoad", &Editor::MnuFileMacroLoad_Click},
    {"mnuFileOpen", &Editor::mnuFileOpen_Click},
    {"mnuFileSave", &Editor::mnuFileSave_Click},
    {"mnuFileSaveAs", &Editor::mnuFileSaveAs_Click},
    {"mnuFileSaveBoth", &Editor::mnuFileSaveBoth_Click},
    {"mnuFileClose", &Editor::mnuFileClose_Click},
    {"mnuFileCloseBoth", &Editor::mnuFileCloseBoth_Click},
    {"mnuFilePrintJoystick", &Editor::mnuFilePrintJoystick_Click},
    {"mnuFilePrintMacro", &Editor::mnuFilePrintMacro_Click},
    {"mnuFilePrinterSetup", &Editor::mnuFilePrinterSetup_Click},
    {"mnuJFArray", nullptr, &Editor::mnuJFArray_Click},
    {"mnuMFArray", nullptr, &Editor::mnuMFArray_Click},
    {"mnuPreviousClearAllJ", &Editor::mnuPreviousClearAllJ_Click},
    {"mnuPreviousClearAllM", &Editor::mnuPreviousClearAllM_Click},
    {"mnuJoyPopUpSingleFile", &Editor::mnuJoyPopUpSingleFile_Click},
    {"mnuFileExit", &Editor::mnuFileExit_Click},
};

} // namespace

std::span<const EditorCommand> documentCommands() { return kDocumentCommands; }

// The closures hold the editor by reference, so they must not run once it is gone.
void registerEditorCommands(CommandRegistry& registry, Editor& editor, std::span<const EditorCommand> table)
{
    for (const EditorCommand& c : table) {
        std::function<bool()> ready;
        // A row without a ready test hands an empty function to the registry. A test that exists
        // asks for editor.toolWindows() each time it is called, so it sees windows set after
        // registration.
        if (c.ready)
            ready = [&editor, r = c.ready] { return r(editor.toolWindows()); };
        const QString name = QString::fromLatin1(c.name);
        // A row fills one of its two handler places: mnuJFArray has nullptr for the plain one and
        // is added as indexed. Its handler gets the item number, so item 3 ends in
        // mnuJFArray_Click(3).
        if (c.indexed)
            registry.addIndexed(name, [&editor, f = c.indexed](int i) { (editor.*f)(i); }, c.flags, std::move(ready), &editor);
        else
            registry.add(name, [&editor, f = c.plain] { (editor.*f)(); }, c.flags, std::move(ready), &editor);
    }
}

void Editor::registerCommands()
{
    CommandRegistry& registry = m_mum.commands();
    for (auto table : {documentCommands(), viewCommands(), colourCommands(), undoCommands(), downloadCommands(),
                       macroCommands(), quickButtonCommands(), appsCommands(), gameCommands(), favouriteCommands(),
                       editCommands(), insertCommands(), helpCommands()})
        registerEditorCommands(registry, *this, table);
}

void Editor::setToolWindows(ToolWindows tools)
{
    // This replaces the whole set, the preferences hook included: one set earlier through
    // setShowPreferences lasts only if the new set carries it.
    m_tools = std::move(tools);
    m_mum.commands().readinessChanged();
}

void Editor::setShowPreferences(std::function<void()> show)
{
    m_tools.preferences = std::move(show);
    m_mum.commands().readinessChanged();
}

bool Editor::commandAvailable(const QString& mnuName) const
{
    // A context item runs the menu command of the selected tab: it stands or falls with both of them.
    if (const ContextItem* c = contextItem(mnuName); c && c->joystickTabCommand)
        return commandAvailable(QLatin1String(c->joystickTabCommand)) && commandAvailable(QLatin1String(c->macroTabCommand));
    // Names that are no context item end here, as do context items without a tab command and the
    // two tab commands asked for above.
    return m_mum.commands().available(mnuName);
}

void Editor::runMenuCommand(const QString& mnuName)
{
    if (runContextItem(mnuName))
        return;
    // The tag is built from the name without its index, so a failure in any item of an array is
    // recorded under the one handler, such as mnuJFArray_Click.
    runCommand(mnuName, splitArrayName(mnuName).first + QStringLiteral("_Click"));
}

void Editor::runCommand(const QString& mnuName, const QString& failureTag)
{
    // This comes before the availability test, so a command refused here adds no "not available"
    // error.
    if (refusedWhileProtected(mnuName))
        return;
    const CommandRegistry& registry = m_mum.commands();
    if (!registry.available(mnuName)) {
        // Its items are disabled, so only a caller that bypasses them gets here: say so.
        m_state.recordError(QStringLiteral("runMenuCommand"),
                            (registry.find(mnuName) ? QStringLiteral("The command is not available: ")
                                                    : QStringLiteral("No such command: "))
                                + mnuName);
        return;
    }
    // A handler that throws is recorded under failureTag and the caller carries on.
    m_state.runStep(failureTag, [&] { registry.run(mnuName); });
}
