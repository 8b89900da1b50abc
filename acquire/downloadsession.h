// The parts that the weekly download and the odds download share: opening a
// data set on a form's JV-Link instance (with the progress dialog
// while JV-Link downloads) and the read loop over the delivered records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/uihost.h"
#include "jvlink/jvlink.h"

namespace m8 {

// A JV-Link instance with the values its download form keeps beside it:
// the download count from JVOpen and the progress dialog's result.
struct DownloadOpener {
  UiHost& host;
  jv::JVLink& link;
  std::int32_t& downloadCount;
  std::int16_t& dialogResult;
};

struct OpenArgs {
  std::string dataspec;
  std::string fromtime = jv::kFromTimeAll;
  int option = jv::kOpenOptionThisWeek;
};

// JVInit with sid (an error is reported and the download goes on), JVOpen,
// and the progress dialog while there are files to download. Returns true
// when the records are to be read; false after an open error, an answer of
// no data or a cancel (the message has been shown). readCount receives the
// read count of JVOpen.
bool InitOpenAndWait(DownloadOpener& o, const std::string& sid, const OpenArgs& args, std::int32_t& readCount);

enum class ReadEnd { EndOfData, ReadError };

// Which JVRead results delete the file, close and reopen the data set.
enum class ReopenOn { Code402And403, Code403Only };

// A file is reopened at most this many times; a further failure of the same
// file ends the reading with the read-error message.
inline constexpr int kMaxReopensPerFile = 3;

// The read loop: every record (result > 0) goes to onRecord as the received
// bytes; -1 reads on; 0 ends; the reopen codes delete the file, close and
// open the data set again (its results not examined, no dialog); any
// other result shows "JVReadエラー。 RC=" and ends.
ReadEnd ReadRecordsLoop(DownloadOpener& o, const OpenArgs& args, std::int32_t& readCount, ReopenOn reopen,
                        const std::function<void(std::string_view)>& onRecord);

// "JVInitエラー。RC=" etc.: the system's return-code messages.
std::string RcText(const char* prefix, long long rc);

}  // namespace m8
