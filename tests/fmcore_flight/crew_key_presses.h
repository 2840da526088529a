// The crew's keys on the CDU in a flown test, each followed by the time
// between a crew's presses, as simhost's press gives them.
#pragma once

#include <cstdint>
#include <string>

#include "tests/flight_harness/flight_harness.h"

namespace flight {

class CrewKeyPresses {
 public:
  static constexpr uint64_t kKeySpacingMs = 100;

  // Only the reference is kept: the harness may still be being built.
  explicit CrewKeyPresses(FlightHarness& h) : h_(h) {}

  void Key(char c);
  void Type(const std::string& text);
  void LineSelect(int row, bool right);
  void Function(int32_t code);
  // An entry on RTE 6R (the offset's line), executed.
  void EnterAtRte6RAndExec(const std::string& text);
  // The crew answers DRAG REQUIRED as crews do: the speedbrake half out and
  // the message cleared; stowed once back on or under the path. Called after
  // each step of flight.
  void AnswerDragRequired();

 private:
  FlightHarness& h_;
  bool speedbrakeOut_ = false;
};

}  // namespace flight
