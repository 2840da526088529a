// A temporary simulator folder with the procedures library loaded from it as the
// FMC loads it, the save entry and the query entry taken by name, and routes
// built from plain leg records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"
#include "host/win/windows.h"
#include "tests/support/sim_folder.h"

namespace writertest {

// A leg as the FMC holds it: no constraints, positions given.
RouteLeg MakeLeg(const char* name, double lat, double lon);

// A route whose legs live in the object (the library only reads them).
class TestRoute {
 public:
  TestRoute() = default;
  explicit TestRoute(const std::vector<RouteLeg>& legs) { Set(legs); }
  TestRoute(const TestRoute&) = delete;
  TestRoute& operator=(const TestRoute&) = delete;
  void Set(const std::vector<RouteLeg>& legs);
  const RouteRecord* record() const { return &record_; }
  RouteRecord& mutable_record() { return record_; }

 private:
  std::vector<RouteLeg> legs_;
  RouteRecord record_{};
};

// A route of plain legs with the given names, one degree apart.
std::vector<RouteLeg> NamedLegs(const std::vector<std::string>& names);

class WriterTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::filesystem::path NavFolder() const { return folder_.NavFolder(); }
  std::filesystem::path AirportFile(const std::string& icao) const { return NavFolder() / (icao + ".xml"); }
  void WriteAirportFile(const std::string& icao, const std::string& bytes) const;
  std::string ReadAirportFile(const std::string& icao) const;
  // Files of the navdata folder, by name.
  std::vector<std::string> NavFolderFiles() const;

  int32_t Write(const char* icao, const char* name, const char* second, const char* runways, int32_t op,
                const RouteRecord* route) const {
    return write_(icao, name, second, runways, op, route);
  }
  // Both calls of a save, as the FMC makes them; 1 when both wrote.
  int32_t SavePair(int32_t declareOp, int32_t writeOp, const char* icao, const char* name, const char* second,
                   const char* runways, const RouteRecord* route) const;

  // Answers of the query entry, read back as the FMC reads them.
  std::vector<std::string> List(int32_t op, const char* icao, const char* name = nullptr,
                                const char* runwayFilter = nullptr) const;
  std::vector<RouteLeg> Legs(int32_t op, const char* icao, const char* name, const char* second = nullptr) const;
  std::string RunwayText(int32_t op, const char* icao, const char* name) const;

  HMODULE library() const { return library_; }

 private:
  avtest::TempSimFolder folder_{"xmlwrite"};
  HMODULE library_ = nullptr;
  GetXmlWriteProc write_ = nullptr;
  GetXmlFileInfoProc query_ = nullptr;
};

}  // namespace writertest
