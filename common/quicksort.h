// The exact quicksort of the system, with a companion array.
//
// The pivot is a copy of the middle element; elements equal to the pivot
// stop both scans and are exchanged; there is no tie-break. The order that
// equal keys are left in decides records kept, ranks and bets, so this
// procedure must not be replaced by std::sort or a stable sort.
// Indexes lo..hi are positions in the arrays (callers use 1-based arrays
// with an unused element 0).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "common/eventloop.h"

namespace m8 {

namespace detail {
// Parts at least this long serve the event loop when it is due (a sort of a
// whole week's records takes longer than the pacing interval); smaller ones
// are sorted in far less.
inline constexpr long kPacedSortPart = 1024;

template <typename K, typename C, typename Less>
void QuickSortImpl(std::vector<K>& keys, std::vector<C>& comp, long lo, long hi, Less less) {
  // Recursion on the smaller part only would change nothing in the result,
  // but the procedure recurses on both parts in this order; the larger part
  // is handled by the loop to keep the stack shallow on sorted input.
  while (lo < hi) {
    if (hi - lo >= kPacedSortPart) EventLoop::Pace();
    const K pivot = keys[static_cast<std::size_t>((lo + hi) / 2)];
    long i = lo, j = hi;
    for (;;) {
      while (less(keys[static_cast<std::size_t>(i)], pivot)) ++i;
      while (less(pivot, keys[static_cast<std::size_t>(j)])) --j;
      if (i >= j) break;
      std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
      std::swap(comp[static_cast<std::size_t>(i)], comp[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
    // Left part lo..i-1 first, then right part j+1..hi (as specified).
    if (lo < i - 1) QuickSortImpl(keys, comp, lo, i - 1, less);
    if (hi > j + 1) {
      lo = j + 1;
      continue;
    }
    break;
  }
}
}  // namespace detail

// Ascending: scans stop at keys not less / not greater than the pivot.
template <typename K, typename C>
void QuickSortAsc(std::vector<K>& keys, std::vector<C>& companion, long lo, long hi) {
  if (hi < lo || keys.empty()) return;
  detail::QuickSortImpl(keys, companion, lo, hi, [](const K& a, const K& b) { return a < b; });
}

// Descending: "while keys(i) > pivot: i++; while keys(j) < pivot: j--".
template <typename K, typename C>
void QuickSortDesc(std::vector<K>& keys, std::vector<C>& companion, long lo, long hi) {
  if (hi < lo || keys.empty()) return;
  detail::QuickSortImpl(keys, companion, lo, hi, [](const K& a, const K& b) { return b < a; });
}

}  // namespace m8
