// The IDENT page with and without the texts of the IDENT file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "fmcore/cdu/pages/index_pages.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/route_files/ident_file.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/ident_texts.h"
#include "host/win/host.h"

namespace fs = std::filesystem;

namespace {

class IdentPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    root_ = fs::temp_directory_path() / ("ident-page-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "Marovan Didededivod" / "navdata");
    host::SetSimRoot(root_);
    ResetFmcModule(Fmc());
    ResetFmcModule(Fmc());
    Fmc().cduScreen = &screen;
  }
  void TearDown() override {
    ResetFmcModule(Fmc());
    ResetFmcModule(Fmc());
    fs::remove_all(root_);
  }
  void WriteFile(const std::string& text) {
    std::ofstream(root_ / "Marovan Didededivod" / "navdata" / "fmc_ident.txt") << text;
  }
  std::string Text(int row, int column) const { return screen.cells[row][column].text; }

  fs::path root_;
  CduScreenBuffer screen{};
};

TEST_F(IdentPageTest, IdentPageShowsLabelsBeforeTheFileIsReadAndTextsAfter) {
  BuildIdentPage();
  EXPECT_EQ(Text(3, 0), "  NAV DATA");
  EXPECT_EQ(Text(4, 0), "");
  EXPECT_EQ(Text(8, 0), "");
  EXPECT_EQ(Text(10, 4), "");
  WriteFile("[Ident]\nNavData=NAV\nOpProgram=OP\nCoData=CO\nEngData=ENG\n");
  LoadIdentTexts(Fmc());
  BuildIdentPage();
  EXPECT_EQ(Text(2, 0), "767-300ER");
  EXPECT_EQ(Text(2, 4), "ENG");
  EXPECT_EQ(Text(4, 0), "NAV");
  EXPECT_EQ(Text(8, 0), "OP");
  EXPECT_EQ(Text(10, 4), "CO");
}

TEST_F(IdentPageTest, RecordTextsWithoutTerminatorStayWithinTheirField) {
  std::memset(Fmc().fmcState.modelName, 'M', sizeof Fmc().fmcState.modelName);
  std::memset(Fmc().fmcState.engineName, 'E', sizeof Fmc().fmcState.engineName);
  BuildIdentPage();
  EXPECT_EQ(Text(2, 0), std::string(10, 'M'));
  EXPECT_EQ(Text(2, 4), std::string(13, 'E'));
}

}  // namespace
