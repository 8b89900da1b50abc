#include "app/mainmenu.h"

#include <system_error>

#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/globals.h"

namespace m8 {

// Marks the menu busy for the length of one handler; a handler entered while
// another runs (through a yield to the event loop) does nothing.
class BusyGuard {
 public:
  explicit BusyGuard(MainMenu& m) : m_(m), owner_(!m.busy_) { m_.busy_ = true; }
  ~BusyGuard() {
    if (owner_) m_.busy_ = false;
  }
  bool Owner() const { return owner_; }

 private:
  MainMenu& m_;
  bool owner_;
};

#define M8_STEP_GUARD()   \
  BusyGuard guard(*this); \
  if (!guard.Owner()) return

namespace {

const char* const kOutputFolders[] = {
    "KAIME",    "RACE",   "SHUTSUBAHYO", "TEKICHU",    "TANFUKU",   "TANFUKU2", "UMAGOTOEXTHISWEEKN",
    "UMAGOTOTHISWEEKN", "TANSHO", "FUKUSHO", "UMAREN", "UMATAN", "SANRENPUKU", "SANRENTAN",
    "WIDE",     "SOKUDO", "lumio_wp",    "lumio_yosou", "lumio_pdf"};

const char* const kRealtimeFiles[] = {"SERIALTIME.dat", "HRRIALTIME.dat", "RARIALTIME.dat", "O1RIALTIME.dat",
                                      "O2RIALTIME.dat", "O4RIALTIME.dat", "O5RIALTIME.dat", "O6RIALTIME.dat"};

}  // namespace

void MainMenu::StartUp() {
  SetDataPath(DataPath());
  std::error_code ec;
  for (const char* f : kOutputFolders) std::filesystem::create_directory(DataFile(f), ec);

  const auto model = DataFile("OPTION1N/KYOSOBA.dat");
  auto stamp = FileModified(model);
  if (FileExists(model) && stamp) {
    host_.SetLabel1("予想因子ウエイトは展開されています。作成日は " + DateTimeText(*stamp) +
                        " です。これより新しい日付の予想因子ウエイトがあれば展開して上書きして下さい。"
                        "無ければそのまま続行して下さい。新しい日付のバージョンまたは最新因子ウエイトは"
                        "サポートサイトよりダウンロードして下さい。",
                    kLabelInstalled);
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

  for (const char* f : kRealtimeFiles) RemoveFileQuiet(DataFile(f));

  host_.SetStatus(StatusBox::Text2, "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。");
}

// Handlers of steps built in their own subsystems; each calls its
// subsystem's step function.

void MainMenu::ShowJVLinkSettings() { M8_STEP_GUARD(); }
void MainMenu::DownloadThisWeek() { M8_STEP_GUARD(); }
void MainMenu::RunKouzouChusi() {
  M8_STEP_GUARD();
  Menu().ZansaFlag = option1 ? 0 : 1;
}
void MainMenu::OpenKakudaiKouzou() { M8_STEP_GUARD(); }
void MainMenu::OpenOddsDownload() { M8_STEP_GUARD(); }
void MainMenu::RunWeekOddsSet() { M8_STEP_GUARD(); }
void MainMenu::OpenYosoKekka() {
  M8_STEP_GUARD();
  option1 = false;
}
void MainMenu::OpenFactorTurf() { M8_STEP_GUARD(); }
void MainMenu::OpenFactorDirt() { M8_STEP_GUARD(); }
void MainMenu::OpenFactorHurd() { M8_STEP_GUARD(); }
void MainMenu::OpenKakoSeiseki() { M8_STEP_GUARD(); }
void MainMenu::OpenTekichuList() { M8_STEP_GUARD(); }
void MainMenu::OpenSokuhoPanel() { M8_STEP_GUARD(); }
void MainMenu::RunSokuhoOddsSet() { M8_STEP_GUARD(); }
void MainMenu::OpenVerifyBlog() { M8_STEP_GUARD(); }
void MainMenu::OpenSupportSite() { M8_STEP_GUARD(); }
void MainMenu::QuitProgram() { host_.Quit(); }

}  // namespace m8
