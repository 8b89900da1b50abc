#include "app/mainmenu.h"

#include <system_error>

#include "acquire/chusi.h"
#include "acquire/download.h"
#include "acquire/kouzoutai.h"
#include "acquire/oddsdownload.h"
#include "acquire/oddsset.h"
#include "acquire/realtime_odds.h"
#include "app/exportchain.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/globals.h"
#include "common/settings.h"
#include "common/steplock.h"
#include "common/stepmarks.h"
#include "extended/kakudaiform.h"
#include "history/kakoseiseki.h"
#include "history/kakoso.h"
#include "history/tekichulist.h"
#include "jvlink/jvlink.h"
#include "modelview/factorviewer.h"
#include "prediction/yosokekka.h"
#include "raceview/pastruns.h"

namespace m8 {

// Every button handler of a step runs under the program's step lock; a
// handler entered while any step runs (through a yield to the event loop)
// does nothing.
#define M8_STEP_GUARD()    \
  StepGuard guard(this);   \
  if (!guard.Owner()) return

// The same for a step that changes the data folder: it is refused while a
// step whose outputs it reads is unfinished, and it is marked unfinished
// itself until it has come to its end (common/stepmarks.h).
#define M8_MARKED_STEP(id)                 \
  StepGuard guard(this, host_, StepId::id); \
  if (!guard.Owner()) return

namespace {

const char* const kOutputFolders[] = {
    "KAIME",    "RACE",   "SHUTSUBAHYO", "TEKICHU",    "TANFUKU",   "TANFUKU2", "UMAGOTOEXTHISWEEKN",
    "UMAGOTOTHISWEEKN", "TANSHO", "FUKUSHO", "UMAREN", "UMATAN", "SANRENPUKU", "SANRENTAN",
    "WIDE",     "SOKUDO", "lumio_wp",    "lumio_yosou", "lumio_pdf"};

const char* const kRealtimeFiles[] = {"SERIALTIME.dat", "HRRIALTIME.dat", "RARIALTIME.dat", "O1RIALTIME.dat",
                                      "O2RIALTIME.dat", "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"};

const char* const kModelFile = "OPTION1N/KYOSOBA.dat";

std::string ModelInstalledText(const LocalDateTime& stamp) {
  return "予想因子ウエイトは展開されています。作成日は " + DateTimeText(stamp) +
         " です。これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。"
         "無ければそのまま続行して下さい。新しい日付のバージョンまたは最新因子ウエイトは"
         "サポートサイトよりダウンロードして下さい。";
}

}  // namespace

bool IsSafeWebAddress(std::string_view url) {
  constexpr std::string_view kScheme = "https://";
  if (url.size() <= kScheme.size() || url.size() > 2048) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  for (char ch : url) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F) return false;
    if (std::string_view("\"<>\\^`{|}").find(ch) != std::string_view::npos) return false;
  }
  // Host with an optional port: letters, digits, dots and hyphens only (no
  // user part, so the address shows exactly which site opens).
  std::string_view rest = url.substr(kScheme.size());
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  std::string_view host = authority;
  auto colon = authority.find(':');
  if (colon != std::string_view::npos) {
    std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (c < '0' || c > '9') return false;
    host = authority.substr(0, colon);
  }
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool MainMenu::Busy() const { return StepLock::Running(); }

namespace {
// The menu whose host tells that a step was refused (the one started last).
const MainMenu* noticeMenu = nullptr;
}  // namespace

MainMenu::~MainMenu() {
  if (noticeMenu == this) {
    StepLock::SetBusyNotice({});
    noticeMenu = nullptr;
  }
}

void MainMenu::RemoveLeftoverTempFiles() {
  FileFailures failures;
  m8::RemoveLeftoverTempFiles(DataPath(), false, failures);
  m8::RemoveLeftoverTempFiles(DataFile("OPTION1N"), true, failures);
  m8::RemoveLeftoverTempFiles(DataFile(kStepMarkFolder), false, failures);
  for (const char* f : kOutputFolders) m8::RemoveLeftoverTempFiles(DataFile(f), true, failures);
  if (!failures.Empty()) host_.Failure(failures.Text("前回の処理が残した一時ファイルを削除できませんでした。"));
}

void MainMenu::StartUp() {
  SetDataPath(DataPath());
  // A step refused because another program works on the data folder says
  // so in one message box (a failure of the step: mizola8-steps exits 1).
  noticeMenu = this;
  StepLock::SetBusyNotice([this](const std::string& text) { host_.Failure(text); });
  // A runner clicked in a race view opens its past runs.
  hist::InstallPastRunsOpener(&rv::SetPastRunsOpener);
  std::error_code ec;
  for (const char* f : kOutputFolders) std::filesystem::create_directory(DataFile(f), ec);

  const auto model = DataFile(kModelFile);
  auto stamp = FileModified(model);
  if (FileExists(model) && stamp) {
    host_.SetLabel1(ModelInstalledText(*stamp), kLabelInstalled);
    const auto now = NowLocal();
    long long age = DaysFromCivil(now.year, now.month, now.day) - DaysFromCivil(stamp->year, stamp->month, stamp->day);
    if (age > 1000) {
      host_.Message(GetDataPath() +
                    "予想因子ウエイトが最新ではありません。さらに高精度の予想を望まれる場合、最新予想ウエイトを取得して下さい。");
    }
  } else {
    host_.Message(GetDataPath() + "自己解凍EXEにある展開先の指定をクリックして予想因子パラメータをセットして下さい。");
    host_.SetLabel1("まだ、予想因子ウエイトが展開されていません。自己解凍EXEにある展開先の指定をクリックして起動させて下さい。",
                    kLabelNotInstalled);
  }

  std::string unfinished;
  {
    // The data folder is tidied only while no other program runs a step on
    // it: the files of that step, its temporary ones too, stay as they are.
    FolderLockHold folder;
    if (folder) {
      for (const char* f : kRealtimeFiles) RemoveFileQuiet(DataFile(f));
      // What a run killed in the middle of a write left behind.
      RemoveLeftoverTempFiles();
      // A step stopped midway last time is to be run again.
      TidyStepMarks();
      unfinished = UnfinishedNotice();
    }
  }
  if (!unfinished.empty()) host_.Message(unfinished);

  host_.SetStatus(StatusBox::Text2, kStartUpReminder);
}

void MainMenu::OpenWebAddress(const char* settingKey) {
  const std::string url = Setting(settingKey, "");
  if (!IsSafeWebAddress(url)) {
    host_.Message(std::string("mizola8.ini の ") + settingKey + " に https:// で始まるWebアドレスを設定して下さい。");
    return;
  }
  host_.OpenUrl(url);
}

// Handlers of steps built in their own subsystems; each calls its
// subsystem's step function.

void MainMenu::ShowJVLinkSettings() {
  M8_STEP_GUARD();
  auto jvlink = jv::CreateJVLink();
  if (jvlink->JvLinkSettings() == -1) host_.Message("エラーのためJV-Linkの設定に失敗しました。");
}
void MainMenu::DownloadThisWeek() {
  M8_MARKED_STEP(Download);
  auto jvlink1 = jv::CreateJVLink();
  if (jvlink1) m8::DownloadThisWeek(host_, *jvlink1);
}
void MainMenu::RunKouzouChusi() {
  M8_MARKED_STEP(Structure);
  Menu().ZansaFlag = option1 ? 0 : 1;
  auto kouzou = std::make_shared<KouzoutaiForm>();
  kouzou->Load(host_);
  host_.ShowForm(kouzou);
  if (Menu().ZansaFlag == 0) {
    auto chusi = std::make_shared<ChusiForm>();
    chusi->Load(host_);
    host_.ShowForm(chusi);
  }
}
void MainMenu::OpenKakudaiKouzou() {
  M8_STEP_GUARD();
  kakudaiForm_.reset();
  const auto model = DataFile(kModelFile);
  const auto stamp = FileModified(model);
  if (!FileExists(model) || !stamp) {
    host_.Message(GetDataPath() + "に参照場所(展開フォルダ）に初回予想因子ウエイトが有りませんので、ソフトを終了します。");
    host_.Quit();
    return;
  }
  host_.SetLabel1(ModelInstalledText(*stamp), kLabelInstalled);
  // A new form at every press; its steps run from its own buttons.
  kakudaiForm_ = std::make_shared<ex::KakudaiForm>();
  kakudaiForm_->Load();
  host_.ShowForm(kakudaiForm_);
}
void MainMenu::OpenOddsDownload() {
  M8_STEP_GUARD();
  OpenOddsDownloadForm(host_);
}
void MainMenu::RunWeekOddsSet() {
  M8_MARKED_STEP(OddsSet);
  host_.SetStatus(StatusBox::Text2, "今週のオッズ処理を開始しました。しばらくお待ちください。。。。。。。。");
  host_.Yield();
  RialtimeFlag() = 0;
  const bool ok = OpenOddsSetForm(host_);
  host_.SetStatus(StatusBox::Text2, ok ? "今週のオッズ処理終了" : "今週のオッズ処理でファイルの読み書きに失敗しました");
}
void MainMenu::OpenYosoKekka() {
  M8_MARKED_STEP(Predict);
  host_.SetStatus(StatusBox::Text5, "予想･結果を開始しました。しばらくお待ちください。。数分かかります。");
  host_.Yield();
  InstallRaceExporters(&host_);
  const int before = host_.Failures();
  host_.ShowForm(RunYosoKekka(host_));
  host_.SetStatus(StatusBox::Text5,
                  host_.Failures() == before ? "予想･結果終了" : "予想･結果でファイルの読み書きに失敗しました");
  option1 = false;
}

// The model viewers: each button opens its viewer (or brings it forward).
void MainMenu::OpenFactorTurf() {
  M8_STEP_GUARD();
  mv::OpenFactorViewer(host_, ex::Surface::Turf);
}
void MainMenu::OpenFactorDirt() {
  M8_STEP_GUARD();
  mv::OpenFactorViewer(host_, ex::Surface::Dirt);
}
void MainMenu::OpenFactorHurd() {
  M8_STEP_GUARD();
  mv::OpenFactorViewer(host_, ex::Surface::Hurdle);
}

// The history views: each button loads its view (or brings it forward).
void MainMenu::OpenKakoSeiseki() {
  M8_MARKED_STEP(History);
  host_.SetStatus(StatusBox::Text6, "過去の予想成績を開始しました。しばらくお待ちください。。。。。。。");
  host_.Yield();
  const int before = host_.Failures();
  hist::OpenKakoSeisekiForm(host_);
  host_.SetStatus(StatusBox::Text6, host_.Failures() == before ? "過去の予想成績終了"
                                                               : "過去の予想成績でファイルの読み書きに失敗しました");
}
void MainMenu::OpenTekichuList() {
  M8_MARKED_STEP(LongshotList);
  host_.SetStatus(StatusBox::Text6, "過去の的中リストを開始しました。しばらくお待ちください。。。。。。。");
  host_.Yield();
  const int before = host_.Failures();
  hist::OpenTekichuListForm(host_);
  host_.SetStatus(StatusBox::Text6, host_.Failures() == before ? "過去の的中リスト終了"
                                                               : "過去の的中リストでファイルの読み書きに失敗しました");
}

void MainMenu::OpenSokuhoPanel() {
  M8_STEP_GUARD();
  ShowSokuhoPanel(host_);
}
void MainMenu::RunSokuhoOddsSet() {
  M8_MARKED_STEP(RealtimeOddsSet);
  host_.SetStatus(StatusBox::Text3, "速報オッズ処理を開始しました。しばらくお待ちください。。。。。。");
  host_.Yield();
  RialtimeFlag() = 1;
  const bool ok = OpenOddsSetForm(host_);
  host_.SetStatus(StatusBox::Text3, ok ? "速報オッズ処理終了" : "速報オッズ処理でファイルの読み書きに失敗しました");
}
void MainMenu::OpenVerifyBlog() {
  M8_STEP_GUARD();
  OpenWebAddress(kVerifyBlogSetting);
}
void MainMenu::OpenSupportSite() {
  M8_STEP_GUARD();
  OpenWebAddress(kSupportSiteSetting);
}
void MainMenu::QuitProgram() { host_.Quit(); }

}  // namespace m8
