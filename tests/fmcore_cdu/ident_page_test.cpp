// The IDENT page with and without the texts of the IDENT file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fmcore/cdu/page_rebuild.h"
#include "fmcore/module/module_reset.h"
#include "fmcore/nav/route_files/ident_file.h"
#include "fmcore/state/cdu_page_ids.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/ident_texts.h"
#include "host/win/host.h"
#include "tests/support/sim_folder.h"

namespace fs = std::filesystem;

namespace {

// Builds the IDENT page straight from a module state and a screen buffer, with no keys or ticks,
// and reads single cells back. SetUp makes a temporary simulator folder the current one, resets
// the module and then hands it the screen. The tests fill the state either by loading a written
// ident file or by hand, and each change needs another page build before it shows.
class IdentPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    root_.MakeCurrent();
    fs::create_directories(root_.NavFolder());
    ResetFmcModule(Fmc());
    Fmc().cduScreen = &screen;
  }
  void TearDown() override {
    ResetFmcModule(Fmc());
  }
  void WriteFile(const std::string& text) { std::ofstream(root_.NavFolder() / "fmc_ident.txt") << text; }
  // The page as the page tick builds it.
  void BuildIdentPage() {
    Fmc().PageId = PAGE_IDENT;
    RebuildCduPage(Fmc());
  }
  std::string Text(int row, int column) const { return screen.cells[row][column].text; }

  avtest::TempSimFolder root_{"ident-page"};
  CduScreenBuffer screen{};
};

TEST_F(IdentPageTest, IdentPageShowsLabelsBeforeTheFileIsReadAndTextsAfter) {
  BuildIdentPage();
  EXPECT_EQ(Text(3, 0), "  NAV DATA");
  EXPECT_EQ(Text(4, 0), "");
  EXPECT_EQ(Text(8, 0), "");
  EXPECT_EQ(Text(10, 4), "");
  WriteFile("[Ident]\nNavData=NAV\nOpProgram=OP\nCoData=CO\nEngData=ENG\n");
  LoadIdentTexts(Fmc().fmcState, Fmc().identTexts);
  BuildIdentPage();
  // The file written above has no model entry, so this text does not come from it.
  EXPECT_EQ(Text(2, 0), "767-300ER");
  EXPECT_EQ(Text(2, 4), "ENG");
  EXPECT_EQ(Text(4, 0), "NAV");
  EXPECT_EQ(Text(8, 0), "OP");
  EXPECT_EQ(Text(10, 4), "CO");
}

TEST_F(IdentPageTest, RecordTextsWithoutTerminatorStayWithinTheirField) {
  // Filling the whole field leaves no zero byte to end the text. The cells must then stop after 10
  // and 13 characters instead of running on into the bytes that follow.
  std::memset(Fmc().fmcState.modelName, 'M', sizeof Fmc().fmcState.modelName);
  std::memset(Fmc().fmcState.engineName, 'E', sizeof Fmc().fmcState.engineName);
  BuildIdentPage();
  EXPECT_EQ(Text(2, 0), std::string(10, 'M'));
  EXPECT_EQ(Text(2, 4), std::string(13, 'E'));
}

}  // namespace
