// The JV-Data code table.
#include "fuzz_common.h"
#include "prediction/codetable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  CodeTable t;
  t.LoadBytes(std::string(fuzz::Bytes(data, size)));
  // Looks up every listed table and code, empty ones included, in columns -1 through 9.
  for (const char* table : {"2001", "2005", "2007", "2003", "2009", "2010", "2011", "2202", ""})
    for (const char* code : {"01", "05", "1", "", "23"})
      for (int col = -1; col <= 9; ++col) (void)t.Lookup(table, code, col);
  return 0;
}
