/*
 * Adds the scenario commands "flight-record" and "expect flight", which share one session around a
 * flight recorder. A frame hook feeds the recorder while it is recording; "flight-record" starts
 * and stops it, captures the route again after changes, and turns the record into a CSV log, a
 * summary or a picture. "expect flight" parses its words into limits, runs the matching check on
 * the same record and hands the verdict to the runner. A malformed line makes a command return
 * false with a message, while a flight that misses its limits is reported through Expect. Output
 * and checks need a recording started first.
 */
#include "simhost/flight_record_commands.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/systems/systems_block.h"
#include "host/sim/simulator.h"
#include "host/win/host.h"
#include "peers/systems/systems_peer.h"
#include "simhost/flight_expectations.h"
#include "simhost/flight_lateral.h"
#include "simhost/lateral_path_checks.h"
#include "simhost/flight_picture.h"
#include "simhost/flight_record_picture.h"
#include "simhost/flight_recorder.h"
#include "simhost/flight_report.h"
#include "simhost/scenario.h"

namespace sim {
namespace {

// Used where a check line ends without "approach NM".
constexpr double kDefaultApproachNm = 2.0;

// State shared by the frame hook and both commands, which each hold a shared_ptr to it, so it
// lives as long as the last of them. The peer is only borrowed and must outlive those callbacks.
struct FlightRecordSession {
  systems::SystemsPeer* peer = nullptr;
  ScenarioValues values;
  FlightRecorder recorder;

  // Asks for the aircraft on each call instead of keeping a pointer, so a later change of aircraft
  // is picked up. Null when no source was set, and the recorder is handed that null.
  const aircraft::Aircraft* Aircraft() const { return values.aircraft ? values.aircraft() : nullptr; }
  void Observe(uint64_t now) {
    if (recorder.Recording()) recorder.Observe(peer->Block(), Aircraft(), now);
  }
};

bool Number(const std::string& word, double* v) { return ScenarioRunner::ParseNumber(word, v); }

// "3nm-after-td" -> 3.
bool AfterTd(const std::string& word, double* nm) {
  const std::string suffix = "nm-after-td";
  // At least one character must stand before the suffix, so "nm-after-td" alone is refused.
  if (word.size() <= suffix.size() || word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  // A negative distance such as "-1nm-after-td" is refused too.
  return Number(word.substr(0, word.size() - suffix.size()), nm) && *nm >= 0.0;
}

// An optional trailing "approach NM" from index `at`; false on anything else.
bool Approach(const std::vector<std::string>& a, size_t at, double* nm) {
  *nm = kDefaultApproachNm;
  // Nothing left to read, so the default already written to nm stands. Otherwise exactly two more
  // words must follow: in "constraints at 200 wrong-side 100 approach 3" `at` is 5 and there are 7
  // words, while a bare "approach" or anything after the number fails.
  if (a.size() == at) return true;
  return a.size() == at + 2 && a[at] == "approach" && Number(a[at + 1], nm) && *nm > 0.0;
}

// Kept apart from the parsing, so a change to a check's words in RunCheck has to be made here as
// well.
const char* const kExpectUsage =
    "phases N... (the VNAV phases flown, in order, exactly these) | engage lnav|vnav below FT (radio altitude when "
    "LNAV / VNAV first engaged) | cruise-hold FT after DURATION (|altitude - cruise altitude| from DURATION after "
    "T/C, and after reaching a new cruise altitude, to T/D) | td-within NM (T/D flown to T/D published 20 nm "
    "before, along the path flown) | td-on-track NM (T/D published 20 nm before within NM of the track flown after) | "
    "deviation FT "
    "from NMnm-after-td to FIX (|verticalDeviation| until FIX's closest approach; not in a hold, after DES NOW "
    "until the path is captured, nor 2 nm after a direct-to or offset) | constraints at FT wrong-side FT "
    "[approach NM] (altitude at each constrained leg passed: AT within, others not more on the wrong side; each "
    "approached within NM, default 2) | climb-caps wrong-side FT [approach NM] (each AT, BELOW or window reached "
    "short of the cruise level: once under it after the cap before, never more than FT above it until its fix) | cas-below ALT_FT KT (largest CAS airborne below the altitude) | "
    "cas-at-speed-constraints KT [approach NM] (CAS at each speed-constrained leg passed <= constraint + KT) | eta "
    "FIX DURATION [approach NM] (reached within DURATION of the time predicted at T/C) | offset-abeam NM (each leg "
    "passed on an offset, abeam within NM of the offset's distance) | hold-turns right|left wrong-way DEG (in a hold "
    "the heading never turns more than DEG against the pattern in one go) | "
    "lateral NM [bank DEG] [roll-rate DEG] [heading DEG] (cross-track from the line between the route's fixes, or the offset's, in "
    "LNAV, plus the turns' at the bank limit in the wind with the roll in and out, and an offset's join; by "
    "default 25 deg and 5 deg/s; a heading leg flown on its heading within DEG, unjudged without)";

// Parses one "expect flight" line and runs its check; false on a usage error.
bool RunCheck(const FlightRecording& rec, const std::vector<std::string>& a, FlightVerdict* v, std::string* e) {
  // An empty line gives an empty name, which matches no check and ends in the error at the bottom.
  const std::string sub = a.empty() ? "" : a[0];
  // Scratch values that the conditions below fill as they parse. They count only when the whole
  // condition holds, and such a branch returns at once.
  double x = 0, y = 0, approach = 0;
  uint64_t ms = 0;
  if (sub == "phases" && a.size() >= 2) {
    std::vector<int> phases;
    for (size_t i = 1; i < a.size(); ++i) {
      // Whole numbers from -1 to 9 only, so the cast below loses nothing; "2.5" is refused by the
      // comparison with its floor.
      if (!Number(a[i], &x) || x < -1 || x > 9 || x != std::floor(x)) {
        *e = "bad phase " + a[i];
        return false;
      }
      phases.push_back(static_cast<int>(x));
    }
    *v = CheckPhases(rec, phases);
    return true;
  }
  // In these conditions the word count is tested before any later word is read. && stops at the
  // first failure, so a short line never indexes past the end and falls through to the general
  // error.
  if (sub == "engage" && a.size() == 4 && (a[1] == "lnav" || a[1] == "vnav") && a[2] == "below" && Number(a[3], &x)) {
    // LNAV is roll mode 3, VNAV pitch mode 4.
    *v = a[1] == "lnav" ? CheckEngagedBelow(rec, EngagedMode::kRoll, ROLL_MODE_LNAV, x)
                        : CheckEngagedBelow(rec, EngagedMode::kPitch, PITCH_MODE_VNAV, x);
    return true;
  }
  if (sub == "cruise-hold" && a.size() == 4 && Number(a[1], &x) && x >= 0 && a[2] == "after" &&
      ScenarioRunner::ParseDuration(a[3], &ms)) {
    *v = CheckCruiseHold(rec, x, ms);
    return true;
  }
  if (sub == "td-within" && a.size() == 2 && Number(a[1], &x) && x >= 0) {
    *v = CheckTdWithin(rec, x);
    return true;
  }
  if (sub == "td-on-track" && a.size() == 2 && Number(a[1], &x) && x >= 0) {
    *v = CheckTdOnTrack(rec, x);
    return true;
  }
  // "deviation 200 from 3nm-after-td to FIX" gives x = 200 and y = 3. The sixth word goes to the
  // check as it stands; whether the route has such a fix is not tested here.
  if (sub == "deviation" && a.size() == 6 && Number(a[1], &x) && x >= 0 && a[2] == "from" && AfterTd(a[3], &y) &&
      a[4] == "to") {
    *v = CheckDeviation(rec, x, y, a[5]);
    return true;
  }
  // Approach settles the exact length: five words, or seven with "approach NM". The >= 5 only
  // guards the reads before it.
  if (sub == "constraints" && a.size() >= 5 && a[1] == "at" && Number(a[2], &x) && x >= 0 && a[3] == "wrong-side" &&
      Number(a[4], &y) && y >= 0 && Approach(a, 5, &approach)) {
    *v = CheckAltitudeConstraints(rec, x, y, approach);
    return true;
  }
  if (sub == "climb-caps" && a.size() >= 3 && a[1] == "wrong-side" && Number(a[2], &x) && x >= 0 &&
      Approach(a, 3, &approach)) {
    *v = CheckClimbCaps(rec, x, approach);
    return true;
  }
  if (sub == "cas-below" && a.size() == 3 && Number(a[1], &x) && Number(a[2], &y)) {
    *v = CheckCasBelow(rec, x, y);
    return true;
  }
  if (sub == "cas-at-speed-constraints" && a.size() >= 2 && Number(a[1], &x) && x >= 0 && Approach(a, 2, &approach)) {
    *v = CheckSpeedConstraints(rec, x, approach);
    return true;
  }
  // The duration is parsed in milliseconds and passed on in minutes: 90000 becomes 1.5.
  if (sub == "eta" && a.size() >= 3 && ScenarioRunner::ParseDuration(a[2], &ms) && Approach(a, 3, &approach)) {
    *v = CheckEta(rec, a[1], static_cast<double>(ms) / 60000.0, approach);
    return true;
  }
  if (sub == "offset-abeam" && a.size() == 2 && Number(a[1], &x) && x >= 0) {
    *v = CheckOffsetAbeam(rec, x);
    return true;
  }
  if (sub == "hold-turns" && a.size() == 4 && (a[1] == "right" || a[1] == "left") && a[2] == "wrong-way" &&
      Number(a[3], &x) && x >= 0) {
    *v = CheckHoldTurns(rec, a[1] == "right", x);
    return true;
  }
  // The name and its tolerance, then up to three word and value pairs, give 2, 4, 6 or 8 words. An
  // even count also means a[1] exists.
  if (sub == "lateral" && a.size() % 2 == 0 && a.size() <= 8 && Number(a[1], &x) && x > 0) {
    // Options not named on the line keep the defaults set in LateralLimits.
    LateralLimits limits;
    limits.toleranceNm = x;
    bool ok = true;
    // Pairs may come in any order, and a repeated option overwrites the earlier one. The loop
    // stops at the first unknown word or bad value, so a later good pair cannot hide it.
    for (size_t k = 2; ok && k + 1 < a.size(); k += 2) {
      if (a[k] == "bank") ok = Number(a[k + 1], &limits.bankLimitDeg) && limits.bankLimitDeg > 0 && limits.bankLimitDeg < 90;
      else if (a[k] == "roll-rate") ok = Number(a[k + 1], &limits.rollRateDegPerSec) && limits.rollRateDegPerSec > 0;
      else if (a[k] == "heading") ok = Number(a[k + 1], &limits.headingToleranceDeg) && limits.headingToleranceDeg > 0;
      else ok = false;
    }
    // A bad option gets the form of this check as its message, more specific than the general
    // error.
    if (!ok) {
      *e = "lateral NM [bank DEG] [roll-rate DEG] [heading DEG]";
      return false;
    }
    *v = CheckLateralPath(rec, limits);
    return true;
  }
  *e = "unknown or malformed check";
  return false;
}

}  // namespace

// Call once the modules whose results are to be sampled have added their own frame hooks. The
// runner and the peer are held by pointer and must outlive the hook and commands; the values are
// copied into the session.
void AddFlightRecordCommands(ScenarioRunner& runner, systems::SystemsPeer& peer, const ScenarioValues& values) {
  auto s = std::make_shared<FlightRecordSession>();
  s->peer = &peer;
  s->values = values;
  // The commands capture this pointer by value; capturing the reference parameter that way would
  // copy the runner itself.
  ScenarioRunner* r = &runner;
  // Registered after the systems module and the aircraft: a sample sees the frame's results.
  runner.Context().sim->AddFrameHook([s](uint64_t now) { s->Observe(now); });

  runner.AddCommand(
      "flight-record",
      "start RTE1|RTE2 (captures the route's legs and samples every frame from now) | legs (captures the route's "
      "legs again, keeping the samples) | constraints (the constraints of the legs ahead as they stand now, as the "
      "crew changed them, the legs passed kept) | route (the route as it stands after a change in flight: the legs "
      "flown kept, then the legs from leg 1 now; the change marked where `change` marked it, else now) | change (the "
      "crew's EXEC of a route change comes next: the change is marked on this frame) | stop | log FILE (CSV, one "
      "row a second, in the output folder) | summary (VNAV phases, T/C and T/D predicted and flown, constrained "
      "legs, totals) | picture FILE.png (the track over the route and the profile with the constraints, the predicted "
      "descent path, T/C and T/D, in the output folder)",
      [r, s](const std::vector<std::string>& a, std::string* e) {
        // The legs, the aircraft and the start time are those at the moment the command runs.
        if (a.size() == 2 && a[0] == "start") return s->recorder.Start(s->peer->Block(), s->Aircraft(), a[1], host::NowMs(), e);
        if (a.size() == 1 && a[0] == "stop") {
          s->recorder.Stop();
          return true;
        }
        if (a.size() == 1 && a[0] == "legs") return s->recorder.RecaptureLegs(s->peer->Block(), e);
        if (a.size() == 1 && a[0] == "constraints") return s->recorder.RefreshConstraintsAhead(s->peer->Block(), e);
        if (a.size() == 1 && a[0] == "route") return s->recorder.RecaptureRouteAhead(s->peer->Block(), e);
        if (a.size() == 1 && a[0] == "change") return s->recorder.MarkRouteChange(e);
        // Only the words that read the record are stopped here. Other words, and an empty line, go
        // on to the usage message at the end.
        if (!s->recorder.Started() && !a.empty() && (a[0] == "log" || a[0] == "summary" || a[0] == "picture")) {
          *e = "no flight was recorded (flight-record start first)";
          return false;
        }
        if (a.size() == 2 && (a[0] == "log" || a[0] == "picture")) {
          const std::filesystem::path name(a[1]);
          bool climbsOut = false;
          // Compares whole path components: "a/../b.csv" is refused, while "a..b.csv" and
          // "sub/b.csv" pass.
          for (const auto& part : name) climbsOut = climbsOut || part == "..";
          // An absolute name has to be refused before the join below, since joining one to outDir
          // would discard outDir.
          if (a[1].empty() || name.is_absolute() || climbsOut) {
            *e = "expected a file name in the output folder";
            return false;
          }
          const std::filesystem::path path = r->Context().outDir / a[1];
          if (a[0] == "log") {
            if (!WriteFileWhole(path, FlightLogCsv(s->recorder.Record()), e)) return false;
            r->Log() << "flight log " << path.string() << "\n";
          } else {
            // The error code form is used so that a failure does not throw. The code itself is not
            // looked at; the command's result rests on WriteFlightPicture.
            std::error_code ec;
            std::filesystem::create_directories(path.parent_path(), ec);
            if (!WriteFlightPicture(PictureOfFlight(s->recorder.Record()), path, e)) return false;
            r->Log() << "flight picture " << path.string() << "\n";
          }
          return true;
        }
        if (a.size() == 1 && a[0] == "summary") {
          for (const std::string& line : FlightSummary(s->recorder.Record())) r->Log() << line << "\n";
          return true;
        }
        *e = "expected start RTE1|RTE2, legs, constraints, stop, log FILE, summary or picture FILE.png";
        return false;
      });

  runner.AddCommand("expect flight", kExpectUsage, [r, s](const std::vector<std::string>& a, std::string* e) {
    FlightVerdict verdict;
    // Parsing comes before the test for a recording, so a malformed line is a usage error even
    // when nothing was recorded. It also means a check can run on a record that was never started,
    // and its verdict is then replaced below.
    if (!RunCheck(s->recorder.Record(), a, &verdict, e)) return false;
    if (!s->recorder.Started()) verdict = {false, "no flight was recorded"};
    // A failed verdict is passed to Expect with the check's name in front, as in "flight
    // td-within: ...". The command still returns true, because the line itself was well formed.
    r->Expect(verdict.ok, "flight " + (a.empty() ? std::string() : a[0]) + ": " + verdict.message);
    return true;
  });
}

}  // namespace sim
