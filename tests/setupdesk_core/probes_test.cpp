#include <gtest/gtest.h>

#include "setupdesk/core/file_store.h"
#include "setupdesk/core/probes.h"
#include "test_support.h"

namespace setupdesk {
namespace {

using test::AircraftTree;
using test::WriteFileBytes;

TEST(Probes, PanelResolutionBySizeValue) {
  struct Case {
    const char* file;  // nullptr: no Panel.cfg
    int16_t expected;
  };
  for (const Case& c : {Case{nullptr, 0}, Case{"[Vcockpit02]\r\nsize_mm=512,512\r\n", 1},
                        Case{"[VCOCKPIT02]\r\nSIZE_MM = 1024,1024\r\n", 2}, Case{"[Vcockpit02]\r\nsize_mm=\r\n", 0}}) {
    AircraftTree tree(false);
    if (c.file) {
      std::filesystem::create_directories(tree.Program() / "Panel");
      WriteFileBytes(tree.Program() / "Panel" / "Panel.cfg", c.file);
    }
    LoadState s = MakeLoadState(tree.Program(), false);
    s.panelResolution = 9;
    ReadPanelResolution(s, DiskFiles());
    EXPECT_EQ(s.panelResolution, c.expected) << (c.file ? c.file : "no file");
  }
}

TEST(Probes, ModelChoiceByModelName) {
  struct Case {
    const char* name;
    int16_t expected;
  };
  for (const Case& c : {Case{"767300", 0}, Case{"767300VC", 1}, Case{" 767300vcwv ", 2}, Case{"767300vc_hr", 1},
                        Case{"767300VCWV_HR", 2}, Case{"other", 5}}) {
    AircraftTree tree(false);
    std::filesystem::create_directories(tree.Program() / "Model");
    WriteFileBytes(tree.Program() / "Model" / "Model.cfg", std::string("[models]\r\nnormal=") + c.name + "\r\n");
    LoadState s = MakeLoadState(tree.Program(), false);
    s.modelChoice = 5;
    ReadModelChoice(s, DiskFiles());
    EXPECT_EQ(s.modelChoice, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace setupdesk
