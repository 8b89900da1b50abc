// The settings file mizola8.ini: read for every setting the program asks
// for (the web pages' addresses and ids with their checks, the menu's two
// web addresses, JV-Link's identification and the stand-in's folder), then
// written by SaveSetting and read back. The input is split at the separator
// line into the file (0) and a "key=value" line to save (1). A saved key
// without blanks around it must read back as the saved value without
// blanks around it: anything else stops the run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/mainmenu.h"
#include "common/savesetting.h"
#include "common/settings.h"
#include "exports/websettings.h"
#include "fuzz_common.h"
#include "jvlink/jvlink.h"
#include "jvlink/standin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace m8;
  fuzz::DataFolder();
  const auto parts = fuzz::Parts(fuzz::Bytes(data, size), 2);
  fuzz::PutFile("mizola8.ini", parts[0]);

  std::vector<std::string> messages;
  (void)LoadWebSettings(messages);
  for (const char* key : {kVerifyBlogSetting, kSupportSiteSetting}) (void)IsSafeWebAddress(Setting(key, ""));
  (void)jv::JvInitSid();
  (void)jv::JvDataFolder();
  (void)jv::StandInJVLink().JvLinkSettings();

  const std::string& line = parts[1];
  const auto eq = line.find('=');
  const std::string key = line.substr(0, eq);
  const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
  (void)Setting(key, "");
  (void)SaveSetting(line, "1");
  if (SaveSetting(key, value) && key == SettingText(key)) {
    const std::string back = Setting(key, "\x01");
    if (back != SettingText(value)) {
      std::fprintf(stderr, "setting %s saved as \"%s\" reads back as \"%s\"\n", key.c_str(), value.c_str(),
                   back.c_str());
      std::abort();
    }
  }
  return 0;
}
