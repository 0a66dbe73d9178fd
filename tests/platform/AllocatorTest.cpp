#include "platform/Allocator.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

#include <gtest/gtest.h>

// A block of megabytes comes from the heap, not from pages of its own, and freeing it keeps the memory
// for the next one instead of handing it back to the system.
TEST(Allocator, LargeBlocksComeFromTheHeapAndStayThereWhenFreed)
{
    ASSERT_TRUE(Allocator::keepLargeBlocksOnTheHeap());
    for (const size_t size : {size_t(2) << 20, size_t(16) << 20}) {
        SCOPED_TRACE(size);
        const struct mallinfo2 before = mallinfo2();
        auto* block = static_cast<char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        std::memset(block, 1, size);
        const struct mallinfo2 during = mallinfo2();
        EXPECT_EQ(during.hblkhd, before.hblkhd);
        EXPECT_GE(during.arena, before.arena + size - before.fordblks);
        std::free(block);
        EXPECT_EQ(mallinfo2().arena, during.arena);
    }
}
