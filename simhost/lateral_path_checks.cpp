/*
 * Judges a finished recording and returns a verdict with a text for the log. The offset check
 * compares the closest approach of legs passed abeam with the offset in force in that frame; the
 * hold check adds up heading changes from sample to sample. Both fail when there was nothing to
 * judge, so a flight that skipped the manoeuvre cannot pass.
 */
#include "simhost/lateral_path_checks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "simhost/flight_analysis.h"

namespace sim {

FlightVerdict CheckOffsetAbeam(const FlightRecording& r, double toleranceNm) {
  const std::vector<LegApproach> approaches = LegApproaches(r);
  int read = 0;
  for (size_t i = 0; i < approaches.size() && i < r.legs.size(); ++i) {
    const LegApproach& a = approaches[i];
    if (!a.abeam || !a.frame) continue;
    // Judged where the offset is still flown: past the fix that ends it the
    // aircraft rejoins the route, and may pass the fix itself.
    const double offsetNm = std::abs(r.samples[*a.frame].routeOffsetNm);
    if (offsetNm == 0.0) continue;
    ++read;
    // The offset's sign was dropped above, so left and right are judged alike: an offset of -5
    // passed at 5.3 nm is 0.3 nm out.
    if (std::fabs(a.distanceNm - offsetNm) > toleranceNm) {
      char text[200];
      std::snprintf(text, sizeof text, "%s passed abeam %.2f nm from the aircraft at %s on an offset of %.0f nm "
                    "(%.1f nm allowed)", r.legs[i].name.c_str(), a.distanceNm,
                    TimeText(r.samples[*a.frame].timeMs).c_str(), offsetNm, toleranceNm);
      return {false, text};
    }
  }
  if (read == 0) return {false, "no leg was passed on an offset"};
  return {true, std::to_string(read) + " legs passed abeam on the offset within " + std::to_string(toleranceNm) + " nm"};
}

FlightVerdict CheckHoldTurns(const FlightRecording& r, bool rightTurns, double maxWrongWayDeg) {
  double wrongWay = 0.0, most = 0.0;
  size_t mostFrame = 0, holdFrames = 0;
  bool inHold = false;
  double lastHeading = 0.0;
  for (size_t i = 0; i < r.samples.size(); ++i) {
    const FlightSample& s = r.samples[i];
    const bool hold = s.leg1 >= 0 && static_cast<size_t>(s.leg1) < r.leg1Marks.size() &&
                      r.leg1Marks[static_cast<size_t>(s.leg1)].hold;
    if (!hold) {
      inHold = false;
      continue;
    }
    ++holdFrames;
    // The first hold frame only sets the reference heading, so the turn made before it is not
    // counted.
    if (!inHold) {
      inHold = true;
      wrongWay = 0.0;
      lastHeading = s.headingDeg;
      continue;
    }
    // The shortest signed turn, also across north: from 350 to 10 degrees gives +20, not -340.
    const double change = std::remainder(s.headingDeg - lastHeading, 360.0);
    lastHeading = s.headingDeg;
    const double patternWay = rightTurns ? change : -change;
    if (patternWay < 0.0) {
      wrongWay -= patternWay;
      if (wrongWay > most) {
        most = wrongWay;
        mostFrame = i;
      }
    } else if (patternWay > 0.01) {
      // A turn the pattern's way ends the run of wrong-way degrees; one of 0.01 degrees or less
      // neither adds to it nor resets it.
      wrongWay = 0.0;
    }
  }
  // Past this point there is at least one sample, so samples[mostFrame] below is valid even when
  // mostFrame is still 0.
  if (holdFrames == 0) return {false, "no hold was flown"};
  char text[200];
  std::snprintf(text, sizeof text, "in the hold the heading turned %.1f deg against its %s turns (at %s; %.0f allowed)",
                most, rightTurns ? "right" : "left", TimeText(r.samples[mostFrame].timeMs).c_str(), maxWrongWayDeg);
  return {most <= maxWrongWayDeg, text};
}

}  // namespace sim
