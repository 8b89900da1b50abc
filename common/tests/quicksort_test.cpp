#include <gtest/gtest.h>

#include <string>

#include "common/quicksort.h"

using namespace m8;

// Reference: the procedure written out literally, recursion on both sides.
template <typename K>
void RefDesc(std::vector<K>& k, std::vector<int>& c, long lo, long hi) {
  K pivot = k[(lo + hi) / 2];
  long i = lo, j = hi;
  for (;;) {
    while (k[i] > pivot) ++i;
    while (k[j] < pivot) --j;
    if (i >= j) break;
    std::swap(k[i], k[j]);
    std::swap(c[i], c[j]);
    ++i;
    --j;
  }
  if (lo < i - 1) RefDesc(k, c, lo, i - 1);
  if (hi > j + 1) RefDesc(k, c, j + 1, hi);
}

TEST(QuickSort, DescendingLeavesTiesInPartitionOrder) {
  // 1-based arrays: element 0 unused. Ties 5,5,5 on horses 1,3,4.
  std::vector<float> keys = {0, 5, 7, 5, 5, 9};
  std::vector<int> horses = {0, 1, 2, 3, 4, 5};
  QuickSortDesc(keys, horses, 1, 5);
  EXPECT_EQ(keys, (std::vector<float>{0, 9, 7, 5, 5, 5}));
  // The partition exchanges equal elements, so ties are not in horse order.
  EXPECT_EQ(horses, (std::vector<int>{0, 5, 2, 4, 1, 3}));
}

TEST(QuickSort, MatchesTheLiteralProcedureOnManyTies) {
  for (int seed = 1; seed < 200; ++seed) {
    std::vector<int> k(1, 0), c(1, 0);
    unsigned x = static_cast<unsigned>(seed);
    int n = 1 + seed % 23;
    for (int i = 1; i <= n; ++i) {
      x = x * 1103515245u + 12345u;
      k.push_back(static_cast<int>((x >> 16) % 4));
      c.push_back(i);
    }
    auto k2 = k;
    auto c2 = c;
    QuickSortDesc(k, c, 1, n);
    RefDesc(k2, c2, 1, n);
    ASSERT_EQ(c, c2) << seed;
  }
}

TEST(QuickSort, AscendingStringsKeepsTheLastOfEqualKeysAsSpecified) {
  std::vector<std::string> keys = {"", "B", "A", "B", "A"};
  std::vector<int> idx = {0, 1, 2, 3, 4};
  QuickSortAsc(keys, idx, 1, 4);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "A", "A", "B", "B"}));
  EXPECT_EQ(idx, (std::vector<int>{0, 4, 2, 1, 3}));
  // Bytes compare unsigned: a Shift-JIS lead byte sorts after ASCII.
  std::vector<std::string> sj = {"", "\x83\x41", "Z"};
  std::vector<int> si = {0, 1, 2};
  QuickSortAsc(sj, si, 1, 2);
  EXPECT_EQ(si, (std::vector<int>{0, 2, 1}));
}
