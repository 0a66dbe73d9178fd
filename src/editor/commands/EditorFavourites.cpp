// The favourites menu: a favourite is a named pair of saved files, a joystick file and its macro file,
// opened together with one click.
#include "editor/documents/Editor.h"

#include "editor/commands/EnterFavouritename.h"
#include "editor/documents/DocumentAccess.h"
#include "editor/documents/EditorCommandTable.h"
#include "platform/Prompts.h"
#include "settings/AppState.h"

#include <QFileInfo>

namespace {

// Opens a stored pair of files and adds the current pair to the list. Both directions go through
// the current-favourite fields in the shared settings, which are filled first and then read by the
// steps that follow. Only paths are stored, so adding requires both files on disk. The list editor
// at the end also serves the games and custom apps menus.
constexpr const char* kAddTag = "ED_mnuFavouritesAddCurrent_Click";

} // namespace

// "C:/Files/FALCON.B50" becomes "FALCON.B50", then "FALCON", then "Falcon". A path without a
// forward slash gives an empty suggestion, and so does a name of four characters or fewer.
QString Editor::suggestFavouriteName(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    QString name = path.mid(slash + 1);
    name.chop(4); // the point and the three-letter extension
    return name.left(1).toUpper() + name.mid(1).toLower();
}

void Editor::mnuFavArray_Click(int index)
{
    FavouriteList& f = m_state.favourites;
    // The menu counts from 1 and the lists from 0. Only the names are checked; a shorter path list
    // yields an empty path through value().
    if (index < 1 || index > f.FavNames.size())
        return;
    f.CurrentFavJFPath = f.FavJFPaths.value(index - 1);
    f.CurrentFavMFPath = f.FavMFPaths.value(index - 1);
    f.CurrentFavName = f.FavNames.value(index - 1);
    // The macro file first, then the joystick file; each step by itself.
    skipOnError([&] {
        // OpenFavouriteFile takes its file from OpenPath, so this must be set right before each
        // call.
        OpenPath = f.CurrentFavMFPath;
        OpenFavouriteFile();
    });
    skipOnError([&] {
        OpenPath = f.CurrentFavJFPath;
        OpenFavouriteFile();
    });
    skipOnError([&] { UpdateFavouritesMenu(m_state); });
    // Comes last because it needs both files of the pair in place.
    skipOnError([&] {
        if (m_state.options.CheckIdentifyOK == 1)
            IdentifyMacrosUsed();
    });
}

void Editor::mnuFavouritesAddCurrent_Click()
{
    const DocumentAccess& docs = documentAccess();
    const auto refuse = [&](const QString& text, const QString& title) {
        m_prompts.message(text, Prompts::OKOnly, Prompts::Exclamation, title);
    };
    // Refused here only if both are empty; a single empty document still has to pass the file
    // checks below.
    if (docs.fileState(DocKind::Joystick) == -1 && docs.fileState(DocKind::Macro) == -1) {
        refuse(QStringLiteral("Both files have no text!"), QStringLiteral("Nothing to add!"));
        return;
    }
    // Only files on disk can be opened again from the list.
    const QString joystickFile = docs.filePath(DocKind::Joystick);
    const QString macroFile = docs.filePath(DocKind::Macro);
    // An empty path is not a file either, so a document that was never saved is caught here.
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

    FavouriteList& f = m_state.favourites;
    // The name dialog is given just the shared settings, so the paths and suggestion must be there
    // before it runs.
    f.CurrentFavJFPath = joystickFile;
    f.CurrentFavMFPath = macroFile;
    f.FavouriteSuggestedName = suggestFavouriteName(joystickFile);
    QString name;
    loadStep(kAddTag, [&] { name = EnterFavouritename::run(m_state, this); });
    // No name means nothing was added, so the menu stays as it is.
    if (name.isEmpty())
        return;
    loadStep(kAddTag, [&] { UpdateFavouritesMenu(m_state); });
}

void Editor::mnuFavsEdit_Click() { editListInPreferences(3); }

void Editor::editListInPreferences(int tab)
{
    // Errors are ignored: the preferences report their own.
    skipOnError([&] {
        // Must be set before the preferences open, since it tells them which tab to start on.
        m_state.dialogs.PreferencesStartTab = static_cast<qint16>(tab);
        m_tools.preferences();
    });
    // A step of its own, so the refresh runs even if showing the preferences failed.
    skipOnError([&] { RefreshAfterPreferences(false); });
}

namespace {

constexpr EditorCommand kFavouriteCommands[] = {
    {"mnuFavArray", nullptr, &Editor::mnuFavArray_Click},
    {"mnuFavouritesAddCurrent", &Editor::mnuFavouritesAddCurrent_Click},
    {"mnuFavsEdit", &Editor::mnuFavsEdit_Click, nullptr, CommandFlag::None,
     [](const ToolWindows& t) { return bool(t.preferences); }},
};

} // namespace

std::span<const EditorCommand> favouriteCommands() { return kFavouriteCommands; }
