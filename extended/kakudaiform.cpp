#include "extended/kakudaiform.h"

#include <system_error>
#include <unordered_map>

#include "common/datapath.h"
#include "common/eventloop.h"
#include "common/fsutil.h"
#include "common/sjis.h"
#include "common/steplock.h"
#include "extended/builder.h"
#include "extended/estimate.h"
#include "extended/kakudai.h"
#include "extended/stats.h"
#include "extended/weeklist.h"
#include "extended/zenjitsu.h"

namespace m8::ex {

namespace {

std::string RejectedLine(const std::string& item) {
  return "\n馬番号が10桁の数字でないため飛ばしました: \"" + ToUtf8(item) + "\"";
}

// Everything of a step's text after its first line (the end text): the
// failure list, shown once more as one message so that it is never missed.
void ReportListed(UiHost& host, const std::string& text) {
  const auto nl = text.find('\n');
  if (nl != std::string::npos) host.Failure(text.substr(nl + 1));
}

}  // namespace

std::size_t ExtractWeekStats(const std::filesystem::path& master, const std::filesystem::path& subset,
                             std::size_t recordLength, const std::vector<std::string>& list,
                             FileStatus* status) {
  std::unordered_map<std::string, std::size_t> wanted;
  for (const auto& k : list) ++wanted[k];
  std::string bytes;
  // A master that is not installed gives an empty subset (the model check
  // tells about it); one that is there but cannot be read (a folder in its
  // place) leaves the subset alone.
  const auto read = ReadFilePaced(master, bytes);
  if (!read && !read.missing) {
    if (status) *status = read;
    return 0;
  }
  const std::size_t count = recordLength == 0 ? 0 : bytes.size() / recordLength;
  std::string out;
  std::size_t m = 0;
  for (std::size_t r = 0; r < count; ++r) {
    EventLoop::Pace();
    std::string_view rec = std::string_view(bytes).substr(r * recordLength, recordLength);
    auto it = wanted.find(std::string(rec.substr(0, 10)));
    if (it == wanted.end()) continue;
    for (std::size_t i = 0; i < it->second; ++i) {
      out.append(rec);
      ++m;
    }
  }
  // Only this week's records: nothing of an earlier, longer week is left.
  auto written = ReplaceFileChecked(subset, out);
  if (status) *status = read.missing ? FileStatus::Ok() : written;
  return written ? m : 0;
}

void KakudaiForm::Load() { SetDataPath(DataPath()); }

bool KakudaiForm::StepRunning() { return StepLock::Running(); }

void KakudaiForm::SetBar(ProgressBar& bar, int value) {
  if (value > bar.maximum) value = bar.maximum;  // the bar stays full
  if (value < bar.minimum) value = bar.minimum;
  if (bar.value == value) return;
  bar.value = value;
  Changed();
}

void KakudaiForm::RunZenjitsuKotei(UiHost& host) {
  StepGuard guard(this, host, StepId::ZenjitsuKotei);
  if (!guard.Owner() || closed) return;
  progressBar1 = ProgressBar{};
  Changed();
  fileFailures.clear();
  std::vector<std::string> rejected = ZenjitsuKoteiBataiju(&fileFailures);
  ZenjitsuKoteiBaba([&](int v) { SetBar(progressBar1, v); }, &fileFailures);
  text1 = kakudai_text::kZenjitsuEnd;
  for (const auto& r : rejected) text1 += RejectedLine(r);
  for (const auto& f : fileFailures) text1 += "\n" + f;
  Changed();
  ReportListed(host, text1);
  host.Yield();
}

void KakudaiForm::RunKakudaiKeisan(UiHost& host) {
  StepGuard guard(this, host, StepId::Kakudai);
  if (!guard.Owner() || closed) return;
  text3 = kakudai_text::kKeisanStart;
  progressBar3 = ProgressBar{};
  progressBar4 = ProgressBar{};
  Changed();
  host.Yield();

  // This week's dams and their subset of the breeding-mare statistics.
  auto listProgress = [&](std::size_t n) { SetBar(progressBar3, ListProgress(n)); };
  WeekList dams = ReadWeekList(DataFile("HAHAHANNUMTHISWEEKN.dat"), false, listProgress);
  fileFailures.clear();
  auto noteFile = [&](const FileStatus& s) {
    if (!s) fileFailures.push_back(s.Text());
  };
  FileStatus stats;
  ExtractWeekStats(Option1nFile(kHahaumaFile), Option1nFile(kHahaumaThisWeekFile), kHansyokuStatsLength,
                   dams.items, &stats);
  noteFile(stats);

  // This week's horses: each one's extended-record file emptied, then their
  // subset of the racehorse statistics.
  std::error_code ec;
  std::filesystem::create_directories(KakudaiFolder(), ec);
  WeekList list = ReadWeekList(DataFile("KETTONUMTHISWEEKN.dat"), true, listProgress);
  horses = list.items;
  rejectedHorses = list.rejected;
  for (const auto& ketto : horses) {
    EventLoop::Pace();
    // The builder writes every listed horse's file whole; here a missing
    // one is created (empty, never through a symbolic link), an existing
    // one is overwritten by the builder.
    if (auto path = KakudaiFile(ketto); path && !FileExists(*path)) noteFile(AppendFileChecked(*path, {}));
  }
  ExtractWeekStats(Option1nFile(kKyosobaFile), Option1nFile(kKyosobaThisWeekFile), kKyosobaStatsLength, horses,
                   &stats);
  noteFile(stats);

  progressBar3 = ProgressBar{};
  Changed();

  failedHorses.clear();
  for (auto& f : KakudaiKouzoutaiSakusei(horses, [&](int v) { SetBar(progressBar3, v); })) {
    failedHorses.emplace_back(f.kettoNum, f.reason);
  }

  EstimateHooks hooks;
  hooks.progress3 = [&](int v) { SetBar(progressBar3, v); };
  hooks.progress4 = [&](int v) { SetBar(progressBar4, v); };
  hooks.yield = [] { EventLoop::Pace(); };
  for (auto& f : KakudaiFactorKeisan(horses, hooks)) failedHorses.emplace_back(f.kettoNum, f.reason);

  text3 = kakudai_text::kKeisanEnd;
  for (const auto& r : rejectedHorses) text3 += RejectedLine(r);
  for (const auto& [ketto, reason] : failedHorses) text3 += "\n速度を推定できませんでした: " + ketto + " " + reason;
  for (const auto& f : fileFailures) text3 += "\n" + f;
  Changed();
  ReportListed(host, text3);
  host.Yield();
}

void KakudaiForm::CloseKakudaiForm() {
  closed = true;
  Changed();
}

}  // namespace m8::ex
