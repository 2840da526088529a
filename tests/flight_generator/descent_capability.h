// How steep a path the aircraft holds at idle with the speedbrake at the
// flight detent (what the crew answers DRAG REQUIRED with), holding its
// calibrated airspeed: worked out from the stand-in aircraft's own model
// (drag polar, handle drag, idle thrust of its engines), the one every
// generated flight is flown with.
#pragma once

namespace sim::aircraft {
class AircraftModel;
}

namespace flightgen {

// The stand-in aircraft every generated flight is flown with, read from the
// data folder as simhost reads it.
const sim::aircraft::AircraftModel& StandInAircraft();

// The crew's speedbrake on DRAG REQUIRED: the flight detent of the handle (0..16384).
inline constexpr int kSpeedbrakeFlightDetent = 8192;

// Height lost per nm over the ground (ft/nm, positive down) at idle with the
// speedbrake at the flight detent, holding `casKt` at `altitudeFt` and
// `weightLb` on a day `isaDeviationC` from the standard, with `tailwindKt`
// along the track (negative a headwind).
double IdleSpeedbrakeGradientFtPerNm(double weightLb, double altitudeFt, double casKt, double isaDeviationC,
                                     double tailwindKt);

// The same at idle with the speedbrake handle at `handle` (0 stowed).
double IdleGradientFtPerNm(double weightLb, double altitudeFt, double casKt, double isaDeviationC, double tailwindKt,
                           int handle);

// The height (ft) whose energy the aircraft gives up slowing from `fromCasKt`
// to `toCasKt` at `altitudeFt`: (V1^2 - V2^2) / 2g in true airspeed. Slowing
// at idle on a path, the drag takes it as well as the height: a path that
// slows as it descends holds that much less height than idle allows.
double SlowDownHeightFt(double altitudeFt, double fromCasKt, double toCasKt, double isaDeviationC);

}  // namespace flightgen
