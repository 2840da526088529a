#include "peers/proclib/proclib_library.h"

#include <string>

namespace {

struct ProclibState {
  int32_t initCalls = 0;
  int32_t unInitCalls = 0;
  std::string databasePath;
  std::string schemaPath;
  ProclibObserver observer = nullptr;
};

ProclibState& State() {
  static ProclibState state;
  return state;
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
  Notify("InitXMLFMC");
  return (dbPath != nullptr && schemaPath != nullptr) ? 1 : 0;
}

void UnInitXMLFMC() {
  ++State().unInitCalls;
  Notify("UnInitXMLFMC");
}

int32_t ProclibInitCalls() { return State().initCalls; }
int32_t ProclibUnInitCalls() { return State().unInitCalls; }
const char* ProclibDatabasePath() { return State().databasePath.c_str(); }
const char* ProclibSchemaPath() { return State().schemaPath.c_str(); }
void ProclibSetObserver(ProclibObserver observer) { State().observer = observer; }
