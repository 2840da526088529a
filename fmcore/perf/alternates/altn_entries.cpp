#include "fmcore/perf/alternates/altn_entries.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/fmc/fmc_state_enums.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/navdb/database_queries.h"
#include "fmcore/perf/alternates/altn_records.h"
#include "fmcore/route/entry_parsing/altitude_entry.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/entry_parsing/speed_entry_checks.h"
#include "fmcore/route/entry_parsing/temperature_entry.h"
#include "fmcore/route/entry_scratchpad.h"
#include "fmcore/route/modification.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

constexpr SpeedLimits kAltnSpeedLimits{100, 460, 0.40, 0.99};

AltnRecord& Shown(AltnBlock& b) {
  const int32_t i = b.shownAltn >= 1 && b.shownAltn <= ALTN_COUNT ? b.shownAltn - 1 : 0;
  return b.altn[i];
}

EntryResult CopyDown(const char* text) { return EntryResult::CopiedDown(text, std::strlen(text)); }

// Feet of a 1R altitude text, or -1 when it is none: hundreds, four or five
// digits (rounded down to tens) or a flight level.
int32_t AltnAltitudeFeet(const std::string& t) {
  switch (ClassifyAltitudeEntry(t.c_str())) {
    case AltEntryHundreds: return std::atoi(t.c_str()) * 100;
    case AltEntryFeet5:
    case AltEntryFeet4: return std::atoi(t.c_str()) / 10 * 10;
    case AltEntryFlightLevel: return std::atoi(t.c_str() + 2) * 100;
    default: return -1;
  }
}

template <typename F>
void ForAll(AltnBlock& b, F f) {
  for (AltnRecord& r : b.altn) f(r);
}

void SetInhibit(char (&field)[5], const char* code) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, code, 4);
}

// A code of the inhibit entry: 0 good, else the message to post.
int32_t CheckAirport(const NavDatabase& navDb, const std::string& code) {
  if (!IsIcaoCode(code.c_str())) return MSG_INVALID_ENTRY;
  if (FindAirport(navDb, code.c_str()) == nullptr) return MSG_NOT_IN_DATABASE;
  return -1;
}

}  // namespace

int32_t AltnRouteNumber(const FmcStateRecord& s) { return RouteOfState(s.activeRouteState) == 1 ? 1 : 2; }

EntryResult EnterAltnAirport(FmcModule& m, int32_t row) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (row < 1 || row > ALTN_COUNT) return EntryResult::Stay();
  AltnRecord& r = b.altn[row - 1];
  if (sp.IsDelete()) {
    if (b.altnMode == ALTN_SELECTED) {
      if (b.selectedAltn == row - 1) b.altnMode = ALTN_AUTO;
    } else if (!r.pilotEntered) {
      return EntryResult::Refused(MSG_INVALID_DELETE);
    } else {
      r.pilotEntered = 0;
    }
    b.recomputeAltn = 1;
    return EntryResult::Accepted();
  }
  if (sp.Empty()) {
    if (b.altnMode != ALTN_DIVERT_ACT) {
      b.selectedAltn = row - 1;
      b.altnMode = ALTN_SELECTED;
    }
    return EntryResult::Stay();
  }
  const std::string code(sp.View());
  if (!IsIcaoCode(code.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const AirportRunwayRecord* airport = FindAirport(m.navDb, code.c_str());
  if (airport == nullptr) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  int32_t target = row - 1;
  for (int32_t i = ALTN_COUNT - 1; i >= 0; --i) {
    if (!b.altn[i].pilotEntered) {
      target = i;
      break;
    }
  }
  AltnRecord& t = b.altn[target];
  CopyAirportCode(t.icao, code.c_str(), code.size());
  t.lat = static_cast<float>(airport->lat);
  t.lon = static_cast<float>(airport->lon);
  t.pilotEntered = 1;
  InitAltnRecord(t);
  b.recomputeAltn = 1;
  return EntryResult::Accepted();
}

EntryResult EnterAltnInhibit(FmcModule& m) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (sp.Empty()) return EntryResult::Stay();
  if (sp.IsDelete()) {
    std::memset(b.inhibit1, 0, sizeof b.inhibit1);
    std::memset(b.inhibit2, 0, sizeof b.inhibit2);
    b.recomputeAltn = 1;
    return EntryResult::Accepted();
  }
  const std::string t(sp.View());
  std::string first, second;
  if (t.size() == 9 && t[4] == '/') {
    first = t.substr(0, 4);
    second = t.substr(5);
  } else if (t.size() == 5 && t[0] == '/') {
    second = t.substr(1);
  } else if (t.find('/') == std::string::npos) {
    first = t;
  } else {
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  }
  for (const std::string* code : {&first, &second}) {
    if (code->empty()) continue;
    const int32_t refused = CheckAirport(m.navDb, *code);
    if (refused >= 0) return EntryResult::Refused(refused);
  }
  if (!first.empty()) SetInhibit(b.inhibit1, first.c_str());
  if (!second.empty()) SetInhibit(b.inhibit2, second.c_str());
  b.recomputeAltn = 1;
  return EntryResult::Accepted();
}

EntryResult SelectAltnVia(FmcModule& m, int32_t row) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  const AltnRecord& shown = Shown(b);
  if (sp.Empty()) {
    if (row == 2 && shown.offset == 0) return EntryResult::Refused(MSG_INVALID_ENTRY);
    if (row == 3 && !(shown.enteredFlags & ALTN_ENTERED_VIA)) return EntryResult::Refused(MSG_INVALID_ENTRY);
    const int32_t choice = row == 1 ? ALTN_DIRECT : row == 2 ? ALTN_OFFSET : ALTN_VIA;
    ForAll(b, [&](AltnRecord& r) { r.routeChoice = choice; });
    return EntryResult::Stay();
  }
  if (sp.IsDelete()) {
    ForAll(b, [](AltnRecord& r) {
      r.enteredFlags &= ~(ALTN_ENTERED_OFFSET | ALTN_ENTERED_VIA);
      r.routeChoice = ALTN_DIRECT;
      r.offset = 0;
    });
    b.recomputeAltn = 1;
    return EntryResult::Accepted();
  }
  const std::string t(sp.View());
  if (row == 2 && t.size() == 3 && (t[0] == 'L' || t[0] == 'R') && std::isdigit(static_cast<unsigned char>(t[1])) &&
      std::isdigit(static_cast<unsigned char>(t[2]))) {
    const int32_t nm = (t[1] - '0') * 10 + (t[2] - '0');
    ForAll(b, [&](AltnRecord& r) {
      r.offset = t[0] == 'L' ? nm : -nm;
      r.enteredFlags |= ALTN_ENTERED_OFFSET;
    });
    return EntryResult::Accepted();
  }
  if (row == 3 && t.size() < sizeof(RouteLeg{}.name)) {
    const RouteRecord& route = NumberedRoute(m.routes, AltnRouteNumber(m.fmcState));
    for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
      if (std::strncmp(leg->name, t.c_str(), sizeof leg->name) != 0) continue;
      ForAll(b, [&](AltnRecord& r) {
        r.startLeg = *leg;
        r.startLeg.next = r.startLeg.prev = nullptr;
        r.enteredFlags |= ALTN_ENTERED_VIA;
      });
      return EntryResult::Accepted();
    }
  }
  return EntryResult::Refused(MSG_INVALID_ENTRY);
}

EntryResult EnterAltnAltitude(FmcModule& m) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  b.altnEntryChanged = 1;
  const AltnRecord& shown = Shown(b);
  if (sp.Empty()) {
    if (shown.altitude == ALTN_ALTITUDE_NONE) return EntryResult::Stay();
    char text[16];
    std::snprintf(text, sizeof text, "%04.4d", static_cast<int>(shown.altitude));
    return CopyDown(text);
  }
  if (sp.IsDelete()) {
    ForAll(b, [](AltnRecord& r) {
      r.altitude = ALTN_ALTITUDE_NONE;
      r.enteredFlags &= ~ALTN_ENTERED_ALTITUDE;
    });
    return EntryResult::Accepted();
  }
  const int32_t feet = AltnAltitudeFeet(std::string(sp.View()));
  if (feet < 0) return EntryResult::Refused(MSG_INVALID_ENTRY);
  ForAll(b, [&](AltnRecord& r) {
    r.altitude = static_cast<float>(feet);
    r.enteredFlags |= ALTN_ENTERED_ALTITUDE;
  });
  return EntryResult::Accepted();
}

EntryResult EnterAltnSpeed(FmcModule& m) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  b.altnEntryChanged = 1;
  const AltnRecord& shown = Shown(b);
  if (sp.Empty()) {
    if (shown.speed == ALTN_SPEED_NONE) return EntryResult::Stay();
    char text[16];
    if (shown.speed >= 1.0f) {
      std::snprintf(text, sizeof text, "%3.0f", shown.speed);
      return CopyDown(text);
    }
    std::snprintf(text, sizeof text, "%3.3f", shown.speed);
    return CopyDown(text[0] == '0' ? text + 1 : text);
  }
  if (sp.IsDelete()) {
    ForAll(b, [](AltnRecord& r) {
      r.speed = ALTN_SPEED_NONE;
      r.speedMode = ALTN_SPEED_ENTERED;
      r.enteredFlags &= ~ALTN_ENTERED_SPEED;
    });
    return EntryResult::Accepted();
  }
  const std::string t(sp.View());
  float speed = ALTN_SPEED_NONE;
  int32_t mode = ALTN_SPEED_ENTERED;
  if (t == "ECON") {
    mode = ALTN_SPEED_ECON;
  } else if (t == "LRC") {
    mode = ALTN_SPEED_LRC;
  } else {
    const SpeedEntryKind kind = ClassifySpeedEntry(t.c_str(), kAltnSpeedLimits);
    if (kind == SpeedEntryInvalid) return EntryResult::Refused(MSG_INVALID_ENTRY);
    speed = static_cast<float>(std::atof(t.c_str()));
  }
  ForAll(b, [&](AltnRecord& r) {
    r.speed = speed;
    r.speedMode = mode;
    r.enteredFlags |= ALTN_ENTERED_SPEED;
  });
  return EntryResult::Accepted();
}

EntryResult EnterAltnWind(FmcModule& m) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  b.altnEntryChanged = 1;
  AltnRecord& shown = Shown(b);
  if (sp.Empty()) {
    if (shown.windSpeed == ALTN_WIND_NONE) return EntryResult::Stay();
    char text[24];
    std::snprintf(text, sizeof text, "%03d/%02d", shown.windDirection, shown.windSpeed);
    return CopyDown(text);
  }
  if (sp.IsDelete()) {
    shown.windSpeed = ALTN_WIND_NONE;
    shown.enteredFlags &= ~ALTN_ENTERED_WIND;
    return EntryResult::Accepted();
  }
  int direction = 0, speed = 0;
  if (!ParseWindEntry(sp.View(), &direction, &speed)) return EntryResult::Refused(MSG_INVALID_ENTRY);
  shown.windDirection = direction;
  shown.windSpeed = speed;
  shown.enteredFlags |= ALTN_ENTERED_WIND;
  return EntryResult::Accepted();
}

EntryResult EnterAltnAltOat(FmcModule& m) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  b.altnEntryChanged = 1;
  AltnRecord& shown = Shown(b);
  if (sp.Empty()) {
    if (shown.altOatTemperature == ALTN_TEMPERATURE_NONE) return EntryResult::Stay();
    char text[32];
    if (shown.altOatAltitude < m.perfAct.transitionAltitude)
      std::snprintf(text, sizeof text, "%05.4d/%d", shown.altOatAltitude, shown.altOatTemperature);
    else
      std::snprintf(text, sizeof text, "%03d/%d", shown.altOatAltitude / 100, shown.altOatTemperature);
    return CopyDown(text);
  }
  if (sp.IsDelete()) {
    shown.altOatTemperature = ALTN_TEMPERATURE_NONE;
    shown.altOatAltitude = 0;
    shown.enteredFlags &= ~ALTN_ENTERED_ALT_OAT;
    return EntryResult::Accepted();
  }
  const std::string t(sp.View());
  const size_t slash = t.find('/');
  if (slash == std::string::npos) return EntryResult::Refused(MSG_INVALID_ENTRY);
  const int32_t feet = AltnAltitudeFeet(t.substr(0, slash));
  int temperature = 0;
  if (feet < 0 || ParseTemperatureEntry(t.substr(slash + 1).c_str(), &temperature, feet) != TempEntryCelsius)
    return EntryResult::Refused(MSG_INVALID_ENTRY);
  shown.altOatAltitude = feet;
  shown.altOatTemperature = temperature;
  shown.enteredFlags |= ALTN_ENTERED_ALT_OAT;
  return EntryResult::Accepted();
}
