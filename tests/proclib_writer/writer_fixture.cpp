/*
 * Loads the procedure library in a prepared simulator folder and turns its raw save and query
 * entries into short calls for the tests. SetUp has to succeed first, because it fills the library
 * handle and the two entry pointers that the other calls go through. Routes go in as vectors that
 * TestRoute links into a list; answers come back as chains of global memory blocks, which List and
 * Legs copy into vectors and free. The file helpers reach the navdata folder directly, so a test
 * can check the library's work without asking the library.
 */
#include "writer_fixture.h"

#include <algorithm>
#include <cstdio>

#include "common/fmc/route_enums.h"
#include "host/win/host.h"
#include "tests/support/bytes.h"

namespace writertest {

namespace fs = std::filesystem;

// All fields not set here are zero. A name too long for its field is cut and still ends with a
// null character.
RouteLeg MakeLeg(const char* name, double lat, double lon) {
  RouteLeg leg{};
  std::snprintf(leg.name, sizeof leg.name, "%s", name);
  leg.lat = lat;
  leg.lon = lon;
  leg.constraintFlags = NO_CONSTRAINT;
  return leg;
}

// Copies the legs first and links the copies, so whatever links the caller's legs had are
// overwritten. The links point into legs_, and a further Set makes pointers taken earlier invalid.
void TestRoute::Set(const std::vector<RouteLeg>& legs) {
  legs_ = legs;
  for (size_t i = 0; i < legs_.size(); ++i) {
    legs_[i].prev = i > 0 ? &legs_[i - 1] : nullptr;
    legs_[i].next = i + 1 < legs_.size() ? &legs_[i + 1] : nullptr;
    legs_[i].legNumber = static_cast<int16_t>(i + 1);
  }
  record_.legCount = static_cast<int32_t>(legs_.size());
  // Any node designates the list; the last one is what the FMC usually holds.
  record_.legs = legs_.empty() ? nullptr : &legs_.back();
}

std::vector<RouteLeg> NamedLegs(const std::vector<std::string>& names) {
  std::vector<RouteLeg> legs;
  double lat = 45.0;
  // The latitude is raised before it is used, so the first leg is at 46, the second at 47, and so
  // on.
  for (const std::string& name : names) legs.push_back(MakeLeg(name.c_str(), lat += 1.0, -122.0));
  return legs;
}

void WriterTest::SetUp() {
  host::Reset();
  // The library and its data files are named by relative paths below, so the folder must be
  // current before anything is loaded or started.
  folder_.MakeCurrent();
  fs::create_directories(NavFolder());
  folder_.InstallProclib();
  library_ = LoadLibraryA(".\\gauges\\MRVN\\proclib.gau");
  ASSERT_NE(library_, nullptr);
  auto init = reinterpret_cast<InitXmlFmcProc>(GetProcAddress(library_, "InitXMLFMC"));
  ASSERT_NE(init, nullptr);
  ASSERT_EQ(init(".\\Marovan Didededivod\\navdata\\ProceduresDB.xml", ".\\Marovan Didededivod\\navdata\\FMC.xsd"), 1);
  write_ = reinterpret_cast<GetXmlWriteProc>(GetProcAddress(library_, "GetXMLWrite"));
  query_ = reinterpret_cast<GetXmlFileInfoProc>(GetProcAddress(library_, "GetXMLFileInfo"));
  ASSERT_NE(write_, nullptr);
  ASSERT_NE(query_, nullptr);
}

void WriterTest::TearDown() {
  // Runs even when SetUp has failed, and the handle is null if loading was what failed.
  if (library_ != nullptr) FreeLibrary(library_);
}

void WriterTest::WriteAirportFile(const std::string& icao, const std::string& bytes) const {
  avtest::WriteFileBytes(AirportFile(icao), bytes);
}

std::string WriterTest::ReadAirportFile(const std::string& icao) const {
  return avtest::ReadFileBytes(AirportFile(icao));
}

std::vector<std::string> WriterTest::NavFolderFiles() const {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(NavFolder())) names.push_back(e.path().filename().string());
  // A directory is read in no fixed order, so the names are sorted to let tests compare them with
  // a fixed list. Subfolders are included.
  std::sort(names.begin(), names.end());
  return names;
}

int32_t WriterTest::SavePair(int32_t declareOp, int32_t writeOp, const char* icao, const char* name,
                             const char* second, const char* runways, const RouteRecord* route) const {
  // The second call is made even if the first is refused. A test that expects 0 therefore also
  // checks that the legs call did no harm to the file.
  const int32_t declared = Write(icao, name, second, runways, declareOp, nullptr);
  const int32_t written = Write(icao, name, second, runways, writeOp, route);
  return declared == 1 && written == 1 ? 1 : 0;
}

std::vector<std::string> WriterTest::List(int32_t op, const char* icao, const char* name,
                                          const char* runwayFilter) const {
  // The query can fill three lists. They are joined in the order of the heads, and the counts are
  // handed over but not used.
  ProcedureListNode* heads[3] = {};
  int32_t counts[3] = {};
  query_(reinterpret_cast<intptr_t>(&heads[0]), reinterpret_cast<intptr_t>(&heads[1]),
         reinterpret_cast<intptr_t>(&heads[2]), 0, 0, reinterpret_cast<intptr_t>(&counts[0]),
         reinterpret_cast<intptr_t>(&counts[1]), reinterpret_cast<intptr_t>(&counts[2]), 0,
         reinterpret_cast<intptr_t>(icao), reinterpret_cast<intptr_t>(name), 0, 0, runwayFilter != nullptr ? 1 : 0,
         reinterpret_cast<intptr_t>(runwayFilter), op);
  std::vector<std::string> names;
  for (ProcedureListNode* head : heads) {
    while (head != nullptr) {
      // The link is read before the block is freed, as the node may not be touched afterwards.
      ProcedureListNode* next = head->next;
      names.emplace_back(head->name);
      GlobalFree(head);
      head = next;
    }
  }
  return names;
}

std::vector<RouteLeg> WriterTest::Legs(int32_t op, const char* icao, const char* name, const char* second) const {
  // Starts zeroed, so a query that delivers nothing leaves a null list and the result is empty.
  RouteRecord work{};
  query_(0, 0, 0, 0, reinterpret_cast<intptr_t>(&work), 0, 0, 0, 0, reinterpret_cast<intptr_t>(icao),
         reinterpret_cast<intptr_t>(name), reinterpret_cast<intptr_t>(second), 0, 0, 0, op);
  std::vector<RouteLeg> legs;
  // The record may designate any leg of the list, so the walk first goes back to the head;
  // otherwise earlier legs would be neither returned nor freed.
  RouteLeg* leg = work.legs;
  while (leg != nullptr && leg->prev != nullptr) leg = leg->prev;
  while (leg != nullptr) {
    RouteLeg* next = leg->next;
    legs.push_back(*leg);
    // The copy must not keep links to blocks that are freed during this loop.
    legs.back().next = legs.back().prev = nullptr;
    GlobalFree(leg);
    leg = next;
  }
  return legs;
}

std::string WriterTest::RunwayText(int32_t op, const char* icao, const char* name) const {
  // The start value shows in a failed check when the query wrote nothing, which sets that apart
  // from an empty answer.
  char text[PROCLIB_TEXT_BYTES] = "unset";
  query_(0, 0, 0, 0, 0, 0, 0, 0, 0, reinterpret_cast<intptr_t>(icao), reinterpret_cast<intptr_t>(name), 0,
         reinterpret_cast<intptr_t>(text), 0, 0, op);
  return text;
}

}  // namespace writertest
