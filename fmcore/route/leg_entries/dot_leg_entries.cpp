/*
 * Recognises the dot entries by their form and turns an accepted one into the procedure fields of
 * a leg. The checks look at length and tag first and then at the range of the fields.
 * ApplyDotLegEntry scans the same text again without looking at the scan results, so the matching
 * check must have passed before. Altitude and vectors entries get a leg of their own, the others
 * change the leg handed in.
 */
#include "fmcore/route/leg_entries/dot_leg_entries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/fmc/route_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_text.h"

namespace {

bool IsTurnLetter(char c) { return c == 'A' || c == 'L' || c == 'R'; }
bool IsCourseKind(char c) { return c == 'H' || c == 'T'; }
bool IsCourse(int value) { return value >= 0 && value < 360; }

std::string Text(const char* text) { return std::string(EntryView(text)); }

// The tag must stand alone before the first slash.
bool HasTag(const std::string& s, const char* tag) { return s.size() > 4 && s.compare(0, 4, tag) == 0 && s[4] == '/'; }

// "%4s/%3d/%3d/%c/%c" into exactly five fields: a course has at most three digits.
bool ScanTwoNumbers(const std::string& s, int* a, int* b, char* turn, char* kind) {
  // A course typed as 1200 leaves its last 0 where a slash is due, so the scan ends short of five
  // fields.
  char tag[8] = {};
  return std::sscanf(s.c_str(), "%4s/%3d/%3d/%c/%c", tag, a, b, turn, kind) == 5;
}

// The turn sits in the upper half of procTurn, with A as none of its bits; the lower half holds a
// separate flag that must survive a change of turn.
void SetTurn(RouteLeg& leg, char turn) {
  if (turn == 'A') leg.procTurn &= 0xFFFFu;
  else leg.procTurn |= turn == 'L' ? 0x10000u : 0x20000u;
}

void SetCourseFields(RouteLeg& leg, int course, char turn, char kind) {
  leg.procCourse = course;
  leg.procHeading = kind == 'H' ? 1 : 0;
  SetTurn(leg, turn);
}

void SetFixPosition(RouteLeg& leg) {
  leg.procLat = leg.lat;
  leg.procLon = leg.lon;
}

// Names go through a scratch buffer and keep the 7 characters of `name`.
template <typename... Args>
void SetName(RouteLeg& leg, const char* format, Args... args) {
  char scratch[64];
  std::snprintf(scratch, sizeof scratch, format, args...);
  std::snprintf(leg.name, sizeof leg.name, "%.7s", scratch);
}

// The bounded length keeps a name that fills its whole field from being read past its end. Being a
// copy, the result can also go into SetName to build the new name out of the old one.
std::string LegName(const RouteLeg& leg) { return std::string(leg.name, strnlen(leg.name, sizeof leg.name)); }

}  // namespace

int IsDmeDistanceValid(double distance) { return distance > 0.0 && distance < 99.0 ? 1 : 0; }

int ParseAltitude(const char* text, int32_t* feet) {
  const std::string s = Text(text);
  if (s.compare(0, 2, "FL") == 0) {
    if (s.size() != 5 || !AllDigits(std::string_view(s).substr(2))) return 0;
    const int level = DigitsValue(std::string_view(s).substr(2), 3);
    // FL250 gives 25000 feet; FL090 is refused here although its form is right.
    if (level < 100 || IsPastCeiling(level * 100)) return 0;
    *feet = level * 100;
    return 1;
  }
  const int value = DigitsValue(s, 4);
  // On a refusal *feet keeps its old value, so callers must look at the result first.
  if (value <= 9) return 0;
  *feet = value;
  return 1;
}

int IsDmiEntry(const char* text) {
  const std::string s = Text(text);
  // Fourteen characters is the length with a one-digit distance and a three-digit course, as in
  // .DMI/5/090/L/H.
  if (s.size() <= 13 || !HasTag(s, ".DMI")) return 0;
  char tag[8] = {};
  float distance = 0;
  int course = 0;
  char turn = 0, kind = 0;
  if (std::sscanf(s.c_str(), "%4s/%f/%3d/%c/%c", tag, &distance, &course, &turn, &kind) != 5) return 0;
  return IsCourse(course) && IsDmeDistanceValid(distance) && IsTurnLetter(turn) && IsCourseKind(kind) ? 1 : 0;
}

int IsInterceptEntry(const char* text) {
  const std::string s = Text(text);
  // The fixed length leaves three characters for each number: .VRI/120/090/L/H has 16.
  if (s.size() != 16 || !(HasTag(s, ".VRI") || HasTag(s, ".INT"))) return 0;
  int radial = 0, course = 0;
  char turn = 0, kind = 0;
  if (!ScanTwoNumbers(s, &radial, &course, &turn, &kind)) return 0;
  return IsCourse(radial) && IsCourse(course) && IsTurnLetter(turn) && IsCourseKind(kind) ? 1 : 0;
}

int IsCourseToAltitudeEntry(const char* text) {
  const std::string s = Text(text);
  if (s.size() < 15 || !HasTag(s, ".CHA")) return 0;
  // The altitude varies in length (1500 or FL120), so it is cut out up to the second slash and the
  // scan of the other fields starts behind that slash.
  const size_t second = s.find('/', 5);
  if (second == std::string::npos) return 0;
  int32_t feet = 0;
  if (!ParseAltitude(s.substr(5, second - 5).c_str(), &feet)) return 0;
  int course = 0;
  char turn = 0, kind = 0;
  if (std::sscanf(s.c_str() + second + 1, "%3d/%c/%c", &course, &turn, &kind) != 3) return 0;
  return IsCourse(course) && IsTurnLetter(turn) && IsCourseKind(kind) ? 1 : 0;
}

int IsVectorsEntry(const char* text) {
  const std::string s = Text(text);
  // With the slashes fixed at 8 and 10 the course must fill three places: .VEC/090/L/H passes,
  // .VEC/90/L/H is too short.
  if (s.size() != 12 || !HasTag(s, ".VEC") || s[8] != '/' || s[10] != '/') return 0;
  char tag[8] = {};
  int course = 0;
  char turn = 0, kind = 0;
  if (std::sscanf(s.c_str(), "%4s/%3d/%c/%c", tag, &course, &turn, &kind) != 4) return 0;
  return IsCourse(course) && IsTurnLetter(turn) && IsCourseKind(kind) ? 1 : 0;
}

int IsDarEntry(const char* text) {
  const std::string s = Text(text);
  if (s.size() != 12 || !HasTag(s, ".DAR")) return 0;
  char tag[8] = {};
  int a = 0, b = 0;
  if (std::sscanf(s.c_str(), "%4s/%3d/%3d", tag, &a, &b) != 3) return 0;
  return IsCourse(a) && IsCourse(b) ? 1 : 0;
}

int IsWptEntry(const char* text) {
  const std::string s = Text(text);
  if (s.size() != 8 || !HasTag(s, ".WPT") || s[6] != '/') return 0;
  return IsTurnLetter(s[5]) && (s[7] == 'O' || s[7] == 'B') ? 1 : 0;
}

RouteLeg* ApplyDotLegEntry(RouteRecord& route, RouteLeg* leg, const char* text, int32_t type, bool append) {
  const std::string s = Text(text);
  // These two types refer to no existing waypoint, so they need a new leg; its name XXXX is
  // replaced further down. Without append a null leg gives no place to insert at, and the null
  // result ends the call before any field is written.
  if (type == DOT_CHA || type == DOT_VEC) {
    leg = append ? AppendLeg(route, 0.0, 0.0, 0.0f, "XXXX")
                 : (leg != nullptr ? InsertLegBefore(route, 0.0, 0.0, 0.0f, "XXXX", leg->legNumber) : nullptr);
  }
  if (leg == nullptr) return nullptr;
  char tag[8] = {};
  char turn = 'A', kind = 'T';
  switch (type) {
    case DOT_DMI: {
      float distance = 0;
      int course = 0;
      std::sscanf(s.c_str(), "%4s/%f/%3d/%c/%c", tag, &distance, &course, &turn, &kind);
      // The name shows the distance as whole miles with at least two digits, while procValue keeps
      // what was typed: 5.2 at ABC gives ABC/05 and 5.2.
      SetName(*leg, "%3s/%02.0f", LegName(*leg).c_str(), static_cast<double>(distance));
      // The leg's own position is kept as that of the reference fix, which the distance is counted
      // from.
      SetFixPosition(*leg);
      leg->procValue = distance;
      SetCourseFields(*leg, course, turn, kind);
      leg->procTurn |= 1u;
      leg->procLegType = PROC_FIX_DME;
      break;
    }
    case DOT_VRI:
    case DOT_INT: {
      int radial = 0, course = 0;
      ScanTwoNumbers(s, &radial, &course, &turn, &kind);
      // Radial 45 at ABC gives the name ABC045; an .INT leg gets a fixed name, so its radial is
      // found in procValue alone.
      if (type == DOT_VRI) SetName(*leg, "%3s%03d", LegName(*leg).c_str(), radial);
      else SetName(*leg, "%s", "(INTC)");
      SetFixPosition(*leg);
      leg->procValue = static_cast<float>(radial);
      SetCourseFields(*leg, course, turn, kind);
      if (type == DOT_VRI) leg->procTurn |= 1u;
      leg->procLegType = type == DOT_VRI ? PROC_FIX_RADIAL : PROC_INTERCEPT;
      break;
    }
    case DOT_CHA: {
      const size_t second = s.find('/', 5);
      int32_t feet = 0;
      ParseAltitude(s.substr(5, second - 5).c_str(), &feet);
      int course = 0;
      std::sscanf(s.c_str() + second + 1, "%3d/%c/%c", &course, &turn, &kind);
      SetName(*leg, "(%d)", feet);
      // The altitude is stored twice, as the value that ends the leg and as an at-or-above
      // constraint. For 1500 the name is (1500), and the cleared lower half of the flags marks the
      // altitude as entered, as in ApplyConstraintEntry.
      leg->altitude = feet;
      leg->altitudeKind = ALT_ABOVE;
      leg->constraintFlags &= 0xFFFF0000u;
      leg->procValue = static_cast<float>(feet);
      SetCourseFields(*leg, course, turn, kind);
      leg->procTurn |= 1u;
      leg->procLegType = PROC_ALTITUDE;
      break;
    }
    case DOT_VEC: {
      int course = 0;
      std::sscanf(s.c_str(), "%4s/%3d/%c/%c", tag, &course, &turn, &kind);
      SetName(*leg, "%s", "VECTORS");
      SetCourseFields(*leg, course, turn, kind);
      leg->procLegType = PROC_VECTORS;
      break;
    }
    case DOT_DAR: {
      int first = 0, second = 0;
      std::sscanf(s.c_str(), "%4s/%3d/%3d", tag, &first, &second);
      SetName(*leg, "%s", ".DAR");
      SetFixPosition(*leg);
      // The two numbers have no turn or heading letter, so SetCourseFields is left out and
      // procTurn and procHeading keep their values.
      leg->procCourse = first;
      leg->procValue = static_cast<float>(second);
      leg->procLegType = PROC_DAR;
      break;
    }
    case DOT_WPT:
      // O sets the flag in the lower half of procTurn and B clears that half; the turn in the
      // upper half is untouched until SetTurn.
      if (s[7] == 'O') leg->procTurn |= 1u;
      else leg->procTurn &= 0xFFFF0000u;
      SetTurn(*leg, s[5]);
      // Returning here keeps the leg's kind and procedure type, as the entry only alters how an
      // existing waypoint is passed.
      return leg;
    default: return nullptr;
  }
  // Each type that gets here has written a procLegType, and the leg now counts as a procedure leg.
  leg->legKind = LEG_SID;
  return leg;
}
