// The vertical step on a route due north of a base point and a descent path
// the test lays out itself: a straight 0.05 path from 15,000 ft through 10,000
// ft to 5,000 ft at the fix DESC, so the path altitude at any distance to go is
// 5,000 ft + 304 ft per nm. The aircraft's air data are those of a standard
// day at its altitude.
#pragma once

#include <cmath>
#include <cstring>
#include <string>

#include "common/fmc/fmc_constants.h"
#include "common/fmc/fmc_state_enums.h"
#include "common/perf/speed_conversions.h"
#include "common/systems/fmc_pointer_table.h"
#include "fmcore/guidance/descent_target_choice.h"
#include "fmcore/guidance/guidance_tick.h"
#include "fmcore/guidance/route_predictions.h"
#include "fmcore/nav/geodesy.h"
#include "fmcore/nav/leg_list.h"
#include "tests/fmcore_guidance/guidance_fixture.h"
#include "tests/fmcore_guidance/route_fixture.h"

class VerticalGuidanceTest : public GuidanceTest {
 protected:
  static constexpr double kBaseLat = 47.0, kBaseLon = -122.0;
  static constexpr double kPathSlope = 0.05;
  static constexpr double kFtPerNm = 6080.0;
  static constexpr double kDescAt = 50.0;  // nm north of the base point

  VerticalGuidanceTest() {
    m_.fmcPointers = &pointers_;
    m_.fmcState.activeRouteState = RTE1_ACTIVE;
    m_.fmcState.fmcLat = m_.fmcState.fmcLon = 200.0;
    m_.guidance.firstTick = 0;
    PerfRecord& p = m_.perfAct;
    p.grossWeight = 300;
    p.zfw = 240;
    p.fuel = 60;
    p.costIndex = 100;
    p.cruiseAltitude = 15000;
    p.destinationDistance = 100;
    autoflight_.pitchMode = 4;
    autoflight_.autothrottleMode = 6;
    autoflight_.selectedAltitude = 15000;
    systems_.throttleReference[0] = systems_.throttleReference[1] = 50.0f;
    ResetRoute();
  }
  ~VerticalGuidanceTest() override { ClearRoute(Route()); }

  RouteRecord& Route() { return m_.Route(ROUTE_RTE1); }
  // An empty route to KDST.
  void ResetRoute() {
    ClearRoute(Route());
    std::strcpy(Route().destination, "KDST");
  }

  RouteLeg* FindNamed(const char* name) {
    for (RouteLeg* l = FirstLeg(Route().legs); l != nullptr; l = l->next)
      if (std::strcmp(l->name, name) == 0) return l;
    return nullptr;
  }
  RouteLeg& LegNamed(const char* name) {
    for (RouteLeg* l = FirstLeg(Route().legs); l != nullptr; l = l->next)
      if (std::strcmp(l->name, name) == 0) return *l;
    ADD_FAILURE() << name;
    return *Route().legs;
  }

  // DESC (AT 5,000 ft) 50 nm north, LAST (AT 3,000 ft) 20 nm further.
  void DescentRoute() {
    RouteBuilder b(Route(), kBaseLat, kBaseLon, 0.0);
    ConstrainAltitude(b.Leg("DESC", kDescAt, LEG_STAR), ALT_AT, 5000);
    ConstrainAltitude(b.Leg("LAST", 20, LEG_STAR), ALT_AT, 3000);
    b.Finish();
  }

  // The straight path down to DESC, with its end of descent and target, at
  // one speed all along.
  void StraightPath(double speed = 250.0) {
    const double segment = 5000.0 / (kPathSlope * kFtPerNm);
    const int32_t altitudes[3] = {15000, 10000, 5000};
    for (int i = 0; i < 3; ++i) {
      path_.altitude[i] = altitudes[i];
      path_.segmentLength[i] = i < 2 ? segment : 0.0;
      path_.distanceAlongPath[i] = i < 2 ? segment * (i + 1) : 0.0;
      path_.gradient[i] = i < 2 ? kPathSlope : 0.0;
      path_.speed[i] = speed;
    }
    PerfRecord& p = m_.perfAct;
    std::strcpy(p.endOfDescentFix, "DESC");
    p.endOfDescentAltitude = 5000;
    // DESC is the descent's target, as the predictions take it.
    if (RouteLeg* desc = FindNamed("DESC")) {
      ChooseDescentTarget(m_.guidance, p, *desc, 5000, DescentTargetKind::kLevelOff);
    } else {
      std::strcpy(p.descentConstraintFix, "DESC");
      p.descentConstraintAltitude = 5000;
    }
    systems_.constraintAltitude = 5000;
  }
  // The path's first segment shallow (a slow-down): 15,000 ft to 14,000 ft at
  // `shallow`, then the path's slope down to DESC.
  void ShallowFirstSegment(double shallow) {
    const double first = 1000.0 / (shallow * kFtPerNm), second = 9000.0 / (kPathSlope * kFtPerNm);
    path_.altitude[1] = 14000;
    path_.segmentLength[0] = first;
    path_.segmentLength[1] = second;
    path_.distanceAlongPath[0] = first;
    path_.distanceAlongPath[1] = first + second;
    path_.gradient[0] = shallow;
  }
  // In the descent, VNAV under way, the MCP down to `mcp`.
  void Descending(int32_t mcp) {
    m_.fmcState.vnavPhase = VNAV_DESCENT;
    systems_.vnavPhaseCode = 2;
    autoflight_.selectedAltitude = mcp;
  }

  double PathLength() const { return path_.distanceAlongPath[1]; }
  static double PathAltitude(double toGo) { return 5000.0 + toGo * kFtPerNm * kPathSlope; }

  double isaDeviationC_ = 0.0;  // the day's temperature off standard (C)
  double totalThrust_ = 6000.0;  // lb, both engines

  // The air data of a day isaDeviationC_ off standard (the density kept the
  // standard one's) at an altitude, at a calibrated airspeed.
  void AirDataAt(double altitude, double cas) {
    const double delta = PressureRatio(altitude);
    const double theta = 1.0 - 6.8756e-6 * altitude;
    airData_.altitude = altitude;
    airData_.inversePressureRatio = 1.0 / delta;
    airData_.outsideAirTemperature = theta * 288.15 - 273.15 + isaDeviationC_;
    airData_.density = 0.0023769 * delta / theta;
    airData_.grossWeight = m_.perfAct.grossWeight;
    airData_.calibratedAirspeed = cas;
    airData_.totalThrust = totalThrust_;
  }

  // One vertical step with the aircraft `along` nm north of the base point.
  void Step(double along, double altitude, double cas = 250.0, double groundSpeed = 300.0) {
    double lat = 0.0, lon = 0.0;
    ProjectGreatCircle(kBaseLat, kBaseLon, along, 0.0, lat, lon);
    StepAt(lat, lon, altitude, cas, groundSpeed);
  }
  // The same with the aircraft anywhere.
  void StepAt(double lat, double lon, double altitude, double cas = 250.0, double groundSpeed = 300.0) {
    m_.guidance.lat = lat;
    m_.guidance.lon = lon;
    m_.guidance.altitude = static_cast<float>(altitude);
    m_.guidance.groundSpeed = static_cast<float>(groundSpeed);
    AirDataAt(altitude, cas);
    RouteRecord* flown = m_.fmcState.activeRouteState != 0 ? &Route() : nullptr;
    RunPublished(m_, [&](GuidanceOutputs& out) { FlyVerticalGuidance(VnavPartsOf(m_), flown, out); });
  }
  // The cruise level set in PERF INIT and on the MCP, VNAV in `phase` at
  // 350 kt true.
  void CruiseLevelSet(int32_t cruise, int32_t phase) {
    m_.perfAct.cruiseAltitude = cruise;
    autoflight_.selectedAltitude = cruise;
    m_.fmcState.vnavPhase = phase;
    m_.guidance.trueAirspeed = 350.0f;
  }
  // The route's predictions run once (T/C, T/D, each leg's speed and level).
  void PredictRoute() {
    RunPublished(m_, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m_, &Route(), 1, out); });
  }
  // A periodic run: nothing the plan is made from has changed since the last.
  void PredictRouteAgain() {
    RunPublished(m_, [&](GuidanceOutputs& out) { ComputeRoutePredictions(m_, &Route(), 0, out); });
  }
  // The same with the aircraft `toGo` nm before DESC.
  void StepBeforeDesc(double toGo, double altitude, double cas = 250.0, double groundSpeed = 300.0) {
    Step(kDescAt - toGo, altitude, cas, groundSpeed);
  }

  std::string Scratchpad() const { return std::string(m_.Scratchpad, strnlen(m_.Scratchpad, SCRATCHPAD_SIZE)); }
  void ClearScratchpad() {
    std::memset(m_.Scratchpad, 0, SCRATCHPAD_SIZE);
    m_.fmcState.messageShown = 0;
  }

  FmcPointerTable pointers_{};
};
