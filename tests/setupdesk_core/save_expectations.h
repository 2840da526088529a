// What every save of the loading program must leave behind, shared by the core's and
// the window's tests: the damaged aircraft folders of the save cases, only the
// documented keys changed (line ends, other lines and permissions kept), and a load
// sheet that describes the load Aircraft.cfg carries.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "host/win/ini.h"
#include "tests/support/bytes.h"

namespace setupdesk::savecheck {

namespace fs = std::filesystem;

// One way an aircraft folder can be wrong (or odd) when the user saves.
struct SaveCase {
  const char* name;
  bool sibling;  // setupdeskw
  // Changes the installed program folder (and the sibling folder beside it).
  std::function<void(const fs::path& program, const fs::path& sibling)> arrange;
  const char* press;   // small button pressed in the passenger view before the save, "" for none
  const char* reason;  // a text the refusal names; nullptr when the save goes ahead
};

inline void ReplaceLine(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = avtest::ReadFileBytes(file);
  const size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
  avtest::WriteFileBytes(file, text);
}

// 4096 bytes of noise, the same for a seed on every machine.
inline std::string RandomBytes(unsigned seed) {
  std::mt19937 gen(seed);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(gen() & 0xff);
  return bytes;
}

inline std::vector<SaveCase> SaveCases() {
  using P = const fs::path&;
  return {
      {"MissingSeating", false, [](P p, P) { fs::remove(p / "Seating.cfg"); }, "", "Seating.cfg is missing."},
      {"RandomByteSeating", false, [](P p, P) { avtest::WriteFileBytes(p / "Seating.cfg", RandomBytes(15)); }, "",
       "Seating.cfg cannot be read"},
      {"NoLimits", false, [](P p, P) { ReplaceLine(p / "Seating.cfg", "max_gross_weight=412000\r\n", ""); }, "",
       "Seating.cfg has no max_gross_weight."},
      {"ThreeHolds", false, [](P p, P) { ReplaceLine(p / "Seating.cfg", "numberCargo=4", "numberCargo=2"); }, "",
       "Seating.cfg defines 3 cargo holds; 5 are needed."},
      {"ReadOnlyAircraftCfg", false, [](P p, P) { fs::permissions(p / "Aircraft.cfg", fs::perms(0444)); }, "",
       "Aircraft.cfg is read-only."},
      {"ReadOnlySeatingCfg", false, [](P p, P) { fs::permissions(p / "Seating.cfg", fs::perms(0444)); }, "",
       "Seating.cfg is read-only."},
      {"LinkedAircraftCfg", false,
       [](P p, P) {
         fs::create_directories(p.parent_path() / "shared");
         fs::rename(p / "Aircraft.cfg", p.parent_path() / "shared" / "Aircraft.cfg");
         fs::permissions(p.parent_path() / "shared" / "Aircraft.cfg", fs::perms(0640));
         fs::create_symlink("../shared/Aircraft.cfg", p / "Aircraft.cfg");
       },
       "", nullptr},
      {"MissingAircraftCfg", false, [](P p, P) { fs::remove(p / "Aircraft.cfg"); }, "", "Aircraft.cfg is missing."},
      // An Aircraft.cfg without its first aircraft variant is no aircraft configuration:
      // a save would write weights no variant of the simulator carries.
      {"EmptyAircraftCfg", false, [](P p, P) { avtest::WriteFileBytes(p / "Aircraft.cfg", ""); }, "",
       "Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"RandomByteAircraftCfg", false, [](P p, P) { avtest::WriteFileBytes(p / "Aircraft.cfg", RandomBytes(31)); },
       "", "Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"AircraftCfgWithoutVariant", false,
       [](P p, P) { ReplaceLine(p / "Aircraft.cfg", "[fltsim.0]", "[fltsim.9]"); }, "",
       "Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"SiblingBuildSiblingAircraftCfgWithoutVariant", true,
       [](P, P s) { avtest::WriteFileBytes(s / "Aircraft.cfg", "[WEIGHT_AND_BALANCE]\r\nempty_weight=1\r\n"); },
       "", "../MRVN_B763/Aircraft.cfg cannot be read: it has no [fltsim.0] section."},
      {"SiblingBuildMissingOwnAircraftCfg", true, [](P p, P) { fs::remove(p / "Aircraft.cfg"); }, "",
       "Aircraft.cfg is missing."},
      {"SiblingBuildMissingSiblingAircraftCfg", true, [](P, P s) { fs::remove(s / "Aircraft.cfg"); }, "",
       "../MRVN_B763/Aircraft.cfg is missing."},
      {"OneCargoIndexAndFull", false, [](P p, P) { ReplaceLine(p / "Seating.cfg", "numberCargo=4", "numberCargo=1"); },
       "full", "Seating.cfg defines 2 cargo holds; 5 are needed."},
      {"FourHundredSeatsAndFull", false,
       [](P p, P) { ReplaceLine(p / "Seating.cfg", "numberSeats=263", "numberSeats=400"); }, "full", nullptr},
      {"UnreadablePassengerWeightAndFull", false,
       [](P p, P) { ReplaceLine(p / "Seating.cfg", "PassengerWeight=170", "PassengerWeight=40000"); }, "full",
       "PassengerWeight=40000 is not a usable weight."},
  };
}

inline std::vector<std::string> LinesWithEnds(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    end = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

// The key of a key line, trimmed and in lower case (INI keys ignore case).
inline std::string KeyOf(const std::string& line) {
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return {};
  std::string key = line.substr(0, eq);
  key.erase(key.find_last_not_of(" \t") + 1);
  key.erase(0, key.find_first_not_of(" \t"));
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// The keys a save may change in each file.
inline bool DocumentedAircraftKey(const std::string& key) {
  static const std::regex documented(
      "oswald_efficiency_factor|empty_weight|empty_weight_cg_position|station_load\\.[0-8]|description");
  return std::regex_match(key, documented);
}
inline bool DocumentedSeatingKey(const std::string& key) {
  static const std::regex documented("seatcurrent\\.[0-9]+|cargocurrent\\.[0-4]|configurationcurrent");
  return std::regex_match(key, documented);
}

inline std::string EndOf(const std::string& line) {
  const size_t keep = line.find_last_not_of("\r\n");
  return keep == std::string::npos ? line : line.substr(keep + 1);
}

// Every line kept in its order with its line end, but for the lines of documented
// keys, which may change their value or be added (with the file's line end).
inline void ExpectOnlyDocumentedKeysChanged(const std::string& before, const std::string& after,
                                            bool (*documented)(const std::string&), const std::string& what) {
  const auto a = LinesWithEnds(before);
  const auto b = LinesWithEnds(after);
  const std::string eol = a.empty() ? "\r\n" : EndOf(a.front());
  auto added = [&](const std::string& line) {
    const bool ok = (documented(KeyOf(line)) || line.starts_with("[")) && EndOf(line) == eol;
    EXPECT_TRUE(ok) << what << ": added " << line;
  };
  size_t j = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    while (j < b.size() && a[i] != b[j] && !(documented(KeyOf(a[i])) && KeyOf(a[i]) == KeyOf(b[j]))) {
      added(b[j++]);
      if (::testing::Test::HasFailure()) return;
    }
    ASSERT_LT(j, b.size()) << what << ": lost " << a[i];
    EXPECT_EQ(EndOf(a[i]), EndOf(b[j])) << what << ": line end of " << a[i];
    ++j;
  }
  while (j < b.size()) added(b[j++]);
}

inline unsigned ModeOf(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

// The load sheet's pounds, by line label.
inline std::map<std::string, long> LoadSheetPounds(const std::string& sheet) {
  std::map<std::string, long> pounds;
  static const std::regex line("([A-Za-z %]+[A-Za-z0-9])\\t+(-?[0-9]+) lbs \\(");
  for (const std::string& l : LinesWithEnds(sheet)) {
    std::smatch m;
    if (std::regex_search(l, m, line)) pounds[m[1]] = std::stol(m[2]);
  }
  return pounds;
}

// Each hold line and each passenger zone of the load sheet equals its station_load.
inline void ExpectLoadSheetMatchesAircraftCfg(const std::string& sheet, const std::string& aircraftCfg) {
  host::IniFile cfg;
  cfg.LoadText(aircraftCfg);
  const auto pounds = LoadSheetPounds(sheet);
  auto station = [&](int n) {
    const auto v = cfg.Get("WEIGHT_AND_BALANCE", "station_load." + std::to_string(n));
    return v ? std::strtol(v->c_str(), nullptr, 10) : -1L;
  };
  const char* zones[] = {"Passenger Zone A", "Passenger Zone B", "Passenger Zone C", "Passenger Zone D"};
  for (int z = 0; z < 4; ++z) {
    ASSERT_TRUE(pounds.count(zones[z])) << sheet;
    EXPECT_EQ(pounds.at(zones[z]), station(z)) << zones[z];
  }
  for (int h = 0; h < 5; ++h) {
    const std::string label = "Cargo Hold " + std::to_string(h + 1);
    ASSERT_TRUE(pounds.count(label)) << sheet;
    EXPECT_EQ(pounds.at(label), station(4 + h)) << label;
  }
}

}  // namespace setupdesk::savecheck
