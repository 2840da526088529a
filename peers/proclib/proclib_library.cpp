/*
 * Holds the procedures library's single state and the entries that change or report it. InitXMLFMC
 * stores both paths, takes the airport files' folder from the database path and counts the
 * database's airports; GetXMLWrite then hands that folder to proclib::WriteProcedurePart. The
 * getters return counters and last values, and two optional observers are called as the entries
 * run. UnInitXMLFMC resets nothing, so the figures can still be read after it.
 */
#include "peers/proclib/proclib_library.h"

#include <cstdio>
#include <string>
#include <type_traits>

#include <pugixml.hpp>

#include "host/win/windows.h"
#include "peers/proclib/procedure_writer.h"

namespace {

struct ProclibState {
  int32_t initCalls = 0;
  int32_t unInitCalls = 0;
  std::string databasePath;
  std::string schemaPath;
  ProclibObserver observer = nullptr;
  std::string navdataFolder = ".\\Marovan Didededivod\\navdata\\";
  int32_t databaseAirports = -1;
  int32_t queries = 0;
  int32_t lastOperation = 0;
  int32_t writes = 0;
  int32_t lastWriteOperation = 0;
  ProclibWriteObserver writeObserver = nullptr;
};

ProclibState& State() {
  static ProclibState state;
  return state;
}

// The folder part of a Windows path, separator included ("" without one).
std::string FolderOf(const std::string& path) {
  // Either slash counts as a separator: "C:\nav\proc.xml" has its last one at 6, so the first 7
  // characters are kept.
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Counts the <Airport> entries of the database; -1 when it cannot be read.
int32_t ReadDatabase(const char* path) {
  FILE* f = host_fopen(path, "rb");
  if (f == nullptr) return -1;
  std::string bytes;
  char chunk[4096];
  size_t got = 0;
  while (bytes.size() < (1u << 20) && (got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
  std::fclose(f);
  pugi::xml_document doc;
  // A file that does not open, XML that does not parse and a missing ProceduresDB element all give
  // -1; a database without airports gives 0.
  if (!doc.load_buffer(bytes.data(), bytes.size())) return -1;
  pugi::xml_node db = doc.child("ProceduresDB");
  if (!db) return -1;
  int32_t count = 0;
  for (pugi::xml_node a : db.children("Airport")) {
    (void)a;
    ++count;
  }
  return count;
}

void Notify(const char* entry) {
  if (State().observer != nullptr) State().observer(entry);
}

}  // namespace

int32_t InitXMLFMC(const char* dbPath, const char* schemaPath) {
  ProclibState& s = State();
  ++s.initCalls;
  s.databasePath = dbPath != nullptr ? dbPath : "";
  s.schemaPath = schemaPath != nullptr ? schemaPath : "";
  // A null database path leaves the folder and airport count of an earlier call in place, although
  // both stored paths have been replaced.
  if (dbPath != nullptr) {
    s.navdataFolder = FolderOf(s.databasePath);
    s.databaseAirports = ReadDatabase(dbPath);
  }
  Notify("InitXMLFMC");
  // Tells only whether both paths were given: a database that could not be read still yields 1 and
  // shows as airport count -1.
  return (dbPath != nullptr && schemaPath != nullptr) ? 1 : 0;
}

void UnInitXMLFMC() {
  ++State().unInitCalls;
  Notify("UnInitXMLFMC");
}

static_assert(std::is_same_v<decltype(&GetXMLWrite), GetXmlWriteProc>, "the FMC takes GetXMLWrite by this type");
static_assert(std::is_same_v<decltype(&GetXMLFileInfo), GetXmlFileInfoProc>, "the FMC takes GetXMLFileInfo by this type");

int32_t GetXMLWrite(const char* icao, const char* name, const char* second, const char* runways, int32_t op,
                    const RouteRecord* route) {
  // Stored before the write, so refused calls count too and the observer already finds this call
  // in the figures.
  ++State().writes;
  State().lastWriteOperation = op;
  const int32_t result = proclib::WriteProcedurePart(State().navdataFolder, icao, name, second, runways, op, route);
  if (State().writeObserver != nullptr) State().writeObserver(icao, name, second, runways, op, route != nullptr ? 1 : 0, result);
  return result;
}

int32_t ProclibInitCalls() { return State().initCalls; }
int32_t ProclibUnInitCalls() { return State().unInitCalls; }
// Points into the stored string, so the next InitXMLFMC call may invalidate it.
const char* ProclibDatabasePath() { return State().databasePath.c_str(); }
const char* ProclibSchemaPath() { return State().schemaPath.c_str(); }
void ProclibSetObserver(ProclibObserver observer) { State().observer = observer; }
int32_t ProclibDatabaseAirportCount() { return State().databaseAirports; }
int32_t ProclibQueryCount() { return State().queries; }
int32_t ProclibLastOperation() { return State().lastOperation; }
int32_t ProclibWriteCount() { return State().writes; }
int32_t ProclibLastWriteOperation() { return State().lastWriteOperation; }
void ProclibSetWriteObserver(ProclibWriteObserver observer) { State().writeObserver = observer; }

const std::string& ProclibNavdataFolder() { return State().navdataFolder; }
void ProclibNoteQuery(int32_t op) {
  ++State().queries;
  State().lastOperation = op;
}
