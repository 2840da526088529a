#include "setupdesk/core/seating_config.h"

#include <algorithm>
#include <optional>
#include <string>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/file_store.h"
#include "setupdesk/core/ini_routines.h"
#include "setupdesk/core/load_places.h"
#include "setupdesk/core/parser.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/text_util.h"
#include "setupdesk/core/weight_balance.h"

namespace setupdesk {

namespace {

constexpr std::string_view kReadSection = "Aircraft.0";
constexpr std::string_view kWriteSection = "aircraft.0";
constexpr int32_t kInt16Max = 32767;

std::string Key(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

// An int16 count read from the file: values that do not fit leave the old one, and
// the result is kept within 0..cap.
int16_t ReadHighestIndex(const IniDocument& doc, std::string_view key, int16_t old, int16_t cap) {
  int16_t v = old;
  AssignInt16(doc.ReadIniInt(kReadSection, key), v);
  return std::clamp<int16_t>(v, 0, cap);
}

// Reads the weights of Seating.cfg and notes every value it refuses.
class WeightReader {
 public:
  WeightReader(const IniDocument& doc, std::vector<std::string>& problems) : doc_(doc), problems_(problems) {}

  // A weight in pounds, 0 to `max`: 0 when the key is missing; nothing (and a
  // problem naming the key) when the value is not such a number.
  std::optional<int32_t> Weight(const std::string& key, int32_t max) const {
    const std::string text = doc_.ReadIniString(kReadSection, key);
    if (text.empty()) return 0;
    const auto v = ToPlainNumber(text);
    if (!v || *v < 0 || *v > max) {
      const std::string shown = text.size() > 16 ? text.substr(0, 16) + "..." : text;
      problems_.push_back("Seating.cfg: " + key + "=" + shown + " is not a usable weight.");
      return std::nullopt;
    }
    return static_cast<int32_t>(*v);
  }
  void Take(const std::string& key, int32_t& field) const {
    if (auto v = Weight(key, static_cast<int32_t>(kMaxFileValue))) field = *v;
  }
  void Take(const std::string& key, int16_t& field) const {
    if (auto v = Weight(key, kInt16Max)) field = static_cast<int16_t>(*v);
  }

 private:
  const IniDocument& doc_;
  std::vector<std::string>& problems_;
};

void ReadSeat(const IniDocument& doc, const WeightReader& weights, int n, SeatRecord& seat, int16_t& resetWeight) {
  const std::string text = doc.ReadIniString(kReadSection, Key("seat.", n));
  seat.onSeatMap = !text.empty();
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
  weights.Take(Key("seatReset.", n), resetWeight);
  weights.Take(Key("seatCurrent.", n), seat.weight);
}

void ReadHold(const IniDocument& doc, const WeightReader& weights, int n, CargoHold& hold) {
  hold.stationText = doc.ReadIniString(kReadSection, Key("cargoFS.", n));
  weights.Take(Key("cargoMax.", n), hold.capacity);
  weights.Take(Key("cargoReset.", n), hold.resetWeight);
  weights.Take(Key("cargoCurrent.", n), hold.weight);
  hold.fillPercent = FillPercent(hold.weight, hold.capacity);
}

// A value of the key was refused already.
bool Refused(const std::vector<std::string>& problems, const std::string& key) {
  const std::string named = "Seating.cfg: " + key + "=";
  for (const auto& p : problems) {
    if (p.starts_with(named)) return true;
  }
  return false;
}

// The limits and holds the rest of the program cannot do without (a refused value
// is named once, as refused).
void CheckLimits(const LoadState& s, std::vector<std::string>& problems) {
  if (s.maxGrossWeight <= 0 && !Refused(problems, "max_gross_weight")) {
    problems.push_back("Seating.cfg has no max_gross_weight.");
  }
  if (s.highestHold < kHoldCount - 1) {
    problems.push_back("Seating.cfg defines " + std::to_string(s.highestHold + 1) + " cargo holds; " +
                       std::to_string(kHoldCount) + " are needed.");
  }
  for (int n = 0; n <= s.highestHold; ++n) {
    if (s.holds[static_cast<size_t>(n)].capacity <= 0 && !Refused(problems, Key("cargoMax.", n))) {
      problems.push_back("Seating.cfg has no cargoMax." + std::to_string(n) + ".");
    }
  }
}

}  // namespace

SeatingReadResult ReadSeatingConfig(LoadState& s, FileStore& store) {
  SeatingReadResult result;
  const IniDocument doc(SeatingConfigPath(s), store);
  result.found = doc.Found();
  std::vector<std::string> problems;
  const WeightReader weights(doc, problems);

  const std::string background = doc.ReadIniString(kReadSection, "background");
  if (background.empty() || IsPlainFileName(background)) {
    s.backgroundName = background;
  } else {
    result.backgroundRefused = true;
  }
  weights.Take("max_gross_weight", s.maxGrossWeight);
  weights.Take("PassengerWeight", s.passengerWeight);
  AssignInt16(doc.ReadIniInt(kReadSection, "ConfigurationCurrent"), s.configurationCurrent);
  s.configurationCurrent = std::min<int16_t>(s.configurationCurrent, kConfigurationCount - 1);
  s.highestSeat = ReadHighestIndex(doc, "numberSeats", s.highestSeat, kMaxSeats - 1);

  s.seats.assign(static_cast<size_t>(s.highestSeat) + 1, SeatRecord{});
  s.seatResetWeights.assign(s.seats.size(), 0);
  for (int n = 0; n <= s.highestSeat; ++n) {
    ReadSeat(doc, weights, n, s.seats[static_cast<size_t>(n)], s.seatResetWeights[static_cast<size_t>(n)]);
  }
  // A seat outside the stations or zones carries nobody, whatever the file says.
  for (int n = 0; n <= s.highestSeat; ++n) {
    if (SeatTakesPassengers(s, n)) continue;
    s.seats[static_cast<size_t>(n)].weight = 0;
    s.seatResetWeights[static_cast<size_t>(n)] = 0;
  }

  s.highestHold = ReadHighestIndex(doc, "numberCargo", s.highestHold, kHoldCount - 1);
  s.holds.assign(kHoldCount, CargoHold{});  // holds past highestHold stay empty
  for (int n = 0; n <= s.highestHold; ++n) ReadHold(doc, weights, n, s.holds[static_cast<size_t>(n)]);

  // A missing file is reported as missing (SaveBlockers); a file without the
  // section is not a seating configuration at all.
  if (result.found) {
    if (!doc.HasSection(kReadSection)) {
      problems = {"Seating.cfg cannot be read: it has no [Aircraft.0] section."};
    } else {
      CheckLimits(s, problems);
    }
  }
  s.seatingProblems = std::move(problems);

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
