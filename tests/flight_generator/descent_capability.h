// How steep a path the aircraft holds at idle with the speedbrake at the
// flight detent (what the crew answers DRAG REQUIRED with), holding its
// calibrated airspeed: worked out from the stand-in aircraft's own model
// (drag polar, handle drag, idle thrust of its engines), the one every
// generated flight is flown with.
#pragma once

namespace flightgen {

// The crew's speedbrake on DRAG REQUIRED: the flight detent of the handle (0..16384).
inline constexpr int kSpeedbrakeFlightDetent = 8192;

// Height lost per nm over the ground (ft/nm, positive down) at idle with the
// speedbrake at the flight detent, holding `casKt` at `altitudeFt` and
// `weightLb` on a day `isaDeviationC` from the standard, with `tailwindKt`
// along the track (negative a headwind).
double IdleSpeedbrakeGradientFtPerNm(double weightLb, double altitudeFt, double casKt, double isaDeviationC,
                                     double tailwindKt);

}  // namespace flightgen
