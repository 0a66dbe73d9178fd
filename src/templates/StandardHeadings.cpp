/*
 * Puts the standard headings into a combo box or a list widget that is already sorted. Both
 * overloads copy the texts shown, let addSorted work out the places, and differ only in the calls
 * to the widget.
 */
#include "templates/StandardHeadings.h"

#include "platform/NoCaseOrder.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

// Each heading at its sorted place among the entries `shown` (the list's texts, in order), by `insert`.
template <class Insert>
void addSorted(QStringList shown, Insert&& insert)
{
    for (std::string_view heading : StandardMacroHeadings) {
        const QString text = QString::fromLatin1(heading.data(), qsizetype(heading.size()));
        const int at = NoCaseOrder::sortedPosition(shown, text);
        // The copy grows with the widget, so the next position is counted among the headings
        // already added too.
        shown.insert(at, text);
        insert(at, text);
    }
}

} // namespace

void AddHeadingsToList(QComboBox* list)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    {
        // Blocked for the insertions only; the selection below can signal again.
        const QSignalBlocker blocker(list);
        addSorted(shown, [list](int at, const QString& text) { list->insertItem(at, text); });
    }
    list->setCurrentIndex(0);
}

void AddHeadingsToList(QListWidget* list)
{
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    {
        const QSignalBlocker blocker(list);
        addSorted(shown, [list](int at, const QString& text) { list->insertItem(at, text); });
    }
    list->setCurrentRow(0);
}
