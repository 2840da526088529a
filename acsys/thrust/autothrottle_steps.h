// The autothrottle's ways of moving the throttles: a lever command, one step of
// the speed hold, one step toward an N1 target. Each moves the simulator's
// throttles only through the throttle-set key event.
#pragma once

#include "acsys/thrust/thrust_state.h"

namespace acsys {

inline constexpr uint32_t kThrottleSetEvent = 0x100A1;  // value 0..16383, both engines
inline constexpr double kMaxLeverCounts = 16383.0;

// Bounds a lever command (lever counts) by the idle and maximum lever positions
// of the armed sides and by the event's range, and sends it when it is more than
// 2 counts from the left lever (with lessThrustAtOnce, any command below it).
void SetThrottleLevers(const ThrustContext& c, double position, bool lessThrustAtOnce = false);

// One step of the speed autothrottle toward the target speed.
void SpeedHoldStep(const ThrustContext& c);

// The same levelling off short of the cruise at levelOffFt, where the climb
// speed (often a limit) is held level. The climb beyond the rate at which an
// exponential capture closes on the altitude is thrust the level-off will turn
// into speed: it counts as speed already on its way, and near the target the
// step is larger, so that the climb's thrust comes off as the climb does and
// the speed stops at its target rather than past it. A step that takes thrust
// off is sent however small (not held in the lever's 2-count deadband); thrust
// is added only beyond it.
void LevelOffSpeedHoldStep(const ThrustContext& c, double levelOffFt);

// N1 command modes: 1 the autothrottle's N1 mode (2 % lever steps), 2 a VNAV or
// FL CH climb (0.5 % steps).
inline constexpr int kN1ModeAutothrottle = 1;
inline constexpr int kN1ModeClimb = 2;

// One step of the N1 autothrottle toward the N1 of the thrust reference mode.
void ThrustN1Command(const ThrustContext& c, int mode);

// The N1 that gives a 2000 ft/min climb at the present speed, for the go-around
// reference (kGoAroundFallbackN1 when it cannot be found).
inline constexpr double kGoAroundFallbackN1 = 60.0;
double GoAroundClimbN1(const ThrustContext& c, bool* found);

}  // namespace acsys
