// The texts made from a recorded flight: the flight log (CSV, one row a second
// of virtual time) and the summary. Both are made only from the recording with
// fixed decimals, so two runs of a scenario give the same bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "simhost/flight_recorder.h"

namespace sim {

// The header line and one row for the first frame of each second since the
// recording started.
std::string FlightLogCsv(const FlightRecording& r);
// Writes the text whole: into a temporary file beside the target, then renamed
// over it. False with *error when it cannot.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& text, std::string* error);
// The summary, one line an entry: VNAV phase and mode changes, T/C and T/D
// predicted and flown, each leg of the route with its constraint at its closest
// approach (and its time against the one predicted at T/C), totals.
std::vector<std::string> FlightSummary(const FlightRecording& r);

}  // namespace sim
