// Helpers for the tests of every subsystem: a temporary data folder and a
// host that records what the steps show.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/eventloop.h"
#include "common/uihost.h"

namespace m8::test {

// A fresh temporary folder, removed when the object goes away. Also sets
// DataPath to it while it lives (restoring the previous one afterwards), and
// turns the background flush at the end of a step off (common/stepmarks.h).
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& rel) const { return path_ / rel; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// Sets the event loop's pacing interval (common/eventloop.h) while it lives;
// zero makes every paced call of a step serve, with no time involved.
class PacingInterval {
 public:
  explicit PacingInterval(std::chrono::milliseconds interval) : previous_(EventLoop::SetInterval(interval)) {}
  ~PacingInterval() { EventLoop::SetInterval(previous_); }
  PacingInterval(const PacingInterval&) = delete;
  PacingInterval& operator=(const PacingInterval&) = delete;

 private:
  std::chrono::milliseconds previous_;
};

// Records every call in order as "Text4: ...", "Label1: ...", "MESSAGE: ...".
class RecordingHost : public UiHost {
 public:
  void SetStatus(StatusBox box, const std::string& text) override;
  void SetLabel1(const std::string& text, Rgb back) override;
  void Message(const std::string& text) override;
  void Yield() override { ++yields; }
  bool RaiseIfOpen(std::string_view formName) override;
  void ShowForm(std::shared_ptr<FormModel> form) override;
  void Quit() override { quit = true; }
  void OpenUrl(const std::string& url) override { urls.push_back(url); }

  std::vector<std::string> log;
  std::vector<std::string> messages;
  std::vector<std::shared_ptr<FormModel>> forms;
  std::vector<std::string> openForms;  // names treated as open
  std::vector<std::string> urls;
  std::string status[7];
  std::string label1;
  Rgb label1Back = kLabelNotInstalled;
  int yields = 0;
  bool quit = false;
};

// Creates the week's record files that do not exist yet, empty (an empty
// week): the raw files of the download and the sorted files of the
// structure step. A missing one is an error for the steps.
void EmptyWeekFiles();

// Bytes of a file ("" when missing).
std::string FileBytes(const std::filesystem::path& path);

}  // namespace m8::test
