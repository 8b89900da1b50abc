// The cancellation step CHUSIRIALTIME, run by ② after the structure step
// when the cancellation option is chosen: the real-time records of kind "9"
// (cancelled race, scratched runner) are written over the working copies,
// the sorted RA and SE files are rebuilt from them without the records of
// kinds "1" and "9", and the per-horse run files are rebuilt.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/uihost.h"

namespace m8 {

namespace jv {
class JVLink;
}

// JyoCD Year Kaiji Nichiji RaceNum of an RA or SE record (12).
std::string ChusiRaceKey(std::string_view rec);
// ChusiRaceKey Umaban of an SE record (14).
std::string ChusiUmaKey(std::string_view se);

// The step after the real-time fetch: applies the kind-"9" records of
// RARIALTIME.dat and SERIALTIME.dat and rebuilds the sorted files and the
// per-horse run files.
void ApplyChusiRecords(UiHost& host);

// The whole step: real-time results fetch with the given link, then
// ApplyChusiRecords.
void ApplyChusi(jv::JVLink& link, UiHost& host);

class ChusiForm : public FormModel {
 public:
  static constexpr const char* kFormName = "CHUSIRIALTIME";
  ChusiForm();
  ~ChusiForm() override;
  std::string FormName() const override { return kFormName; }

  // Load event RunChusi.
  void Load(UiHost& host);
  // Command1 "触れないで".
  void CloseChusi() { closed_ = true; }

  std::string Caption() const { return "中止処理 Ver.2024.6.29Z"; }
  std::string ButtonText() const { return "触れないで"; }
  const std::string& Text1() const { return text1_; }
  bool Closed() const { return closed_; }

 private:
  std::unique_ptr<jv::JVLink> link_;
  std::string text1_;
  bool closed_ = false;
};

}  // namespace m8
