// The web site's addresses and account ids that the web pages print: user
// settings (common/settings.h), empty when not set, checked when loaded.
//
//   WebSiteBase          scheme and host of the site, before every absolute
//                        site path ("https://www.example.jp")
//   ContactMailAddress   the footer's contact address (after "mailto:")
//   AdClientId           the advertising client id of both advertising blocks
//   AdSlot160x600        the advertising slot of the 160x600 block
//   AdSlot728x90         the advertising slot of the 728x90 block
//   AdScriptUrl          the advertising loader script
//   AnalyticsScriptHost  the address of the folder the page-tracking script
//                        is loaded from ("https://stats.example.jp/")
//   AnalyticsTrackerId   the page-tracking id
//   SiteCopyrightNotice  the site owner's own markup that ends the footer,
//                        written as it is
//
// Ids must be letters, digits, "_" and "-"; addresses http:// or https://
// without quotes, angle brackets, backslashes, blanks or control
// characters, and AnalyticsScriptHost, which the page passes through
// unescape(), also without "%"; the mail address a plain local@domain. A value that fails is
// not used (the page gets the empty value) and a message names its key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace m8 {

struct WebSettings {
  std::string WebSiteBase, ContactMailAddress, AdClientId, AdSlot160x600, AdSlot728x90, AdScriptUrl,
      AnalyticsScriptHost, AnalyticsTrackerId, SiteCopyrightNotice;
};

// Reads the settings; every value that fails its check is left empty and
// one message per such key is appended to messages (UTF-8).
WebSettings LoadWebSettings(std::vector<std::string>& messages);

bool IsWebId(std::string_view v);
bool IsWebAddress(std::string_view v);
// IsWebAddress without "%": an address that unescape() leaves unchanged.
bool IsScriptFolderAddress(std::string_view v);
bool IsMailAddress(std::string_view v);

}  // namespace m8
