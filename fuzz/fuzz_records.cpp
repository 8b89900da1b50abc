// JV-Data record parsers: every record type, any length.
#include "fuzz_common.h"
#include "jvlink/records.h"

// Each type's parse, pack and stored-form conversion runs on the same bytes whatever their own
// type, so every parser meets records of the wrong type and of any length.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  const std::string_view in = fuzz::Bytes(data, size);
  const jv::RecordType types[] = {jv::RecordType::RA, jv::RecordType::SE, jv::RecordType::UM, jv::RecordType::KS,
                                  jv::RecordType::HR, jv::RecordType::O1, jv::RecordType::O2, jv::RecordType::O4,
                                  jv::RecordType::O5, jv::RecordType::O6};
  (void)jv::TypeOf(in);
  (void)jv::RaceId(in);
  (void)jv::RaceKey(in);
  for (auto t : types) {
    auto fields = jv::Parse(t, in);
    (void)jv::Pack(t, fields);
    (void)jv::ToStored(t, in);
    // The layout is only walked; its fields are not read.
    for (const auto& f : jv::Layout(t)) (void)f;
  }
  return 0;
}
