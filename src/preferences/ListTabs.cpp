/*
 * Edits the games or favourites held in AppState through one selected line, without touching a
 * widget. A model keeps no copy of the entries: it works directly on the parallel string lists and
 * the 16-bit count of the state, so an edit counts at once, and save() then writes the section.
 * The selection lives in the ListTabState handed in, so models given the same one share it, and
 * select() has to run before value(), setValue() or remove() mean the intended entry.
 */
#include "preferences/ListTabs.h"

#include "platform/files/IniFile.h"
#include "settings/AppState.h"
#include "settings/ListRemoval.h"

#include <QFileInfo>

ListModel::ListModel(AppState& state, RememberedList list, ListTabState& shared)
    : m_state(state), m_list(list), m_shared(shared)
{
}

// A field's number is its place in the array, so the order here must match the Field values. A
// number outside the array gives null, which value() turns into an empty text and setValue() into
// no change.
QStringList* ListModel::field(int f) const
{
    if (m_list == RememberedList::Games) {
        GameList& g = m_state.gameList;
        QStringList* fields[] = {&g.GameNames, &g.GamePaths, &g.GameDirPaths, &g.GameJoystickFiles};
        return f >= 0 && f < 4 ? fields[f] : nullptr;
    }
    FavouriteList& v = m_state.favourites;
    QStringList* fields[] = {&v.FavNames, &v.FavJFPaths, &v.FavMFPaths};
    return f >= 0 && f < 3 ? fields[f] : nullptr;
}

qint16& ListModel::counter() const
{
    return m_list == RememberedList::Games ? m_state.gameList.GameArrayNum : m_state.favourites.FavArrayNum;
}

int ListModel::count() const { return counter(); }

int ListModel::fieldCount() const { return m_list == RememberedList::Games ? 4 : 3; }

QStringList ListModel::names() const { return field(Name)->mid(0, count()); }

bool ListModel::select(int line)
{
    if (count() == 0 || line < 0 || line >= count())
        return false;
    // Reached only for a line that exists; a refused line leaves the earlier selection as it was.
    m_shared.SelectedEntryIndex = qint16(line);
    return true;
}

QString ListModel::value(int f) const
{
    const QStringList* a = field(f);
    return a && hasSelection() ? a->value(k() - 1) : QString();
}

void ListModel::setValue(int f, const QString& text)
{
    QStringList* a = field(f);
    if (!a || !hasSelection())
        return;
    while (a->size() < count())
        a->append(QString());
    (*a)[k() - 1] = text;
    if (f == Name)
        emit m_state.changed.list(m_list);
}

// The selected index stays put. When the last of 4 entries goes, k() is still 4 with 3 left, so
// hasSelection() is false until select() runs; after a middle one goes, the entry that followed it
// is selected.
StepResult ListModel::remove()
{
    if (!hasSelection())
        return StepResult();
    // The entry selected goes, whatever its name: another of the same name keeps its files.
    const int old = count();
    for (int f = 0; f < fieldCount(); ++f)
        if (QStringList* a = field(f); k() - 1 < a->size())
            a->removeAt(k() - 1);
    counter() = qint16(old - 1);
    // One rewrite of the file for all of it; the writes below join this batch.
    IniFile ini(m_state.IniFilePath);
    IniFile::Batch batch(ini);
    // Needs the count from before the removal, since the counter has already been lowered.
    WriteRemovedEntry(m_state, m_list, old);
    if (m_list == RememberedList::Games)
        GamesRedim(m_state);
    else
        FavsRedim(m_state);
    save();
    return StepResult::check(batch.commit(), QStringLiteral("The settings file could not be written"));
}

void GamesModel::save() { SaveGames(m_state); }

void FavouritesModel::save() { SaveFavourites(m_state); }

void FavouritesModel::fillAutoload()
{
    const FavouriteList& f = m_state.favourites;
    if (!f.FavNameToLoad.isEmpty()) {
        // The label is set first because setTicked() stores it as the name to load when the tick
        // changes.
        label = f.FavNameToLoad;
        setTicked(f.FavLoadOnStart == 1);
    } else {
        label = names().value(0);
        setTicked(false);
    }
}

void FavouritesModel::clearAutoload()
{
    // Unticked while the label still has its name: a change of the tick stores that name, and
    // clearing first would store an empty one.
    setTicked(false);
    label.clear();
}

void FavouritesModel::apply()
{
    label = value(Name);
    m_state.favourites.FavNameToLoad = label;
    save();
}

void FavouritesModel::setTicked(bool on)
{
    // Without a change nothing is written, so filling the tab does not rewrite the section each
    // time.
    if (on == ticked)
        return;
    ticked = on;
    FavouriteList& f = m_state.favourites;
    f.FavNameToLoad = label;
    f.FavLoadOnStart = on ? 1 : 0;
    save();
}

void FavouritesModel::leaveName(const QString& text)
{
    if (text.isEmpty())
        setValue(Name, QString::fromLatin1(kUnnamed));
    save();
}

StepResult FavouritesModel::remove()
{
    if (!hasSelection())
        return StepResult();
    // Compared before the entry goes, while value() can still read its name. The match is by name,
    // so removing either of two favourites with that name ends the autoload.
    if (value(Name) == label) {
        label.clear();
        setTicked(false);
        m_state.favourites.FavLoadOnStart = 0;
        m_state.favourites.FavNameToLoad.clear();
    }
    return ListModel::remove();
}

RemoveQuestion removeQuestion(RememberedList list, const QString& name)
{
    const QString menu = list == RememberedList::Games ? QStringLiteral("games") : QStringLiteral("favourites");
    // Both places are filled in one arg() call, so a "%2" inside the name is left as text.
    return {QStringLiteral("Are you sure you want to remove %1 from the %2 menu?").arg(name, menu),
            QStringLiteral("Remove %1 from %2?").arg(name, menu)};
}

namespace AppsRules {

bool useAllowed(const QString& name, const QString& path) { return !name.isEmpty() && !path.isEmpty(); }

QString nameAfterBrowse(const QString& name, const QString& chosenPath)
{
    return name.isEmpty() ? QFileInfo(chosenPath).fileName() : name;
}

} // namespace AppsRules

StepResult storablePath(const QString& path)
{
    return StepResult::check(!path.contains(u'\n') && !path.contains(u'\r'),
                             QStringLiteral("A path holding a line break cannot be kept in the settings file: ") + path);
}

void recordHandler(AppState& state, const char* handler, const StepResult& result)
{
    checkStep(state.lastError, StepTag(QStringLiteral("PREFS ") + QLatin1String(handler)), result);
}
