#pragma once

#include <QString>
#include <QStringList>

// The order of the sorted list controls: names compared ordinally without regard to case, names equal
// but for case kept in a fixed order among themselves.
namespace NoCaseOrder {

bool less(const QString& a, const QString& b);

// The position a name takes in a list sorted so (after any equal names).
int sortedPosition(const QStringList& sorted, const QString& name);

} // namespace NoCaseOrder
