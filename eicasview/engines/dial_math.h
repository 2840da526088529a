// Angles, colours and readouts of the N1 and EGT dials, and the rules that
// decide the command arc and the N1 limit marker.
#pragma once

#include <optional>
#include <string>

enum class DialColour { White, Amber, Red, Green, Magenta };

constexpr double kN1FullScale = 120.0;
constexpr double kEgtFullScale = 940.0;
constexpr double kDialSweepDeg = 210.0;

// N1 limited to the dial's 0..120 (a value that is not a number reads 0).
double N1OnDial(double n1);
// Clockwise screen angle in degrees of an N1 value (limited to the scale).
double N1AngleDeg(double n1);
// Clockwise screen angle in degrees of an EGT value (negative values at 0).
double EgtAngleDeg(double egt);

DialColour N1PointerColour(double n1);
DialColour EgtPointerColour(double egt);

std::string FormatN1Readout(double n1);    // "%04.1f" of the limited value
std::string FormatEgtReadout(double egt);  // "%4.0f"; blank when not a number
// TAT readout from the temperature in degrees C: "%+3dc" of trunc(t + 0.5);
// empty when the value is not finite or out of range.
std::string FormatTatReadout(double celsius);

// The arc to the commanded N1: only for a real difference on a running or
// starting engine whose autothrottle arm condition holds.
bool ShowCommandArc(double commandN1, double dialN1, double fuelFlow, int startPhase, bool engineCondition);

struct LimitMarkerInputs {
  double n1Limit = 0;
  double n1Target = 0;
  std::optional<double> leverN1;  // absent without a performance model
  int vnavPhase = 0;
  int pitchMode = 0;
  int autothrottleMode = 0;
  bool engineCondition = true;
  bool autoflightKnown = true;  // false without the autoflight record: no mode rules
};

struct LimitMarker {
  bool shown = false;
  double value = 0;
  DialColour colour = DialColour::Green;
};

LimitMarker ChooseLimitMarker(const LimitMarkerInputs& in);
