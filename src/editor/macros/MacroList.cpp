/*
 * Holds macro names and their ticks in two parallel tables, indexed by list and then by entry, and
 * serves them as a two-level Qt item model. The kept lines are stored first and become headings
 * and lists only when analysed; emptying, analysing and copying all swap the tables inside one
 * model reset and then announce the rebuild. Ticks change one at a time or through a test on each
 * name, and views hear only of real changes. An index carries its level in its internal id: a
 * marker for a list's row, the list's number for an entry.
 */
#include "editor/macros/MacroList.h"

#include "editor/macros/MacroFile.h"

namespace {

// The internal id of a list's own row; an entry's id is its list's number.
constexpr quintptr kListRow = ~quintptr(0);

const QString kAll = QStringLiteral("All");

} // namespace

MacroList::MacroList(QObject* parent) : QAbstractItemModel(parent), m_names{QStringList()}, m_ticks{QList<bool>()} {}

template <typename Change>
void MacroList::replaceAll(Change change)
{
    // Views must not read the tables while they are half replaced, so every change to them runs
    // between begin and end of the reset. The rebuilt signal comes after it, when listeners can
    // already ask for the new rows and indexes.
    beginResetModel();
    change();
    endResetModel();
    emit rebuilt();
}

void MacroList::setReadLines(QStringList lines)
{
    m_readLines = std::move(lines);
    m_lines = m_readLines;
}

void MacroList::clear()
{
    replaceAll([&] {
        m_headings.clear();
        m_chooser.clear();
        // One empty list stays, with an empty tick list to match, so list 0 is valid even before
        // an analysis and the list count never drops to 0 here.
        m_names = {QStringList()};
        m_ticks = {QList<bool>()};
        m_analysed = false;
    });
}

QString MacroList::analyse()
{
    // The analysis rewrites heading lines in place, so it must start from the untouched reading;
    // run on its own output it would meet headings already cleaned.
    m_lines = m_readLines;
    MacroFile::Analysis a = MacroFile::analyse(m_lines);
    replaceAll([&] {
        m_headings = a.headings;
        m_chooser = MacroFile::chooserEntries(a.headings);
        m_names = std::move(a.lists);
        m_ticks.clear();
        m_ticks.reserve(m_names.size());
        // Gives each list as many ticks as it has names. The two tables must keep the same shape,
        // because setTicks indexes the ticks by the names' positions without a check.
        for (const QStringList& list : m_names)
            m_ticks.append(QList<bool>(list.size(), false));
        m_analysed = true;
    });
    return a.lastName;
}

void MacroList::copyFrom(const MacroList& other)
{
    if (&other == this)
        return;
    m_readLines = other.m_readLines;
    m_lines = other.m_lines;
    replaceAll([&] {
        m_headings = other.m_headings;
        m_chooser = other.m_chooser;
        m_names = other.m_names;
        m_ticks = other.m_ticks;
        m_analysed = other.m_analysed;
    });
}

const QStringList& MacroList::names(int list) const
{
    // Static, so that the reference returned for a list number out of range stays valid after the
    // call.
    static const QStringList none;
    return list >= 0 && list < m_names.size() ? m_names[list] : none;
}

bool MacroList::isTicked(int list, int entry) const
{
    return list >= 0 && list < m_ticks.size() && m_ticks[list].value(entry, false);
}

QModelIndex MacroList::listIndex(int list) const
{
    return list >= 0 && list < listCount() ? createIndex(list, 0, kListRow) : QModelIndex();
}

void MacroList::setTicked(int list, int entry, bool ticked)
{
    if (list < 0 || list >= m_ticks.size() || entry < 0 || entry >= m_ticks[list].size())
        return;
    // An unchanged tick sends no signal, so a listener that sets the same value again causes no
    // further round.
    if (m_ticks[list][entry] == ticked)
        return;
    m_ticks[list][entry] = ticked;
    const QModelIndex at = index(entry, 0, listIndex(list));
    emit dataChanged(at, at, {Qt::CheckStateRole});
    emit ticksChanged();
}

// The test is asked by name for each entry, so a name standing under "All" and under a heading
// gets the same answer in both lists if the test depends on the name alone.
void MacroList::setTicks(const std::function<bool(const QString& name)>& ticked)
{
    bool any = false;
    for (int k = 0; k < m_names.size(); ++k) {
        const QStringList& names = m_names[k];
        QList<bool>& ticks = m_ticks[k];
        // Views of a list hear of it once, from its first changed entry to its last.
        int first = -1;
        // If entries 2 and 5 change, first is 2 and last is 5, and one signal covers rows 2 to 5,
        // the unchanged 3 and 4 included.
        int last = -1;
        for (int e = 0; e < names.size(); ++e) {
            const bool now = ticked(names[e]);
            if (ticks[e] == now)
                continue;
            ticks[e] = now;
            if (first < 0)
                first = e;
            last = e;
        }
        if (first < 0)
            continue;
        any = true;
        const QModelIndex root = listIndex(k);
        emit dataChanged(index(first, 0, root), index(last, 0, root), {Qt::CheckStateRole});
    }
    // Sent once, after the last list is done, so listeners see all the new ticks together.
    if (any)
        emit ticksChanged();
}

void MacroList::clearTicks()
{
    setTicks([](const QString&) { return false; });
}

QModelIndex MacroList::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row < listCount() ? createIndex(row, 0, kListRow) : QModelIndex();
    // Only a list's row has children; an entry given as parent yields no index, which keeps the
    // tree at two levels.
    if (parent.internalId() != kListRow || row >= entryCount(parent.row()))
        return {};
    // The entry remembers its list's number: entry 4 of list 2 has row 4 and id 2, and parent()
    // turns that id back into top row 2.
    return createIndex(row, 0, quintptr(parent.row()));
}

QModelIndex MacroList::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kListRow)
        return {};
    return createIndex(int(child.internalId()), 0, kListRow);
}

int MacroList::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return listCount();
    return parent.internalId() == kListRow ? entryCount(parent.row()) : 0;
}

int MacroList::columnCount(const QModelIndex&) const { return 1; }

QVariant MacroList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.internalId() == kListRow) {
        if (role != Qt::DisplayRole)
            return {};
        // Row 0 is the list of all macros, so heading rows are shifted by one: row 3 shows
        // m_headings[2]. Row 0 has no text until an analysis has been made.
        return index.row() == 0 ? (m_analysed ? kAll : QString()) : m_headings.value(index.row() - 1);
    }
    const int list = int(index.internalId());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return names(list).value(index.row());
    case Qt::CheckStateRole: return isTicked(list, index.row()) ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

bool MacroList::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.internalId() == kListRow || role != Qt::CheckStateRole)
        return false;
    // Goes through setTicked, so a tick made in a view sends the same signals as one set by the
    // program. Anything but Checked clears the tick.
    setTicked(int(index.internalId()), index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags MacroList::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() == kListRow)
        return Qt::NoItemFlags;
    // As a list box's entry: chosen, ticked by hand and dragged, never edited in place.
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled
           | Qt::ItemNeverHasChildren;
}
