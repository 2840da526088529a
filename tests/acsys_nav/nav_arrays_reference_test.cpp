// The arrays the module loads, element for element and bit for bit, against a
// plain reference reader: each file read a character at a time, the leading ";"
// lines counted off, every column copied out and read by strtod. The files are a
// generated world and a file of odd lines (CRs inside lines, empty and short
// lines, a line longer than any read, a last line without its line end).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "acsys/nav/nav_arrays.h"
#include "tests/support/sim_folder.h"
#include "world_generator.h"

namespace {

struct RefLine {
  std::string text;
  size_t counted = 0;
};

// One line as the file is defined: LF ends it, a CR before the LF is part of
// the line end (two characters in airports.dat, one elsewhere), any other CR is dropped.
bool ReadRefLine(std::FILE* f, bool crLfCountsTwo, RefLine* line) {
  line->text.clear();
  int c = std::fgetc(f);
  if (c == EOF) return false;
  size_t end = 0;
  for (; c != EOF; c = std::fgetc(f)) {
    if (c == '\n') {
      end = 1;
      break;
    }
    if (c == '\r') {
      int next = std::fgetc(f);
      if (next == '\n') {
        end = crLfCountsTwo ? 2 : 1;
        break;
      }
      if (next != EOF) std::ungetc(next, f);
      continue;
    }
    line->text.push_back(static_cast<char>(c));
  }
  line->counted = line->text.size() + end;
  return true;
}

// The data lines of a file, after its leading comment lines.
std::vector<RefLine> RefDataLines(const std::filesystem::path& path, bool crLfCountsTwo) {
  std::vector<RefLine> lines;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return lines;
  RefLine line;
  while (ReadRefLine(f, crLfCountsTwo, &line)) {
    if (lines.empty() && !line.text.empty() && line.text[0] == ';') continue;
    lines.push_back(line);
  }
  std::fclose(f);
  return lines;
}

std::string RefColumn(const std::string& text, size_t offset, size_t width) {
  return offset >= text.size() ? std::string() : text.substr(offset, width);
}

float RefNumber(const std::string& text, size_t offset, size_t width) {
  const double v = std::strtod(RefColumn(text, offset, width).c_str(), nullptr);
  return static_cast<float>(std::isfinite(v) ? v : 0.0);
}

// The bytes of a float, so that -0 and 0 or two NaNs are told apart.
uint32_t Bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

class NavArraysReference : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.NavFolder());
    root_.MakeCurrent();
  }
  void TearDown() override { acsys::FreeNavDatabaseArrays(&arrays_); }
  std::filesystem::path File(const char* name) const { return root_.NavFolder() / name; }

  // Loads the three lists and compares every entry with the reference.
  void ExpectAsReference() {
    acsys::LoadAirports(&arrays_);
    acsys::LoadNavaids(&arrays_);
    acsys::LoadFixes(&arrays_);
    const auto airports = RefDataLines(File("airports.dat"), true);
    ASSERT_EQ(arrays_.airportCount, static_cast<int32_t>(airports.size()));
    for (size_t k = 0; k < airports.size(); ++k) {
      const RefLine& l = airports[k];
      const bool empty = l.counted <= 24;
      SCOPED_TRACE("airport line " + std::to_string(k) + ": " + l.text);
      ASSERT_EQ(std::string(arrays_.airportIdent + k * AIRPORT_IDENT_STRIDE), empty ? "" : RefColumn(l.text, 0, 4));
      ASSERT_EQ(Bits(arrays_.airportLat[k]), Bits(empty ? 0.0f : RefNumber(l.text, 4, 10)));
      ASSERT_EQ(Bits(arrays_.airportLon[k]), Bits(empty ? 0.0f : RefNumber(l.text, 14, 11)));
    }
    const auto navaids = RefDataLines(File("wpNavAID.txt"), false);
    ASSERT_EQ(arrays_.navaidCount, static_cast<int32_t>(navaids.size()));
    for (size_t k = 0; k < navaids.size(); ++k) {
      const RefLine& l = navaids[k];
      const bool empty = l.counted <= 49;
      SCOPED_TRACE("navaid line " + std::to_string(k) + ": " + l.text);
      ASSERT_EQ(std::string(arrays_.navaidIdent + k * NAVAID_IDENT_STRIDE), empty ? "" : RefColumn(l.text, 24, 5));
      std::string type = RefColumn(l.text, 29, 4);
      type.resize(4, '\0');
      ASSERT_EQ(arrays_.navaidKind[k], empty ? 0 : acsys::NavaidKindOf(type.c_str()));
      ASSERT_EQ(Bits(arrays_.navaidLat[k]), Bits(empty ? 0.0f : RefNumber(l.text, 33, 10)));
      ASSERT_EQ(Bits(arrays_.navaidLon[k]), Bits(empty ? 0.0f : RefNumber(l.text, 43, 11)));
      ASSERT_EQ(Bits(arrays_.navaidFrequency[k]), Bits(empty ? 0.0f : RefNumber(l.text, 54, 6)));
      const std::string cls = RefColumn(l.text, 60, 1);
      ASSERT_EQ(arrays_.navaidClass[k], empty || cls.empty() ? '\0' : cls[0]);
    }
    const auto fixes = RefDataLines(File("wpNavFIX.txt"), false);
    ASSERT_EQ(arrays_.waypointCount, static_cast<int32_t>(fixes.size()));
    for (size_t k = 0; k < fixes.size(); ++k) {
      const RefLine& l = fixes[k];
      const bool empty = l.counted <= 24;
      SCOPED_TRACE("fix line " + std::to_string(k) + ": " + l.text);
      ASSERT_EQ(std::string(arrays_.waypointIdent + k * WAYPOINT_IDENT_STRIDE), empty ? "" : RefColumn(l.text, 24, 5));
      ASSERT_EQ(Bits(arrays_.waypointLat[k]), Bits(empty ? 0.0f : RefNumber(l.text, 29, 10)));
      ASSERT_EQ(Bits(arrays_.waypointLon[k]), Bits(empty ? 0.0f : RefNumber(l.text, 39, 10)));
    }
  }

  avtest::TempSimFolder root_{"acsys_nav_ref"};
  NavDatabaseArrays arrays_{};
};

TEST_F(NavArraysReference, GeneratedWorldLoadsAsTheReferenceReadsIt) {
  worldgen::WorldOptions options;
  options.seed = 23;
  options.scale = 0.05;
  std::string error;
  ASSERT_TRUE(worldgen::GenerateWorld(root_.NavFolder(), options, nullptr, &error)) << error;
  ExpectAsReference();
  EXPECT_GT(arrays_.waypointCount, 5000);
}

TEST_F(NavArraysReference, OddLinesLoadAsTheReferenceReadsThem) {
  const std::string fix = "FIRST                   FIRST 45.100000-122.100000";
  // Numbers the quick reading leaves to strtod: exponents, hexadecimal, many
  // digits, blanks other than spaces, signs, "inf" and "nan".
  const char* numbers[] = {"  4.5e1   ", "0x1Ap0    ", "  1.23456789012345678901", "\t 47.25   ",
                           "+47.125   ", "-0.000000 ", "inf       ", "nan       ", " .5       ",
                           "  7.      ", "  -       ", "1.5e      ", "99999999999999999999"};
  std::string fixes = "; comment\r\n;another\n";
  for (const char* n : numbers) fixes += std::string("ODD").append(21, ' ') + "ODDNR" + n + "-122.1\r\n";
  fixes += fix + "\r\n";
  fixes += "FI\rRST                   F\rIRST 45.100000-122.100000\r\n";  // CRs inside the line
  fixes += "\r\n\n" + std::string(200000, 'L') + "\n";                  // empty lines and one longer than a read
  fixes += "SHORT                   SH\r\r\n";
  fixes += std::string(23, 'S') + "\n" + std::string(24, 'S') + "\r\n";  // around the short-line rule
  fixes += fix + "\r";                                                    // the last line ends in a lone CR
  std::ofstream(File("wpNavFIX.txt"), std::ios::binary) << fixes;
  std::ofstream(File("airports.dat"), std::ios::binary)
      << "; airports\r\nKAAA 45.500000-122.5000\r\nKBBB 46.500000-122.5000\nKCC\r\n\r\nKDDD  1e2      -1.5";
  std::ofstream(File("wpNavAID.txt"), std::ios::binary)
      << "SEATTLE                 SEA  VORT 47.435400-122.309700116.80H\n"
         "PAINE                   PAE  VORD 47.9198  -122.2779  110.6 L\r\n"
         "SHORT                   SH   VOR\n";
  ExpectAsReference();
}

}  // namespace
