#include "setupdesk/core/seating_config.h"

#include <algorithm>
#include <string>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/file_store.h"
#include "setupdesk/core/ini_routines.h"
#include "setupdesk/core/parser.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/text_util.h"
#include "setupdesk/core/weight_balance.h"

namespace setupdesk {

namespace {

constexpr std::string_view kReadSection = "Aircraft.0";
constexpr std::string_view kWriteSection = "aircraft.0";

std::string Key(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

// An int16 count read from the file: values that do not fit leave the old one, and
// the result is kept within 0..cap.
int16_t ReadHighestIndex(const IniDocument& doc, std::string_view key, int16_t old, int16_t cap) {
  int16_t v = old;
  AssignInt16(doc.ReadIniInt(kReadSection, key), v);
  return std::clamp<int16_t>(v, 0, cap);
}

void ReadSeat(const IniDocument& doc, int n, SeatRecord& seat, int16_t& resetWeight) {
  const std::string text = doc.ReadIniString(kReadSection, Key("seat.", n));
  if (!text.empty()) {
    Parser p;
    p.SetParse(",");
    p.SetText(text);
    int16_t* targets[] = {&seat.seatType, &seat.x, &seat.y};
    for (int f = 1; f <= 3; ++f) {
      auto field = p.Field(f);
      if (!field) continue;
      if (auto v = ToInt16(*field)) *targets[f - 1] = *v;
    }
  }
  seat.width = 10;
  seat.height = 10;
  AssignInt16(doc.ReadIniInt(kReadSection, Key("seatReset.", n)), resetWeight);
  AssignInt16(doc.ReadIniInt(kReadSection, Key("seatCurrent.", n)), seat.weight);
}

void ReadHold(const IniDocument& doc, int n, CargoHold& hold) {
  hold.stationText = doc.ReadIniString(kReadSection, Key("cargoFS.", n));
  hold.capacity = doc.ReadIniInt(kReadSection, Key("cargoMax.", n));
  hold.resetWeight = doc.ReadIniInt(kReadSection, Key("cargoReset.", n));
  hold.weight = doc.ReadIniInt(kReadSection, Key("cargoCurrent.", n));
  hold.fillPercent = FillPercent(hold.weight, hold.capacity);
}

}  // namespace

SeatingReadResult ReadSeatingConfig(LoadState& s, FileStore& store) {
  SeatingReadResult result;
  const IniDocument doc(SeatingConfigPath(s), store);
  result.found = doc.Found();

  const std::string background = doc.ReadIniString(kReadSection, "background");
  if (background.empty() || IsPlainFileName(background)) {
    s.backgroundName = background;
  } else {
    result.backgroundRefused = true;
  }
  s.maxGrossWeight = doc.ReadIniInt(kReadSection, "max_gross_weight");
  AssignInt16(doc.ReadIniInt(kReadSection, "PassengerWeight"), s.passengerWeight);
  AssignInt16(doc.ReadIniInt(kReadSection, "ConfigurationCurrent"), s.configurationCurrent);
  s.configurationCurrent = std::min<int16_t>(s.configurationCurrent, kConfigurationCount - 1);
  s.highestSeat = ReadHighestIndex(doc, "numberSeats", s.highestSeat, kMaxSeats - 1);

  s.seats.assign(static_cast<size_t>(s.highestSeat) + 1, SeatRecord{});
  s.seatResetWeights.assign(s.seats.size(), 0);
  for (int n = 0; n <= s.highestSeat; ++n) {
    ReadSeat(doc, n, s.seats[static_cast<size_t>(n)], s.seatResetWeights[static_cast<size_t>(n)]);
  }

  s.highestHold = ReadHighestIndex(doc, "numberCargo", s.highestHold, kHoldCount - 1);
  s.holds.assign(kHoldCount, CargoHold{});  // holds past highestHold stay empty
  for (int n = 0; n <= s.highestHold; ++n) ReadHold(doc, n, s.holds[static_cast<size_t>(n)]);

  SelectConfiguration(s, s.configurationCurrent);
  return result;
}

SeatingReadResult ReadSeatingConfig(LoadState& s) { return ReadSeatingConfig(s, DiskFiles()); }

bool WriteSeatingConfig(const LoadState& s, FileStore& store) {
  IniDocument doc(SeatingConfigPath(s), store);
  for (int n = 0; n <= s.highestSeat && n < static_cast<int>(s.seats.size()); ++n) {
    doc.WriteIniString(kWriteSection, Key("seatCurrent.", n),
                       std::to_string(s.seats[static_cast<size_t>(n)].weight));
  }
  for (int n = 0; n <= s.highestHold && n < static_cast<int>(s.holds.size()); ++n) {
    doc.WriteIniString(kWriteSection, Key("cargoCurrent.", n),
                       std::to_string(s.holds[static_cast<size_t>(n)].weight));
  }
  doc.WriteIniString(kWriteSection, "configurationCurrent", std::to_string(s.selectedConfiguration));
  return doc.Commit();
}

}  // namespace setupdesk
