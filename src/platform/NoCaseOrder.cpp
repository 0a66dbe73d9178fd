/*
 * Compares names without case, breaking ties by code unit: "abc" put into {"ABC", "abd"} takes
 * position 1.
 */
#include "platform/NoCaseOrder.h"

#include <algorithm>

namespace NoCaseOrder {

bool less(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

int sortedPosition(const QStringList& sorted, const QString& name)
{
    return int(std::upper_bound(sorted.begin(), sorted.end(), name, less) - sorted.begin());
}

} // namespace NoCaseOrder
