// JV-Link: the data component every fetching form drives. One instance per
// form, made by CreateJVLink(). By default that is the file-served stand-in
// (jvlink/standin.h); tests install a double (jvlink/fakejvlink.h).
//
// Results callers rely on:
//   JVInit            0 ready
//   JVOpen            < 0 error; readCount 0: no data; downloadCount > 0:
//                     the download runs inside the component
//   JvLinkStatus      files downloaded so far; < 0 download failed
//   JVRead            > 0 one whole record in buff (tag first, CR LF last),
//                     its length in bytes; -1 end of a file, read on; 0 no
//                     more data; other negative values are errors
//                     (-402/-403: the file is bad, delete it and reopen)
//   JvLinkSettings    0 done; -1 failure
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace m8::jv {

// Data sets JVOpen and JvLinkRealtimeOpen accept.
inline constexpr const char* kSpecWeekly = "TOKURACETCVNRCVN";
inline constexpr const char* kSpecOdds = "TOKURACETCOVRCOV";
inline constexpr const char* kSpecRealtimeOdds = "0B30";     // key: RaceId (16 digits)
inline constexpr const char* kSpecRealtimeResults = "0B12";  // key: yyyymmdd (8 digits)

// The start time and option the callers pass to JVOpen.
inline constexpr const char* kFromTimeAll = "00000000000000";
inline constexpr int kOpenOptionThisWeek = 2;

// The receive buffer size of the callers.
inline constexpr int kReadBufferSize = 128000;

// Result codes.
inline constexpr int kJvOk = 0;
inline constexpr int kJvReadEnd = 0;          // JVRead: no more data
inline constexpr int kJvReadFileEnd = -1;     // JVRead: end of a file, read on
inline constexpr int kJvNoData = -1;          // open: nothing there to serve
inline constexpr int kJvBadDataspec = -111;   // unknown data set
inline constexpr int kJvBadKey = -114;        // malformed real-time key
inline constexpr int kJvBadOption = -115;     // unknown option
inline constexpr int kJvNotInit = -201;       // JVInit not done
inline constexpr int kJvNotClosed = -202;     // previous open not closed
inline constexpr int kJvNotOpen = -203;       // nothing opened
inline constexpr int kJvInternal = -401;      // inner failure
inline constexpr int kJvDownloadFailed = -402;  // file could not be fetched
inline constexpr int kJvBadFile = -403;         // fetched file is bad
inline constexpr int kJvFileMissing = -503;     // a file vanished while reading

class JVLink {
 public:
  virtual ~JVLink() = default;
  virtual int JVInit(const std::string& sid) = 0;
  virtual int JVOpen(const std::string& dataspec, const std::string& fromtime, int option,
                     int& readCount, int& downloadCount, std::string& lastFileTimestamp) = 0;
  virtual int JvLinkStatus() = 0;
  virtual int JVRead(std::string& buff, int& size, std::string& fileName) = 0;
  virtual int JvLinkClose() = 0;
  virtual int JvLinkSettings() = 0;
  virtual int JvLinkRealtimeOpen(const std::string& dataspec, const std::string& key) = 0;
  virtual int JvLinkCancel() = 0;
  virtual int JvLinkFileDelete(const std::string& fileName) = 0;
};

// New instance for a fetching form (the file-served stand-in by default).
std::unique_ptr<JVLink> CreateJVLink();
// Tests replace what CreateJVLink makes; nullptr restores the stand-in.
void SetJVLinkFactory(std::function<std::unique_ptr<JVLink>()> factory);
// The identification string, the setting "JvInitSid" (common/settings.h) with a built-in default.
std::string JvInitSid();
// The identification string of the trifecta download.
inline constexpr const char* kJvInitSidUnknown = "UNKNOWN";

}  // namespace m8::jv
