#include "acquire/kouzoutai.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <unordered_map>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fixed.h"
#include "common/fsutil.h"
#include "common/keys.h"
#include "common/numtext.h"
#include "common/quicksort.h"
#include "common/textfile.h"
#include "jvlink/records.h"

namespace m8 {

namespace {

std::string_view F(std::string_view rec, jv::Fld f) { return FieldView(rec, f.off, f.len); }

bool IsCancelledKind(std::string_view rec, jv::Fld kind) {
  auto k = F(rec, kind);
  return k == "1" || k == "9";
}

// The per-horse pass compares at most this many stored runs.
constexpr std::size_t kUpsertCompareLimit = 200;

}  // namespace

std::string RaKouzouKey(std::string_view ra) {
  std::string k;
  k.reserve(13);
  k += F(ra, jv::ra::Year);
  k += F(ra, jv::ra::MonthDay);
  k += F(ra, jv::ra::DataKubun);
  k += F(ra, jv::ra::JyoCD);
  k += F(ra, jv::ra::RaceNum);
  return k;
}

std::string SeKouzouKey(std::string_view se) {
  std::string k;
  k.reserve(25);
  k += F(se, jv::se::Year);
  k += F(se, jv::se::MonthDay);
  k += F(se, jv::se::DataKubun);
  k += F(se, jv::se::JyoCD);
  k += F(se, jv::se::RaceNum);
  k += F(se, jv::se::Umaban);
  k += F(se, jv::se::KettoNum);
  return k;
}

RecordBytes::RecordBytes(const std::filesystem::path& path, std::size_t recordLength) {
  status_ = ReadFilePaced(path, bytes_);
  if (recordLength == 0) return;
  const std::size_t n = bytes_.size() / recordLength;
  records_.reserve(n);
  const std::string_view all(bytes_);
  for (std::size_t i = 0; i < n; ++i) records_.push_back(all.substr(i * recordLength, recordLength));
}

FileStatus WriteRecordViewsAtomic(const std::filesystem::path& path, const std::vector<std::string_view>& records,
                                  std::size_t recordLength) {
  BlockBuffer all(records.size() * recordLength);
  for (auto r : records) {
    EventLoop::Pace();
    const std::size_t n = r.size() < recordLength ? r.size() : recordLength;
    all.Append(r.substr(0, n));
    if (n < recordLength) all.Append(std::string(recordLength - n, '\0'));
  }
  return ReplaceFileChecked(path, all.Pieces());
}

std::vector<std::string_view> SortAndReduce(const std::vector<std::string_view>& records,
                                            std::string (*key)(std::string_view), bool dropCancelled) {
  const std::size_t n = records.size();
  // Element 0 of the key array stays empty, so the first sorted record
  // always starts a new key.
  std::vector<std::string> keys(n + 1);
  std::vector<std::size_t> index(n + 1, 0);
  for (std::size_t i = 1; i <= n; ++i) {
    EventLoop::Pace();
    keys[i] = key(records[i - 1]);
    index[i] = i;
  }
  QuickSortAsc(keys, index, 1, static_cast<long>(n));

  // RA and SE share the kind field's place in the common head.
  const jv::Fld kind = jv::ra::DataKubun;
  std::vector<std::string_view> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    EventLoop::Pace();
    const std::string_view rec = records[index[i + 1] - 1];
    if (dropCancelled && IsCancelledKind(rec, kind)) continue;
    if (keys[i] != keys[i + 1]) {
      out.push_back(rec);
    } else if (!out.empty()) {
      // Same key as the record before: replaces it at its position.
      out.back() = rec;
    }
  }
  return out;
}

namespace {

// Characters 9..30 of the UmagotoKey of two SE records are equal.
bool SameRun(std::string_view a, std::string_view b) {
  for (jv::Fld f : {jv::se::Year, jv::se::MonthDay, jv::se::RaceNum, jv::se::Umaban, jv::se::KettoNum})
    if (F(a, f) != F(b, f)) return false;
  return true;
}

}  // namespace

void UpsertRun(std::vector<std::string_view>& runs, std::string_view se) {
  if (runs.empty()) {
    runs.push_back(se);
    return;
  }
  const double newDate = NumericValue(F(se, jv::se::MakeDate));
  const std::size_t limit = runs.size() < kUpsertCompareLimit ? runs.size() : kUpsertCompareLimit;
  for (std::size_t r = 0; r < limit; ++r) {
    if (!SameRun(runs[r], se)) continue;
    if (newDate >= NumericValue(F(runs[r], jv::se::MakeDate))) {
      runs[r] = se;
      return;
    }
  }
  runs.push_back(se);
}

void RebuildUmagotoFiles(const std::vector<std::string>& horses, const std::vector<std::string_view>& seSorted,
                         FileFailures* failures) {
  // One bucket of runs per listed horse; the SE records are walked once and
  // every record goes to its horse's bucket, in file order.
  std::unordered_map<std::string_view, std::size_t> slot;
  std::vector<std::string_view> ids;
  for (const auto& h : horses) {
    if (!IsValidKettoNum(h)) continue;
    if (slot.emplace(h, ids.size()).second) ids.push_back(h);
  }
  std::vector<std::vector<std::string_view>> runs(ids.size());
  for (const auto se : seSorted) {
    EventLoop::Pace();
    auto it = slot.find(F(se, jv::se::KettoNum));
    if (it == slot.end()) continue;
    UpsertRun(runs[it->second], se);
  }

  const auto folder = DataFile("UMAGOTOTHISWEEKN");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    EventLoop::Pace();
    auto s = WriteRecordViewsAtomic(folder / (std::string(ids[i]) + ".dat"), runs[i], jv::kSELength);
    if (failures) failures->Add(s);
  }
}

std::string BuildKouzoutai(UiHost& host) {
  // 1. Model check. The model archive is never started from here: the user
  // runs it himself, as the message tells.
  const auto model = DataFile("OPTION1N/KYOSOBA.dat");
  auto stamp = FileModified(model);
  if (FileExists(model) && stamp) {
    host.SetLabel1("予想因子ウエイトは展開されています。作成日は " + DateTimeText(*stamp) +
                       " です。これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。"
                       "無ければそのまま続行して下さい。",
                   kLabelInstalled);
  } else {
    host.Message(GetDataPath() +
                 "に参照場所(展開フォルダ）に合わせてOKをクリックして初回予想因子パラメータをセットして下さい。");
  }

  // 2. Start text.
  host.SetStatus(StatusBox::Text4, "構造体処理を開始しました。しばらくお待ちください。。。。。。。");
  host.Yield();

  // The three week files are read first: one that cannot be read stops the
  // step before any output is touched (an empty file is an empty week).
  FileFailures failures;
  const RecordBytes ra(DataFile("RATHISWEEKN.dat"), jv::kRALength);
  const auto seFile = DataFile("SETHISWEEKN.dat");
  const RecordBytes seRaw(seFile, jv::kSELength);
  const RecordBytes umFile(DataFile("UMTHISWEEKN.dat"), jv::kUMLength);
  for (const RecordBytes* f : {&ra, &seRaw, &umFile}) failures.Add(f->Status());
  if (!failures.Empty()) {
    host.Failure(failures.Text("今週のレコードファイルを読めないため、構造体処理を中止しました。以前のファイルはそのままです。"));
    host.SetStatus(StatusBox::Text4, "構造体処理を中止しました");
    return "構造体処理を中止しました。";
  }
  auto write = [&](const std::filesystem::path& p, const std::vector<std::string_view>& recs, std::size_t len) {
    failures.Add(WriteRecordViewsAtomic(p, recs, len));
  };

  // 3. RA pass. Every output is written into a temporary file and renamed
  // over the old one when complete.
  {
    const auto sorted = SortAndReduce(ra.Records(), &RaKouzouKey, true);
    write(DataFile("RATHISWEEKNNEW.dat"), sorted, jv::kRALength);
    write(DataFile("RATHISWEEKNNEWd.dat"), sorted, jv::kRALength);
  }

  // 4. SE kind filter: the raw SE file loses its records of kind "1".
  std::vector<std::string_view> se;
  se.reserve(seRaw.Records().size());
  for (auto r : seRaw.Records()) {
    EventLoop::Pace();
    if (F(r, jv::se::DataKubun) != "1") se.push_back(r);
  }
  std::error_code ec;
  const auto rawSize = std::filesystem::file_size(seFile, ec);
  // A file that holds exactly the kept records already is left as it is.
  if (ec || se.size() != seRaw.Records().size() || rawSize != se.size() * jv::kSELength)
    write(seFile, se, jv::kSELength);
  // The scratch file of the filter does not outlive it.
  RemoveFileQuiet(DataFile("TEMPORARY"));

  // 5. SE pass.
  const auto seSorted = SortAndReduce(se, &SeKouzouKey, true);
  write(DataFile("SETHISWEEKNNEW.dat"), seSorted, jv::kSELength);
  write(DataFile("SETHISWEEKNNEWd.dat"), seSorted, jv::kSELength);

  // 6. UM pass and horse list.
  const auto& um = umFile.Records();
  const std::size_t n = um.size();
  std::vector<std::string> horses;
  {
    std::vector<std::string> horseKey(n + 1), damKey(n + 1);
    std::vector<std::size_t> horseIndex(n + 1, 0), damIndex(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
      EventLoop::Pace();
      horseKey[i] = std::string(F(um[i - 1], jv::um::KettoNum));
      damKey[i] = std::string(F(um[i - 1], jv::um::HahaHanNum));
      horseIndex[i] = damIndex[i] = i;
    }
    QuickSortAsc(horseKey, horseIndex, 1, static_cast<long>(n));
    std::vector<std::string_view> umOut;
    std::string list;
    for (std::size_t i = 0; i < n; ++i) {
      EventLoop::Pace();
      const std::string_view rec = um[horseIndex[i + 1] - 1];
      if (horseKey[i + 1] != horseKey[i]) {
        list += TextLine().Str(horseKey[i + 1]).Line();
        horses.push_back(horseKey[i + 1]);
        umOut.push_back(rec);
      } else if (!umOut.empty()) {
        umOut.back() = rec;
      }
    }
    failures.Add(ReplaceFileChecked(DataFile("KETTONUMTHISWEEKN.dat"), list));
    write(DataFile("UMTHISWEEKNNEW.dat"), umOut, jv::kUMLength);

    // 7. Dam list.
    QuickSortAsc(damKey, damIndex, 1, static_cast<long>(n));
    std::string dams;
    for (std::size_t i = 0; i < n; ++i)
      if (damKey[i + 1] != damKey[i]) dams += TextLine().Str(damKey[i + 1]).Line();
    failures.Add(ReplaceFileChecked(DataFile("HAHAHANNUMTHISWEEKN.dat"), dams));
  }

  // 8, 9. Per-horse run files.
  RebuildUmagotoFiles(horses, seSorted, &failures);

  if (!failures.Empty()) {
    host.Failure(failures.Text("構造体処理で書き込めなかったファイルがあります。これらは以前のままです。"));
    host.SetStatus(StatusBox::Text4, "構造体処理で書き込みに失敗しました " + std::to_string(n));
    return "構造体処理で書き込みに失敗しました。";
  }

  // 10. End texts.
  host.SetStatus(StatusBox::Text4, "構造体処理終了 " + std::to_string(n));
  return "中止処理を選択した場合、中止処理終了が出ますので暫くお待ち下さい。";
}

void KouzoutaiForm::Load(UiHost& host) { text1_ = BuildKouzoutai(host); }

void KouzoutaiForm::CloseKouzou() {
  text1_ = "続けて中止処理終了が出ますので暫くお待ち下さい。また、終了コマンドボタンはソフトを完全に終了する時まではクリックしないで下さい。";
  closed_ = true;
}

}  // namespace m8
