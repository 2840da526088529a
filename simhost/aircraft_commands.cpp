/*
 * Registers the commands that start, steer and log an aircraft, and those that advance the
 * simulator until a condition holds. Handlers and the frame hook share one session, which builds
 * the aircraft when a command first asks for it and connects it to the simulator at the first air
 * or ground start. A handler returns false with a text in *e for unusable arguments; a condition
 * that fails in time goes to Expect instead, and the handler still returns true.
 */
#include "simhost/aircraft_commands.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/sim/sim_tokens.h"
#include "host/sim/aircraft/aircraft.h"
#include "host/sim/aircraft/aircraft_frame.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/abeam_point.h"
#include "simhost/file_aircraft_model.h"
#include "simhost/scenario.h"
#include "simhost/scenario_values.h"

namespace sim {
namespace {

// Everything the commands share; the simulator's frame hooks hold it too.
struct AircraftSession {
  // The session borrows these three pointers and owns only the model and the aircraft, so what
  // they point to must outlive the handlers and the frame hook that hold the session.
  Simulator* sim = nullptr;
  systems::SystemsPeer* peer = nullptr;
  ScenarioRunner* runner = nullptr;
  // Declared before the aircraft, which is constructed from it: members are destroyed in reverse
  // order, so the model goes last.
  std::unique_ptr<FileAircraftModel> model;
  std::unique_ptr<aircraft::Aircraft> aircraft;
  // Set by the first Attach. Until then the aircraft may exist, with fuel or wind already set,
  // without the simulator having been given it.
  bool attached = false;
  // Flight log.
  std::ofstream log;
  std::vector<std::string> logColumns;
  // Must be above zero once the log is open, because AfterFrame steps nextLogMs by it until it
  // passes the current time.
  uint64_t logPeriodMs = 0;
  uint64_t nextLogMs = 0;
  // Watch for values that are not finite.
  bool watching = false;
  FiniteWatch watch;

  // The two lambdas look the pointers up at each call, so values handed out before the aircraft
  // exists find it later and give null until then. They capture this, so a copy must not be used
  // after the session is gone.
  ScenarioValues Values() {
    ScenarioValues v;
    v.sim = sim;
    v.peer = peer;
    v.aircraft = [this]() -> const aircraft::Aircraft* { return aircraft.get(); };
    v.model = [this]() -> const aircraft::AircraftModel* { return model.get(); };
    return v;
  }

  // The aircraft, made from the aircraft files on first use.
  aircraft::Aircraft& Get() {
    if (!aircraft) {
      systems::SystemsPeer* p = peer;
      // The callback reads the payload field anew whenever it is called, and answers -1 when the
      // field is not found or has no number. It captures the peer and not the session, so it
      // doesn't depend on the session's lifetime.
      model = ReadAircraftFiles([p]() -> double {
        auto f = p->FindField("SystemsRecord.payloadOverride");
        return f ? systems::GetFieldNumber(*f).value_or(-1.0) : -1.0;
      });
      aircraft = std::make_unique<aircraft::Aircraft>(*model);
    }
    return *aircraft;
  }

  // Needs an aircraft, so callers go through Get() first. Publishing is repeated at each start,
  // which brings a restarted aircraft's new state to the simulator; the connection itself is made
  // once, so a second start doesn't attach twice.
  void Attach() {
    aircraft::PublishAircraft(*aircraft, *sim);
    if (attached) return;
    attached = true;
    aircraft::AttachToSimulator(*aircraft, *sim);
    peer->SetFollowAircraft(true);
  }

  // Time is written in seconds, 1500 ms as 1.5. A value that can't be read leaves its cell empty,
  // which keeps the later columns in place.
  void WriteLogRow(uint64_t nowMs) {
    log << (nowMs / 1000.0);
    const ScenarioValues values = Values();
    for (const auto& c : logColumns) {
      auto v = ReadScenarioValue(values, c);
      log << ',';
      if (v) log << *v;
    }
    log << '\n';
  }

  // After every frame: the log's rows that are due, and the watch.
  void AfterFrame(uint64_t nowMs) {
    if (log.is_open()) {
      // A frame that spans several periods writes a row for each, all with the current time and
      // values. With a period of 100, nextLogMs at 1000 and a frame at 1250, three rows carry 1.25
      // and the next one is due at 1300.
      while (nowMs >= nextLogMs) {
        WriteLogRow(nowMs);
        nextLogMs += logPeriodMs;
      }
    }
    if (watching) {
      if (auto bad = watch.FirstNonFinite(Values())) {
        // Switched off before the failure is reported, so one bad value fails the run once and not
        // again after each later frame.
        watching = false;
        runner->Expect(false, "a value is not finite: " + *bad);
      }
    }
  }
};

// Appends to out rather than replacing it, so a second call puts its numbers behind those of the
// first; the vs command relies on this. Words after the requested ones are ignored, and callers
// that care check the count themselves.
bool Numbers(const std::vector<std::string>& a, size_t from, size_t count, std::vector<double>* out,
             std::string* e) {
  if (a.size() < from + count) {
    *e = "missing arguments";
    return false;
  }
  for (size_t i = from; i < from + count; ++i) {
    double v = 0;
    if (!ScenarioRunner::ParseNumber(a[i], &v)) {
      *e = "not a number: " + a[i];
      return false;
    }
    out->push_back(v);
  }
  return true;
}

// "HH:MM:SS" or "HH:MM".
bool ParseTimeOfDay(const std::string& s, int* seconds) {
  // The seconds stay 0 when the text has only hours and minutes: "12:34" gives 12 * 3600 + 34 * 60
  // = 45240.
  int h = 0, m = 0, sec = 0;
  char c1 = 0, c2 = 0;
  std::istringstream in(s);
  in >> h >> c1 >> m;
  if (!in || c1 != ':') return false;
  // A failed read here means the text ended after the minutes, which is valid. The stream then
  // stays failed, so the check for leftover text below finds nothing either.
  if (in >> c2) {
    if (c2 != ':' || !(in >> sec)) return false;
  }
  std::string rest;
  // Refuses trailing characters, such as the x in "12:34:56x".
  if (in >> rest) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
  *seconds = h * 3600 + m * 60 + sec;
  return true;
}

}  // namespace

ScenarioValues AddAircraftCommands(ScenarioRunner& runner, systems::SystemsPeer& peer) {
  auto s = std::make_shared<AircraftSession>();
  s->sim = runner.Context().sim;
  s->peer = &peer;
  s->runner = &runner;
  // The hook's copy of the shared pointer keeps the session alive as long as the hook exists, also
  // between commands.
  s->sim->AddFrameHook([s](uint64_t now) { s->AfterFrame(now); });
  // The systems module's autopilot rolls the aircraft (once it flies).
  peer.SetFlightControls({[w = std::weak_ptr<AircraftSession>(s)](double bankDeg) {
                             if (auto session = w.lock(); session && session->aircraft) {
                               session->aircraft->CommandBank(bankDeg);
                             }
                           },
                           [w = std::weak_ptr<AircraftSession>(s)](const systems::PitchCommand& c) {
                             if (auto session = w.lock(); session && session->aircraft) {
                               session->aircraft->CommandVerticalLaw(c);
                             }
                           }});

  runner.AddCommand(
      "aircraft",
      "air LAT LON ALT_FT CAS_KT HDG_TRUE | ground LAT LON HDG_TRUE (parked at the terrain elevation) | "
      "fuel GAL_303 GAL_304 GAL_305 (set it first: with empty tanks the engines stop) | vs FPM [until ALT_FT] | hold (the altitude) | lever PERCENT | "
      "takeoff VR_KT (release the brakes; lift off at this CAS)",
      [s](const std::vector<std::string>& a, std::string* e) {
        if (a.empty()) {
          *e = "missing sub-command";
          return false;
        }
        std::vector<double> n;
        const std::string& sub = a[0];
        if (sub == "air") {
          if (!Numbers(a, 1, 5, &n, e)) return false;
          // The numbers are checked before Get(), so a refused line neither builds the aircraft
          // nor moves it. Latitude ends at 89 degrees, short of the poles.
          if (std::fabs(n[0]) > 89.0 || std::fabs(n[1]) > 180.0 || n[2] < -1000.0 || n[2] > 60000.0 || n[3] < 30.0 ||
              n[3] > 450.0) {
            *e = "position, altitude or speed out of range";
            return false;
          }
          s->Get().StartInAir({{n[0], n[1]}, n[2], n[3], n[4]});
          s->Attach();
          return true;
        }
        if (sub == "ground") {
          if (!Numbers(a, 1, 3, &n, e)) return false;
          if (std::fabs(n[0]) > 89.0 || std::fabs(n[1]) > 180.0) {
            *e = "position out of range";
            return false;
          }
          s->Get().StartParked({{n[0], n[1]}, n[2]});
          s->Attach();
          return true;
        }
        if (sub == "fuel") {
          if (!Numbers(a, 1, 3, &n, e)) return false;
          for (int t = 0; t < 3; ++t) {
            if (n[t] < 0.0) {
              *e = "negative fuel";
              return false;
            }
            s->Get().SetFuel(t, n[t]);
          }
          // Before the first start there is nothing to refresh: Attach publishes the aircraft
          // then, with the fuel set here. Afterwards the new amounts are published at once.
          if (s->attached) aircraft::PublishAircraft(*s->aircraft, *s->sim);
          return true;
        }
        if (sub == "vs") {
          if (!Numbers(a, 1, 1, &n, e)) return false;
          std::optional<double> until;
          // For "vs -1500 until 5000" the first call left n[0] = -1500 and this one appends n[1] =
          // 5000. Without "until" the limit stays empty, and any other word count is refused.
          if (a.size() == 4 && a[2] == "until") {
            if (!Numbers(a, 3, 1, &n, e)) return false;
            until = n[1];
          } else if (a.size() != 2) {
            *e = "expected: vs FPM [until ALT_FT]";
            return false;
          }
          s->Get().CommandVerticalSpeed(n[0], until);
          return true;
        }
        if (sub == "takeoff") {
          if (!Numbers(a, 1, 1, &n, e)) return false;
          if (n[0] < 60.0 || n[0] > 250.0) {
            *e = "rotation speed out of 60..250";
            return false;
          }
          // The roll can only begin from the ground, so a scenario gives "ground" before
          // "takeoff".
          if (!s->Get().State().onGround) {
            *e = "the aircraft is not on the ground";
            return false;
          }
          s->Get().BeginTakeoffRoll(n[0]);
          return true;
        }
        if (sub == "hold") {
          s->Get().HoldAltitude();
          return true;
        }
        if (sub == "lever") {
          if (!Numbers(a, 1, 1, &n, e)) return false;
          if (n[0] < 0.0 || n[0] > 100.0) {
            *e = "lever out of 0..100";
            return false;
          }
          // Both levers are set in the simulator's tokens as a fraction, 85 percent as 0.85. This
          // path doesn't touch the aircraft object, so it doesn't create one.
          for (const simtoken::TokenInfo& lever : {simtoken::kEngine1Lever, simtoken::kEngine2Lever}) {
            s->sim->SetToken(lever.id, n[0] / 100.0);
          }
          return true;
        }
        *e = "unknown sub-command " + sub;
        return false;
      });

  runner.AddCommand("wind", "ALT_FT FROM_TRUE SPEED_KT (a layer; linear between layers) | clear",
                    [s](const std::vector<std::string>& a, std::string* e) {
                      if (a.size() == 1 && a[0] == "clear") {
                        s->Get().ClearWind();
                        return true;
                      }
                      std::vector<double> n;
                      if (a.size() != 3 || !Numbers(a, 0, 3, &n, e)) {
                        // Numbers may have left a more exact text, which is kept. A wrong word
                        // count skips Numbers and leaves e empty, so the general text is used; the
                        // same pattern recurs in the commands below.
                        if (e->empty()) *e = "expected ALT_FT FROM_TRUE SPEED_KT";
                        return false;
                      }
                      if (n[2] < 0.0 || n[2] > 300.0) {
                        *e = "wind speed out of 0..300";
                        return false;
                      }
                      s->Get().SetWindLayer({n[0], n[1], n[2]});
                      return true;
                    });
  runner.AddCommand("isa", "DEVIATION_C (temperature above the standard atmosphere)",
                    [s](const std::vector<std::string>& a, std::string* e) {
                      std::vector<double> n;
                      if (a.size() != 1 || !Numbers(a, 0, 1, &n, e) || std::fabs(n[0]) > 60.0) {
                        if (e->empty()) *e = "expected a deviation of -60..60";
                        return false;
                      }
                      s->Get().SetIsaDeviation(n[0]);
                      return true;
                    });
  runner.AddCommand("terrain", "ELEVATION_FT (flat; the radio altitude is measured from it)",
                    [s](const std::vector<std::string>& a, std::string* e) {
                      std::vector<double> n;
                      if (a.size() != 1 || !Numbers(a, 0, 1, &n, e)) {
                        if (e->empty()) *e = "expected one elevation";
                        return false;
                      }
                      s->Get().SetTerrainElevation(n[0]);
                      return true;
                    });
  runner.AddCommand("clock", "DAY_OF_YEAR HH:MM[:SS] (UTC at the aircraft's start)",
                    [s](const std::vector<std::string>& a, std::string* e) {
                      double day = 0;
                      int seconds = 0;
                      // The day must be whole, so 12.5 is refused and the cast to int below loses
                      // nothing. Day 366 is accepted without regard to the year.
                      if (a.size() != 2 || !ScenarioRunner::ParseNumber(a[0], &day) || day < 1 || day > 366 ||
                          day != std::floor(day) || !ParseTimeOfDay(a[1], &seconds)) {
                        *e = "expected DAY_OF_YEAR (1..366) HH:MM[:SS]";
                        return false;
                      }
                      s->Get().SetClock({static_cast<int>(day), seconds});
                      return true;
                    });

  std::string aircraftValues;
  // Joins the names with single spaces, so the help text follows the list that AircraftValueNames
  // gives.
  for (const auto& name : AircraftValueNames()) aircraftValues += (aircraftValues.empty() ? "" : " ") + name;
  runner.AddCommand(
      "advance until",
      "VALUE OP NUMBER within DURATION (fails the run when the time runs out; VALUE is a token number, a "
      "record field or one of: " + aircraftValues + ")",
      [s](const std::vector<std::string>& a, std::string* e) {
        double target = 0;
        uint64_t limitMs = 0;
        if (a.size() != 5 || a[3] != "within" || !ScenarioRunner::ParseNumber(a[2], &target) ||
            !ScenarioRunner::ParseDuration(a[4], &limitMs, e)) {
          if (e->empty()) *e = "expected VALUE OP NUMBER within DURATION";
          return false;
        }
        const ScenarioValues values = s->Values();
        // Clears known for an unreadable value and passes it to Compare for the operator, so one
        // flag covers both mistakes.
        auto met = [&](bool* known) {
          auto v = ReadScenarioValue(values, a[0]);
          if (!v) {
            *known = false;
            return false;
          }
          return ScenarioRunner::Compare(*v, a[1], target, known);
        };
        bool known = true;
        // Tested before any frame runs: a condition that already holds takes no time, and a
        // misspelt value or operator ends the command at once.
        bool ok = met(&known);
        if (!known) {
          *e = "unknown value or operator: " + a[0] + " " + a[1];
          return false;
        }
        const uint64_t start = host::NowMs();
        // The limit is checked before a frame, so the last frame may end beyond it and still
        // count. With a limit of 1000 ms and frames of 300 ms, the fourth starts at 900 and is
        // judged at 1200. A value that disappears during the wait counts as not met.
        while (!ok && host::NowMs() - start < limitMs) {
          s->sim->AdvanceToNextFrame();
          ok = met(&known);
        }
        auto v = ReadScenarioValue(values, a[0]);
        std::ostringstream what;
        what << "advance until " << a[0] << " " << a[1] << " " << a[2] << " within " << a[4] << " (last "
             << (v ? std::to_string(*v) : std::string("unknown")) << ")";
        // Running out of time is a failed expectation and not a bad command, hence the true below.
        s->runner->Expect(ok, what.str());
        return true;
      });

  runner.AddCommand(
      "advance abeam",
      "LAT LON within DURATION (until the point is abeam the aircraft or behind it, off the track by a right angle "
      "or more; fails the run when the time runs out)",
      [s](const std::vector<std::string>& a, std::string* e) {
        double lat = 0, lon = 0;
        uint64_t limitMs = 0;
        if (a.size() != 4 || a[2] != "within" || !ScenarioRunner::ParseNumber(a[0], &lat) ||
            !ScenarioRunner::ParseNumber(a[1], &lon) || std::fabs(lat) > 90.0 || std::fabs(lon) > 180.0 ||
            !ScenarioRunner::ParseDuration(a[3], &limitMs, e)) {
          if (e->empty()) *e = "expected LAT LON within DURATION";
          return false;
        }
        // Reads the position and track afresh after each frame. The angle is taken from the track,
        // not from the heading, so wind drift is accounted for.
        auto passed = [&] {
          const aircraft::AircraftState& st = s->Get().State();
          return AbeamOrBehind(st.position.latitudeDeg, st.position.longitudeDeg, st.trackDeg, lat, lon);
        };
        // A point that is already abeam or behind satisfies the command without a frame being run.
        bool ok = passed();
        const uint64_t start = host::NowMs();
        while (!ok && host::NowMs() - start < limitMs) {
          s->sim->AdvanceToNextFrame();
          ok = passed();
        }
        s->runner->Expect(ok, "advance abeam " + a[0] + " " + a[1] + " within " + a[3]);
        return true;
      });

  runner.AddCommand("flight-log",
                    "start FILE PERIOD VALUE... (CSV in the output folder: time in s, then each VALUE) | stop",
                    [s](const std::vector<std::string>& a, std::string* e) {
                      if (a.size() == 1 && a[0] == "stop") {
                        s->log.close();
                        return true;
                      }
                      uint64_t period = 0;
                      // A period of zero is refused because AfterFrame would never get past the
                      // current time.
                      if (a.size() < 4 || a[0] != "start" || !ScenarioRunner::ParseDuration(a[2], &period, e) ||
                          period == 0) {
                        if (e->empty()) *e = "expected start FILE PERIOD VALUE...";
                        return false;
                      }
                      s->log.close();
                      // Closing a stream that has no file open sets its fail bit; this clears it
                      // before the next open.
                      s->log.clear();
                      const auto path = s->runner->Context().outDir / a[1];
                      s->log.open(path, std::ios::trunc);
                      if (!s->log) {
                        *e = "cannot write " + path.string();
                        return false;
                      }
                      // Seventeen significant digits let a double be read back from the CSV
                      // unchanged.
                      s->log.precision(17);
                      s->logColumns.assign(a.begin() + 3, a.end());
                      s->logPeriodMs = period;
                      s->log << "time_s";
                      for (const auto& c : s->logColumns) s->log << ',' << c;
                      s->log << '\n';
                      // The first row is due at once, but rows are written by the frame hook, so
                      // it appears after the next frame.
                      s->nextLogMs = host::NowMs();
                      return true;
                    });

  runner.AddCommand("watch", "finite on|off (fail at the first NaN or infinity in a token, record field, route leg or descent path point)",
                    [s](const std::vector<std::string>& a, std::string* e) {
                      if (a.size() != 2 || a[0] != "finite" || (a[1] != "on" && a[1] != "off")) {
                        *e = "expected finite on|off";
                        return false;
                      }
                      // AfterFrame turns the watch off at its first finding; "on" arms it again.
                      s->watching = a[1] == "on";
                      return true;
                    });
  // Usable before any aircraft has been started, since the lookups happen when a value is read.
  return s->Values();
}

}  // namespace sim
