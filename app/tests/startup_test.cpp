#include <gtest/gtest.h>

#include "app/mainmenu.h"
#include "common/datapath.h"
#include "common/fsutil.h"
#include "common/testing/testsupport.h"

using namespace m8;

TEST(StartUp, EmptyFolderCreatesFoldersAndAsksForTheModel) {
  test::TempDataDir dir;
  test::RecordingHost host;
  MainMenu menu(host);
  menu.StartUp();
  for (const char* f : {"KAIME", "RACE", "SOKUDO", "lumio_pdf", "UMAGOTOTHISWEEKN"})
    EXPECT_TRUE(std::filesystem::is_directory(dir / f)) << f;
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find("自己解凍EXEにある展開先の指定をクリックして予想因子パラメータをセットして下さい。"),
            std::string::npos);
  EXPECT_EQ(host.label1Back, kLabelNotInstalled);
  EXPECT_EQ(host.status[2], "今週の結果は必ず前に今週の予想の3つの操作を行って下さい。");
}
