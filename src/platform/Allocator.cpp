#include "platform/Allocator.h"

#include <malloc.h>

namespace Allocator {

bool keepLargeBlocksOnTheHeap()
{
    // Either setting also stops the library from moving the thresholds by itself.
    const bool ownPages = mallopt(M_MMAP_THRESHOLD, int(kOwnPagesFrom)) == 1;
    const bool kept = mallopt(M_TRIM_THRESHOLD, int(kKeptAtTheEnd)) == 1;
    return ownPages && kept;
}

} // namespace Allocator
