// Stand-in for the aircraft systems module MRVN: owns the systems block and the
// records behind the slots it serves, answers the binding messages on the
// simulator's main window, and offers the key assignment and sound services,
// the command mailbox and the flags the gauge modules read. Tests and the
// simulator stand-in drive it through the setters below.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "common/systems/systems_block.h"
#include "host/win/windows.h"
#include "peers/systems/aircraft_follower.h"
#include "peers/systems/alert_list.h"
#include "peers/systems/flight_controls.h"
#include "peers/systems/irs_units.h"
#include "peers/systems/key_assignments.h"
#include "peers/systems/record_fields.h"
#include "peers/systems/pitch_autopilot.h"
#include "peers/systems/roll_autopilot.h"
#include "peers/systems/sound_service.h"

namespace systems {

struct PeerOptions {
  bool createWindow = true;    // false: no window of class "FS98MAIN"
  bool registerModule = true;  // false: "MRVN" is not loaded
  int32_t version = SYSTEMS_MIN_VERSION;
  bool answerNullBlock = false;  // answer the block request with 0
};

class SystemsPeer {
 public:
  SystemsPeer();
  ~SystemsPeer();
  SystemsPeer(const SystemsPeer&) = delete;
  SystemsPeer& operator=(const SystemsPeer&) = delete;

  // Allocates the block and its records with their starting values, opens the
  // window and registers the module; forgets the sound log and key script. One peer runs at a time: false when
  // another (or this one) is running.
  bool Start(const PeerOptions& options = {});
  // Closes the window, unregisters the module and frees the records. The sound
  // log and the key script stay readable until the next Start.
  void Stop();
  bool Running() const { return state_ != nullptr; }

  // Null while stopped.
  SystemsBlock* Block() const;
  HWND Window() const;
  // The registered message that puts a key code into the mailbox.
  UINT KeyMessage() const { return keyMessage_; }

  void SetVersion(int32_t version);
  void SetAnswerNullBlock(bool answerNull);

  // Command mailbox: code and value, as an SDK client or a key leaves them.
  void Put(int32_t code, double value);
  void SetNotReady(int32_t notReady);
  // Every power state of ElectricalRecord (2 = powered).
  void SetPower(int32_t state);
  // Where the IRS sense the aircraft: the simulator's token variables. Kept
  // across Stop and Start.
  void SetSimulatorVariables(SimulatorVariables variables) { variables_ = std::move(variables); }
  // While on, every tick takes the radio altitude, the fuel-control switches and
  // the engine run flags from the flying aircraft (the simulator's variables).
  // Kept across Stop and Start.
  void SetFollowAircraft(bool follow) { followAircraft_ = follow; }
  bool FollowsAircraft() const { return followAircraft_; }
  // What the autopilot flies while following the aircraft. Kept across Stop
  // and Start.
  void SetFlightControls(FlightControls controls) { controls_ = std::move(controls); }

  // The MCP as the pilot sets it: the heading window (magnetic) and the roll
  // mode buttons. False while stopped (or for a heading that is not finite).
  bool SetMcpHeading(double magneticDeg);
  bool PressHeadingSelect();
  bool PressHeadingHold();
  bool PressLnav();
  // The pitch and thrust side of the MCP: TO/GA (on the ground only: token 60),
  // VNAV, the altitude window (ft) and the speed window (kt, or Mach x 1000
  // from 400 up). False while stopped or for a value out of range.
  bool PressToga();
  bool PressVnav();
  bool SetMcpAltitude(double feet);
  bool SetMcpSpeed(int32_t speed);
  const RollAutopilot& Autopilot() const { return rollAutopilot_; }
  // IRS unit 0 left, 1 centre, 2 right; false for another unit or while stopped.
  // The units start in NAV. An alignment puts the unit in NAV after alignMs of
  // ticks (at once for 0), following the aircraft again.
  bool AlignIrs(int unit, uint64_t alignMs);
  // Set by hand: a mode ends an alignment in progress; a position or heading
  // holds until the unit is aligned again.
  bool SetIrsMode(int unit, int32_t mode);
  bool SetIrsPosition(int unit, double latitude, double longitude);
  bool SetIrsHeading(int unit, double heading);
  // The simulator saved or loaded a flight: the path goes into flightFilePath and
  // the flag is raised. False (nothing changed) for a path that does not fit.
  // A save first writes the flight file itself in the simulator folder, making
  // its folders, as the simulator does (an empty path writes nothing).
  bool RequestFlightSave(std::string_view path);
  bool RequestFlightLoad(std::string_view path);

  // Scripted key assignments, by byte offset in KeyBindingTable.
  bool PressBinding(int32_t entryOffset);
  bool AssignKey(int32_t entryOffset, int32_t modifiers, int32_t vk);
  KeyAssignments& Keys() { return keys_; }

  const std::vector<SoundCall>& SoundLog() const { return sound_.Log(); }
  SoundService& Sound() { return sound_; }

  std::optional<FieldRef> FindField(std::string_view name) const;

  // The crew alert list: entry 0..9 with its level and text (none: a null text
  // pointer), kept in the peer's storage; each change raises every EICAS
  // instance's update bit. False while stopped or for an entry outside the list.
  bool SetAlert(int entry, int32_t level, std::optional<std::string_view> text);
  bool ClearAlerts();

  // Called by the simulator stand-in every frame with the time since the last
  // one: the IRS align and report the aircraft; while following the aircraft
  // the autopilot's roll modes run and command the bank.
  void Tick(uint64_t elapsedMs);

 private:
  struct State;

  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static int32_t PollService(void* entry, int32_t one);
  static int32_t MatchService(void* entry, int32_t one, int32_t modifiers, int32_t vk);
  static int32_t SoundControl(void* moduleInstance, int32_t* handle, int32_t* state, int32_t op,
                              const char* resourceName, int32_t flags);
  LRESULT OnMessage(UINT msg, WPARAM wParam);
  bool RequestFlight(std::string_view path, int32_t SystemsRecord::*flag);

  std::unique_ptr<State> state_;
  PeerOptions options_;
  UINT keyMessage_ = 0;
  KeyAssignments keys_;
  SoundService sound_;
  AlertList alerts_;
  IrsUnits irsUnits_;
  SimulatorVariables variables_;
  bool followAircraft_ = false;
  FlightControls controls_;
  RollAutopilot rollAutopilot_;
  PitchAutopilot pitchAutopilot_;
};

}  // namespace systems
