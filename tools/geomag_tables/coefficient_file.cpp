#include "coefficient_file.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace geomag_tables {
namespace {

std::vector<std::string> SplitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Plain decimal only ([-+]digits[.digits]): the text is pasted into C++ source,
// so nothing else may pass.
bool ParseDecimal(const std::string& s, Coefficient& out) {
  if (s.empty() || s.size() > 24) return false;
  size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (digits == 0) return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    size_t frac = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++frac;
    if (frac == 0) return false;
  }
  if (i != s.size()) return false;
  out.text = s[0] == '+' ? s.substr(1) : s;
  out.value = std::strtod(s.c_str(), nullptr);
  return std::isfinite(out.value);
}

bool ParseInt(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 6) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = std::atoi(s.c_str());
  return out >= lo && out <= hi;
}

// "1995.0" -> 1995; epochs are whole years.
bool ParseEpochYear(const std::string& s, int& year) {
  Coefficient c;
  if (!ParseDecimal(s, c)) return false;
  if (c.value != std::floor(c.value) || c.value < 1900 || c.value > 2100) return false;
  year = static_cast<int>(c.value);
  return true;
}

bool IsPlainName(const std::string& s) {
  if (s.empty() || s.size() > 16) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

bool ParseHeader(const std::vector<std::string>& w, CoefficientSet& set) {
  if (w.size() != 8 || w[0] != "model" || w[3] != "epoch" || w[5] != "degree") return false;
  if (!ParseInt(w[1], 1, kSetCount, set.selector) || !IsPlainName(w[2])) return false;
  if (!ParseEpochYear(w[4], set.epochYear)) return false;
  if (!ParseInt(w[6], 1, kMaxDegree, set.mainFieldDegree)) return false;
  if (!ParseInt(w[7], 0, set.mainFieldDegree, set.secularChangeDegree)) return false;
  set.name = w[2];
  return true;
}

bool IsZero(const Coefficient& c) { return c.value == 0.0; }

std::string CheckBlock(const CoefficientSet& set, const bool (&seen)[kMaxDegree + 1][kMaxDegree + 1]) {
  for (int n = 1; n <= kMaxDegree; ++n)
    for (int m = 0; m <= n; ++m) {
      if (!seen[n][m])
        return "model " + std::to_string(set.selector) + ": coefficient " + std::to_string(n) +
               " " + std::to_string(m) + " missing";
      if (m == 0 && (!IsZero(set.h[n][0]) || !IsZero(set.hdot[n][0])))
        return "model " + std::to_string(set.selector) + ": h of order 0 is not 0 at degree " +
               std::to_string(n);
      if (n > set.mainFieldDegree && (!IsZero(set.g[n][m]) || !IsZero(set.h[n][m])))
        return "model " + std::to_string(set.selector) + ": main field beyond degree " +
               std::to_string(set.mainFieldDegree);
      if (n > set.secularChangeDegree && (!IsZero(set.gdot[n][m]) || !IsZero(set.hdot[n][m])))
        return "model " + std::to_string(set.selector) + ": secular change beyond degree " +
               std::to_string(set.secularChangeDegree);
    }
  return {};
}

void AppendTable(std::ostringstream& out, const char* field, const CoefficientTable& t) {
  out << "    ." << field << " = {\n";
  for (int n = 0; n <= kMaxDegree; ++n) {
    out << "      {";
    for (int m = 0; m <= kMaxDegree; ++m) out << (m ? ", " : "") << t[n][m].text;
    out << "},\n";
  }
  out << "    },\n";
}

}  // namespace

int JulianDayOfNewYear(int year) {
  // Fliegel-Van Flandern with month 1, day 1 (k = -1).
  const int k = -1;
  return (year + 4800 + k) * 1461 / 4 + (367 * (1 - 2 - 12 * k)) / 12 -
         3 * ((year + 4900 + k) / 100) / 4 + 1 - 32075;
}

bool ParseCoefficientFile(const std::string& text, std::vector<CoefficientSet>& sets,
                          std::string& error) {
  sets.clear();
  std::vector<CoefficientSet> parsed;
  bool seen[kMaxDegree + 1][kMaxDegree + 1] = {};
  bool selectorSeen[kSetCount + 1] = {};
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    return false;
  };
  auto closeBlock = [&]() -> bool {
    if (parsed.empty()) return true;
    std::string why = CheckBlock(parsed.back(), seen);
    if (!why.empty()) return fail(why);
    return true;
  };

  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = SplitWords(line);
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "model") {
      if (!closeBlock()) return false;
      CoefficientSet set;
      if (!ParseHeader(w, set)) return fail("bad model header");
      if (selectorSeen[set.selector]) return fail("model " + w[1] + " repeated");
      selectorSeen[set.selector] = true;
      set.epochJulianDay = JulianDayOfNewYear(set.epochYear);
      parsed.push_back(set);
      for (auto& row : seen)
        for (bool& b : row) b = false;
      continue;
    }
    if (parsed.empty()) return fail("coefficient before the first model header");
    int n = 0, m = 0;
    if (w.size() != 6 || !ParseInt(w[0], 1, kMaxDegree, n) || !ParseInt(w[1], 0, n, m))
      return fail("expected: n m g h gdot hdot");
    if (seen[n][m]) return fail("coefficient " + w[0] + " " + w[1] + " repeated");
    CoefficientSet& set = parsed.back();
    if (!ParseDecimal(w[2], set.g[n][m]) || !ParseDecimal(w[3], set.h[n][m]) ||
        !ParseDecimal(w[4], set.gdot[n][m]) || !ParseDecimal(w[5], set.hdot[n][m]))
      return fail("not a decimal number");
    seen[n][m] = true;
  }
  ++lineNo;
  if (!closeBlock()) return false;
  for (int s = 1; s <= kSetCount; ++s)
    if (!selectorSeen[s]) return fail("model " + std::to_string(s) + " missing");

  std::vector<CoefficientSet> ordered(kSetCount);
  for (auto& set : parsed) ordered[set.selector - 1] = std::move(set);
  sets = std::move(ordered);
  return true;
}

std::string GenerateTableSource(const std::vector<CoefficientSet>& sets) {
  std::ostringstream out;
  out << "// Generated at build time from data/geomag/coefficients.txt by geomag_tables.\n"
         "// Do not edit.\n"
         "#include \"common/geo/geomagnetic_coefficients.h\"\n\n"
         "namespace {\n\n"
         "const GeomagneticCoefficientSet kSets[" << sets.size() << "] = {\n";
  for (const CoefficientSet& s : sets) {
    out << "  {\n"
        << "    .model = " << s.selector << ",\n"
        << "    .name = \"" << s.name << "\",\n"
        << "    .epochYear = " << s.epochYear << ",\n"
        << "    .epochJulianDay = " << s.epochJulianDay << ",\n"
        << "    .mainFieldDegree = " << s.mainFieldDegree << ",\n"
        << "    .secularChangeDegree = " << s.secularChangeDegree << ",\n";
    AppendTable(out, "g", s.g);
    AppendTable(out, "h", s.h);
    AppendTable(out, "gdot", s.gdot);
    AppendTable(out, "hdot", s.hdot);
    out << "  },\n";
  }
  out << "};\n\n"
         "}  // namespace\n\n"
         "const GeomagneticCoefficientSet* GeomagneticCoefficients(int model) {\n"
         "  if (model < 1 || model > " << sets.size() << ") return nullptr;\n"
         "  return &kSets[model - 1];\n"
         "}\n";
  return out.str();
}

}  // namespace geomag_tables
