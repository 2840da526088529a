// A save that cannot write one of its files changes none of them: a disk that fills
// up while Seating.cfg, Aircraft.cfg or the load sheet is written used to leave the
// files before and after it replaced, so the simulator loaded a load the program no
// longer showed.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <map>

#include "setupdesk/core/aircraft_config.h"
#include "setupdesk/core/command_messages.h"
#include "setupdesk/core/configurations.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/save_settings.h"
#include "setupdesk/core/seating_config.h"
#include "disk_full_store.h"
#include "test_support.h"

namespace setupdesk {
namespace {

namespace fs = std::filesystem;
using test::AircraftTree;
using test::Snapshot;

// The program started in the tree, with a load (Short Haul) that every file would
// change, and a load sheet of an earlier save.
LoadState StartWithAChangedLoad(const AircraftTree& tree, bool sibling, FileStore& store) {
  LoadState s = MakeLoadState(tree.Program(), sibling);
  test::WriteFileBytes(LoadSheetPath(s), "load sheet of the last save\r\n");
  ReadSeatingConfig(s, store);
  EXPECT_TRUE(get_aircraft_list(s, "", store));
  SelectConfiguration(s, 1);
  return s;
}

// Every file byte for byte as it was, and no file (a temporary one) added; named
// file by file, as the files are long.
void ExpectFilesAsBefore(const std::map<std::string, std::string>& before, const fs::path& root) {
  const auto after = Snapshot(root);
  for (const auto& [name, bytes] : after) {
    if (!before.count(name)) {
      ADD_FAILURE() << "left behind: " << name;
    } else {
      EXPECT_TRUE(bytes == before.at(name)) << "changed: " << name;
    }
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(after.count(name)) << "removed: " << name;
}

void ExpectNothingSavedMessage(SaveCommand command, const SaveReport& report, const LoadState& s,
                               const std::string& failing) {
  const DialogMessage m = OutcomeMessage(command, report, s);
  EXPECT_EQ(m.kind, "warn");
  EXPECT_EQ(m.title, command == SaveCommand::Reset ? "Defaults Not Saved" : "Settings Not Saved");
  EXPECT_NE(m.text.find(failing + " could not be written"), std::string::npos) << m.text;
  EXPECT_NE(m.text.find("no file was changed"), std::string::npos) << m.text;
  EXPECT_TRUE(m.modal);
}

TEST(SaveOnAFullDisk, ChangesNoFileWhicheverFileFails) {
  struct Case {
    bool sibling;
    const char* failing;    // the file name the disk fills up on
    const char* reported;   // as the message names it
  };
  const Case cases[] = {
      {false, "Seating.cfg", "Seating.cfg"},
      {false, "Aircraft.cfg", "Aircraft.cfg"},
      {false, "767LoadSheet.txt", "767LoadSheet.txt"},
      // setupdeskw: the two Aircraft.cfg files and the sibling folder's load sheet.
      {true, "Seating.cfg", "Seating.cfg"},
      {true, "Aircraft.cfg", "Aircraft.cfg, ../MRVN_B763/Aircraft.cfg"},
      {true, "767LoadSheet.txt", "../MRVN_B763/767LoadSheet.txt"},
  };
  for (const Case& c : cases) {
    for (SaveCommand command : {SaveCommand::Save, SaveCommand::Reset}) {
      SCOPED_TRACE(std::string(c.failing) + (c.sibling ? " setupdeskw" : " setupdesk") +
                   (command == SaveCommand::Reset ? " reset" : " save"));
      AircraftTree tree(true);
      tree.InstallFixtures();
      test::DiskFullOn disk(c.failing);
      LoadState s = StartWithAChangedLoad(tree, c.sibling, disk);
      const auto before = Snapshot(tree.Root());

      const SaveReport report = command == SaveCommand::Reset ? ResetToDefaults(s, disk) : SaveSettings(s, disk);
      ExpectFilesAsBefore(before, tree.Root());
      EXPECT_FALSE(report.AllWritten());
      EXPECT_FALSE(report.loadSheetWritten);
      ExpectNothingSavedMessage(command, report, s, c.reported);

      // With room on the disk again the same load saves whole.
      DiskFileStore roomy;
      EXPECT_TRUE(SaveSettings(s, roomy).Complete());
      EXPECT_NE(Snapshot(tree.Root()), before);
    }
  }
}

// A limit on the size of a written file (as `ulimit -f` sets it) stops the write
// of Seating.cfg, the one file of the save larger than the limit, with a real error.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Past the limit a write fails with EFBIG instead of ending the process.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

TEST(SaveOnAFullDisk, AFileSizeLimitOnSeatingCfgStopsTheWholeSave) {
  constexpr rlim_t kLimit = 8192;
  AircraftTree tree(false);
  tree.InstallFixtures();
  ASSERT_GT(fs::file_size(tree.Program() / "Seating.cfg"), kLimit);
  ASSERT_LT(fs::file_size(tree.Program() / "Aircraft.cfg"), kLimit / 2);
  DiskFileStore disk;
  LoadState s = StartWithAChangedLoad(tree, false, disk);
  const auto before = Snapshot(tree.Root());
  SaveReport report;
  {
    FileSizeLimit limit(kLimit);
    report = SaveSettings(s, disk);
  }
  ExpectFilesAsBefore(before, tree.Root());
  EXPECT_EQ(report.notWritten, std::vector<fs::path>{tree.Program() / "Seating.cfg"});
  ExpectNothingSavedMessage(SaveCommand::Save, report, s, "Seating.cfg");
}

}  // namespace
}  // namespace setupdesk
