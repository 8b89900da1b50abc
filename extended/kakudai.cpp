/*
 * Creates the zeroed extended record, reads and writes its fields and singles by byte offset, and
 * builds each horse's file path. The static assertions check at compile time that the blocks join
 * end to end up to the CR LF.
 */
#include "extended/kakudai.h"

#include "common/datapath.h"
#include "common/fixed.h"
#include "common/keys.h"

namespace m8::ex {

// Example: 1849 plus the 176 bytes of the 30 label widths is 2025, where the category indexes
// start.
static_assert(kk::FactorLabel(30).off + kk::FactorLabel(30).len == kk::CategoryIndexBlock.off);
static_assert(kk::PedigreeDistrict(7).off + 20 == kk::Bamei.off);
static_assert(kk::SaleField(8).off + 10 == kk::BirthDate.off);
static_assert(kk::FloatOffset(kFloatCount) == kk::CrLf.off);
static_assert(kk::CrLf.off + kk::CrLf.len == kKakudaiLength);

std::string NewKakudaiRecord() {
  std::string rec(kKakudaiLength, '\0');
  rec[kk::CrLf.off] = '\r';
  rec[kk::CrLf.off + 1] = '\n';
  return rec;
}

std::string_view Get(std::string_view rec, Fld f) { return FieldView(rec, f.off, f.len); }

void Put(std::string& rec, Fld f, std::string_view value) {
  // The range-checked field accessors return {0, 0} outside their range; such a field never
  // touches the record.
  if (f.len == 0) return;
  PutField(rec, f.off, f.len, value);
}

void Fill(std::string& rec, Fld f, char c) {
  if (f.len == 0) return;
  // A short record first grows with zero bytes, so the filled bytes always land at their offset.
  if (rec.size() < f.off + f.len) rec.resize(f.off + f.len, '\0');
  rec.replace(f.off, f.len, f.len, c);
}

float GetFloat(std::string_view rec, int k) {
  if (k < 0 || k >= kFloatCount) return 0.0f;
  return GetFloatLE(rec, kk::FloatOffset(k));
}

void PutFloat(std::string& rec, int k, float v) {
  if (k < 0 || k >= kFloatCount) return;
  PutFloatLE(rec, kk::FloatOffset(k), v);
}

std::filesystem::path KakudaiFolder() { return DataFile("UMAGOTOEXTHISWEEKN"); }

std::optional<std::filesystem::path> KakudaiFile(std::string_view kettoNum) {
  // No path is built unless CheckedDigitKey accepts the text as a key of kKettoNumLength.
  auto key = CheckedDigitKey(kettoNum, kKettoNumLength);
  if (!key) return std::nullopt;
  return KakudaiFolder() / (*key + "EX.dat");
}

}  // namespace m8::ex
