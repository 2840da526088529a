/*
 * Fills a FlightRecording frame by frame from the published records and the aircraft's state.
 * Start checks its inputs, resets the record and captures the legs, and Observe then appends one
 * sample a call. Since the route changes while it is flown, captured legs are found again by
 * identity (SameLeg) in matching passes that move forward through both lists. Observe depends on
 * being called in time order: the climb and T/C flags, the T/D tracker and the last FROM point
 * carry over from frame to frame. The recapture methods need a started recording, not a running
 * one, so they also work after Stop.
 */
#include "simhost/flight_recorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/acsys/descent_path_buffer.h"
#include "common/fmc/fixed_text.h"
#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/fmc/fmc_state_record.h"
#include "common/fmc/perf_record.h"
#include "common/fmc/route_enums.h"
#include "common/fmc/route_record.h"
#include "common/systems/systems_block.h"
#include "host/sim/aircraft/aircraft.h"
#include "simhost/flight_analysis.h"

namespace sim {
namespace {

// Bounds each walk along the linked legs, so a list whose links form a loop still ends.
constexpr int kMaxRecordedLegs = 1000;
// PerfRecord.descentConstraintAction of a DES NOW (or DES DIR) request.
constexpr int32_t kDescentNowAction = 1;

// Follows prev back to the head, whichever leg the route's pointer stands on. Null when the route
// has no legs.
const RouteLeg* FirstLeg(const RouteRecord& r) {
  const RouteLeg* leg = r.legs;
  for (int guard = 0; leg != nullptr && leg->prev != nullptr && guard < kMaxRecordedLegs; ++guard) leg = leg->prev;
  return leg;
}

std::string LegName(const RouteLeg& leg) {
  // Discontinuities share this one name, so SameLeg tells them apart by position alone.
  return leg.discontinuity == 1 ? std::string("----") : std::string(fixedtext::View(leg.name));
}

RecordedLeg Capture(const RouteLeg& leg) {
  RecordedLeg out;
  out.name = LegName(leg);
  out.lat = leg.lat;
  out.lon = leg.lon;
  out.discontinuity = leg.discontinuity == 1;
  out.conditional = leg.procLegType != PROC_NONE;
  // Zero for a leg to a fix: the course counts only in the identity of conditional legs.
  out.procCourse = out.conditional ? leg.procCourse : 0;
  out.hold = leg.isHold == 1;
  out.vectors = leg.procLegType == PROC_VECTORS;
  out.byHeading = out.vectors && leg.procHeading == 1;
  // The altitude and speed numbers are copied even when they are only predictions, so a reader
  // must test hasAltitude or hasSpeed before using them.
  out.hasAltitude = !out.discontinuity && !AltitudeIsPredicted(leg.constraintFlags);
  out.altitudeKind = leg.altitudeKind;
  out.altitude = leg.altitude;
  out.altitudeAbove = leg.altitudeAbove;
  out.hasSpeed = !out.discontinuity && !SpeedIsPredicted(leg.constraintFlags);
  out.speed = leg.speed;
  out.predictedTime = leg.predictedTime;
  return out;
}

// Narrows a mode to the sample's one byte. A value that does not fit becomes -1, the same as a
// mode not held: 127 stays 127, 200 becomes -1.
int8_t Small(int32_t v) {
  return v < std::numeric_limits<int8_t>::min() || v > std::numeric_limits<int8_t>::max() ? int8_t{-1}
                                                                                            : static_cast<int8_t>(v);
}

Leg1Mark MarkOfLeg(const RouteLeg& leg) { return MarkOf(Capture(leg)); }

bool SameAltitudeConstraint(const RecordedLeg& a, const RecordedLeg& b) {
  if (a.hasAltitude != b.hasAltitude) return false;
  // Without a constraint on either leg the numbers left in the fields are predictions and must not
  // make the two differ.
  return !a.hasAltitude ||
         (a.altitudeKind == b.altitudeKind && a.altitude == b.altitude && a.altitudeAbove == b.altitudeAbove);
}

// Each leg of `now` that stood in `before` (in order) with the same altitude
// constraint keeps the sample it stood there from; the others stand from `frame`.
void CarryConstraintSamples(const std::vector<RecordedLeg>& before, std::vector<RecordedLeg>& now, size_t frame) {
  // Search starts after the last match, so repeated fixes pair up in order: in A B A against A B A
  // the second A finds the third leg, not the first. A leg with no match leaves the start where it
  // was.
  size_t next = 0;
  for (RecordedLeg& leg : now) {
    leg.constraintFromSample = frame;
    for (size_t k = next; k < before.size(); ++k) {
      if (!SameLeg(MarkOf(leg), MarkOf(before[k]))) continue;
      if (SameAltitudeConstraint(leg, before[k])) leg.constraintFromSample = before[k].constraintFromSample;
      next = k + 1;
      break;
    }
  }
}

}  // namespace

Leg1Mark MarkOf(const RecordedLeg& leg) {
  return {leg.name, leg.lat, leg.lon, leg.conditional, leg.procCourse, leg.hold, leg.vectors, leg.byHeading};
}

bool SameLeg(const Leg1Mark& a, const Leg1Mark& b) {
  if (a.name != b.name || a.conditional != b.conditional || a.hold != b.hold) return false;
  // Positions are compared exactly, without tolerance, so a fix whose coordinates change at all
  // counts as another leg.
  return a.conditional ? a.procCourse == b.procCourse : a.lat == b.lat && a.lon == b.lon;
}

int16_t Leg1Index(FlightRecording& recording, const Leg1Mark& mark) {
  // Searched from the newest mark back, so the leg being flown is normally found within a few
  // steps although this runs for each sample.
  for (size_t i = recording.leg1Marks.size(); i-- > 0;) {
    if (SameLeg(recording.leg1Marks[i], mark)) return static_cast<int16_t>(i);
  }
  // Indices are stored as int16_t. Once 32767 marks exist, a new leg gets -1, which reads as no
  // leg, while known legs are still found.
  if (recording.leg1Marks.size() >= static_cast<size_t>(std::numeric_limits<int16_t>::max())) return -1;
  recording.leg1Marks.push_back(mark);
  return static_cast<int16_t>(recording.leg1Marks.size() - 1);
}

namespace {

const RouteRecord* PublishedRoute(const SystemsBlock* block, const std::string& name) {
  const FmcPointerTable* table = block != nullptr ? block->fmcPointers() : nullptr;
  if (table == nullptr) return nullptr;
  // Any name but RTE2 selects RTE1; Start admits only these two names, so the fallback is not
  // reached with a mistyped route.
  return name == "RTE2" ? table->rte2 : table->rte1;
}

}  // namespace

const RouteRecord* FlightRecorder::Route(const SystemsBlock* block) const {
  return PublishedRoute(block, record_.route);
}

bool FlightRecorder::Start(const SystemsBlock* block, const aircraft::Aircraft* aircraft, const std::string& route,
                           uint64_t nowMs, std::string* error) {
  // Checked before anything is reset: a refused start keeps the recording there is.
  if (route != "RTE1" && route != "RTE2") {
    *error = "expected RTE1 or RTE2";
    return false;
  }
  if (aircraft == nullptr || !aircraft->Started()) {
    *error = "the aircraft has not started";
    return false;
  }
  const RouteRecord* r = PublishedRoute(block, route);
  if (r == nullptr) {
    *error = "no route " + route + " published";
    return false;
  }
  record_ = FlightRecording{};
  record_.route = route;
  // Observe stops at this same count, so appending samples never reallocates the vector in flight.
  record_.samples.reserve(kMaxFlightSamples);
  CaptureLegs(*r);
  // Taken before the first Observe, which subtracts it, so the first sample lies at 0 nm.
  distanceAtStart_ = aircraft->State().distanceFlownNm;
  climbed_ = tcSeen_ = false;
  tdPublished_ = TdPublishedTracker{};
  recording_ = started_ = true;
  // Needs recording_ set and record_.route filled in, since Observe returns at once without the
  // first and looks up the route by the second.
  Observe(block, aircraft, nowMs);
  return true;
}

void FlightRecorder::CaptureLegs(const RouteRecord& route) {
  record_.origin = std::string(fixedtext::View(route.origin));
  record_.destination = std::string(fixedtext::View(route.destination));
  // The count of samples so far: 0 when called from Start, and the index of the next sample when
  // the legs are captured later.
  record_.legsCapturedAtSample = record_.samples.size();
  record_.legs.clear();
  int n = 0;
  for (const RouteLeg* leg = FirstLeg(route); leg != nullptr && n < kMaxRecordedLegs; leg = leg->next, ++n)
    record_.legs.push_back(Capture(*leg));
}

// Replaces the whole leg list, legs already flown included. RecaptureRouteAhead is the one that
// keeps those.
bool FlightRecorder::RecaptureLegs(const SystemsBlock* block, std::string* error) {
  const RouteRecord* r = started_ ? Route(block) : nullptr;
  if (r == nullptr) {
    *error = started_ ? "no route " + record_.route + " published" : "no flight is being recorded";
    return false;
  }
  CaptureLegs(*r);
  return true;
}

void FlightRecorder::Observe(const SystemsBlock* block, const aircraft::Aircraft* aircraft, uint64_t nowMs) {
  if (!recording_ || aircraft == nullptr || !aircraft->Started()) return;
  if (record_.samples.size() >= kMaxFlightSamples) {
    // From here on frames change nothing but this flag; the summary reports it.
    record_.full = true;
    return;
  }
  const aircraft::AircraftState& a = aircraft->State();
  FlightSample s;
  s.timeMs = nowMs;
  s.lat = a.position.latitudeDeg;
  s.lon = a.position.longitudeDeg;
  s.alongNm = a.distanceFlownNm - distanceAtStart_;
  s.altitudeFt = static_cast<float>(a.altitudeFt);
  s.casKt = static_cast<float>(a.calibratedAirspeedKt);
  s.mach = static_cast<float>(a.mach);
  s.groundSpeedKt = static_cast<float>(a.groundSpeedKt);
  s.trueAirspeedKt = static_cast<float>(a.trueAirspeedKt);
  s.windKt = static_cast<float>(std::hypot(a.wind.eastKt, a.wind.northKt));
  s.verticalSpeedFpm = static_cast<float>(a.verticalSpeedFpm);
  s.headingDeg = static_cast<float>(a.trueHeadingDeg);
  s.trackDeg = static_cast<float>(a.trackDeg);
  s.bankDeg = static_cast<float>(a.bankDeg);
  s.onGround = a.onGround;
  s.magneticVariationDeg = static_cast<float>(aircraft->MagneticVariationDeg());

  // Each record may be absent on a given frame. Its fields then keep the defaults of FlightSample,
  // which for modes and most measured values mean not held.
  const SystemsRecord* sys = block != nullptr ? block->systems() : nullptr;
  const AutoflightRecord* af = block != nullptr ? block->autoflight() : nullptr;
  const FmcPointerTable* table = block != nullptr ? block->fmcPointers() : nullptr;
  const PerfRecord* perf = table != nullptr ? table->perfAct : nullptr;
  const RouteRecord* route = Route(block);
  if (sys != nullptr) {
    s.vnavPhaseCode = Small(sys->vnavPhaseCode);
    s.pitchSubmode = Small(sys->pitchSubmode);
    s.commandedSpeed = sys->commandedSpeed;
    s.vnavVerticalSpeed = sys->vnavVerticalSpeed;
    s.vnavTargetAltitude = sys->vnavTargetAltitude;
    s.verticalDeviation = sys->verticalDeviation;
  }
  if (af != nullptr) {
    s.radioAltitudeFt = static_cast<float>(af->radioAltitude);
    s.pitchMode = Small(af->pitchMode);
    s.pitchModeArmed = Small(af->pitchModeArmed);
    s.rollMode = Small(af->rollMode);
    s.rollModeArmed = Small(af->rollModeArmed);
    s.autothrottleMode = Small(af->autothrottleMode);
    s.selectedAltitude = static_cast<float>(af->selectedAltitude);
    s.selectedSpeed = static_cast<float>(af->selectedSpeed);
  }
  if (perf != nullptr) {
    s.cruiseAltitude = perf->cruiseAltitude;
    s.tocLat = perf->tocLat;
    s.tocLon = perf->tocLon;
    s.tdLat = perf->tdLat;
    s.tdLon = perf->tdLon;
    s.tocDistance = perf->tocDistance;
    s.todDistance = perf->todDistance;
    s.fuel = static_cast<float>(perf->fuel);
  }
  if (table != nullptr && table->fmcState != nullptr) {
    s.utcHours = table->fmcState->utcHours;
    s.vnavPhase = Small(table->fmcState->vnavPhase);
  }
  const RouteLeg* leg1 = route != nullptr ? FirstLeg(*route) : nullptr;
  // The sample stores an index into leg1Marks rather than the name, which keeps it small and free
  // of allocations. Leg 2 goes into the same table, so a mark there does not prove that its leg
  // was ever leg 1.
  if (leg1 != nullptr) s.leg1 = Leg1Index(record_, MarkOfLeg(*leg1));
  if (leg1 != nullptr && leg1->next != nullptr) s.leg2 = Leg1Index(record_, MarkOfLeg(*leg1->next));
  // Limited to 999 nm either side so that the narrowing to 16 bits cannot wrap.
  if (route != nullptr) s.routeOffsetNm = static_cast<int16_t>(std::clamp(route->offset, -999, 999));
  // An executed route change restarts the guidance from a new FROM point; with
  // leg 1 kept (a direct-to the fix already leg 1) only that point shows it.
  if (route != nullptr && route->fromLat != POSITION_NONE && route->fromLon != POSITION_NONE) {
    const bool moved = route->fromLat != fromLat_ || route->fromLon != fromLon_;
    // A FROM point that moves together with leg 1 is not noted, only one that moves under an
    // unchanged leg 1. The size before the push below is the index this frame's sample will get.
    if (moved && !record_.samples.empty() && s.leg1 >= 0 && s.leg1 == record_.samples.back().leg1 && fromKnown_)
      record_.fromRestartFrames.push_back(record_.samples.size());
    // Remembered whether or not a restart was noted, so one move is compared once and not again on
    // the next frame.
    fromLat_ = route->fromLat;
    fromLon_ = route->fromLon;
    fromKnown_ = true;
  }
  if (perf != nullptr) s.descentNowAsked = perf->descentConstraintAction == kDescentNowAction;

  // What only this frame shows, by the rules the analysis reads the samples with.
  if (s.vnavPhase == VNAV_CLIMB) climbed_ = true;
  // The times predicted at the T/C; a climb that meets the T/D short of the
  // cruise level ends there.
  if (climbed_ && !tcSeen_ && (s.vnavPhase == VNAV_CRUISE || s.vnavPhase == VNAV_DESCENT)) {
    tcSeen_ = true;
    if (route != nullptr) CapturePredictedTimes(*route);
  }
  // The tracker is handed the index of this frame's sample, so the sample has to be in the record
  // before Take is called.
  record_.samples.push_back(s);
  if (tdPublished_.Take(record_, record_.samples.size() - 1) && sys != nullptr && sys->descentPath != nullptr)
    CaptureDescentPath(*sys->descentPath);
}

template <typename Take>
void FlightRecorder::MatchLegsAhead(const RouteRecord& route, Take take) {
  // Both lists are walked forward. With A B C D captured and the route now C D, C matches index 2,
  // the search goes on from 3 and D matches there, so A and B, already passed, are left untouched.
  // A route leg that was never captured is skipped without moving the start.
  size_t next = 0;
  int n = 0;
  for (const RouteLeg* leg = FirstLeg(route); leg != nullptr && n < kMaxRecordedLegs; leg = leg->next, ++n) {
    const Leg1Mark mark = MarkOfLeg(*leg);
    for (size_t k = next; k < record_.legs.size(); ++k) {
      RecordedLeg& captured = record_.legs[k];
      if (SameLeg(mark, MarkOf(captured))) {
        take(captured, *leg);
        next = k + 1;
        break;
      }
    }
  }
}

void FlightRecorder::CapturePredictedTimes(const RouteRecord& route) {
  MatchLegsAhead(route, [](RecordedLeg& captured, const RouteLeg& leg) { captured.predictedTimeAtToc = leg.predictedTime; });
}

bool FlightRecorder::RefreshConstraintsAhead(const SystemsBlock* block, std::string* error) {
  const RouteRecord* r = started_ ? Route(block) : nullptr;
  if (r == nullptr) {
    *error = started_ ? "no route " + record_.route + " published" : "no flight is being recorded";
    return false;
  }
  // The newest sample is the frame of the change, or 0 when there is none yet.
  const size_t frame = record_.samples.empty() ? 0 : record_.samples.size() - 1;
  MatchLegsAhead(*r, [frame](RecordedLeg& captured, const RouteLeg& leg) {
    const RecordedLeg now = Capture(leg);
    // Compared before the fields below are overwritten. An unchanged altitude keeps its older
    // start frame, and a change of speed alone does not move it.
    if (!SameAltitudeConstraint(captured, now)) captured.constraintFromSample = frame;
    captured.hasAltitude = now.hasAltitude;
    captured.altitudeKind = now.altitudeKind;
    captured.altitude = now.altitude;
    captured.altitudeAbove = now.altitudeAbove;
    captured.hasSpeed = now.hasSpeed;
    captured.speed = now.speed;
  });
  return true;
}

// Joins two lists: captured legs that were really flown, then the route as it stands now. With A B
// C D captured, A and B flown and a direct-to D, the walk keeps A and B, drops C, stops at D, and
// the result is A B D.
bool FlightRecorder::RecaptureRouteAhead(const SystemsBlock* block, std::string* error) {
  const RouteRecord* r = started_ ? Route(block) : nullptr;
  if (r == nullptr) {
    *error = started_ ? "no route " + record_.route + " published" : "no flight is being recorded";
    return false;
  }
  const RouteLeg* first = FirstLeg(*r);
  // Marked from the samples' leg1 and not from the table itself, which also holds legs seen only
  // as leg 2.
  std::vector<bool> flown(record_.leg1Marks.size(), false);
  for (const FlightSample& s : record_.samples)
    if (s.leg1 >= 0 && static_cast<size_t>(s.leg1) < flown.size()) flown[static_cast<size_t>(s.leg1)] = true;
  std::vector<RecordedLeg> kept;
  for (const RecordedLeg& leg : record_.legs) {
    const Leg1Mark mark = MarkOf(leg);
    // The present leg 1 and what follows come from the fresh capture; keeping them here would list
    // them twice.
    if (first != nullptr && SameLeg(mark, MarkOfLeg(*first))) break;
    bool wasLeg1 = false;
    for (size_t k = 0; k < flown.size(); ++k) wasLeg1 = wasLeg1 || (flown[k] && SameLeg(mark, record_.leg1Marks[k]));
    if (wasLeg1) kept.push_back(leg);
  }
  // CaptureLegs overwrites this with the present sample count, but the kept legs go back to the
  // earlier capture, so it is restored below.
  const size_t capturedAt = record_.legsCapturedAtSample;
  // Moved out first, because CaptureLegs clears the list and the constraint frames are still
  // needed from it.
  const std::vector<RecordedLeg> before = std::move(record_.legs);
  CaptureLegs(*r);
  // The change was executed on the frame marked, else this one.
  const size_t frame = changeMarked_ && !record_.routeChangeFrames.empty() ? record_.routeChangeFrames.back()
                       : record_.samples.empty()                          ? 0
                                                                          : record_.samples.size() - 1;
  // Done before the kept legs are put in front, so only the newly captured legs are given a start
  // frame and the flown ones keep theirs.
  CarryConstraintSamples(before, record_.legs, frame);
  record_.legs.insert(record_.legs.begin(), kept.begin(), kept.end());
  record_.legsCapturedAtSample = capturedAt;
  // A marked change already has its frame in the list; adding one here would count the same change
  // twice.
  if (!changeMarked_ && !record_.samples.empty()) record_.routeChangeFrames.push_back(record_.samples.size() - 1);
  changeMarked_ = false;
  return true;
}

bool FlightRecorder::MarkRouteChange(std::string* error) {
  // At least one sample is required, because the frame noted is size() - 1, which would wrap on an
  // empty list.
  if (!started_ || record_.samples.empty()) {
    *error = "no flight is being recorded";
    return false;
  }
  record_.routeChangeFrames.push_back(record_.samples.size() - 1);
  changeMarked_ = true;
  return true;
}

void FlightRecorder::CaptureDescentPath(const DescentPathBuffer& path) {
  // The last point: the first with no distance after it (the path's own end mark).
  int last = DESCENT_PATH_POINTS - 1;
  // distanceAlongPath[i] holds the distance to point i + 1. With 10, 25, 0 the scan stops at i =
  // 2, and points 0, 1 and 2 are stored at 0, 10 and 25 nm.
  for (int i = 1; i < DESCENT_PATH_POINTS - 1; ++i) {
    if (path.distanceAlongPath[i] == 0.0) {
      last = i;
      break;
    }
  }
  // Cleared before the test below, so a path not built leaves an empty list and not an older path;
  // the picture then draws no prediction.
  record_.descentPath.clear();
  if (path.distanceAlongPath[0] <= 0.0) return;  // no path built
  for (int i = 0; i <= last; ++i)
    record_.descentPath.push_back({i == 0 ? 0.0 : path.distanceAlongPath[i - 1], static_cast<double>(path.altitude[i]),
                                   path.speed[i]});
}

}  // namespace sim
