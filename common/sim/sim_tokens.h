// The simulator's token variables that the gauge modules and the systems module
// read through lookup_var: one row per token with its id, what it holds and the
// unit it arrives in, and the conversions from the simulator's raw units.
// Values are read as doubles; a reader converts where it reads, with the
// functions below, so every module turns a raw value into degrees the same way.
#pragma once

#include <cstdint>

namespace simtoken {

struct TokenInfo {
  int32_t id;
  const char* name;
  const char* unit;  // as the simulator hands it over
};

inline constexpr TokenInfo kTickCount{1, "tick count", "ticks of 18.2 Hz"};
inline constexpr TokenInfo kUtcSecond{5, "UTC second", "s"};
inline constexpr TokenInfo kUtcHour{6, "UTC hour", "h"};
inline constexpr TokenInfo kUtcMinute{7, "UTC minute", "min"};
inline constexpr TokenInfo kUtcDay{8, "UTC day of year", "days"};
inline constexpr TokenInfo kPanelLights{10, "panel lights", "1 on"};
inline constexpr TokenInfo kStrobeLights{11, "strobe lights", "1 on"};
inline constexpr TokenInfo kLandingLights{14, "landing lights", "1 on"};
// The ADF frequency: three BCD digits, and the extension (tenths of a kHz, 256
// and more adding 1000 kHz).
inline constexpr TokenInfo kAdfFrequency{16, "ADF frequency", "BCD kHz"};
inline constexpr TokenInfo kAdfExtension{18, "ADF frequency extension", "tenths of a kHz, +256 above 1000 kHz"};
// NAV 1: the active frequency, what its receiver senses and the ILS it tunes.
inline constexpr TokenInfo kNav1ActiveFrequency{24, "NAV 1 active frequency", "BCD; 0x0800 is 108.00 MHz"};
inline constexpr TokenInfo kDmeDistance{31, "DME distance", "nm, -1 none"};
inline constexpr TokenInfo kTransponderCode{38, "transponder code", "four BCD digits"};
inline constexpr TokenInfo kLocalizerDeviation{40, "localizer deviation", "raw deviation"};
inline constexpr TokenInfo kGlideslopeDeviation{41, "glideslope deviation", "raw deviation"};
inline constexpr TokenInfo kGlideslopeValid{44, "glideslope valid", "non-zero when valid"};
inline constexpr TokenInfo kIlsCourse{45, "ILS course", "deg"};
inline constexpr TokenInfo kNav1ReceiverFlags{46, "NAV 1 receiver flags", "bits: 0x80 localizer, 0x01 DME"};
inline constexpr TokenInfo kNav1Signal{49, "NAV 1 signal", "positive while received"};
inline constexpr TokenInfo kOnGround{60, "on ground", "1 on the ground"};
inline constexpr TokenInfo kMaxOperatingSpeed{63, "maximum operating speed", "kt x 128"};
// The EADI's brightness slider element shows this variable as it is.
inline constexpr TokenInfo kEadiSliderSource{69, "EADI slider element source", "as the panel gives it"};
inline constexpr TokenInfo kMach{64, "Mach number", "Mach x 20480"};
inline constexpr TokenInfo kVerticalSpeed{65, "vertical speed", "ft/min / 0.7689"};
inline constexpr TokenInfo kLatitude{71, "latitude", "raw latitude units"};
inline constexpr TokenInfo kLongitude{72, "longitude", "raw longitude units"};
inline constexpr TokenInfo kAltitudeM{73, "altitude", "m"};
inline constexpr TokenInfo kAltitudeFt{74, "altitude", "ft"};
inline constexpr TokenInfo kAltimeterSetting{76, "altimeter setting", "inHg"};
inline constexpr TokenInfo kPitchAttitude{77, "pitch attitude", "deg, nose down positive"};
inline constexpr TokenInfo kBank{79, "bank angle", "deg, 0..360"};
inline constexpr TokenInfo kMagneticHeading{81, "magnetic heading", "deg"};
inline constexpr TokenInfo kMagneticVariation{82, "magnetic variation", "deg"};
inline constexpr TokenInfo kTrueHeading{86, "true heading", "deg"};
inline constexpr TokenInfo kSelectedHeading{107, "MCP selected heading", "deg"};
// A speed the EADI's fast/slow indicator falls back on without the autoflight record.
inline constexpr TokenInfo kFallbackAirspeed{116, "airspeed", "kt"};
inline constexpr TokenInfo kEngine1Activity{131, "engine 1 activity", "non-zero once running"};
inline constexpr TokenInfo kEngine2Activity{166, "engine 2 activity", "non-zero once running"};
// The FMC takes the tanks in the order 303, 305, 304.
inline constexpr TokenInfo kFuelTank1{303, "fuel quantity, first tank", "gal"};
inline constexpr TokenInfo kFuelTank2{305, "fuel quantity, second tank", "gal"};
inline constexpr TokenInfo kFuelTank3{304, "fuel quantity, third tank", "gal"};
inline constexpr TokenInfo kFuelDensity{306, "fuel weight per quantity unit", "lb/gal"};
inline constexpr TokenInfo kSpoilerHandle{326, "spoiler handle", "0..16384"};
inline constexpr TokenInfo kFlapHandle{329, "flap handle", "0..16384"};
inline constexpr TokenInfo kGearHandle{333, "landing gear", "0..16384"};
inline constexpr TokenInfo kWeightUnit{335, "weight unit", "non-zero = kilograms"};
inline constexpr TokenInfo kOutsideAirTemperature{341, "outside air temperature", "deg C"};
// The wind velocity, pointing where the wind blows to.
inline constexpr TokenInfo kWindEast{345, "wind velocity, east component", "m/s"};
inline constexpr TokenInfo kWindNorth{347, "wind velocity, north component", "m/s"};
inline constexpr TokenInfo kAmbientPressure{348, "ambient pressure", "16384 at sea level"};
inline constexpr TokenInfo kInletTemperature{350, "engine inlet temperature", "deg C / 256"};
inline constexpr TokenInfo kBeaconLights{368, "beacon lights", "1 on"};
inline constexpr TokenInfo kTaxiLights{369, "taxi lights", "1 on"};
inline constexpr TokenInfo kEngine1Running{406, "engine 1 running", "state"};
inline constexpr TokenInfo kEngine2Running{445, "engine 2 running", "state"};
inline constexpr TokenInfo kGroundVelocity{551, "ground velocity", "ft/s"};
inline constexpr TokenInfo kGroundVelocityNorth{554, "ground velocity, north component", "ft/s"};
inline constexpr TokenInfo kGroundVelocityEast{555, "ground velocity, east component", "ft/s"};
inline constexpr TokenInfo kEngine1Lever{558, "engine 1 throttle lever", "0..1"};
inline constexpr TokenInfo kEngine1FuelCut{560, "engine 1 fuel cut condition", "state"};
inline constexpr TokenInfo kEngine1OilTemperature{561, "engine 1 oil temperature", "deg Rankine"};
inline constexpr TokenInfo kEngine1Oil{562, "engine 1 oil reading", "raw"};
inline constexpr TokenInfo kEngine1Switch{563, "engine 1 engine switch", "state"};
inline constexpr TokenInfo kEngine1Egt{567, "engine 1 exhaust gas temperature", "deg Rankine"};
inline constexpr TokenInfo kEngine2Lever{568, "engine 2 throttle lever", "0..1"};
inline constexpr TokenInfo kEngine2FuelCut{570, "engine 2 fuel cut condition", "state"};
inline constexpr TokenInfo kEngine2OilTemperature{571, "engine 2 oil temperature", "deg Rankine"};
inline constexpr TokenInfo kEngine2Oil{572, "engine 2 oil reading", "raw"};
inline constexpr TokenInfo kEngine2Switch{573, "engine 2 engine switch", "state"};
inline constexpr TokenInfo kRadioAltitudeM{614, "radio altitude", "m"};
inline constexpr TokenInfo kNavigationLights{619, "navigation lights", "1 on"};
inline constexpr TokenInfo kAcPowerLight{620, "AC power light", "1 on"};
inline constexpr TokenInfo kWingLights{621, "wing lights", "1 on"};
inline constexpr TokenInfo kRecognitionLights{622, "recognition lights", "1 on"};
inline constexpr TokenInfo kEngine2Egt{577, "engine 2 exhaust gas temperature", "deg Rankine"};
inline constexpr TokenInfo kEngine1N1{624, "engine 1 N1", "%"};
inline constexpr TokenInfo kEngine1N2{625, "engine 1 N2", "%"};
inline constexpr TokenInfo kEngine1Thrust{633, "engine 1 thrust", "lbf"};
inline constexpr TokenInfo kEngine1FuelFlow{638, "engine 1 fuel flow", "lb/h"};
inline constexpr TokenInfo kEngine1Auxiliary{642, "engine 1 auxiliary reading", "raw"};
inline constexpr TokenInfo kEngine2N1{643, "engine 2 N1", "%"};
inline constexpr TokenInfo kEngine2N2{644, "engine 2 N2", "%"};
inline constexpr TokenInfo kEngine2Thrust{652, "engine 2 thrust", "lbf"};
inline constexpr TokenInfo kEngine2FuelFlow{657, "engine 2 fuel flow", "lb/h"};
inline constexpr TokenInfo kEngine2Auxiliary{661, "engine 2 auxiliary reading", "raw"};
inline constexpr TokenInfo kAngleOfAttack{789, "angle of attack", "rad"};
inline constexpr TokenInfo kCentreOfGravity{795, "centre of gravity", "fraction of MAC"};

// Tokens 64 and 65 in Mach and ft/min.
inline constexpr double kMachRawPerMach = 20480.0;
inline constexpr double kVerticalSpeedFpmPerRaw = 0.7689;

// Raw position units per degree, as the main tick, the IRS and the displays convert.
inline constexpr double kLatitudeRawPerDeg = 111130.40236;
inline constexpr double kLongitudeRawPerDeg = 781874922259.2;

// Token 71 in degrees, north positive.
inline double LatitudeDegFromRaw(double raw) { return raw / kLatitudeRawPerDeg; }

// Token 72 in degrees, east positive: west longitudes count on past 180.
inline double LongitudeDegFromRaw(double raw) {
  const double lonDeg = raw / kLongitudeRawPerDeg;
  return lonDeg > 180.0 ? lonDeg - 360.0 : lonDeg;
}

// The position entries of the POS pages use a slightly different scale, kept
// as it is so that their biases and checks give the values crews expect.
inline constexpr double kEntryLatitudeRawPer90Deg = 10001750.0;
inline constexpr double kEntryLongitudeRawPer360Deg = 281474976000000.0;

inline double EntryLatitudeDegFromRaw(double raw) { return raw / kEntryLatitudeRawPer90Deg * 90.0; }
inline double EntryLongitudeDegFromRaw(double raw) { return raw / kEntryLongitudeRawPer360Deg * 360.0; }

}  // namespace simtoken
