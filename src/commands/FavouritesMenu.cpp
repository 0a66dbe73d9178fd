// The favourites menu: a favourite is a named pair of saved files, a joystick file and its macro file,
// opened together with one click.
#include "commands/FavouritesMenu.h"

#include "commands/AppsMenu.h"
#include "commands/CommandContext.h"
#include "commands/EnterFavouritename.h"
#include "commands/MenuRegistrar.h"
#include "document/DocumentSet.h"
#include "editor/documents/ToolWindows.h"
#include "editor/macros/MacroPanel.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"

#include <QFileInfo>

QString suggestFavouriteName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    QString name = path.mid(slash + 1);
    name.chop(4); // the point and the three-letter extension
    return name.left(1).toUpper() + name.mid(1).toLower();
}

void mnuFavArray_Click(CommandContext& c, int index)
{
    const FavouriteList& f = c.state.favourites;
    if (index < 1 || index > f.FavNames.size())
        return;
    const FavouriteEntry favourite{f.FavNames.value(index - 1), f.FavJFPaths.value(index - 1), f.FavMFPaths.value(index - 1)};
    // The macro file first, then the joystick file.
    c.host.openFavouriteFile(favourite.CurrentFavMFPath);
    c.host.openFavouriteFile(favourite.CurrentFavJFPath);
    UpdateFavouritesMenu(c.state, favourite);
    if (c.state.options.CheckIdentifyOK == 1)
        c.macroPanel.IdentifyMacrosUsed();
}

void mnuFavouritesAddCurrent_Click(CommandContext& c)
{
    const DocumentSet& docs = c.documents;
    const auto refuse = [&](const QString& text, const QString& title) {
        c.prompts.message(text, Prompts::OKOnly, Prompts::Exclamation, title);
    };
    if (docs[DocKind::Joystick].fileState() == -1 && docs[DocKind::Macro].fileState() == -1) {
        refuse(QStringLiteral("Both files have no text!"), QStringLiteral("Nothing to add!"));
        return;
    }
    // Only files on disk can be opened again from the list.
    const QString joystickFile = docs[DocKind::Joystick].filePath();
    const QString macroFile = docs[DocKind::Macro].filePath();
    if (!QFileInfo(joystickFile).isFile()) {
        refuse(QStringLiteral("Please save the joystick file first before adding to Favourites"),
               QStringLiteral("Your joystick file isn't saved"));
        return;
    }
    if (!QFileInfo(macroFile).isFile()) {
        refuse(QStringLiteral("Please save the macro file first before adding to Favourites"),
               QStringLiteral("Your macro file isn't saved"));
        return;
    }

    const QString name =
        EnterFavouritename::run(suggestFavouriteName(joystickFile), joystickFile, macroFile, c.host.dialogParent());
    if (name.isEmpty())
        return;
    UpdateFavouritesMenu(c.state, {name, joystickFile, macroFile});
}

void mnuFavsEdit_Click(CommandContext& c) { editListInPreferences(c, 3); }

void registerFavouritesCommands(CommandRegistry& registry, CommandContext& c, const QObject* owner)
{
    MenuRegistrar menu(registry, c, owner);
    // Opening a favourite passes over a file that fails to open, as each single load does.
    menu.add(EditorCommands::mnuFavArray, mnuFavArray_Click, {{}, CommandFlag::None, QString(), OnFailure::Skip});
    menu.add(EditorCommands::mnuFavouritesAddCurrent, mnuFavouritesAddCurrent_Click,
             {{}, CommandFlag::None, QStringLiteral("ED_mnuFavouritesAddCurrent_Click")});
    menu.add(EditorCommands::mnuFavsEdit, mnuFavsEdit_Click,
             {[&c] { return bool(c.tools.preferences); }, CommandFlag::None, QString(), OnFailure::Skip});
}
