/*
 * Gives tests a data folder of their own and a host that records what a step shows. TempDataDir
 * points the data path at a fresh temporary folder for its lifetime and restores the earlier path
 * when it goes. RecordingHost keeps each call's text in its fields and in one ordered log.
 * FileBytes and EmptyWeekFiles read and seed files in the current data folder.
 */
#include "common/testing/testsupport.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/stepmarks.h"

namespace m8::test {

TempDataDir::TempDataDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  // Each try combines the process id, a process-wide counter and a random number; create_directory
  // returns false for an existing name, so the loop tries the next one.
  for (;;) {
    path_ = base / ("m8test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                    std::to_string(rd() % 100000));
    std::error_code ec;
    if (std::filesystem::create_directory(path_, ec)) break;
  }
  previous_ = DataPath();
  SetDataPath(path_);
  // A test's folder goes away with it: no flush may still be writing there.
  SetBackgroundFlush(false);
}

// Errors of remove_all stay in ec, so a folder that cannot be removed throws nothing from the
// destructor.
TempDataDir::~TempDataDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
  SetDataPath(previous_);
}

// The log's name for a box is its enum value, e.g. the box of value 2 logs as "Text2".
static std::string BoxName(StatusBox b) { return "Text" + std::to_string(static_cast<int>(b)); }

void RecordingHost::SetStatus(StatusBox box, const std::string& text) {
  status[static_cast<int>(box)] = text;
  log.push_back(BoxName(box) + ": " + text);
}

void RecordingHost::SetLabel1(const std::string& text, Rgb back) {
  label1 = text;
  label1Back = back;
  log.push_back("Label1: " + text);
}

void RecordingHost::Message(const std::string& text) {
  messages.push_back(text);
  log.push_back("MESSAGE: " + text);
}

// Only looks the name up in openForms; nothing is raised.
bool RecordingHost::RaiseIfOpen(std::string_view formName) {
  return std::find(openForms.begin(), openForms.end(), formName) != openForms.end();
}

void RecordingHost::ShowForm(std::shared_ptr<FormModel> form) { forms.push_back(std::move(form)); }

std::string FileBytes(const std::filesystem::path& path) {
  std::string s;
  ReadFileBytes(path, s);
  return s;
}

void EmptyWeekFiles() {
  for (const char* f : {"RATHISWEEKN.dat", "SETHISWEEKN.dat", "UMTHISWEEKN.dat", "KSTHISWEEKN.dat", "HRTHISWEEKN.dat",
                        "RATHISWEEKNNEW.dat", "SETHISWEEKNNEW.dat"}) {
    // Only missing files are created, so files a test wrote first keep their bytes.
    if (!FileExists(DataFile(f))) WriteFileBytes(DataFile(f), "");
  }
}

}  // namespace m8::test
