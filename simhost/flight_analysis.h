// What a recorded flight shows: its VNAV phases and mode changes, where the top
// of climb and the top of descent were predicted and where they were flown, and
// how close the aircraft came to each leg of the captured route.
//
// Chosen readings (VNAV phase: FmcStateRecord.vnavPhase, 1 climb, 2 cruise, 3
// descent):
// - T/C flown: the first frame of VNAV phase 2 (cruise) after phase 1 (climb).
// - T/C predicted: the PerfRecord T/C as published on the first climb frame
//   with tocDistance at 20 nm or less (or the first climb frame publishing one
//   when the recording started closer).
// - T/D predicted: the PerfRecord T/D as published on the first frame before the
//   descent with todDistance at 20 nm or less. A hold left before the descent
//   lays a new way to the T/D (out of the pattern the turn at its fix is
//   flown from the fix, not cut short of it as the route's turn was): the T/D
//   predicted is then the one the crew sees on the map flying out of the hold,
//   the first one the FMC publishes 20 nm ahead or less once its predictions
//   have been made again after the hold was left (or the one shown when the
//   hold was left, when the descent begins before they are). On the ground,
//   where the crew is still building the plan and each entry changes the T/D,
//   the T/D published is the latest one there (none when the plan complete
//   puts it more than 20 nm out): the crew takes off with the plan it has
//   then. The first one published airborne stands.
// - T/D flown: the first frame at or after the start of VNAV phase 3 (descent)
//   with the vertical speed below -100 ft/min.
// - A leg's closest approach: the frame nearest its fix (great circle) from
//   when the leg became leg 1 until the leg after it was sequenced (so the turn
//   at a fly-by fix is in). Flown with a lateral offset in that time, the fix
//   is read abeam instead: where the aircraft crosses the line through the fix
//   square to the route (the turn's bisector at a fly-by fix), as the guidance
//   passes it; joining or leaving an offset slant, the nearest frame comes
//   miles before that. A leg is passed when it was leg 1 and then another
//   leg followed it. A leg never leg 1 while recording has none. The legs seen
//   as leg 1 are matched to the captured legs in route order by identity (name
//   and position, a conditional leg by name and course), from the leg 1 of the
//   time the legs were captured on. A leg that is leg 1 again after only holds
//   (a hold at the present position flown before it) is read on. A leg left
//   by a direct-to (LeftByDirectTo) was not flown to its end.
// - T/D flown to T/D predicted: along the flown path (the along-track distance
//   of the frame nearest the prediction, from the frame that published it on),
//   so that a T/D in a turn is not read across the turn's chord.
// - Other distances between two points are great-circle distances.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "simhost/flight_recorder.h"

namespace sim {

inline constexpr double kPublishedAheadNm = 20.0;
inline constexpr float kTdFlownVerticalSpeedFpm = -100.0f;

double GreatCircleNm(double lat1, double lon1, double lat2, double lon2);

// True for a frame that publishes the T/D this close ahead (before the descent).
bool PublishesTdAhead(const FlightSample& s);

struct FlightMarks {
  std::optional<size_t> tcFlown;
  std::optional<size_t> tcPublished;  // the frame whose tocLat/tocLon are the prediction
  std::optional<size_t> descentBegins;
  std::optional<size_t> tdFlown;
  std::optional<size_t> tdPublished;  // the frame whose tdLat/tdLon are the prediction
};
FlightMarks FindMarks(const FlightRecording& r);

struct ModeChange {
  size_t frame = 0;
  const char* what = "";  // "VNAV phase", "pitch mode", "roll mode"
  int from = -1, to = -1;
};
// Every change of the VNAV phase, the pitch mode and the roll mode, in order.
std::vector<ModeChange> ModeChanges(const FlightRecording& r);
// The VNAV phases in the order flown, each run of frames once.
std::vector<int> DistinctPhases(const FlightRecording& r);

struct LegApproach {
  std::optional<size_t> frame;  // none: never leg 1 while recorded (or a discontinuity)
  double distanceNm = 0.0;
  bool abeam = false;   // read abeam the fix on an offset, not at the nearest frame
  bool passed = false;  // sequenced: leg 1 once, then another leg
  bool left = false;    // left by a direct-to (or for a hold at the present position)
};
// One per captured leg.
std::vector<LegApproach> LegApproaches(const FlightRecording& r);
// How a leg's reading was taken: "the closest approach" or "abeam on the offset".
const char* ReadingName(const LegApproach& a);

// A run of frames with one leg 1 (mark index, -1 none): [startFrame, endFrame).
struct Leg1Run {
  int16_t mark = -1;
  size_t startFrame = 0, endFrame = 0;
};
std::vector<Leg1Run> Leg1Runs(const FlightRecording& r);
// The last captured leg that was passed.
std::optional<size_t> LastPassedLeg(const std::vector<LegApproach>& approaches);
// The first captured leg with this name.
std::optional<size_t> FindLeg(const FlightRecording& r, const std::string& name);

// The along-track distance of the frame nearest a point (from fromFrame on).
double AlongNearest(const FlightRecording& r, double lat, double lon, size_t fromFrame = 0);
// The same on the pass by the point nearest along the track to nearAlongNm: a
// track that passes a point more than once (a hold flown beside it, a hold
// before it that brings the aircraft back over it) is measured on the pass
// that matters, the one by the place compared with it.
double AlongNearestPassTo(const FlightRecording& r, double lat, double lon, size_t fromFrame, double nearAlongNm);

// Whether leg 1 gave way at frame i (the first frame of a new leg 1) by a
// direct-to rather than by sequencing: the new leg 1 was not leg 2, or it was
// but the fix left was still farther than LNAV ever sequences one (the turn
// anticipation is capped at kSequencingReachNm per 200 kt of ground speed, and
// a turn begins no farther out than its tangent at the bank limit,
// fly_by_lead.h; kSequencingMarginNm for a frame's travel and LNAV's roll-in
// lead ahead of the tangent, the offset flown besides).
inline constexpr double kSequencingReachNm = 5.5;
inline constexpr double kSequencingMarginNm = 1.0;
bool LeftByDirectTo(const FlightRecording& r, size_t i);

// The frames the path check leaves out, where a crew does not fly the path:
// while leg 1 is a hold; after DES NOW (or a T/D below the cruise level) until
// the path is captured (the deviation within toleranceFt and staying there for
// kPathDeviationSettleMs: one published deviation at the edge, as the aircraft
// closes on the path, is not yet a capture); for kPathExemptAfterLateralChangeNm
// along the track after a direct-to, a lateral offset begun, changed or
// ended, or a route changed by the crew (a new arrival), and, when the aircraft was more than toleranceFt below the path in
// that stretch (the change put the T/D ahead of it), on until the path is
// captured, as after DES NOW; and after a hold that left the aircraft more
// than toleranceFt below the path (the hold is flown at its own level), on
// until the path is captured, judged kPathDeviationSettleMs after the hold is
// left (two guidance ticks of 500 ms: the first deviation from the path).
// While the MCP altitude (within kMcpHoldsWithinFt of the aircraft or above
// it) holds the aircraft more than toleranceFt above the path in the descent,
// the frames are left out; once it no longer does, until the path is
// captured, but no farther than the height above it (the most while held)
// takes to lose at kPathClosingFtPerNm more than the path (idle with the
// speedbrake holds some 450-500 ft/nm at the descent's speeds against the
// 3-degree path's 318).
// While leg 1 is a discontinuity flown into the aircraft is held level with
// no path to fly: left out; out of it, until the path is captured (from
// kPathExemptAfterLateralChangeNm on, the direct-to's own stretch), but no
// farther than its height above the path just after takes to lose at
// kPathClosingFtPerNm, as when the MCP altitude lets it go.
// A crew change of the route (a new arrival, a direct-to) that leaves the
// aircraft above a 3-degree path down to the altitudes the route ahead caps
// (HeightAboveThreeDegreePathFt, by the legs' positions, not the guidance's
// path) has put its T/D behind it: above the path, it is left out until the
// path is captured (judged past the change's own stretch), but no farther
// than that height takes to lose at kPathClosingFtPerNm, as when the MCP
// altitude lets the aircraft go.
// A capture is made descending or level: an aircraft climbing faster than
// the 100 ft/min a level aircraft holds its altitude within (the airline
// transport pilot certification standards' 100 ft over the minute) crosses
// the descent path, it does not fly it.
inline constexpr double kPathExemptAfterLateralChangeNm = 2.0;
inline constexpr float kCaptureClimbingAboveFpm = 100.0f;
inline constexpr const char* kDiscontinuityName = "----";
inline constexpr double kMcpHoldsWithinFt = 100.0;
inline constexpr double kPathClosingFtPerNm = 150.0;
inline constexpr uint64_t kPathDeviationSettleMs = 1000;
std::vector<bool> PathExempt(const FlightRecording& r, double toleranceFt);

// How far the aircraft at frame i lies above a 3-degree path (kThreeDegreeFtPerNm,
// tan 3 deg of a nautical mile) down to each altitude the route ahead caps (an
// AT, an AT OR BELOW, a window's upper), measured along the legs from leg 1 to
// the next discontinuity, less the way the speed to lose before the fix takes
// (a crew's descent planning: 1 nm for each 10 kt, flown level); 0 where it
// lies on or under every one, or leg 1 is not among the legs captured.
inline constexpr double kThreeDegreeFtPerNm = 318.4;
inline constexpr double kSlowingKtPerNm = 10.0;
inline constexpr double kSpeedLimitBelowFt = 10000.0;
inline constexpr double kSpeedLimitKt = 250.0;
double HeightAboveThreeDegreePathFt(const FlightRecording& r, size_t i);

// What takes the aircraft off its path, in order: DES NOW (asked, or the
// descent begun with the T/D published more than kEarlyDescentNm ahead: the
// guidance begins it at the T/D, and the distance it publishes lags by less),
// a direct-to (LeftByDirectTo), a lateral offset begun, changed or
// ended. Nothing on the ground.
// A descent begun at the T/D below a cruise altitude never come within
// kLevelReachedFt of since it was set (the FMC's own band of its top of climb:
// a new level given up for the descent) starts below its path, which comes
// down from that level: off the path as after DES NOW until it meets it.
inline constexpr double kEarlyDescentNm = 2.0;
inline constexpr double kLevelReachedFt = 20.0;
enum class PathEventKind { kDescentNow, kDirectTo, kOffset, kBelowLevel, kRouteChanged };
// "DES NOW", "direct-to", "offset", "T/D below the cruise level"
const char* PathEventName(PathEventKind kind);
struct PathEvent {
  size_t frame = 0;
  PathEventKind kind = PathEventKind::kDescentNow;
};
std::vector<PathEvent> PathEvents(const FlightRecording& r);
// The frame where the descent began straight from the climb at the T/D, the
// cruise level not reached: the flight has no cruise.
std::optional<size_t> ClimbEndedAtTd(const FlightRecording& r);

// Texts for logs and messages.
std::string TimeText(uint64_t ms);             // "1234.5 s"
std::string PositionText(double lat, double lon);  // "47.46380 -122.30790"
std::string ConstraintText(const RecordedLeg& leg);  // "10000A", "8000B", "9000A10000B", "250 KT"; "" none

}  // namespace sim
