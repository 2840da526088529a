// The guidance's memory between its 500 ms ticks and between prediction runs:
// the aircraft view it refreshes every tick, the lateral and vertical
// bookkeeping, and what the route predictions carry from one run to the next.
// Never saved; part of the module state and reset with it.
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "fmcore/state/along_path_memory.h"
#include "fmcore/state/climb_memo_storage.h"
#include "fmcore/state/descent_target.h"
#include "fmcore/state/fuel_flow_memo.h"
#include "fmcore/state/turn_cuts.h"

struct SequencingMemory {
  float lastDistanceToGo = 9999.0f;  // 9999 = none seen since the last reset
  void Reset() { lastDistanceToGo = 9999.0f; }
};

struct RouteRecord;

// VNAV's hold where the route runs out ahead (vnav_route_out.h).
struct RouteOutHold {
  int32_t held = 0;      // 1 while it is flown
  int32_t altitude = 0;  // ft, where the aircraft levels
  int32_t speed = 0;     // the VNAV target it began with (knots, or Mach x 1000)
  // The fix LNAV left for the discontinuity or the route's end (legNumber 0 =
  // none): sequenced up to a mile before it, the aircraft still has it ahead.
  RouteLeg lastFix{};
};

inline constexpr float kNoFixDistance = 9999.0f;      // previous fix/DME distance: none

// GuidanceState.passedLegTurnedBack: no turn back, or one to the left or right.
inline constexpr int32_t kNoTurnBack = 0;
inline constexpr int32_t kTurnedBackLeft = -1;
inline constexpr int32_t kTurnedBackRight = 1;

struct GuidanceState {
  // ---- the aircraft as the tick last saw it ----------------------------------------
  double lat = 0.0, lon = 0.0;  // present position, degrees
  float altitude = 0.0f;        // ft
  double verticalSpeed = 0.0;   // ft/min
  float trueAirspeed = 0.0f;    // kt
  double windSpeed = 0.0;       // kt
  double windDirection = 0.0;   // degrees magnetic, where the wind blows from
  double groundSpeed = 0.0;     // kt
  double track = 0.0;           // degrees magnetic
  double trueHeading = 0.0;     // degrees
  double simVariation = 0.0;    // simulator's magnetic variation, degrees east
  double mach = 0.0;
  double flapHandle = 0.0;      // 0..16384
  double gearHandle = 0.0;      // 0..16384
  double simOnGround = 0.0;     // 1 on the ground

  // ---- lateral ------------------------------------------------------------------------
  int32_t lnavArmedOrEngaged = 0;
  int32_t lnavArmedOrEngagedBefore = 0;
  int32_t lnavJustArmed = 0;
  int32_t interceptMessageShown = 0;
  RouteLeg passedLeg{};  // copy of the last sequenced leg; legNumber 0 = none since the route changed
  // The way the route turned back at passedLeg, where it turned by more than
  // a fly-by turn takes and its fix was flown over (kTurnedBack...).
  int32_t passedLegTurnedBack = kNoTurnBack;
  // 1 from leaving a hold until the next leg is sequenced: leg 1 follows the
  // hold, not a turn at the passed leg (which stays the one before the hold).
  int32_t leg1AfterHold = 0;
  // Where the last hold was left (its fix) and the fix of the leg 1 it was
  // left onto: LNAV turns there from the inbound course onto that leg.
  double holdExitLat = 0.0, holdExitLon = 0.0;
  double holdExitLeg1Lat = 0.0, holdExitLeg1Lon = 0.0;
  // The altitude of the passed leg's own constraint: passedLeg.altitude is
  // stamped with the altitude the leg was passed at.
  int32_t passedLegConstraintAltitude = 0;
  // The fix last turned at and its own constraint altitude: the passed leg,
  // kept on across a route change (a direct-to in the turn) until the
  // aircraft is abeam it, as the aircraft still passes it; legNumber 0 = none.
  RouteLeg turnedFix{};
  int32_t turnedFixConstraintAltitude = 0;
  // 1 once the turned fix has come abeam: it stays behind though the track
  // may swing back toward it (a turn on an offset, the next turn the same way).
  int32_t turnedFixAbeam = 0;
  // Where LNAV last sequenced a fix with an offset flown: the route's course
  // through the fix (its turn's bisector, degrees true). On the offset the fix
  // comes abeam across that line; the track may slant across the route while
  // the offset is joined or left, and square to it the fix passes miles early.
  double offsetSequencedLat = 0.0, offsetSequencedLon = 0.0;
  double offsetSequencedThroughCourse = 0.0;
  int32_t offsetSequenced = 0;
  // Leg 1 toward which an offset was flown (legNumber 0 = none): ended before
  // its fix came abeam, the aircraft still passes the fix abeam across the
  // route's line through it, miles off the route, and holds its constraints
  // to there as on the offset.
  RouteLeg offsetFlownLeg1{};
  // The offset flown at the last tick, and 1 from an offset's end (taken off
  // or flown to its end) until the route is joined again or leg 1 passed.
  int32_t offsetBefore = 0;
  int32_t rejoiningFromOffset = 0;
  double rolloutLat = 0.0, rolloutLon = 0.0;
  char previousToName[8]{};
  double previousToLat = 0.0, previousToLon = 0.0;
  float previousFixDistance = kNoFixDistance;
  float holdBank = 0.0f;  // degrees; 0 = no pattern set up
  float holdEntryAltitude = 0.0f;  // ft, where the hold flown now was set up
  float turnRadius = 0.0f;
  // The distance to go each turn-anticipation caller saw last: leg sequencing
  // and the capture check keep their own, so one cannot make the other's next
  // leg look as if it were already growing.
  SequencingMemory sequencing;
  SequencingMemory capture;
  SequencingMemory holdTurn;  // the first turn of a hold after a direct entry

  // ---- vertical -----------------------------------------------------------------------
  const RouteRecord* previousFlownRoute = nullptr;  // compared, never read through
  int32_t previousFlownState = 0;  // the active route state it was flown in
  // What VNAV remembers of the route it reads the descent path along;
  // forgotten when the route changes.
  AlongPathMemory alongPath;
  int32_t speedBandTicks = 0;
  int32_t resetMcpAltShown = 0;
  // RESET MCP ALT posted while the MCP altitude holds the descent up; cleared
  // once it no longer does, so the next time it holds the crew is told again.
  int32_t mcpHoldsDescentShown = 0;
  int32_t dragRequiredShown = 0;
  int32_t dragRequiredDeviation = 0;  // ft above the path when DRAG REQUIRED was last posted
  int32_t dragAnsweredWithSpeedbrake = 0;  // 1 once the speedbrake was out after DRAG REQUIRED was posted
  int32_t thrustRequiredShown = 0;
  int32_t belowPathUncaptured = 0;  // 1 from more than 500 ft below the path until it is reached
  // 1 from a route made active in the descent until the aircraft comes to
  // the new path's top: until then the path is read level at the top (where
  // the new route's cruise ends), not on the slope extended above it.
  int32_t levelBeforePathTop = 0;
  int32_t heldUnderMcp = 0;  // ft, the altitude a descent held under the MCP altitude levelled at; 0 none
  int32_t leg1WasHold = 0;  // 1 when leg 1 was a hold on the last descent tick
  float alongPathRead = kAlongPathReset;  // nm, where the path was read on the last descent tick out of a hold
  // nm along the path from the fix of the hold flown to the end of descent,
  // measured as the hold is entered, and moved by as much as a route change
  // moves the end of descent along the route (alongPath.holdFixToMeasure).
  float holdFixToGo = 0.0f;
  double holdFixRouteToGo = 0.0;  // nm along the route from the hold's fix to the end of descent, when measured
  float carriedPathOffset = 0.0f;  // nm added to the along-path position since a hold was left or a fix sequenced
  // ft, the path altitude the aircraft last stood at in this descent (the last
  // descent tick's reading; the level flown into the T/D when the descent began
  // there): an altitude, which holds across a route change as no along-path
  // position does. kNoPathAltitudeRead: none.
  float pathAltitudeRead = kNoPathAltitudeRead;
  int32_t pathRebuiltInDescent = 0;  // 1 from a path built for a route made active until a descent tick joins it
  // The lowest speed constraint (kt) of a fix passed in this descent, which
  // holds on down the path: a path rebuilt after it is flown no faster; 0 none.
  float descentSpeedPassed = 0.0f;
  // ft, the lowest AT, AT OR BELOW or window top of a fix passed in this
  // descent: a descent path never climbs, so a path built after it starts no
  // higher; 0 none.
  int32_t descentCeilingPassed = 0;
  // 1 while the path in the buffer was built from that ceiling (not from the
  // cruise level): before its top the path stands level at the ceiling, and
  // the path the aircraft was on still comes down to it (pathGradientRead).
  int32_t pathTopFromCeiling = 0;
  // ft per ft, the gradient of the path where the aircraft last read it.
  float pathGradientRead = 0.0f;
  RouteOutHold routeOut;

  // ---- predictions trigger ------------------------------------------------------------
  int32_t predictionTicks = 0;
  int32_t lastRouteState = 0;
  uint32_t routeActivationsSeen = 0;  // the module's count of route activations as last taken
  int32_t activationToPredict = 0;   // 1 from a route activation until the reset run on it
  int32_t lastVnavPhase = 0;
  int32_t lastCruiseAltitude = 0;  // ft, the ACT cruise altitude of the last run
  int32_t firstTick = 1;

  // ---- route predictions --------------------------------------------------------------
  // The descent's target, chosen from the flown route as it stands.
  DescentTarget descentTarget;
  int32_t firstPredictionRun = 1;
  // 1 when the descent path was last built on turns measured without their
  // legs' predictions (TurnCuts::guessed): built again once they are predicted.
  int32_t pathOnGuessedTurns = 0;
  // 1 when the turns were measured again on the predictions of the path just
  // built and moved the way to the end of descent: the path is built again on
  // them, to the target it has.
  int32_t pathTurnsMoved = 0;
  int32_t insufficientFuelShown = 0;
  int32_t stepAltitudeAtTd = 0;  // ft; 0 = none
  char lastUnableNextAltName[6]{};  // waypoint UNABLE NEXT ALT was last posted for
  int32_t unableCruiseAltFor = 0;  // ft, the cruise level UNABLE CRZ ALT was last posted for; 0 none
  // ft, the level the climb goes no higher than when the cruise level cannot
  // be flown before the descent and an AT OR BELOW ahead caps the climb; 0: the
  // cruise level. Set by every prediction run.
  int32_t climbCeiling = 0;
  FuelFlowMemo fuelFlows;  // within one run only
  TurnCuts turnCuts;  // of the flown route, from the last run on
  // The climb walks' memo storage, made by the first run and kept from run to
  // run (emptied as each starts); freed with the state and by its reset.
  ClimbMemoStorage climbMemos;

  void Reset() { *this = GuidanceState{}; }
};
