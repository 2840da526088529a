// Reader of the geomagnetic coefficient text file (data/geomag/coefficients.txt)
// and writer of the C++ source that compiles its sets into tables.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace geomag_tables {

inline constexpr int kMaxDegree = 12;
inline constexpr int kSetCount = 7;

// A coefficient as written in the file: its text is kept so the generated
// source carries exactly the published digits.
struct Coefficient {
  std::string text = "0.0";
  double value = 0.0;
};

using CoefficientTable = std::array<std::array<Coefficient, kMaxDegree + 1>, kMaxDegree + 1>;

struct CoefficientSet {
  int selector = 0;
  std::string name;
  int epochYear = 0;
  int epochJulianDay = 0;
  int mainFieldDegree = 0;
  int secularChangeDegree = 0;
  CoefficientTable g, h, gdot, hdot;
};

// Parses the whole file. Returns false with a message naming the line when
// anything is missing, repeated, out of range or not a plain decimal number;
// `sets` is then left empty.
bool ParseCoefficientFile(const std::string& text, std::vector<CoefficientSet>& sets,
                          std::string& error);

// The generated source: sets ordered by selector, deterministic for a given input.
std::string GenerateTableSource(const std::vector<CoefficientSet>& sets);

// Julian day number of 1 January of a four-digit year.
int JulianDayOfNewYear(int year);

}  // namespace geomag_tables
