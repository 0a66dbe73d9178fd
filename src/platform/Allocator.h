#pragma once

// The program's heap settings, set once at the start before anything is allocated.
//
// Opening a large file builds and drops blocks of megabytes (the file's text, its rich text, the
// document's piece tables). By default the C library gives each such block fresh pages of its own and
// hands the memory back to the system as soon as it is freed, so every open faults the same memory in
// again. Here blocks up to 32 MiB come from the heap, and up to 128 MiB of freed memory at the heap's end
// is kept for the next open.
namespace Allocator {

constexpr long kOwnPagesFrom = 32L * 1024 * 1024;
constexpr long kKeptAtTheEnd = 128L * 1024 * 1024;

// Returns whether the C library took the settings.
bool keepLargeBlocksOnTheHeap();

} // namespace Allocator
