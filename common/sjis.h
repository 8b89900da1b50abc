// Shift-JIS (CP932) text helpers.
//
// Record fields are kept as CP932 bytes everywhere; these helpers convert
// only for display and for literals of the program (UTF-8 in the source)
// that are written into Shift-JIS files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace m8 {

// CP932 bytes -> UTF-8. Bytes that do not convert become U+FFFD; the
// conversion never fails.
std::string ToUtf8(std::string_view cp932);

// UTF-8 -> CP932 bytes. Characters without a CP932 form become "?".
std::string ToCp932(std::string_view utf8);

// Short alias for program literals written into Shift-JIS files.
inline std::string Sj(std::string_view utf8) { return ToCp932(utf8); }

// True for a byte that starts a two-byte Shift-JIS character.
inline bool IsSjisLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Number of Shift-JIS characters in the bytes (a lead byte with its trail
// byte counts one; a lead byte at the very end counts one).
std::size_t SjisCharCount(std::string_view bytes);

// Byte length of the first n Shift-JIS characters.
std::size_t SjisPrefixBytes(std::string_view bytes, std::size_t n);

// The first n Shift-JIS characters (as bytes).
std::string SjisLeft(std::string_view bytes, std::size_t n);

// Characters from 1-based character position start, count characters.
std::string SjisMid(std::string_view bytes, std::size_t start, std::size_t count);

// The last n Shift-JIS characters.
std::string SjisRight(std::string_view bytes, std::size_t n);

// Cuts bytes to at most `width` bytes without splitting a two-byte
// character (a lead byte that would be cut off is replaced by a blank).
std::string SjisCutBytes(std::string_view bytes, std::size_t width);

}  // namespace m8
