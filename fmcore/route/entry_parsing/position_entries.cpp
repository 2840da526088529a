/*
 * Checks position texts character by character and answers 1 or 0. Each public check takes a
 * bounded view of the text and tests its shape before comparing numbers. Decimal values are held
 * as whole tenths, so limits compare exactly without floating point. The two place forms split at
 * the first slash and share IsPlaceBearingPart, which also needs the ident to be in the database.
 */
#include "fmcore/route/entry_parsing/position_entries.h"

#include <cstring>
#include <string_view>

#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/route/entry_parsing/entry_text.h"

namespace {

// "ddd" or "ddd.d" as a number in tenths; -1 when the text is neither.
int BearingTenths(std::string_view s) {
  if (s.size() == 3 && AllDigits(s)) return DigitsValue(s, 3) * 10;
  if (s.size() == 5 && AllDigits(s.substr(0, 3)) && s[3] == '.' && IsEntryDigit(s[4]))
    return DigitsValue(s.substr(0, 3), 3) * 10 + (s[4] - '0');
  return -1;
}

// An ident of one to five characters in the database, directly followed by a
// bearing no greater than maxTenths.
bool IsPlaceBearingPart(const NavDatabase& db, std::string_view s, int maxTenths) {
  // The bearing is cut from the end because idents vary in length and may hold digits. A point
  // next to last means five bearing characters, so "OLM180.5" splits into OLM and 180.5; otherwise
  // the last three are taken.
  size_t bearingChars = (s.size() >= 5 && s[s.size() - 2] == '.') ? 5 : 3;
  if (s.size() <= bearingChars) return false;
  std::string_view ident = s.substr(0, s.size() - bearingChars);
  int tenths = BearingTenths(s.substr(ident.size()));
  if (ident.size() > 5 || tenths < 0 || tenths > maxTenths) return false;
  for (char c : ident)
    if (!IsEntryAlnum(c)) return false;
  // One byte more than the longest ident, zero-filled, so the lookup gets a terminated string; the
  // length check above must come first or the copy could overrun.
  char identText[6] = {};
  std::memcpy(identText, ident.data(), ident.size());
  return IsIdentInDatabase(db, identText) == 1;
}

// d, dd, ddd, d.d, dd.d or ddd.d in tenths; -1 otherwise.
int DistanceTenths(std::string_view s) {
  size_t point = s.find('.');
  std::string_view whole = s.substr(0, point);
  if (whole.empty() || whole.size() > 3 || !AllDigits(whole)) return -1;
  if (point == std::string_view::npos) return DigitsValue(whole, 3) * 10;
  // Exactly one digit must follow the point: "25." and "25.50" both fail.
  if (point + 2 != s.size() || !IsEntryDigit(s.back())) return -1;
  return DigitsValue(whole, 3) * 10 + (s.back() - '0');
}

bool IsHemisphere(char c, char positive, char negative) { return c == positive || c == negative; }

// Whole degrees, whole minutes and tenths of minutes, in tenths of minutes.
int TenthsOfMinutes(int degrees, int minutes, int tenths) { return degrees * 600 + minutes * 10 + tenths; }

}  // namespace

int IsLatLonEntry(const char* text) {
  std::string_view s = EntryView(text);
  if (s.size() == 7) {
    if (!IsHemisphere(s[0], 'N', 'S') || !IsHemisphere(s[3], 'E', 'W')) return 0;
    if (!AllDigits(s.substr(1, 2)) || !AllDigits(s.substr(4, 3))) return 0;
    return DigitsValue(s.substr(1, 2), 2) <= 90 && DigitsValue(s.substr(4, 3), 3) <= 180 ? 1 : 0;
  }
  if (s.size() != 15) return 0;
  if (!IsHemisphere(s[0], 'N', 'S') || !IsHemisphere(s[7], 'E', 'W')) return 0;
  if (!AllDigits(s.substr(1, 4)) || s[5] != '.' || !IsEntryDigit(s[6])) return 0;
  if (!AllDigits(s.substr(8, 5)) || s[13] != '.' || !IsEntryDigit(s[14])) return 0;
  int latDeg = DigitsValue(s.substr(1, 2), 2), latMin = DigitsValue(s.substr(3, 2), 2);
  int lonDeg = DigitsValue(s.substr(8, 3), 3), lonMin = DigitsValue(s.substr(11, 2), 2);
  if (latDeg > 90 || latMin > 60 || lonDeg > 180 || lonMin > 60) return 0;
  // Minutes may not carry a position past the pole or the date line (N9030.0).
  if (TenthsOfMinutes(latDeg, latMin, s[6] - '0') > 90 * 600) return 0;
  if (TenthsOfMinutes(lonDeg, lonMin, s[14] - '0') > 180 * 600) return 0;
  return 1;
}

int IsAlongTrackDistance(const char* text) {
  std::string_view s = EntryView(text);
  if (s.empty()) return 0;
  bool signed_ = s[0] == '+' || s[0] == '-';
  if (s.size() > 5 && !signed_) return 0;
  std::string_view n = signed_ ? s.substr(1) : s;
  if (n.empty()) return 0;
  size_t point = n.find('.');
  // At most one point can pass: only the first one's index is exempt, so a second point fails as a
  // non-digit.
  for (size_t i = 0; i < n.size(); ++i)
    if (!IsEntryDigit(n[i]) && i != point) return 0;
  if (point != std::string_view::npos && point + 2 != n.size()) return 0;
  // Leading zeros do not count against the three-digit limit, so "+0012.5" passes as 12.5; an
  // empty whole part, as in ".5", passes too.
  std::string_view whole = n.substr(0, point);
  while (whole.size() > 1 && whole[0] == '0') whole.remove_prefix(1);
  return whole.size() <= 3 ? 1 : 0;  // at most 999.9
}

int IsPlaceBearingPair(const NavDatabase& db, const char* text) {
  std::string_view s = EntryView(text);
  size_t slash = s.find('/');
  if (slash == std::string_view::npos) return 0;
  return IsPlaceBearingPart(db, s.substr(0, slash), 3590) && IsPlaceBearingPart(db, s.substr(slash + 1), 3590)
             ? 1 : 0;
}

int IsPlaceBearingDistance(const NavDatabase& db, const char* text) {
  std::string_view s = EntryView(text);
  size_t slash = s.find('/');
  if (slash == std::string_view::npos || !IsPlaceBearingPart(db, s.substr(0, slash), 3600)) return 0;
  int tenths = DistanceTenths(s.substr(slash + 1));
  // The -1 of a malformed distance and a plain zero both fail the lower bound; 999.9 is 9999 and
  // passes.
  return tenths > 0 && tenths < 10000 ? 1 : 0;
}
