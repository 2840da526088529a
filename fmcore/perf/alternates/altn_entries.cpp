/*
 * Turns scratchpad text into changes of the alternates block, with an EntryResult telling the
 * caller what to show. The scratchpad is either empty, DELETE or text, and text is checked
 * completely before a record is written. The four detail entries share EnterAltnDetail and supply
 * just their own show, clear and take steps. Altitude, speed and route choices go to all four
 * records, wind and ALT/OAT to the shown one alone. Changes to airports or inhibits set
 * recomputeAltn, the detail entries altnEntryChanged.
 */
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

// shownAltn counts from 1, unlike the zero-based selectedAltn; a value outside the range falls
// back to the first record.
AltnRecord& Shown(AltnBlock& b) {
  const int32_t i = b.shownAltn >= 1 && b.shownAltn <= ALTN_COUNT ? b.shownAltn - 1 : 0;
  return b.altn[i];
}

EntryResult CopyDown(const char* text) { return EntryResult::CopiedDown(text, std::strlen(text)); }

// Feet of a 1R altitude text, or -1 when it is none: hundreds, four or five
// digits (rounded down to tens) or a flight level.
int32_t AltnAltitudeFeet(const std::string& t) {
  // The text is converted by its class: "250" classed as hundreds gives 25000, "12345" gives 1234
  // * 10 = 12340, and "FL350" skips its two letters to give 35000. Zero can be a result, hence -1
  // for none.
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

// Copies four bytes unconditionally, so the code must have passed EnteredAirport first; the zeroed
// fifth byte ends the string.
void SetInhibit(char (&field)[5], const char* code) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, code, 4);
}

// The airport an entered code names; null, with the message to post, when the
// code is no ICAO code or not in the database.
const AirportRunwayRecord* EnteredAirport(const NavDatabase& navDb, const std::string& code,
                                          ScratchpadMessage* refused) {
  *refused = MSG_INVALID_ENTRY;
  // The message is set ahead of each check, so on a null return it names the check that failed;
  // after success it has no meaning.
  if (!IsIcaoCode(code.c_str())) return nullptr;
  *refused = MSG_NOT_IN_DATABASE;
  return FindAirport(navDb, code.c_str());
}

// The detail page's 1R-4R entries (of all alternates or of the one shown): an
// empty scratchpad copies the shown value down (nothing while there is none),
// DELETE clears it, any other entry is taken or refused as INVALID ENTRY.
template <typename Show, typename Clear, typename Take>
EntryResult EnterAltnDetail(FmcModule& m, Show show, Clear clear, Take take) {
  // The callbacks get both the block and the shown record and so decide themselves whether one or
  // all records change. take must return false before it writes anything, since a refusal undoes
  // nothing.
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  b.altnEntryChanged = 1;
  AltnRecord& shown = Shown(b);
  if (sp.Empty()) {
    std::string text;
    if (!show(shown, text)) return EntryResult::Stay();
    return CopyDown(text.c_str());
  }
  if (sp.IsDelete()) {
    clear(b, shown);
    return EntryResult::Accepted();
  }
  if (!take(b, shown, std::string(sp.View()))) return EntryResult::Refused(MSG_INVALID_ENTRY);
  return EntryResult::Accepted();
}

// printf-style, cut to Size - 1 characters as the field it comes from.
template <size_t Size, typename... Args>
std::string Formatted(const char* format, Args... args) {
  char text[Size];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

int32_t AltnRouteNumber(const FmcStateRecord& s) { return RouteOfState(s.activeRouteState) == 1 ? 1 : 2; }

EntryResult EnterAltnAirport(FmcModule& m, int32_t row) {
  AltnBlock& b = m.alternates;
  const EntryScratchpad sp = ModuleScratchpad(m);
  if (row < 1 || row > ALTN_COUNT) return EntryResult::Stay();
  AltnRecord& r = b.altn[row - 1];
  if (sp.IsDelete()) {
    // With a selection standing, DELETE acts on the selection and leaves pilotEntered alone; the
    // airport entry itself can be deleted only once the mode has left ALTN_SELECTED.
    if (b.altnMode == ALTN_SELECTED) {
      if (b.selectedAltn == row - 1) b.altnMode = ALTN_AUTO;
    } else if (!r.pilotEntered) {
      return EntryResult::Refused(MSG_INVALID_DELETE);
    } else {
      // Just the mark goes here; the old airport stays in the record until FillAutomaticAlternates
      // finds the slot free.
      r.pilotEntered = 0;
    }
    b.recomputeAltn = 1;
    return EntryResult::Accepted();
  }
  if (sp.Empty()) {
    // An active diversion keeps its alternate: the key then changes neither selection nor mode.
    if (b.altnMode != ALTN_DIVERT_ACT) {
      b.selectedAltn = row - 1;
      b.altnMode = ALTN_SELECTED;
    }
    return EntryResult::Stay();
  }
  const std::string code(sp.View());
  ScratchpadMessage refused = MSG_INVALID_ENTRY;
  const AirportRunwayRecord* airport = EnteredAirport(m.navDb, code, &refused);
  if (airport == nullptr) return EntryResult::Refused(refused);
  int32_t target = row - 1;
  // The airport goes to the last slot not entered by the pilot, not to the row pressed. With only
  // row 4 entered, 1L fills index 2, the third row; the pressed row decides only when all four are
  // entered.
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
  // Drops predictions and entries made for the slot's former airport; code, position and
  // pilotEntered, set just above, are not touched by it.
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
  // Both codes are checked before either is stored, so a bad second one cannot leave the first
  // changed. An empty half is passed over and its earlier inhibit stays.
  for (const std::string* code : {&first, &second}) {
    ScratchpadMessage refused = MSG_INVALID_ENTRY;
    if (!code->empty() && EnteredAirport(m.navDb, *code, &refused) == nullptr) return EntryResult::Refused(refused);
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
  // An empty scratchpad picks the route choice; typing an offset or waypoint just stores it, and
  // another press is needed to select it. OFFSET needs a non-zero value, so "L00" can be stored
  // but not selected.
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
      // Left is positive, right negative: "L12" stores 12, "R05" stores -5.
      r.offset = t[0] == 'L' ? nm : -nm;
      r.enteredFlags |= ALTN_ENTERED_OFFSET;
    });
    return EntryResult::Accepted();
  }
  // The text must be shorter than the name field, so strncmp reaches its terminator and only a
  // whole name matches, not the start of a longer one.
  if (row == 3 && t.size() < sizeof(RouteLeg{}.name)) {
    const RouteRecord& route = NumberedRoute(m.routes, AltnRouteNumber(m.fmcState));
    for (const RouteLeg* leg = FirstLeg(route.legs); leg != nullptr; leg = leg->next) {
      if (std::strncmp(leg->name, t.c_str(), sizeof leg->name) != 0) continue;
      ForAll(b, [&](AltnRecord& r) {
        r.startLeg = *leg;
        // The copy outlives edits of the route, so it must not keep pointers to neighbours that
        // may be freed.
        r.startLeg.next = r.startLeg.prev = nullptr;
        r.enteredFlags |= ALTN_ENTERED_VIA;
      });
      return EntryResult::Accepted();
    }
  }
  return EntryResult::Refused(MSG_INVALID_ENTRY);
}

EntryResult EnterAltnAltitude(FmcModule& m) {
  return EnterAltnDetail(
      m,
      [](const AltnRecord& shown, std::string& text) {
        if (shown.altitude == ALTN_ALTITUDE_NONE) return false;
        text = Formatted<16>("%4.4d", static_cast<int>(shown.altitude));
        return true;
      },
      [](AltnBlock& b, AltnRecord&) {
        ForAll(b, [](AltnRecord& r) {
          r.altitude = ALTN_ALTITUDE_NONE;
          r.enteredFlags &= ~ALTN_ENTERED_ALTITUDE;
        });
      },
      [](AltnBlock& b, AltnRecord&, const std::string& t) {
        const int32_t feet = AltnAltitudeFeet(t);
        if (feet < 0) return false;
        ForAll(b, [&](AltnRecord& r) {
          r.altitude = static_cast<float>(feet);
          r.enteredFlags |= ALTN_ENTERED_ALTITUDE;
        });
        return true;
      });
}

EntryResult EnterAltnSpeed(FmcModule& m) {
  return EnterAltnDetail(
      m,
      [](const AltnRecord& shown, std::string& text) {
        // ECON and LRC are stored with ALTN_SPEED_NONE, so they too have nothing to copy down.
        if (shown.speed == ALTN_SPEED_NONE) return false;
        // Values from 1 up are whole speeds, those below a Mach number: 0.8 prints as "0.800" and
        // loses its zero, giving ".800".
        if (shown.speed >= 1.0f) {
          text = Formatted<16>("%3.0f", shown.speed);
        } else {
          text = Formatted<16>("%3.3f", shown.speed);
          if (text[0] == '0') text.erase(0, 1);
        }
        return true;
      },
      [](AltnBlock& b, AltnRecord&) {
        ForAll(b, [](AltnRecord& r) {
          r.speed = ALTN_SPEED_NONE;
          r.speedMode = ALTN_SPEED_ENTERED;
          r.enteredFlags &= ~ALTN_ENTERED_SPEED;
        });
      },
      [](AltnBlock& b, AltnRecord&, const std::string& t) {
        float speed = ALTN_SPEED_NONE;
        int32_t mode = ALTN_SPEED_ENTERED;
        if (t == "ECON") {
          mode = ALTN_SPEED_ECON;
        } else if (t == "LRC") {
          mode = ALTN_SPEED_LRC;
        } else {
          if (ClassifySpeedEntry(t.c_str(), kAltnSpeedLimits) == SpeedEntryInvalid) return false;
          speed = static_cast<float>(std::atof(t.c_str()));
        }
        ForAll(b, [&](AltnRecord& r) {
          r.speed = speed;
          r.speedMode = mode;
          r.enteredFlags |= ALTN_ENTERED_SPEED;
        });
        return true;
      });
}

EntryResult EnterAltnWind(FmcModule& m) {
  return EnterAltnDetail(
      m,
      [](const AltnRecord& shown, std::string& text) {
        if (shown.windSpeed == ALTN_WIND_NONE) return false;
        text = Formatted<24>("%03d/%02d", shown.windDirection, shown.windSpeed);
        return true;
      },
      [](AltnBlock&, AltnRecord& shown) {
        shown.windSpeed = ALTN_WIND_NONE;
        shown.enteredFlags &= ~ALTN_ENTERED_WIND;
      },
      [](AltnBlock&, AltnRecord& shown, const std::string& t) {
        int direction = 0, speed = 0;
        if (!ParseWindEntry(t, &direction, &speed)) return false;
        shown.windDirection = direction;
        shown.windSpeed = speed;
        shown.enteredFlags |= ALTN_ENTERED_WIND;
        return true;
      });
}

EntryResult EnterAltnAltOat(FmcModule& m) {
  const auto transitionAltitude = m.perfAct.transitionAltitude;
  return EnterAltnDetail(
      m,
      [transitionAltitude](const AltnRecord& shown, std::string& text) {
        if (shown.altOatTemperature == ALTN_TEMPERATURE_NONE) return false;
        // Feet below the transition altitude, hundreds from there up: with 18000, 8000 ft and -5
        // give " 8000/-5", 35000 ft and -50 give "350/-50". The first form is padded to five
        // columns.
        if (shown.altOatAltitude < transitionAltitude)
          text = Formatted<32>("%5.4d/%d", shown.altOatAltitude, shown.altOatTemperature);
        else
          text = Formatted<32>("%03d/%d", shown.altOatAltitude / 100, shown.altOatTemperature);
        return true;
      },
      [](AltnBlock&, AltnRecord& shown) {
        shown.altOatTemperature = ALTN_TEMPERATURE_NONE;
        shown.altOatAltitude = 0;
        shown.enteredFlags &= ~ALTN_ENTERED_ALT_OAT;
      },
      [](AltnBlock&, AltnRecord& shown, const std::string& t) {
        const size_t slash = t.find('/');
        if (slash == std::string::npos) return false;
        // The altitude is parsed first because the temperature check takes it as input; a
        // temperature read as anything but Celsius refuses the whole entry.
        const int32_t feet = AltnAltitudeFeet(t.substr(0, slash));
        int temperature = 0;
        if (feet < 0 || ParseTemperatureEntry(t.substr(slash + 1).c_str(), &temperature, feet) != TempEntryCelsius)
          return false;
        shown.altOatAltitude = feet;
        shown.altOatTemperature = temperature;
        shown.enteredFlags |= ALTN_ENTERED_ALT_OAT;
        return true;
      });
}
