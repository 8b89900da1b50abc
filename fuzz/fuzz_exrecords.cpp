// The extended records: a horse's records (2603 bytes each, any number, the
// last one cut short) through the speed estimation with the sample model,
// into a runner structure record, and SE run records through the builder.
#include "common/fixed.h"
#include "extended/builder.h"
#include "extended/estimate.h"
#include "extended/kakudai.h"
#include "sample/samplemodel.h"
#include "fuzz_common.h"
#include "jvlink/records.h"
#include "prediction/racekouzou.h"
#include "prediction/racekouzoubuilder.h"

namespace {
std::vector<std::string> Split(std::string_view in, std::size_t len) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < in.size(); at += len) out.emplace_back(in.substr(at, len));
  return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  static ex::SpeedEstimator* est = [] {
    ex::WriteSampleModel(fuzz::DataFolder());
    auto* e = new ex::SpeedEstimator;
    e->Prepare();
    return e;
  }();
  static ex::KakudaiBuilder* builder = [] {
    fuzz::DataFolder();
    auto* b = new ex::KakudaiBuilder;
    b->Load();
    return b;
  }();
  const std::string_view in = fuzz::Bytes(data, size);
  auto records = Split(in, ex::kKakudaiLength);
  std::string rec = rk::EmptyRecord();
  (void)FillRaceKouzouRecord(rec, records);
  (void)est->EstimateHorse(records);
  (void)builder->BuildHorse(Split(in, jv::kSELength));
  return 0;
}
