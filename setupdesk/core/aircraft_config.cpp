#include "setupdesk/core/aircraft_config.h"

#include <algorithm>
#include <array>
#include <string>

#include "setupdesk/core/configurations.h"
#include "setupdesk/core/file_store.h"
#include "setupdesk/core/ini_routines.h"
#include "setupdesk/core/load_places.h"
#include "setupdesk/core/program_paths.h"
#include "setupdesk/core/text_util.h"

namespace setupdesk {

namespace {

constexpr std::string_view kWeightSection = "WEIGHT_AND_BALANCE";
constexpr std::string_view kGeometrySection = "airplane_geometry";
constexpr std::string_view kEfficiencyKey = "oswald_efficiency_factor";

int32_t SeatWeightSum(const LoadState& s, int first, int last) {
  const int top = std::min<int>(std::min<int>(last, s.highestSeat), static_cast<int>(s.seats.size()) - 1);
  int32_t sum = 0;
  for (int i = first; i <= top; ++i) sum += s.seats[static_cast<size_t>(i)].weight;
  return sum;
}

void WriteWeightAndBalance(IniDocument& doc, const LoadState& s, std::vector<std::string>* linesLeft) {
  if (s.selectedConfiguration >= 0) {
    const BasicConfiguration& c = ConfigurationFor(s.selectedConfiguration);
    doc.WriteIniString(kWeightSection, "empty_weight", c.emptyWeight);
    doc.WriteIniString(kWeightSection, "empty_weight_CG_position", c.emptyWeightCg);
  }
  for (size_t i = 0; i < kPassengerStations.size(); ++i) {
    const PassengerStation& st = kPassengerStations[i];
    doc.WriteIniString(kWeightSection, "station_load." + std::to_string(i),
                       std::to_string(SeatWeightSum(s, st.firstSeat, st.lastSeat)) + std::string(st.rest));
  }
  // A hold line is the weight and the hold's station text; without a usable text the
  // line would lose its position and name, so the old line stays and the caller hears.
  for (int h = 0; h < kHoldCount; ++h) {
    const std::string key = "station_load." + std::to_string(kFirstHoldStation + h);
    if (HoldTakesCargo(s, h)) {
      const CargoHold& hold = s.holds[static_cast<size_t>(h)];
      doc.WriteIniString(kWeightSection, key, std::to_string(hold.weight) + "," + hold.stationText);
    } else if (linesLeft && h <= s.highestHold) {
      const std::string why =
          key + " was left as it was: cargoFS." + std::to_string(h) + " in Seating.cfg is empty or unreadable.";
      if (std::find(linesLeft->begin(), linesLeft->end(), why) == linesLeft->end()) linesLeft->push_back(why);
    }
  }
  const std::string description(Trim(s.summaryText));
  for (int n = 0; n < s.firstFreeVariant; ++n) {
    doc.WriteIniString("fltsim." + std::to_string(n), "description", description);
  }
}

}  // namespace

void ScanAircraftVariants(LoadState& s, const IniDocument& doc) {
  bool seenUntitled = false;
  for (int n = 0; n < kMaxVariants; ++n) {
    if (!doc.ReadIniString("fltsim." + std::to_string(n), "title").empty()) continue;
    if (seenUntitled) break;
    s.firstFreeVariant = static_cast<int16_t>(n);
    seenUntitled = true;
  }
}

bool get_aircraft_list(LoadState& s, const std::filesystem::path& path, FileStore& store) {
  const std::filesystem::path file = path.empty() ? AircraftConfigPath(s) : path;
  const IniDocument doc(file, store);
  if (!doc.Found() && store.Exists(file)) return false;
  ScanAircraftVariants(s, doc);
  return true;
}

bool get_aircraft_list(LoadState& s, const std::filesystem::path& path) {
  return get_aircraft_list(s, path, DiskFiles());
}

std::vector<std::filesystem::path> WriteAircraftConfig(LoadState& s, FileStore& store,
                                                       std::vector<std::string>* linesLeft) {
  std::vector<std::filesystem::path> notWritten;
  IniDocument own(AircraftConfigPath(s), store);
  if (s.SiblingFolderMode) {
    IniDocument sibling(SiblingAircraftConfigPath(s), store);
    sibling.WriteIniString(kGeometrySection, kEfficiencyKey, "1.0");
    ScanAircraftVariants(s, own);
    WriteWeightAndBalance(own, s, linesLeft);
    if (!own.Commit()) notWritten.push_back(own.File());
    ScanAircraftVariants(s, sibling);
    WriteWeightAndBalance(sibling, s, linesLeft);
    if (!sibling.Commit()) notWritten.push_back(sibling.File());
  } else {
    own.WriteIniString(kGeometrySection, kEfficiencyKey, "0.870268");
    ScanAircraftVariants(s, own);
    WriteWeightAndBalance(own, s, linesLeft);
    if (!own.Commit()) notWritten.push_back(own.File());
  }
  return notWritten;
}

}  // namespace setupdesk
