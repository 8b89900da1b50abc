// The file-served stand-in of JV-Link: serves recorded JV-Data from a folder
// (JvDataFolder(), by default JVDATA in the data folder):
//   TOKURACETCVNRCVN/ and TOKURACETCOVRCOV/  the delivered files of the
//       weekly and the odds data set, served in file-name order; each
//       file holds its records one after another, each ending CR LF;
//   0B30/<RaceId>.txt    real-time odds of one race;
//   0B12/<yyyymmdd>.txt  real-time results and cancellations of one date.
// Nothing is downloaded and no other component is run; JvLinkFileDelete
// never deletes a recorded file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "jvlink/jvlink.h"

namespace m8::jv {

// The folder the stand-in serves: the setting "JvDataFolder" (absolute, or
// relative to the data folder), by default DataPath() / "JVDATA".
std::filesystem::path JvDataFolder();

// The settings dialog of the stand-in: given the folder served now, returns
// the folder chosen (nullopt: cancelled; a relative path is relative to
// the data folder and saved so). The desktop program installs a
// folder dialog; without one, JvLinkSettings only checks the setting.
using JvDataFolderChooser =
    std::function<std::optional<std::filesystem::path>(const std::filesystem::path& current)>;
void SetJvDataFolderChooser(JvDataFolderChooser chooser);

// Splits the bytes of a delivered file into its records, each with its
// CR LF (a last record without CR LF is kept as it stands); empty lines are
// skipped.
std::vector<std::string> SplitRecords(const std::string& bytes);

class StandInJVLink : public JVLink {
 public:
  // folder empty: JvDataFolder() at each open.
  explicit StandInJVLink(std::filesystem::path folder = {});

  int JVInit(const std::string& sid) override;
  int JVOpen(const std::string& dataspec, const std::string& fromtime, int option,
             int& readCount, int& downloadCount, std::string& lastFileTimestamp) override;
  int JvLinkStatus() override;
  int JVRead(std::string& buff, int& size, std::string& fileName) override;
  int JvLinkClose() override;
  int JvLinkSettings() override;
  int JvLinkRealtimeOpen(const std::string& dataspec, const std::string& key) override;
  int JvLinkCancel() override;
  int JvLinkFileDelete(const std::string& fileName) override;

 private:
  std::filesystem::path Folder() const;
  void Reset();

  std::filesystem::path folder_;
  bool inited_ = false;
  bool open_ = false;
  bool cancelled_ = false;
  std::vector<std::filesystem::path> files_;
  std::size_t fileIndex_ = 0;
  bool loaded_ = false;
  std::string bytes_;
  std::size_t pos_ = 0;
  int downloaded_ = 0;
};

}  // namespace m8::jv
