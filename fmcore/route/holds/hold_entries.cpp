/*
 * Turns scratchpad text into changes on the hold shown. Most handlers first parse the text into a
 * value, then pass its validity to TakeHoldEntry, which either gives the refusal or starts the
 * modification and returns the hold to write to. EnterHoldSpeedAltitude and ArmHoldExit make their
 * own checks, because DELETE or an empty scratchpad means something else there. In both paths
 * HoldEdit::Start comes before the first write to the hold.
 */
#include "fmcore/route/holds/hold_entries.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/route_enums.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/holds/hold_queries.h"
#include "fmcore/route/leg_entries/constraint_entries.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

struct HoldEdit {
  FmcModule& m;
  EntryScratchpad sp = ModuleScratchpad(m);

  // Any value but 2 reads as route 1, so NumberedRoute is asked only for 1 or 2.
  int32_t n() const { return m.fmcState.holdRouteShown == 2 ? 2 : 1; }
  RouteRecord& Route() const { return NumberedRoute(m.routes, n()); }
  RouteLeg* Hold() const { return ShownHold(Route(), m.fmcState.holdShown); }
  // The route becomes a modification when it is the active one, not yet modified.
  void Start() const {
    FmcStateRecord& s = m.fmcState;
    if (s.activeRouteState == s.holdRouteShown)
      StartRouteModification(Route(), m.Route(ROUTE_MOD_BACKUP), s);
  }
};

bool AllDigits(std::string_view t) {
  // An empty text must fail, or atoi would turn it into a valid 0.
  if (t.empty()) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Exactly three digits: "045" gives 45, "45" gives -1. Values up to 999 come through, so callers
// test the upper limit.
int32_t Degrees(std::string_view t) { return AllDigits(t) && t.size() == 3 ? std::atoi(std::string(t).c_str()) : -1; }

// Keeps 0-359 within 0-359: 90 gives 270, 180 gives 0.
int32_t Reciprocal(int32_t degrees) { return degrees + 180 >= 360 ? degrees - 180 : degrees + 180; }

// The radial of a quadrant/radial entry, or -1 for a text of another form.
int32_t QuadRadial(std::string_view t) {
  const size_t slash = t.find('/');
  if (slash == std::string_view::npos) return Degrees(t);
  const std::string_view letters = t.substr(0, slash);
  static const char* const kQuadrants[] = {"N", "E", "S", "W", "NE", "NW", "SE", "SW"};
  bool known = false;
  for (const char* q : kQuadrants) known = known || letters == q;
  // The letters only have to name a quadrant; the value comes from the digits, and
  // EnterHoldQuadRadial derives the stored quadrant from it.
  return known ? Degrees(t.substr(slash + 1)) : -1;
}

// The hold an entry changes and what becomes of the entry.
struct HoldTake {
  RouteLeg* hold;  // null: nothing to change
  EntryResult result;
};

// The shared part of 2L-5L and 3R: the text's value when it has the right form
// (valid), nothing for an empty scratchpad, INVALID DELETE/ENTRY otherwise; the
// hold to change, null when none is shown (the text stays).
HoldTake TakeHoldEntry(const HoldEdit& e, bool valid) {
  // The order matters: empty text and DELETE also fail the form test, so they must be sorted out
  // before `valid` is looked at.
  if (e.sp.Empty()) return {nullptr, EntryResult::Stay()};
  if (e.sp.IsDelete()) return {nullptr, EntryResult::Refused(MSG_INVALID_DELETE)};
  if (!valid) return {nullptr, EntryResult::Refused(MSG_INVALID_ENTRY)};
  RouteLeg* hold = e.Hold();
  if (hold == nullptr) return {nullptr, EntryResult::Stay()};
  // Comes last, so a refused entry starts no modification. The hold was looked up before this and
  // is written afterwards, so starting a modification must leave this route's legs in place.
  e.Start();
  return {hold, EntryResult::Accepted()};
}

// 4L leg time in minutes (1.0-9.9, three characters at most) or 5L leg
// distance in nm (1.0-99.9, four): the one set, the other cleared.
EntryResult EnterHoldLegLength(FmcModule& m, bool time) {
  const HoldEdit e{m};
  const std::string t(e.sp.View());
  // A text of the wrong form becomes 0.0, which fails the range test below. "12" has the right
  // form for a time but is refused as above 9.9.
  const double value = IsTenthsEntry(t.c_str(), time ? 3 : 4) ? std::atof(t.c_str()) : 0.0;
  const HoldTake take = TakeHoldEntry(e, value >= 1.0 && value <= (time ? 9.9 : 99.9));
  if (RouteLeg* hold = take.hold) {
    (time ? hold->holdLegDistance : hold->holdLegTime) = 0.0f;
    (time ? hold->holdLegTime : hold->holdLegDistance) = static_cast<float>(value);
  }
  return take.result;
}

}  // namespace

int32_t QuadrantOfRadial(int32_t d) {
  if (d < 0 || d > 359) return QUAD_NONE;
  if (d >= 338 || d <= 22) return QUAD_N;
  // Eight sectors of 45 degrees, north being 338 to 22. Radial 100 gives 77 / 45 = 1, one step
  // after QUAD_NE, so the QUAD_ values must follow each other clockwise from there.
  return QUAD_NE + (d - 23) / 45;
}

bool IsTenthsEntry(const char* text, int n) {
  const size_t length = std::strlen(text);
  if (length < 1 || length > static_cast<size_t>(n)) return false;
  const char* dot = std::strchr(text, '.');
  // "12.5" passes; "1.25" and "15." do not, as exactly one digit must follow the point.
  if (dot != nullptr && (std::strchr(dot + 1, '.') != nullptr || dot != text + length - 2)) return false;
  for (const char* c = text; *c != 0; ++c)
    if (*c != '.' && !std::isdigit(static_cast<unsigned char>(*c))) return false;
  return true;
}

// Sets radial, inbound course and quadrant together so they agree: "NE/045" stores radial 45,
// inbound course 225 and QUAD_NE.
EntryResult EnterHoldQuadRadial(FmcModule& m) {
  const HoldEdit e{m};
  const int32_t radial = QuadRadial(e.sp.View());
  const HoldTake take = TakeHoldEntry(e, radial >= 0 && radial <= 359);
  if (RouteLeg* hold = take.hold) {
    hold->holdRadial = radial;
    hold->holdInboundCourse = Reciprocal(radial);
    hold->holdQuadrant = QuadrantOfRadial(radial);
  }
  return take.result;
}

// Takes a turn alone ("L"), a course alone ("225") or both ("225/L"); the part not typed keeps its
// value.
EntryResult EnterHoldInboundCourse(FmcModule& m) {
  const HoldEdit e{m};
  const std::string_view t = e.sp.View();
  int32_t course = -1;
  char turn = 0;
  if (t == "L" || t == "R") {
    turn = t[0];
  } else if (t.size() == 5 && t[3] == '/' && (t[4] == 'L' || t[4] == 'R')) {
    course = Degrees(t.substr(0, 3));
    // Bad digits drop the turn as well, so "22A/L" is refused whole instead of changing only the
    // turn.
    turn = course >= 0 ? t[4] : 0;
  } else {
    course = Degrees(t);
  }
  const HoldTake take = TakeHoldEntry(e, (turn != 0 || course >= 0) && course <= 359);
  RouteLeg* hold = take.hold;
  if (hold == nullptr) return take.result;
  if (turn != 0) hold->holdTurnLeft = turn == 'L' ? 1 : 0;
  if (course < 0) return take.result;
  hold->holdInboundCourse = course;
  // The radial follows the course only when the hold has a quadrant: course 090 then gives radial
  // 270.
  if (hold->holdQuadrant != QUAD_NONE) {
    hold->holdRadial = Reciprocal(course);
    hold->holdQuadrant = QuadrantOfRadial(hold->holdRadial);
  }
  return take.result;
}

EntryResult EnterHoldEfcTime(FmcModule& m) {
  const HoldEdit e{m};
  const std::string_view t = e.sp.View();
  // The four digits are kept as one number, not converted to minutes: "0930" is stored as 930.
  const int32_t value = AllDigits(t) && t.size() == 4 ? std::atoi(std::string(t).c_str()) : -1;
  const HoldTake take = TakeHoldEntry(e, value >= 0 && value <= 2359);
  if (take.hold != nullptr) take.hold->holdEfcTime = value;
  return take.result;
}

EntryResult EnterHoldLegTime(FmcModule& m) { return EnterHoldLegLength(m, true); }

EntryResult EnterHoldLegDistance(FmcModule& m) { return EnterHoldLegLength(m, false); }

EntryResult EnterHoldSpeedAltitude(FmcModule& m) {
  const HoldEdit e{m};
  RouteLeg* hold = e.Hold();
  if (hold == nullptr) return EntryResult::Stay();
  if (e.sp.IsDelete()) {
    // DELETE without a constraint is accepted but starts no modification, as nothing would change.
    if (hold->constraintFlags != NO_CONSTRAINT) {
      e.Start();
      hold->constraintFlags = NO_CONSTRAINT;
      hold->speed = 0.0f;
      hold->altitude = 0;
      hold->altitudeKind = ALT_AT;
    }
    return EntryResult::Accepted();
  }
  // Copying down only reads the hold, so the route does not become a modification.
  if (e.sp.Empty()) {
    char text[SCRATCHPAD_SIZE] = {};
    FormatConstraintCopyDown(*hold, m.perfAct.transitionAltitude, text, sizeof text);
    return EntryResult::CopiedDown(text, SCRATCHPAD_SIZE - 1);
  }
  const std::string t(e.sp.View());
  if (!IsConstraintEntry(t.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  e.Start();
  ApplyConstraintEntry(*hold, t.c_str());
  return EntryResult::Accepted();
}

EntryResult ArmHoldExit(FmcModule& m) {
  const HoldEdit e{m};
  const FmcStateRecord& s = m.fmcState;
  RouteLeg* hold = e.Hold();
  // Only a hold that is the active leg can be armed; the key otherwise does nothing, even with
  // text in the scratchpad.
  if (hold == nullptr || hold->activeFlag != 1 || hold->discontinuity != 0) return EntryResult::Stay();
  // The hold must also belong to the route that RouteOfState gives for the active state.
  if (RouteOfState(s.activeRouteState) != e.n()) return EntryResult::Stay();
  if (!e.sp.Empty()) return EntryResult::Refused(MSG_INVALID_ENTRY);
  e.Start();
  hold->holdExitArmed = 1;
  return EntryResult::Stay();
}
