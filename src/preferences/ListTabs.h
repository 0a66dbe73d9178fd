#pragma once

#include "platform/StepResult.h"
#include "settings/RememberedLists.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct AppState;

// The rules of the Games, Favourites and Apps tabs, without their widgets. Every edit changes the
// record at once and the editor's menus follow it; the settings file is written at the tabs' moments.

// The state the Games and Favourites tabs share while the dialog is open.
struct ListTabState {
    // The selected line of the list on the tab being shown, from 0; its entry is number k = index + 1.
    qint16 SelectedEntryIndex = 0;
    // 1 while the dialog itself fills or clears one of the two tabs: their name boxes' changes are not edits then.
    qint16 IgnoreListChange = 0;
};

// One of the two lists as its tab edits it: the entries in list order, the selected one, its fields.
class ListModel {
public:
    // The fields of an entry, in the order of its numbered keys; a favourite has no fourth.
    enum Field { Name = 0, Second = 1, Third = 2, Fourth = 3 };

    ListModel(AppState& state, RememberedList list, ListTabState& shared);
    virtual ~ListModel() = default;

    RememberedList list() const { return m_list; }
    int count() const;
    QStringList names() const;
    int fieldCount() const;
    // The entry a line stands for, 1 to the count; the selected one.
    int k() const { return m_shared.SelectedEntryIndex + 1; }
    bool hasSelection() const { return k() >= 1 && k() <= count(); }

    // A line selected: false when the list has none.
    bool select(int line);
    // A field of the selected entry; empty when there is none.
    QString value(int field) const;
    // Stores a field of the selected entry as given; a name is announced, so its menu item follows at once.
    void setValue(int field, const QString& text);

    // Removes the selected entry: the list closes up after it, the numbered keys of the old last number
    // are left empty, the count is written, then the whole section. Fails when the file cannot be written.
    virtual StepResult remove();
    // Writes the whole section.
    virtual void save() = 0;

protected:
    AppState& m_state;
    RememberedList m_list;
    ListTabState& m_shared;

private:
    QStringList* field(int f) const;
    qint16& counter() const;
};

class GamesModel : public ListModel {
public:
    enum { Program = Second, Folder = Third, JoystickFile = Fourth };
    GamesModel(AppState& state, ListTabState& shared) : ListModel(state, RememberedList::Games, shared) {}
    void save() override;
};

class FavouritesModel : public ListModel {
public:
    enum { JoystickFile = Second, MacroFile = Third };
    // What an emptied name becomes once its box is left.
    static constexpr const char* kUnnamed = "Name?";

    FavouritesModel(AppState& state, ListTabState& shared) : ListModel(state, RememberedList::Favourites, shared) {}
    void save() override;

    // The autoload frame: the name shown (Label11) and the box's tick (LoadAppCheckBox).
    QString label;
    bool ticked = false;

    // The frame as the tab's filling sets it: the stored name, else the first favourite's, unticked.
    void fillAutoload();
    // As the tab's clearing leaves it: unticked, no name.
    void clearAutoload();
    // "Apply": the selected favourite becomes the one named; the tick stays.
    void apply();
    // The box put to `on`: a change stores the name shown and the tick, and writes the section.
    void setTicked(bool on);
    // The name box left: an empty name becomes "Name?"; the section is written either way.
    void leaveName(const QString& text);
    // Remove, with the autoload switched off when it named the favourite removed.
    StepResult remove() override;
};

// The question a removal asks first, and its title.
struct RemoveQuestion {
    QString text;
    QString title;
};
RemoveQuestion removeQuestion(RememberedList list, const QString& name);

// The four rows of custom apps.
namespace AppsRules {

// A row's use box may be ticked only while the row has both a name and a path.
bool useAllowed(const QString& name, const QString& path);
// The name a Browse leaves in a row: the one there, else the chosen file's own name.
QString nameAfterBrowse(const QString& name, const QString& chosenPath);

} // namespace AppsRules

// A path chosen in a Browse, checked before it is kept: the settings file cannot hold a line break.
StepResult storablePath(const QString& path);

// A handler's failing step recorded under the dialog's tag for it: "PREFS " and the handler's name.
void recordHandler(AppState& state, const char* handler, const StepResult& result);
