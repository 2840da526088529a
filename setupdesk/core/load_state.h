// The loading program's one set of state: seats, holds, limits, the chosen basic
// configuration, the fuel and everything the last recalculation derived.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace setupdesk {

inline constexpr int kMaxSeats = 300;       // seat indexes 0..299
inline constexpr int kHoldCount = 5;        // the program always works with holds 0..4
inline constexpr int kZoneCount = 4;        // zones A..D

enum DiagramView : int16_t { VIEW_PASSENGERS = 0, VIEW_CARGO = 1 };

struct SeatRecord {
  int16_t seatType = 0;  // 0..3 zone A..D; other values are drawn but in no zone
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t weight = 0;  // pounds; occupied from 1 up
  bool onSeatMap = true;  // Seating.cfg has a seat line for it
};

struct CargoHold {
  std::string stationText;  // rest of the hold's station_load line
  int32_t capacity = 0;
  int32_t weight = 0;
  float fillPercent = 0;
  int32_t resetWeight = 0;
};

// What the last RecalculateLoad derived, for the labels of the main form.
struct LoadFigures {
  int32_t passengerTotal = 0;  // sum of the seat weights, pounds
  int32_t zeroFuelWeight = 0;
  double grossWeight = 0;
  std::array<int16_t, kZoneCount> zoneCounts{};
  bool zfwWarning = false;    // ZFW at or above the warning limit
  bool grossWarning = false;  // gross at or above maxGrossWeight
  bool fuelWarning = false;   // proposed fuel at or above maxAllowableFuel
};

struct LoadState {
  std::vector<SeatRecord> seats;  // 0..highestSeat
  std::vector<CargoHold> holds;   // 0..highestHold, padded with empty holds to five
  std::vector<int16_t> seatResetWeights;
  std::string backgroundName;
  int32_t maxGrossWeight = 0;
  int16_t passengerWeight = 0;
  int16_t highestSeat = 0;
  int16_t highestHold = 0;
  int32_t dryOperatingWeight = 0;
  double baseIndex = 0;
  int32_t cargoTotal = 0;
  int32_t baggageTotal = 0;
  float proposedFuel = 0;
  float maxAllowableFuel = 0;
  double macPercent = 0;
  double takeoffTrim = 0;
  std::string summaryText;
  int16_t diagramView = VIEW_PASSENGERS;
  float dpiScale = 1;
  int16_t configurationCurrent = 0;
  int16_t firstFreeVariant = 0;
  int16_t panelResolution = 0;
  int16_t modelChoice = 0;
  bool mainFormLoaded = false;
  bool messageFormLoaded = false;
  bool SiblingFolderMode = false;  // on in setupdeskw, off in setupdesk

  // The folder of the program (the aircraft's folder); every file is relative to it.
  std::filesystem::path programFolder;

  // What the main form's controls hold, kept here so the logic runs without them.
  int16_t selectedConfiguration = -1;  // index in lst_Configuration, -1 none
  int32_t fuelBar = 70000;             // FuelProgress value, pounds
  bool generatorEnabled = true;        // btn_Empty, btn_Random, btn_Full
  bool holdDragEnabled = true;         // pic_Hold boxes
  bool fuelPlusEnabled = true;         // btn_Plus
  bool fuelMinusEnabled = true;        // btn_Minus

  LoadFigures figures;

  // What ReadSeatingConfig found wrong in Seating.cfg, one sentence each; the
  // program warns about them at start and saves nothing while there are any.
  std::vector<std::string> seatingProblems;
};

// Fresh state for a program living in `folder`.
LoadState MakeLoadState(std::filesystem::path folder, bool siblingFolderMode);

}  // namespace setupdesk
