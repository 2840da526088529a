// The airway reader finds and reads airways through its index of the airway file:
// on the sample world, a generated world and a file of awkward lines, every name
// and line drawn with a fixed seed must give what a plain scan from the first line
// gives, and a file changed on disk is indexed again.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "airway_scan_reference.h"
#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/airway_file.h"
#include "fmcore/state/fmc_module_state.h"
#include "procs_fixture.h"
#include "world_generator.h"

namespace {

namespace fs = std::filesystem;

using LegImage = std::tuple<std::string, std::string, int32_t, double, double, double>;

std::vector<LegImage> LegImages(const RouteRecord& route) {
  std::vector<LegImage> out;
  for (const RouteLeg* leg : procstest::Legs(route))
    out.emplace_back(leg->name, leg->via, leg->legKind, leg->lat, leg->lon, leg->procLat);
  return out;
}

// First words of the file's lines as the scan reads them, in file order.
std::vector<std::string> FirstWords(const std::string& bytes) {
  std::vector<std::string> words;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    const std::string line = bytes.substr(pos, end - pos);
    const size_t begin = line.find_first_not_of(" \t");
    if (begin != std::string::npos) words.push_back(line.substr(begin, line.find_first_of(" \t\r", begin) - begin));
    pos = end + 1;
  }
  return words;
}

// Names as a caller might pass them: the file's airways, cut short, run on, in
// lower case, followed by the rest of their line or a blank, and made up.
std::vector<std::string> DrawNames(const std::vector<std::string>& words, int n, uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  std::vector<std::string> out = {"", " ", "\r", "\t", "ZZZZZ"};
  while (static_cast<int>(out.size()) < n) {
    std::string s = words[static_cast<size_t>(pick(0, static_cast<int>(words.size()) - 1))];
    switch (pick(0, 7)) {
      case 0: if (s.size() > 1) s.resize(static_cast<size_t>(pick(1, static_cast<int>(s.size()) - 1))); break;
      case 1: s += static_cast<char>('0' + pick(0, 9)); break;
      case 2: for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c))); break;
      case 3: s += pick(0, 1) ? " " : " " + std::to_string(pick(1, 3)); break;
      case 4: {
        s.clear();
        for (int i = pick(1, 5); i > 0; --i) s += "ABJLQTUVWZ0123456789"[pick(0, 19)];
        break;
      }
      default: break;
    }
    out.push_back(s);
  }
  return out;
}

class AirwayIndex : public procstest::SimFolderTest {
 protected:
  fs::path AirwayFile() const { return NavFolder() / "wpNavRTE.txt"; }
  std::string AirwayBytes() const { return avtest::ReadFileBytes(AirwayFile()); }

  // Every drawn name finds the scan's line; each airway read from that line, from
  // the lines around it and from a random line appends the scan's legs.
  void ExpectScanAnswers(int n, uint32_t seed) {
    const std::string bytes = AirwayBytes();
    const std::vector<std::string> words = FirstWords(bytes);
    ASSERT_FALSE(words.empty());
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    std::mt19937 rng(seed);
    int found = 0, missed = 0;
    for (const std::string& name : DrawNames(words, n, seed)) {
      SCOPED_TRACE("airway '" + name + "'");
      const int32_t line = FindAirwayLine(Fmc().navDb, name.c_str());
      ASSERT_EQ(line, procstest::scan::FindAirwayLine(name.c_str()));
      EXPECT_EQ(FindAirwayLine(name.c_str()), line) << "indexed for the one call";
      (line > 0 ? found : missed)++;
      const int32_t random = std::uniform_int_distribution<int32_t>(0, lines + 2)(rng);
      for (int32_t from : {line, line - 1, line + 1, random}) {
        RouteRecord indexed{}, scanned{};
        ReadAirway(Fmc().navDb, name.c_str(), indexed, from);
        procstest::scan::ReadAirway(name.c_str(), scanned, from);
        EXPECT_EQ(LegImages(indexed), LegImages(scanned)) << "from line " << from;
        ClearRoute(indexed);
        ClearRoute(scanned);
      }
    }
    EXPECT_GT(found, n / 4);
    EXPECT_GT(missed, 0);
  }
};

TEST_F(AirwayIndex, SampleWorldReadsAsTheScan) {
  LoadSampleWorld();
  ExpectScanAnswers(1500, 2024);
}

TEST_F(AirwayIndex, GeneratedWorldReadsAsTheScan) {
  worldgen::WorldOptions options;
  options.seed = 77;
  options.scale = 0.02;
  std::string error;
  ASSERT_TRUE(worldgen::GenerateWorld(NavFolder(), options, nullptr, &error)) << error;
  ASSERT_GT(FirstWords(AirwayBytes()).size(), 1000u);
  ExpectScanAnswers(2000, 7);
}

// Lines the reader cuts in its own way: leading blanks and tabs, CR LF, lines
// longer than it reads (the rest passed over, even when the cut falls just before
// the line end), zero bytes, blank lines, an airway split in two places, and a
// last line without a line end.
TEST_F(AirwayIndex, AwkwardLinesReadAsTheScan) {
  std::string file = "  J5 1 AAA 45.0 -122.0\r\n\tJ5\t2 BBB 46.0 -122.5\n\n\r\n";
  file += "LONG 1 " + std::string(300, 'X') + " 47.0 -121.0\nLONG 2 LLL 47.5 -121.0\n";
  file += "EXACT 1 " + std::string(247, 'E') + "\nEXACT 2 EEE 48.0 -120.0\n";     // 255 with the line end
  file += "EDGE 1 " + std::string(248, 'D') + "\nEDGE 2 DDD 48.5 -120.0\n";       // 255 before the line end
  file += std::string("J7 1 A\0B 45.0 -122.0\nJ7 2 CCC 45.5 -122.0\n", 39);
  file += std::string("Z1 1 ") + std::string(100, 'Z') + '\0' + std::string(200, 'Z') + " 44 -120\nZ1 2 ZZ 44 -121\n";
  file += "J5 3 EEE 47.0 -123.0\nJ50 1 FFF 48.0 -123.0\nJ5 4 GGG 49.0 -123.0";
  WriteFile("Marovan Didededivod/navdata/wpNavRTE.txt", file);
  for (const char* name : {"J5", "J5 2", "J5\t2", "J5 3", "LONG", "EXACT", "EDGE", "J7", "Z1", "J50", "\r", " J5",
                           "J5 ", "XXXX", "DDD", "ZZ"}) {
    SCOPED_TRACE(std::string("airway '") + name + "'");
    EXPECT_EQ(FindAirwayLine(Fmc().navDb, name), procstest::scan::FindAirwayLine(name));
  }
  for (int32_t from = 0; from <= 20; ++from)
    for (const char* name : {"J5", "LONG", "EXACT", "EDGE", "J7", "Z1", "J50", "ZZZZ"}) {
      RouteRecord indexed{}, scanned{};
      ReadAirway(Fmc().navDb, name, indexed, from);
      procstest::scan::ReadAirway(name, scanned, from);
      EXPECT_EQ(LegImages(indexed), LegImages(scanned)) << name << " from line " << from;
      ClearRoute(indexed);
      ClearRoute(scanned);
    }
  ExpectScanAnswers(300, 5);
}

// The database keeps the index for a file that has not changed since; a file
// changed on disk in any way is indexed again.
TEST_F(AirwayIndex, AFileChangedOnDiskIsIndexedAgain) {
  const std::string before = "Q1 1 AAA 45.0 -122.0\nQ1 2 BBB 46.0 -122.0\nQ2 1 CCC 47.0 -122.0\n";
  struct Change {
    const char* what;
    std::string bytes;
    bool replaceFile;  // a new file renamed over the old one, else rewritten in place
    int32_t q2Line;
    std::vector<std::string> q1Legs;
  } changes[] = {
      {"rewritten in place, same size", "Q2 1 CCC 47.0 -122.0\nQ1 1 AAA 45.0 -122.0\nQ1 2 BBB 46.0 -122.0\n", false, 1,
       {"AAA", "BBB"}},
      {"replaced, same size", "Q1 1 AAA 45.0 -122.0\nQ1 2 DDD 46.0 -122.0\nQ2 1 CCC 47.0 -122.0\n", true, 3,
       {"AAA", "DDD"}},
      {"grown", "Q0 1 ZZZ 44.0 -122.0\n" + before, false, 4, {"AAA", "BBB"}},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    WriteFile("Marovan Didededivod/navdata/wpNavRTE.txt", before);
    // Old times, and long enough after the write that the file's times alone tell
    // whether it changed: the index is kept from here on.
    timespec times[2] = {{1'500'000'000, 0}, {1'500'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, AirwayFile().c_str(), times, 0), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    ASSERT_EQ(FindAirwayLine(Fmc().navDb, "Q2"), 3);
    ASSERT_EQ(FindAirwayLine(Fmc().navDb, "Q1"), 1);
    if (c.replaceFile) {
      WriteFile("Marovan Didededivod/navdata/wpNavRTE.new", c.bytes);
      fs::rename(NavFolder() / "wpNavRTE.new", AirwayFile());
    } else {
      WriteFile("Marovan Didededivod/navdata/wpNavRTE.txt", c.bytes);
    }
    ASSERT_EQ(utimensat(AT_FDCWD, AirwayFile().c_str(), times, 0), 0);
    EXPECT_EQ(FindAirwayLine(Fmc().navDb, "Q2"), c.q2Line);
    RouteRecord route{};
    ReadAirway(Fmc().navDb, "Q1", route, FindAirwayLine(Fmc().navDb, "Q1"));
    EXPECT_EQ(procstest::LegNames(route), c.q1Legs);
    ClearRoute(route);
  }
}

}  // namespace
