/*
 * Turns a finished or running recording into text: a CSV log of about one row a second and a list
 * of summary lines. Both read only the record, the summary taking its events, marks and leg
 * approaches from the analysis functions and adding the wording. Values the record did not hold
 * become empty CSV cells through Fixed and Mode. WriteFileWhole is independent of the recording
 * and puts any text on disk by way of a temporary file.
 */
#include "simhost/flight_report.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "simhost/flight_analysis.h"
#include "simhost/formatted_text.h"

namespace sim {
namespace {

// A number with fixed decimals; empty when the record did not hold it.
std::string Fixed(double v, int decimals) {
  if (!std::isfinite(v)) return "";
  char text[48];
  // Rounding comes first and the sign is judged on the text: -0.04 with one decimal prints as -0.0
  // and loses its sign below, while -0.06 stays -0.1.
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  // "-0.0" and "0.0" are the same value: one text for both.
  if (text[0] == '-' && std::strtod(text, nullptr) == 0.0) return text + 1;
  return text;
}

std::string Mode(int v) { return v < 0 ? "" : std::to_string(v); }

// The 37 names stand in the order of the add calls in CsvRow. A column added or moved in one must
// be changed in the other, or values end up under the wrong heading.
constexpr const char* kCsvHeader =
    "time_s,lat,lon,along_nm,altitude_ft,radio_altitude_ft,cas_kt,mach,ground_speed_kt,vertical_speed_fpm,"
    "heading_true,track_true,bank_deg,on_ground,leg1,vnav_phase,vnav_phase_code,pitch_submode,commanded_speed,vnav_vertical_speed,"
    "vnav_target_altitude,vertical_deviation,pitch_mode,pitch_mode_armed,roll_mode,roll_mode_armed,"
    "autothrottle_mode,mcp_altitude,mcp_speed,cruise_altitude,toc_lat,toc_lon,td_lat,td_lon,toc_distance_nm,"
    "tod_distance_nm,fuel_klb\n";

std::string CsvRow(const FlightRecording& r, const FlightSample& s) {
  // Empty when the sample has no leg 1 (-1) or its index lies outside the table.
  const std::string leg1 =
      s.leg1 >= 0 && static_cast<size_t>(s.leg1) < r.leg1Marks.size() ? r.leg1Marks[static_cast<size_t>(s.leg1)].name : "";
  std::string row;
  // The comma depends on the row being non-empty, which works because the first cell, the time,
  // always has text. Later empty cells still get their comma, so the columns stay aligned.
  auto add = [&row](const std::string& v) { row += (row.empty() ? "" : ",") + v; };
  add(Fixed(s.timeMs / 1000.0, 3));
  add(Fixed(s.lat, 6));
  add(Fixed(s.lon, 6));
  add(Fixed(s.alongNm, 3));
  add(Fixed(s.altitudeFt, 1));
  add(Fixed(s.radioAltitudeFt, 1));
  add(Fixed(s.casKt, 1));
  add(Fixed(s.mach, 3));
  add(Fixed(s.groundSpeedKt, 1));
  add(Fixed(s.verticalSpeedFpm, 0));
  add(Fixed(s.headingDeg, 1));
  add(Fixed(s.trackDeg, 1));
  add(Fixed(s.bankDeg, 1));
  add(s.onGround ? "1" : "0");
  add(leg1);
  add(Mode(s.vnavPhase));
  add(Mode(s.vnavPhaseCode));
  add(Mode(s.pitchSubmode));
  add(std::to_string(s.commandedSpeed));
  add(std::to_string(s.vnavVerticalSpeed));
  add(std::to_string(s.vnavTargetAltitude));
  add(std::to_string(s.verticalDeviation));
  add(Mode(s.pitchMode));
  add(Mode(s.pitchModeArmed));
  add(Mode(s.rollMode));
  add(Mode(s.rollModeArmed));
  add(Mode(s.autothrottleMode));
  add(Fixed(s.selectedAltitude, 0));
  add(Fixed(s.selectedSpeed, 0));
  add(std::to_string(s.cruiseAltitude));
  add(Fixed(s.tocLat, 6));
  add(Fixed(s.tocLon, 6));
  add(Fixed(s.tdLat, 6));
  add(Fixed(s.tdLon, 6));
  add(Fixed(s.tocDistance, 2));
  add(Fixed(s.todDistance, 2));
  add(Fixed(s.fuel, 3));
  return row + "\n";
}

std::string Where(const FlightSample& s) {
  return Format("at %s: %s, along %.2f nm, %.0f ft", TimeText(s.timeMs).c_str(), PositionText(s.lat, s.lon).c_str(),
                s.alongNm, s.altitudeFt);
}

// Where along the track a published T/C or T/D lies: on the pass by it
// nearest the one flown, when there is one.
double AlongOfPrediction(const FlightRecording& r, double lat, double lon, size_t published,
                         std::optional<size_t> flown) {
  // Without a flown top there is no pass to prefer, so the nearest point of the track is used.
  // With one, its distance picks the pass, which matters where the track runs by the same place
  // twice.
  if (!flown) return AlongNearest(r, lat, lon, published);
  return AlongNearestPassTo(r, lat, lon, published, r.samples[*flown].alongNm);
}

// "T/C predicted ..." and "T/C flown ..." with the distance between them.
void MarkLines(const FlightRecording& r, const char* name, std::optional<size_t> published, bool td,
               std::optional<size_t> flown, std::vector<std::string>& lines) {
  // Set only when a prediction was published, so testing lat further down also guards the use of
  // *published.
  std::optional<double> lat, lon;
  if (published) {
    const FlightSample& p = r.samples[*published];
    lat = td ? p.tdLat : p.tocLat;
    lon = td ? p.tdLon : p.tocLon;
    lines.push_back(Format("%s predicted: %s, along %.2f nm (published at %s, %.2f nm ahead)", name,
                           PositionText(*lat, *lon).c_str(), AlongOfPrediction(r, *lat, *lon, *published, flown),
                           TimeText(p.timeMs).c_str(), td ? p.todDistance : p.tocDistance));
  } else {
    lines.push_back(Format("%s predicted: none", name));
  }
  if (!flown) {
    lines.push_back(Format("%s flown: none", name));
    return;
  }
  const FlightSample& f = r.samples[*flown];
  std::string line = Format("%s flown %s", name, Where(f).c_str());
  if (lat) {
    // The first figure is the straight distance between the two points. The second is signed:
    // flown at 82.5 nm against a prediction at 81.0 gives +1.50, a top flown late.
    line += Format("; %.2f nm from the prediction, along-track %+.2f nm", GreatCircleNm(*lat, *lon, f.lat, f.lon),
                   f.alongNm - AlongOfPrediction(r, *lat, *lon, *published, flown));
  }
  lines.push_back(line);
}

std::string ClockText(double hours) {
  if (!std::isfinite(hours) || hours <= 0.0) return "--:--:--";
  // The day is removed before rounding and again after it: 25.5 h gives 01:30:00, and 23.99999 h
  // rounds to 86400 s, which the last remainder turns into 00:00:00 instead of 24:00:00.
  const long seconds = std::lround(std::fmod(hours, 24.0) * 3600.0) % 86400;
  return Format("%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

}  // namespace

std::string FlightLogCsv(const FlightRecording& r) {
  std::string text = kCsvHeader;
  // An empty recording still gives the header line, and front() below needs a sample.
  if (r.samples.empty()) return text;
  uint64_t next = r.samples.front().timeMs;
  for (const FlightSample& s : r.samples) {
    // A gap in the samples is not filled: after 0 ms a next sample at 3200 ms gives one row, and
    // the next is due at 4000 ms.
    if (s.timeMs < next) continue;
    text += CsvRow(r, s);
    while (next <= s.timeMs) next += 1000;
  }
  return text;
}

// Writes beside the target and renames at the end, so a write that fails leaves an existing file
// at path as it was. On failure the temporary file is removed and *error says which step failed.
bool WriteFileWhole(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::error_code ec;
  // The result is not tested here: if the directory is missing, opening the file below fails and
  // reports it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temp = path;
  temp += ".part";
  {
    // The inner block closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered text out now, so that a full disk shows in the stream's state before it is
    // tested.
    out.flush();
    if (!out) {
      *error = "cannot write " + temp.string();
      out.close();
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    *error = "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
    // Reuses ec, so the message above has to be built before this call.
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::vector<std::string> FlightSummary(const FlightRecording& r) {
  std::vector<std::string> lines;
  if (r.samples.empty()) {
    lines.push_back("flight record " + r.route + ": no frames");
    return lines;
  }
  const FlightSample& first = r.samples.front();
  const FlightSample& last = r.samples.back();
  lines.push_back(Format("flight record %s: %zu frames from %s to %s%s", r.route.c_str(), r.samples.size(),
                         TimeText(first.timeMs).c_str(), TimeText(last.timeMs).c_str(),
                         r.full ? " (full: later frames not kept)" : ""));
  // Mode changes, path events, tops and legs are listed group by group, so the lines as a whole
  // are not in time order.
  for (const ModeChange& c : ModeChanges(r))
    lines.push_back(Format("%s %d to %d %s", c.what, c.from, c.to, Where(r.samples[c.frame]).c_str()));

  for (const PathEvent& e : PathEvents(r)) lines.push_back(Format("%s %s", PathEventName(e.kind), Where(r.samples[e.frame]).c_str()));
  const FlightMarks m = FindMarks(r);
  MarkLines(r, "T/C", m.tcPublished, false, m.tcFlown, lines);
  MarkLines(r, "T/D", m.tdPublished, true, m.tdFlown, lines);

  // One entry per captured leg, in the same order, so the loop uses one index for both lists.
  const std::vector<LegApproach> approaches = LegApproaches(r);
  std::string passed;
  for (size_t k = 0; k < r.legs.size(); ++k) {
    if (approaches[k].passed) passed += (passed.empty() ? "" : " ") + r.legs[k].name;
    const RecordedLeg& leg = r.legs[k];
    if (leg.discontinuity) continue;
    std::string line = Format("leg %s", leg.name.c_str());
    const std::string constraint = ConstraintText(leg);
    if (!constraint.empty()) line += " " + constraint;
    line += approaches[k].passed ? ": passed" : ": not passed";
    // Without a closest frame the line ends after passed or not passed.
    if (approaches[k].frame) {
      const FlightSample& s = r.samples[*approaches[k].frame];
      line += Format(", %s %.2f nm at %s, %.0f ft, CAS %.1f kt", approaches[k].abeam ? "abeam" : "closest",
                     approaches[k].distanceNm,
                     TimeText(s.timeMs).c_str(), s.altitudeFt, s.casKt);
      // Zero means no time was published for the leg at the T/C, so there is nothing to compare.
      if (leg.predictedTimeAtToc > 0.0)
        line += ", reached " + ClockText(s.utcHours) + " predicted at T/C " + ClockText(leg.predictedTimeAtToc);
    }
    lines.push_back(line);
  }
  lines.push_back("legs passed: " + (passed.empty() ? std::string("(none)") : passed));
  // Distance and time are differences from the first sample, and fuel used is first minus last, so
  // it is positive when fuel was burnt.
  lines.push_back(Format("total: %s, %.2f nm, fuel %.3f to %.3f thousand lb (%.3f used)",
                         TimeText(last.timeMs - first.timeMs).c_str(), last.alongNm - first.alongNm, first.fuel,
                         last.fuel, first.fuel - last.fuel));
  return lines;
}

}  // namespace sim
