#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Storage for a long list read in one go. Fresh memory costs the system one page fault per 4 KB
// on its first touch: 200,000 open items of ~600 bytes (118 MB) take ~29,000 of them, about a
// sixth of the debtor window's first opening. Asked for in 2 MB pages where the system offers
// them (Linux: transparent huge pages), the same list takes a few dozen. Elsewhere it is a
// plain reserve.
//
//     std::vector<books::OpenItemRow> items;
//     platform::reserveInLargePages(items, 200000);   // then filled by push_back
void adviseLargePages(const void* begin, std::size_t bytes);

template <typename T>
void reserveInLargePages(std::vector<T>& list, std::size_t count)
{
    list.reserve(count);
    adviseLargePages(list.data(), list.capacity() * sizeof(T));
}

}  // namespace platform
