#include <gtest/gtest.h>

#include "common/sjis.h"
#include "common/testing/testsupport.h"
#include "reports/mmk.h"
#include "reports/tests/racefixture.h"

namespace m8 {
namespace {

using namespace jv::hr;
using test::Kumi;

std::vector<std::string> Items(const ReportLine& l) { return ItemReader(l.Text()).All(); }

struct MmkDay : ::testing::Test {
  test::TempDataDir dir;
  PredictionState st;
  void SetUp() override {
    std::filesystem::create_directories(dir / "SHUTSUBAHYO");
    st.Codes.LoadBytes(Sj("\"2001\",\"06\",\"中山\",\"中山\",\"中山\",\"中\",\"中山\",\"\"\r\n"));
  }
  std::string Text(const std::string& name) const {
    return ToUtf8(test::FileBytes(dir / "SHUTSUBAHYO" / name));
  }
};

// Three runners, horse 1 the fastest; horse 3 won, then 1 and 2.
TEST_F(MmkDay, RaceBlockInBothModes) {
  for (int results : {0, 1}) {
    st.KakuteiFlag = static_cast<std::int16_t>(results);
    test::SetRace(st, "20260103060101", "01", 3, "03");
    std::string& hr = st.RacePayoutBuffer;
    test::PutPay(hr, PayTansyoUmaban, PayTansyoPay, PayTansyoGroup, 0, "03", "000000450");
    test::PutPay(hr, PayUmarenKumi, PayUmarenPay, PayUmarenGroup, 0, Kumi({1, 3}), "000000310");
    test::PutPay(hr, PayUmatanKumi, PayUmatanPay, PayUmatanGroup, 0, Kumi({3, 1}), "000000720");
    test::PutPay(hr, PaySanrenpukuKumi, PaySanrenpukuPay, PaySanrenpukuGroup, 0, Kumi({1, 2, 3}), "000000100");
    test::PutPay(hr, PaySanrentanKumi, PaySanrentanPay, PaySanrentanGroup, 0, Kumi({3, 1, 2}), "000001230");
    jv::Put(hr, jv::Nth(PaySanrentanKumi, PaySanrentanGroup, 1), "000000");
    WriteMmkFile(st);
  }
  // The lines that differ by mode: the runner lines shown by horse 1.
  auto keep = [](const std::string& text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      for (const char* tag : {"RC\"", "K1\"", "KK\"", "KS\"", "AT\"", "CM\"", "HS\",\"1\"", "S1\""})
        if (line.rfind(std::string("\"") + tag, 0) == 0) out += line.substr(0, line.size() - 1) + "\n";
    return out;
  };
  const std::string rc = R"("RC","1","1010","01","","3歳","未勝利","","","1600"," 3","")";
  const std::string k1 = R"("K1","1"," 1- 2"," 1- 3"," 2- 3","  -  ","  -  ","  -  ")";
  const std::string s1 = R"("S1","1"," 1- 2- 3","  -  -  ","  -  -  ","  -  -  ","  -  -  ","  -  -  ","  -  -  ")";
  EXPECT_EQ(keep(Text("20260103060101mmk.txt")),
            rc + "\n" + k1 + "\n" +
                R"("HS","1","1"," 1"," 1","牡"," 3","アイウエオカキクケ","55.0","A","B","C","D","騎手名前","1.35.20","1649")"
                "\n" + s1 + "\n");
  EXPECT_EQ(keep(Text("20260103060101mmkRCM.txt")),
            rc + R"(,"")" + "\n" + k1 + "\n" +
                R"("KK","1"," 3","450","","","","","","","","","","","","","",""," 1- 3","310","","","","","","","","","","","","")"
                "\n"
                R"("KS","1"," 3- 1","720","","","","","","","","","",""," 1- 2- 3","100","","","","")"
                "\n"
                R"("AT","1","1","本線2 的中"," 1- 3","310")"
                "\n"
                R"("AT","2","5","本線逆順的中"," 3- 1","720")"
                "\n"
                R"("AT","3","6","本線1 的中"," 1- 2- 3","100")"
                "\n"
                R"("CM","1","本線1第5順的中 3- 1- 2 1230円")"
                "\n"
                R"("HS","1","1"," 1"," 1"," 1","牡"," 3","アイウエオカキクケ","55.0","A","B","C","D","騎手名前","1.35.20","1.35.4 ","1649","1633")"
                "\n" + s1 + "\n");
}

}  // namespace
}  // namespace m8
