#pragma once

// Memory for pixel arrays. A picture of a few megabytes (a page or a show frame) is walked
// whole many times a second; laid on huge pages where the system offers them, a copy or a fill
// of it misses the address cache a few times instead of once every 4 KB. Smaller pictures
// come from the ordinary heap.

#include <cstddef>

namespace pixelmemory {

// nBytes zeroed bytes, or null; give back with Free and the same size.
void* AllocateZeroed(std::size_t nBytes);
void Free(void* p, std::size_t nBytes);

}  // namespace pixelmemory
