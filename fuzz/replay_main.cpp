// Replays inputs through one fuzz target without libFuzzer: the target's
// source is built with the project's compiler (and sanitizers, if any) and
// this main, which passes every regular file of the folders given, once
// each, to LLVMFuzzerTestOneInput (after LLVMFuzzerInitialize, when the
// target defines it). The folders are taken in the order given, the files
// of each in sorted order of their names. A missing folder holds none; at
// least one input must be found. A fault stops the program (the sanitizers
// abort); the input it was on is the last one printed.
//
//   m8_fuzz_replay_<target> fuzz/regressions/<target> fuzz/seeds/<target>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(argv[i], ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      if (!in) {
        std::fprintf(stderr, "cannot read %s\n", f.c_str());
        return 1;
      }
      const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      std::fprintf(stderr, "input %s (%zu bytes)\n", f.c_str(), bytes.size());
      // Never a null pointer, as libFuzzer passes none.
      static const std::uint8_t kEmpty = 0;
      LLVMFuzzerTestOneInput(bytes.empty() ? &kEmpty : reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             bytes.size());
      ++count;
    }
  }
  std::fprintf(stderr, "%zu inputs replayed\n", count);
  if (count == 0) {
    std::fprintf(stderr, "no input found in the folders given\n");
    return 1;
  }
  return 0;
}
