// The flight recorder: the route's legs as they stood when the recording
// started, and one sample of the aircraft, the autoflight modes and the FMC's
// vertical guidance and predictions every frame after it. The analysis, the
// flight log, the summary and the flight expectations read only this record,
// so they are tested on samples made by hand as well as on a flown scenario.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "simhost/td_published_tracker.h"

struct SystemsBlock;
struct RouteRecord;
struct DescentPathBuffer;

namespace sim {
namespace aircraft {
class Aircraft;
}

// One frame. Numbers a record did not hold that frame are NaN; modes are -1.
struct FlightSample {
  uint64_t timeMs = 0;
  double lat = 0.0, lon = 0.0;  // degrees
  double alongNm = 0.0;         // ground distance flown since the recording started
  double utcHours = NAN;        // the FMC's clock (FmcStateRecord.utcHours)
  float altitudeFt = 0.0f;
  float radioAltitudeFt = NAN;  // AutoflightRecord.radioAltitude, as the autopilot senses it
  float casKt = 0.0f, mach = 0.0f, groundSpeedKt = 0.0f, verticalSpeedFpm = 0.0f;
  // The aircraft's true airspeed and the wind's speed where it flies: the
  // highest ground speed a turn there can reach is their sum.
  float trueAirspeedKt = 0.0f, windKt = 0.0f;
  float headingDeg = 0.0f, trackDeg = 0.0f, bankDeg = 0.0f;  // true
  // The simulated world's magnetic variation where the aircraft flies (east
  // positive: magnetic = true - variation), independent of the FMC's model.
  float magneticVariationDeg = 0.0f;
  bool onGround = false;
  int16_t leg1 = -1;  // index into FlightRecording::leg1Marks; -1 no leg
  int16_t leg2 = -1;  // the leg after leg 1, the same way: a leg 1 other than it came by a direct-to
  int16_t routeOffsetNm = 0;  // RouteRecord.offset: the lateral offset flown, 0 none
  // PerfRecord.descentConstraintAction was 1 (DES NOW asked, not yet taken by the guidance).
  bool descentNowAsked = false;
  // FmcStateRecord.vnavPhase: 0 none, 1 climb, 2 cruise, 3 descent (the phases
  // the analysis reads).
  int8_t vnavPhase = -1;
  // SystemsRecord: vnavPhaseCode is what the systems module is told (0 none,
  // 1 and 2 the climb and cruise laws, 4 the approach), logged beside it.
  int8_t vnavPhaseCode = -1, pitchSubmode = -1;
  int32_t commandedSpeed = 0, vnavVerticalSpeed = 0, vnavTargetAltitude = 0, verticalDeviation = 0;
  // AutoflightRecord.
  int8_t pitchMode = -1, pitchModeArmed = -1, rollMode = -1, rollModeArmed = -1, autothrottleMode = -1;
  float selectedAltitude = NAN, selectedSpeed = NAN;
  // PerfRecord (perfAct); 0/0 is no point.
  int32_t cruiseAltitude = 0;
  double tocLat = 0.0, tocLon = 0.0, tdLat = 0.0, tdLon = 0.0;
  float tocDistance = NAN, todDistance = NAN;
  float fuel = NAN;  // thousand lb
};

// A leg of the route as captured at the start.
struct RecordedLeg {
  std::string name;  // "----" for a discontinuity
  double lat = 0.0, lon = 0.0;
  bool discontinuity = false;
  // A conditional leg (to an altitude, a DME distance, an intercept ...) ends
  // where the guidance computes it: its position moves while it is flown.
  bool conditional = false;
  int32_t procCourse = 0;  // a conditional leg's course: with the name, what tells two such legs apart
  // A heading or track leg no fix ends (vectors): flown on its procCourse
  // (magnetic), a heading when byHeading, else a track.
  bool vectors = false, byHeading = false;
  bool hold = false;
  bool hasAltitude = false;
  int altitudeKind = 0;  // AltitudeKind: 0 AT, 1 ABOVE, 2 BELOW, 3 window
  int32_t altitude = 0, altitudeAbove = 0;  // a window: altitude the upper, altitudeAbove the lower
  bool hasSpeed = false;
  double speed = 0.0;            // kt, a Mach number below 100
  double predictedTime = 0.0;    // clock hours as captured; 0 none
  double predictedTimeAtToc = 0.0;  // as published at T/C; 0 none
  // The first sample at which the leg stood in the route with this altitude
  // constraint: 0 for the route captured, the frame of the change for a leg
  // or constraint a route change (or the crew on LEGS) brought in flight.
  size_t constraintFromSample = 0;
};

// A leg 1 (or leg 2) the route showed while recording (an entry per distinct
// leg; a conditional leg is one entry whatever its position, the first seen).
struct Leg1Mark {
  std::string name;
  double lat = 0.0, lon = 0.0;
  bool conditional = false;
  int32_t procCourse = 0;
  bool hold = false;
  bool vectors = false, byHeading = false;  // as RecordedLeg
};
Leg1Mark MarkOf(const RecordedLeg& leg);

// The same leg: the name and the position; for conditional legs, whose end
// moves, the name and the course (the departure's "(1000)" is not the missed
// approach's).
bool SameLeg(const Leg1Mark& a, const Leg1Mark& b);

// A point of the predicted descent path, from the T/D on.
struct DescentPathPoint {
  double alongNm = 0.0;  // from the T/D
  double altitudeFt = 0.0;
  double speed = 0.0;  // CAS kt, a Mach number below 1
};

struct FlightRecording {
  std::string route;  // RTE1 or RTE2
  std::string origin, destination;  // of the route when its legs were captured
  std::vector<RecordedLeg> legs;
  // The number of samples there were when the legs were captured: legs left
  // behind before then are not in the list.
  size_t legsCapturedAtSample = 0;
  std::vector<Leg1Mark> leg1Marks;
  std::vector<FlightSample> samples;
  // The frames at which the crew changed the route (flight-record route).
  std::vector<size_t> routeChangeFrames;
  // The frames on which the guidance restarted from a new FROM point with
  // leg 1 kept: a route change executed (a direct-to the fix already leg 1).
  std::vector<size_t> fromRestartFrames;
  // The descent path as it stood on the frame the T/D was published 20 nm ahead.
  std::vector<DescentPathPoint> descentPath;
  // Frames past kMaxFlightSamples were not kept.
  bool full = false;
};

// Six hours of 55 ms frames (392,728), room for a long route. The samples are
// reserved at the start but only the frames flown are written, so a flight
// holds sizeof(FlightSample) (176 bytes) a frame: 5.2 MB for the 27 minutes
// of the KSEA-KPDX flight, 11.5 MB an hour, 69 MB for the whole six hours.
inline constexpr size_t kMaxFlightSamples = 6 * 3600 * 1000 / 55 + 1;

// Index of the mark with this name and position, added when new.
int16_t Leg1Index(FlightRecording& recording, const Leg1Mark& mark);

// Fills a FlightRecording from the shared records and the stand-in aircraft,
// once a frame. Besides the samples it keeps what only a single frame shows:
// each leg's predicted time as published at the T/C, and the descent path as
// it stood when the T/D was published 20 nm ahead.
class FlightRecorder {
 public:
  // Captures the route's legs and the first sample. False with *error when the
  // route is not published or the aircraft has not started.
  bool Start(const SystemsBlock* block, const aircraft::Aircraft* aircraft, const std::string& route,
             uint64_t nowMs, std::string* error);
  // Captures the route's legs again as they stand now, keeping the samples: a
  // recording started before the route was built gets its legs once it is.
  bool RecaptureLegs(const SystemsBlock* block, std::string* error);
  // The constraints of the legs ahead as they stand now in place of those
  // captured, the legs passed kept: a constraint the crew changes in flight is
  // checked as it was when its fix was flown.
  bool RefreshConstraintsAhead(const SystemsBlock* block, std::string* error);
  // The route as it stands now after a change in flight (a new arrival, a
  // direct-to): the legs flown before it kept, in their order, each as it was
  // flown, then the route's legs from leg 1 now. Legs the change took away
  // before they were flown go.
  // The frame of the change is the one marked by MarkRouteChange since the
  // last recapture, else this one.
  bool RecaptureRouteAhead(const SystemsBlock* block, std::string* error);
  // The crew's EXEC of a route change is pressed on this frame: the path moves
  // with it, before the route can be read back as it now stands.
  bool MarkRouteChange(std::string* error);
  void Stop() { recording_ = false; }
  bool Recording() const { return recording_; }
  bool Started() const { return started_; }
  // One sample (nothing while stopped or before the aircraft starts).
  void Observe(const SystemsBlock* block, const aircraft::Aircraft* aircraft, uint64_t nowMs);
  const FlightRecording& Record() const { return record_; }

 private:
  const RouteRecord* Route(const SystemsBlock* block) const;
  void CaptureLegs(const RouteRecord& route);
  void CapturePredictedTimes(const RouteRecord& route);
  // Calls take(captured, leg) for each of the route's legs ahead matched in
  // order to a captured leg.
  template <typename Take>
  void MatchLegsAhead(const RouteRecord& route, Take take);
  void CaptureDescentPath(const DescentPathBuffer& path);

  FlightRecording record_;
  bool recording_ = false;
  bool started_ = false;
  double distanceAtStart_ = 0.0;
  bool climbed_ = false, tcSeen_ = false;
  TdPublishedTracker tdPublished_;
  bool changeMarked_ = false;  // MarkRouteChange since the last route recaptured
  // The route's FROM point as last seen.
  double fromLat_ = 0.0, fromLon_ = 0.0;
  bool fromKnown_ = false;
};

}  // namespace sim
