#pragma once

// The macro list: the saved macro file analysed into its headings and, for "All" and each heading, a
// list of macro names with a tick each (a ticked macro is one the joystick file uses). No widgets: the
// editor's macro panel and the Composer's macro frame are views of it.
//
// As an item model: the top rows are the lists, row 0 every macro ("All") and row j the macros under
// heading j in file order; each list's rows are its entries, sorted, with the name (DisplayRole) and the
// tick (CheckStateRole). A list view shows one list by taking its top row as its root.
#include <QAbstractItemModel>
#include <QList>
#include <QStringList>

#include <functional>

class MacroList : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit MacroList(QObject* parent = nullptr);

    // ---- Building ----
    // The kept lines of a reading of the macro file (MacroFile::keptLines), which lines() gives until
    // the next analyse(); the lists stay as they are until then.
    void setReadLines(QStringList lines);
    // Empties the lists: no heading, no "All", only the empty list of all macros. The lines read stay.
    void clear();
    // Builds the headings and the lists, every tick cleared, from the lines last read; returns the name
    // of the file's last definition (null when it has none).
    QString analyse();
    // Becomes a copy of another macro list, ticks included.
    void copyFrom(const MacroList& other);

    // ---- Reading ----
    // Whether a file was analysed since the last emptying: the list of all macros is "All" then.
    bool isAnalysed() const { return m_analysed; }
    // The kept lines of the last reading; once analysed, each heading's middle line holds its cleaned text.
    const QStringList& lines() const { return m_lines; }
    // The headings, capitalised, in file order.
    const QStringList& headings() const { return m_headings; }
    // The heading chooser's entries: "All" and the headings, sorted; none before an analysis.
    const QStringList& chooserEntries() const { return m_chooser; }
    // Lists: 1 (every macro) plus one per heading.
    int listCount() const { return int(m_names.size()); }
    const QStringList& names(int list) const;
    int entryCount(int list) const { return int(names(list).size()); }
    bool isTicked(int list, int entry) const;
    // The top row a view of one list takes as its root.
    QModelIndex listIndex(int list) const;

    // ---- Ticks ----
    void setTicked(int list, int entry, bool ticked);
    // Every entry of every list ticked where `ticked(name)` says so.
    void setTicks(const std::function<bool(const QString& name)>& ticked);
    void clearTicks();

    // ---- Item model ----
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The headings and lists were replaced: emptied, analysed or copied.
    void rebuilt();
    // Ticks changed, by setTicked, setTicks or a view's tick box.
    void ticksChanged();

private:
    template <typename Change>
    void replaceAll(Change change);

    QStringList m_readLines; // as read: the analysis rewrites heading lines in its own copy
    QStringList m_lines;
    QStringList m_headings;
    QStringList m_chooser;
    QList<QStringList> m_names; // m_names[0]: every macro
    QList<QList<bool>> m_ticks; // by list and entry
    bool m_analysed = false;
};
