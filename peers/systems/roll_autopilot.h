// The autopilot's roll modes: HDG HLD, HDG SEL on the MCP heading, LNAV
// flying what the FMC's guidance commands, and TO holding the runway track. Once a frame it updates the roll
// mode words of AutoflightRecord and gives the bank the aircraft rolls to.
// Modes, gains and limits: README.md.
#pragma once

#include <cstdint>
#include <optional>

#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"
#include "peers/systems/takeoff_track.h"

namespace systems {

// lnavCourse above these forces the turn's direction.
inline constexpr double kLnavCourseLeftTurn = 1000.0;
inline constexpr double kLnavCourseRightTurn = 2000.0;
// AutoflightRecord.lnavCommand while the guidance has written no heading: the
// autopilot writes it at start and back after taking a heading.
inline constexpr double kLnavCommandNone = -1.0;
// LNAV engages only above this radio altitude (ft).
inline constexpr double kLnavEngageRadioAltitudeFt = 50.0;
// Bank per degree of heading error, and the AUTO bank limit (degrees).
inline constexpr double kBankPerDegreeOfHeadingError = 2.0;
inline constexpr double kAutoBankLimitDeg = 25.0;
// A turn the guidance forces one way is flown the short way once the heading
// is this close past the target (the roll-out, not a turn the other way round).
inline constexpr double kForcedTurnOvershootDeg = 5.0;

// Bank limit of the MCP selector: 5 degrees a position (1..5), AUTO for 0 and
// any value outside the positions.
double SelectedBankLimitDeg(int32_t selector);

// What the roll modes sense of the aircraft this frame.
struct RollSense {
  double magneticHeadingDeg = 0.0;  // token 81
  bool onGround = false;            // token 60
  std::optional<double> trueTrackDeg;  // ground_track.h; none while not sensed
};

class RollAutopilot {
 public:
  // Forgets the held heading and the MCP heading (0); the peer's start.
  void Reset();

  // The pilot on the MCP. A heading is folded into 0..360; false for one that
  // is not finite.
  bool SetMcpHeading(double magneticDeg);
  double McpHeading() const { return mcpHeadingDeg_; }
  // HDG SEL and HDG HLD engage at once (HDG HLD on the heading of the next
  // frame); LNAV arms unless engaged. An armed LNAV stays armed under both.
  void PressHeadingSelect(AutoflightRecord& autoflight);
  void PressHeadingHold(AutoflightRecord& autoflight);
  void PressLnav(AutoflightRecord& autoflight);

  // One frame: takes a heading the guidance left in lnavCommand, engages an
  // armed LNAV, and returns the bank to roll to (right positive) for the
  // present magnetic heading. TO holds the runway track once in the air; no
  // roll mode flies wings level.
  double Tick(AutoflightRecord& autoflight, const SystemsRecord& systems, const RollSense& sense);

  // The heading HDG HLD (or LNAV without a valid command) holds.
  double HeldHeading() const { return heldHeadingDeg_; }
  // The true track TO holds (none outside TO until it has sensed one).
  std::optional<double> RunwayTrackDeg() const { return takeoff_.RunwayTrackDeg(); }

 private:
  double HoldHeading(const AutoflightRecord& autoflight, double heading);
  double Lnav(const AutoflightRecord& autoflight, const SystemsRecord& systems, double heading);

  double mcpHeadingDeg_ = 0.0;
  double heldHeadingDeg_ = 0.0;
  // A heading to hold is kept while holding goes on; a new hold takes the
  // present heading unless one was given (lnavCommand).
  bool holding_ = false;
  bool heldHeadingGiven_ = false;
  int32_t lastRollMode_ = ROLL_MODE_NONE;
  TakeoffTrackHold takeoff_;
};

}  // namespace systems
