// Generator of world-scale navigation data in the formats of the sample world
// (wpNavAPT.txt, wpNavAID.txt, wpNavFIX.txt, wpNavRTE.txt, airports.dat), and a
// route over that world as a company route (FlightPlans/WORLD100.rte, text form)
// and as a simulator flight plan (WORLD100.pln), for benchmarks. The same seed
// and scale always give the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace worldgen {

enum class AirportFileOrder {
  kKey,       // ICAO code then designator, byte order (what the FMC's lookup expects)
  kLatitude,  // ascending threshold latitude, as much real data is listed
};

struct WorldOptions {
  uint64_t seed = 767;
  // Multiplies every count below; 1.0 is world scale. Where a region has more
  // airports than codes of its prefixes (Alaska's run out just above 1.0), the
  // rest take local codes, a digit and three letters or digits; airways beyond
  // the three-digit names take four digits after one letter. A world that needs
  // neither comes out as it always did.
  double scale = 1.0;
  int airports = 40000;
  int navaids = 12000;
  int fixes = 200000;
  int airwaySegments = 70000;  // lines of the airway file
  AirportFileOrder airportOrder = AirportFileOrder::kKey;
  int routeWaypoints = 100;  // fixes of the company route and flight plan (not scaled)
  // Where the flight plan goes; empty: the output folder itself.
  std::filesystem::path flightPlanFolder;
};

// Name of the route files (company route and flight plan).
inline constexpr const char* kWorldRouteName = "WORLD100";

struct WorldSummary {
  int airports = 0;
  int runwayLines = 0;
  int navaids = 0;
  int fixes = 0;
  int airwayLines = 0;
  int airways = 0;
  int routeWaypoints = 0;  // fewer than asked when the fixes are too sparse
  uint64_t bytes = 0;  // all files together
};

// Writes the five files and the route into folder (which must exist). False with a message when a
// file cannot be written.
bool GenerateWorld(const std::filesystem::path& folder, const WorldOptions& options,
                   WorldSummary* summary, std::string* error);

}  // namespace worldgen
