#include "exports/websettings.h"

#include "common/settings.h"

namespace m8 {

namespace {

bool StartsWithNoCase(std::string_view v, std::string_view prefix) {
  if (v.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = v[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsIdChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool IsWebId(std::string_view v) {
  if (v.empty()) return false;
  for (char c : v)
    if (!IsIdChar(c)) return false;
  return true;
}

bool IsWebAddress(std::string_view v) {
  std::string_view rest;
  if (StartsWithNoCase(v, "https://"))
    rest = v.substr(8);
  else if (StartsWithNoCase(v, "http://"))
    rest = v.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;
  for (char ch : v) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
    if (ch == '"' || ch == '\'' || ch == '<' || ch == '>' || ch == '\\' || ch == '`') return false;
  }
  return true;
}

// The value must also pass IsWebAddress, and the "%" test is on top of that check.
bool IsScriptFolderAddress(std::string_view v) {
  // The page hands this address to unescape(), which turns %XX and %uXXXX
  // back into any character, quotes and angle brackets included: no "%".
  return IsWebAddress(v) && v.find('%') == std::string_view::npos;
}

bool IsMailAddress(std::string_view v) {
  const auto at = v.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= v.size()) return false;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const char c = v[i];
    if (i == at) continue;
    const bool ok = IsIdChar(c) || c == '.' || (i < at && (c == '+' || c == '%'));
    if (!ok) return false;
  }
  return true;
}

// Appends to messages without clearing them.
WebSettings LoadWebSettings(std::vector<std::string>& messages) {
  WebSettings s;
  struct Item {
    const char* key;
    std::string WebSettings::*field;
    bool (*check)(std::string_view);
    const char* rule;
  };
  static const Item kItems[] = {
      {"WebSiteBase", &WebSettings::WebSiteBase, IsWebAddress, "http:// または https:// で始まり、引用符・山括弧・空白を含まないアドレス"},
      {"ContactMailAddress", &WebSettings::ContactMailAddress, IsMailAddress, "英数字と . _ - + % の名前@ドメインのメールアドレス"},
      {"AdClientId", &WebSettings::AdClientId, IsWebId, "英数字と _ - だけのID"},
      {"AdSlot160x600", &WebSettings::AdSlot160x600, IsWebId, "英数字と _ - だけのID"},
      {"AdSlot728x90", &WebSettings::AdSlot728x90, IsWebId, "英数字と _ - だけのID"},
      {"AdScriptUrl", &WebSettings::AdScriptUrl, IsWebAddress, "http:// または https:// で始まり、引用符・山括弧・空白を含まないアドレス"},
      {"AnalyticsScriptHost", &WebSettings::AnalyticsScriptHost, IsScriptFolderAddress, "http:// または https:// で始まり、引用符・山括弧・空白・% を含まないアドレス"},
      {"AnalyticsTrackerId", &WebSettings::AnalyticsTrackerId, IsWebId, "英数字と _ - だけのID"},
  };
  for (const auto& it : kItems) {
    std::string v = Setting(it.key, "");
    // An unset or empty key leaves the field empty without a message.
    if (v.empty()) continue;
    if (it.check(v)) {
      s.*(it.field) = std::move(v);
    } else {
      messages.push_back(std::string("mizola8.ini の ") + it.key + " の値は使えないため、空として扱います（" + it.rule +
                         "を設定して下さい）。");
    }
  }
  // The owner's own markup (UTF-8, as the settings file), written as it is.
  s.SiteCopyrightNotice = Setting("SiteCopyrightNotice", "");
  return s;
}

}  // namespace m8
