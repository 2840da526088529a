// The IDENT file: defaults when it is missing, values cut to their widths, and
// the IDENT page with and without its texts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fmcore/cdu/ident_file.h"
#include "fmcore/cdu/index_pages.h"
#include "fmcore/core/fmc_module_state.h"
#include "fmcore/core/main_tick_reset.h"
#include "host/win/host.h"

namespace fs = std::filesystem;

namespace {

class IdentFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    root_ = fs::temp_directory_path() / ("ident-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Marovan Didededivod" / "navdata");
    host::SetSimRoot(root_);
    ResetFmcModule();
    ResetTickAndCduState();
    Fmc().cduScreen = &screen;
  }
  void TearDown() override {
    ResetFmcModule();
    ResetTickAndCduState();
    fs::remove_all(root_);
  }
  void WriteFile(const std::string& text) {
    std::ofstream(root_ / "Marovan Didededivod" / "navdata" / "fmc_ident.txt") << text;
  }
  std::string Text(int row, int column) const { return screen.cells[row][column].text; }

  fs::path root_;
  CduScreenBuffer screen{};
  IdentTexts texts;
  char engine[13] = {};
};

TEST_F(IdentFileTest, MissingFileGivesTheDefaults) {
  ReadIdentFile(texts.navData, texts.opProgram, texts.coData, engine);
  EXPECT_STREQ(texts.navData, " EE_KR_TM_J417");
  EXPECT_STREQ(texts.opProgram, " BF-PFD-H06");
  EXPECT_STREQ(texts.coData, "QVN767");
  EXPECT_STREQ(engine, "GE CF6-80C2B");  // the 13-character default keeps 12
}

TEST_F(IdentFileTest, ValuesAreCutToTheirWidths) {
  WriteFile("[Ident]\nNavData=ABCDEFGHIJKLMNOPQRSTUVWXYZ0123\nOpProgram=\" OP\"\nCoData=123456789ABC\n"
            "EngData=ENGINE-NAME-LONGER\n");
  ReadIdentFile(texts.navData, texts.opProgram, texts.coData, engine);
  EXPECT_STREQ(texts.navData, "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_STREQ(texts.opProgram, " OP");
  EXPECT_STREQ(texts.coData, "123456789");
  EXPECT_STREQ(engine, "ENGINE-NAME-");
}

TEST_F(IdentFileTest, IdentPageShowsLabelsBeforeTheFileIsReadAndTextsAfter) {
  BuildIdentPage();
  EXPECT_EQ(Text(3, 0), "  NAV DATA");
  EXPECT_EQ(Text(4, 0), "");
  EXPECT_EQ(Text(8, 0), "");
  EXPECT_EQ(Text(10, 4), "");
  WriteFile("[Ident]\nNavData=NAV\nOpProgram=OP\nCoData=CO\nEngData=ENG\n");
  LoadIdentTexts();
  BuildIdentPage();
  EXPECT_EQ(Text(2, 0), "767-300ER");
  EXPECT_EQ(Text(2, 4), "ENG");
  EXPECT_EQ(Text(4, 0), "NAV");
  EXPECT_EQ(Text(8, 0), "OP");
  EXPECT_EQ(Text(10, 4), "CO");
}

TEST_F(IdentFileTest, RecordTextsWithoutTerminatorStayWithinTheirField) {
  std::memset(Fmc().fmcState.modelName, 'M', sizeof Fmc().fmcState.modelName);
  std::memset(Fmc().fmcState.engineName, 'E', sizeof Fmc().fmcState.engineName);
  BuildIdentPage();
  EXPECT_EQ(Text(2, 0), std::string(10, 'M'));
  EXPECT_EQ(Text(2, 4), std::string(13, 'E'));
}

}  // namespace
