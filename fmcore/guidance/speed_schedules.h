// The VNAV speed schedules the predictions fly: the climb speed by altitude
// (with the ramp from V2 + 15 after the acceleration height) and the descent
// speed by altitude, both from the ACT performance record. A result below 1 is
// a Mach number, else a CAS in knots.
#pragma once

#include <array>
#include <cstdint>

struct AirportRunwayRecord;
struct PerfRecord;

// runway: the origin runway (null, or a record of length 0: no takeoff ramp).
// The climb schedule ramps from V2 + 15 at the acceleration height to the
// restriction speed over this height.
inline constexpr double kTakeoffRampFt = 1500.0;
double ClimbTargetSpeed(const PerfRecord& p, double altitudeFt, const AirportRunwayRecord* runway);
double DescentTargetSpeed(const PerfRecord& p, double altitudeFt);
// The same where the altitude's pressure ratio (PressureRatio's, bit for bit)
// is already worked out: the integrators' atmosphere holds it.
double ClimbTargetSpeed(const PerfRecord& p, double altitudeFt, const AirportRunwayRecord* runway, double delta);
// Every field of the record ClimbTargetSpeed reads but the speed cap (the Mach
// by its bits): memos of climbs compare these.
std::array<int32_t, 8> ClimbScheduleFields(const PerfRecord& p);
double DescentTargetSpeed(const PerfRecord& p, double altitudeFt, double delta);
