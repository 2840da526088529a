// One airport's procedure file, read with pugixml into plain records. The format
// is described in README.md.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace proclib {

// One leg as the file gives it.
struct LegSpec {
  std::string name;
  double lat = 0.0;
  double lon = 0.0;
  int32_t kind = -1;  // -1: the kind of the part the leg belongs to
  int32_t procLegType = 0;
  int32_t heading = 0;
  uint32_t turn = 0;
  int32_t course = 0;
  bool hasReference = false;
  double refLat = 0.0;
  double refLon = 0.0;
  float value = 0.0f;
  bool hasAltitude = false;
  int32_t altitude = 0;
  int32_t altitudeAbove = 0;
  int16_t altitudeKind = 0;
  bool hasSpeed = false;
  float speed = 0.0f;
  float frequency = 0.0f;
};

struct LegGroup {
  std::string name;  // transition name or runway designator
  std::vector<LegSpec> legs;
};

struct Procedure {
  std::string name;
  std::string runways = "All";
  std::vector<LegSpec> legs;
  std::vector<LegGroup> transitions;
  std::vector<LegGroup> runwayParts;
};

struct AirportProcedures {
  std::vector<Procedure> sids;
  std::vector<Procedure> stars;
  std::vector<Procedure> approaches;
};

// Reads "<folder><ICAO>.xml". False, with `out` empty, when the code is not four
// letters or digits, the file is missing or its XML does not parse.
bool ReadAirportProcedures(const std::string& folder, const char* icao, AirportProcedures& out);

// Parses the bytes of a procedure file.
bool ParseAirportProcedures(const std::string& bytes, AirportProcedures& out);

// 1 when the code is exactly four characters A-Z, a-z or 0-9.
bool IsValidIcao(const char* icao);

}  // namespace proclib
