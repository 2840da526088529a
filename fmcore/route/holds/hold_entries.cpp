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
  EntryScratchpad sp{m.Scratchpad, m.savedScratchpad, &m.scratchpadLength, &m.fmcState};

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
  if (t.empty()) return false;
  for (char c : t)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int32_t Degrees(std::string_view t) { return AllDigits(t) && t.size() == 3 ? std::atoi(std::string(t).c_str()) : -1; }

int32_t Reciprocal(int32_t degrees) { return degrees + 180 >= 360 ? degrees - 180 : degrees + 180; }

// The radial of a quadrant/radial entry, or -1 for a text of another form.
int32_t QuadRadial(std::string_view t) {
  const size_t slash = t.find('/');
  if (slash == std::string_view::npos) return Degrees(t);
  const std::string_view letters = t.substr(0, slash);
  static const char* const kQuadrants[] = {"N", "E", "S", "W", "NE", "NW", "SE", "SW"};
  bool known = false;
  for (const char* q : kQuadrants) known = known || letters == q;
  return known ? Degrees(t.substr(slash + 1)) : -1;
}

// The shared part of 2L-5L and 3R: the text's value when it has the right form
// (valid), nothing for an empty scratchpad, INVALID DELETE/ENTRY otherwise; the
// hold to change, null when none is shown (the text stays).
RouteLeg* Accepted(const HoldEdit& e, bool valid) {
  if (e.sp.Empty()) return nullptr;
  if (e.sp.IsDelete()) {
    e.sp.Refuse(MSG_INVALID_DELETE);
    return nullptr;
  }
  if (!valid) {
    e.sp.Refuse(MSG_INVALID_ENTRY);
    return nullptr;
  }
  RouteLeg* hold = e.Hold();
  if (hold == nullptr) return nullptr;
  e.Start();
  e.sp.Accept();
  return hold;
}

}  // namespace

int32_t QuadrantOfRadial(int32_t d) {
  if (d < 0 || d > 359) return QUAD_NONE;
  if (d >= 338 || d <= 22) return QUAD_N;
  return QUAD_NE + (d - 23) / 45;
}

bool IsTenthsEntry(const char* text, int n) {
  const size_t length = std::strlen(text);
  if (length < 1 || length > static_cast<size_t>(n)) return false;
  const char* dot = std::strchr(text, '.');
  if (dot != nullptr && (std::strchr(dot + 1, '.') != nullptr || dot != text + length - 2)) return false;
  for (const char* c = text; *c != 0; ++c)
    if (*c != '.' && !std::isdigit(static_cast<unsigned char>(*c))) return false;
  return true;
}

void EnterHoldQuadRadial(FmcModule& m) {
  const HoldEdit e{m};
  const int32_t radial = QuadRadial(e.sp.View());
  RouteLeg* hold = Accepted(e, radial >= 0 && radial <= 359);
  if (hold == nullptr) return;
  hold->holdRadial = radial;
  hold->holdInboundCourse = Reciprocal(radial);
  hold->holdQuadrant = QuadrantOfRadial(radial);
}

void EnterHoldInboundCourse(FmcModule& m) {
  const HoldEdit e{m};
  const std::string_view t = e.sp.View();
  int32_t course = -1;
  char turn = 0;
  if (t == "L" || t == "R") {
    turn = t[0];
  } else if (t.size() == 5 && t[3] == '/' && (t[4] == 'L' || t[4] == 'R')) {
    course = Degrees(t.substr(0, 3));
    turn = course >= 0 ? t[4] : 0;
  } else {
    course = Degrees(t);
  }
  RouteLeg* hold = Accepted(e, (turn != 0 || course >= 0) && course <= 359);
  if (hold == nullptr) return;
  if (turn != 0) hold->holdTurnLeft = turn == 'L' ? 1 : 0;
  if (course < 0) return;
  hold->holdInboundCourse = course;
  if (hold->holdQuadrant != QUAD_NONE) {
    hold->holdRadial = Reciprocal(course);
    hold->holdQuadrant = QuadrantOfRadial(hold->holdRadial);
  }
}

void EnterHoldEfcTime(FmcModule& m) {
  const HoldEdit e{m};
  const std::string_view t = e.sp.View();
  const int32_t value = AllDigits(t) && t.size() == 4 ? std::atoi(std::string(t).c_str()) : -1;
  RouteLeg* hold = Accepted(e, value >= 0 && value <= 2359);
  if (hold != nullptr) hold->holdEfcTime = value;
}

void EnterHoldLegTime(FmcModule& m) {
  const HoldEdit e{m};
  const std::string t(e.sp.View());
  const double value = IsTenthsEntry(t.c_str(), 3) ? std::atof(t.c_str()) : 0.0;
  RouteLeg* hold = Accepted(e, value >= 1.0 && value <= 9.9);
  if (hold == nullptr) return;
  hold->holdLegDistance = 0.0f;
  hold->holdLegTime = static_cast<float>(value);
}

void EnterHoldLegDistance(FmcModule& m) {
  const HoldEdit e{m};
  const std::string t(e.sp.View());
  const double value = IsTenthsEntry(t.c_str(), 4) ? std::atof(t.c_str()) : 0.0;
  RouteLeg* hold = Accepted(e, value >= 1.0 && value <= 99.9);
  if (hold == nullptr) return;
  hold->holdLegTime = 0.0f;
  hold->holdLegDistance = static_cast<float>(value);
}

void EnterHoldSpeedAltitude(FmcModule& m) {
  const HoldEdit e{m};
  RouteLeg* hold = e.Hold();
  if (hold == nullptr) return;
  if (e.sp.IsDelete()) {
    if (hold->constraintFlags != NO_CONSTRAINT) {
      e.Start();
      hold->constraintFlags = NO_CONSTRAINT;
      hold->speed = 0.0f;
      hold->altitude = 0;
      hold->altitudeKind = ALT_AT;
    }
    return e.sp.Accept();
  }
  if (e.sp.Empty()) {
    char text[SCRATCHPAD_SIZE] = {};
    FormatConstraintCopyDown(*hold, m.perfAct.transitionAltitude, text, sizeof text);
    return e.sp.CopyDown(text, SCRATCHPAD_SIZE - 1);
  }
  const std::string t(e.sp.View());
  if (!IsConstraintEntry(t.c_str())) return e.sp.Refuse(MSG_INVALID_ENTRY);
  e.Start();
  ApplyConstraintEntry(*hold, t.c_str());
  e.sp.Accept();
}

void ArmHoldExit(FmcModule& m) {
  const HoldEdit e{m};
  const FmcStateRecord& s = m.fmcState;
  RouteLeg* hold = e.Hold();
  if (hold == nullptr || hold->activeFlag != 1 || hold->discontinuity != 0) return;
  if (RouteOfState(s.activeRouteState) != e.n()) return;
  if (!e.sp.Empty()) return e.sp.Refuse(MSG_INVALID_ENTRY);
  e.Start();
  hold->holdExitArmed = 1;
}
