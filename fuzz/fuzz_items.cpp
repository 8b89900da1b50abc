// The quoted item reader and the line reader.
#include "common/textfile.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  const std::string bytes(fuzz::Bytes(data, size));
  ItemReader all(bytes);
  (void)all.All();
  ItemReader mixed(bytes);
  std::string item;
  // Alternates the defaulting read and the plain read on one reader. The loop stops at the end or
  // when Next finds no item.
  while (!mixed.AtEnd()) {
    (void)mixed.NextOr("x");
    if (!mixed.Next(item)) break;
  }
  return 0;
}
