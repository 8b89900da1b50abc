/*
 * Converts between CP932 and UTF-8 through two iconv descriptors opened on first use, replacing
 * input that will not convert and going on. It also counts, slices and cuts Shift-JIS bytes by
 * character, taking a lead byte and the next byte as one character, except a lead byte at the end,
 * which stands alone.
 */
#include "common/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace m8 {
namespace {

// iconv descriptors are not thread-safe; the program has one thread, but the
// tests may not, so each conversion locks its descriptor.
struct Converter {
  iconv_t cd = reinterpret_cast<iconv_t>(-1);
  std::mutex mu;
  Converter(const char* to, const char* from) { cd = iconv_open(to, from); }
  ~Converter() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
};

std::string Convert(Converter& conv, std::string_view in, std::string_view bad, std::size_t badInLen) {
  std::string out;
  if (in.empty()) return out;
  // When iconv_open failed, the input comes back unconverted instead of being dropped.
  if (conv.cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  std::lock_guard<std::mutex> lock(conv.mu);
  iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
  // Allows four output bytes per input byte plus slack; if the buffer still fills, E2BIG appends
  // what was written and loops again with the same buffer.
  std::vector<char> buf(in.size() * 4 + 16);
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  while (srcLeft > 0) {
    char* dst = buf.data();
    std::size_t dstLeft = buf.size();
    std::size_t rc = iconv(conv.cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf.data(), buf.size() - dstLeft);
    if (rc == static_cast<std::size_t>(-1)) {
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL: replace one input unit and go on.
      out.append(bad);
      std::size_t skip = 1;
      // badInLen only chooses how the bad unit is skipped: 0 means UTF-8 input, any other value
      // CP932.
      if (badInLen == 0) {
        // UTF-8 input: skip the whole (possibly broken) sequence.
        unsigned char c = static_cast<unsigned char>(*src);
        // The lead byte gives the sequence length, e.g. 0xE3 skips 3 bytes, capped at what is
        // left.
        if (c >= 0xF0) skip = 4;
        else if (c >= 0xE0) skip = 3;
        else if (c >= 0xC0) skip = 2;
        if (skip > srcLeft) skip = srcLeft;
      } else {
        unsigned char c = static_cast<unsigned char>(*src);
        // A bad CP932 lead byte takes its trail byte along, so one replacement stands for one
        // character.
        skip = (IsSjisLead(c) && srcLeft >= 2) ? 2 : 1;
      }
      src += skip;
      srcLeft -= skip;
      // The descriptor is reset after each error so the rest of the input starts from the initial
      // state.
      iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return out;
}

Converter& ToUtf8Conv() {
  static Converter c("UTF-8", "CP932");
  return c;
}
Converter& ToCp932Conv() {
  static Converter c("CP932", "UTF-8");
  return c;
}

}  // namespace

std::string ToUtf8(std::string_view cp932) {
  return Convert(ToUtf8Conv(), cp932, "\xEF\xBF\xBD", 1);
}

std::string ToCp932(std::string_view utf8) { return Convert(ToCp932Conv(), utf8, "?", 0); }

std::size_t SjisCharCount(std::string_view b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < b.size(); ++n) {
    i += (IsSjisLead(static_cast<unsigned char>(b[i])) && i + 1 < b.size()) ? 2 : 1;
  }
  return n;
}

std::size_t SjisPrefixBytes(std::string_view b, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t k = 0; k < n && i < b.size(); ++k) {
    i += (IsSjisLead(static_cast<unsigned char>(b[i])) && i + 1 < b.size()) ? 2 : 1;
  }
  return i;
}

std::string SjisLeft(std::string_view b, std::size_t n) { return std::string(b.substr(0, SjisPrefixBytes(b, n))); }

std::string SjisMid(std::string_view b, std::size_t start, std::size_t count) {
  // Position 0 is treated as 1, so SjisMid(b, 0, 2) equals SjisMid(b, 1, 2).
  if (start == 0) start = 1;
  std::size_t from = SjisPrefixBytes(b, start - 1);
  std::string_view rest = b.substr(from);
  return std::string(rest.substr(0, SjisPrefixBytes(rest, count)));
}

std::string SjisRight(std::string_view b, std::size_t n) {
  std::size_t total = SjisCharCount(b);
  if (n >= total) return std::string(b);
  return std::string(b.substr(SjisPrefixBytes(b, total - n)));
}

std::string SjisCutBytes(std::string_view b, std::size_t width) {
  // Input no longer than width comes back as it is, not padded; longer input always comes out
  // exactly width bytes, e.g. width 2 on a one-byte character followed by a two-byte one gives
  // that byte and a blank.
  if (b.size() <= width) return std::string(b);
  std::size_t i = 0;
  while (i < width) {
    std::size_t step = IsSjisLead(static_cast<unsigned char>(b[i])) ? 2 : 1;
    if (i + step > width) break;
    i += step;
  }
  std::string out(b.substr(0, i));
  out.append(width - i, ' ');
  return out;
}

}  // namespace m8
