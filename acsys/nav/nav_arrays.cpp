#include "acsys/nav/nav_arrays.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "acsys/nav/nav_file_lines.h"
#include "host/win/windows.h"

namespace acsys {
namespace {

// Lines of these counted lengths or shorter leave their entry empty.
constexpr size_t kShortAirportLine = 24;
constexpr size_t kShortNavaidLine = 49;
constexpr size_t kShortFixLine = 24;

template <typename T>
T* Zeroed(size_t count) {
  return static_cast<T*>(std::calloc(count, sizeof(T)));
}

template <typename T>
void Release(T*& pointer) {
  std::free(pointer);
  pointer = nullptr;
}

// One list fills several parallel arrays: either all of them got their room,
// or none is kept, so a failed load leaves no array half-allocated.
template <typename... T>
bool KeepAllOrNone(T*&... arrays) {
  if ((... && (arrays != nullptr))) return true;
  (Release(arrays), ...);
  return false;
}

// Reads a list file in two passes, as the arrays need their size first: counts
// the leading comment lines and the data lines, has allocate make room for the
// data lines (false: out of memory), then hands each data line to fill.
template <typename Allocate, typename Fill>
int32_t LoadList(const char* fileName, LineEndCount rule, Allocate allocate, Fill fill) {
  std::string path;
  if (!NavDataFilePath(fileName, &path)) return 0;
  FILE* file = host_fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;

  NavLineReader reader(file, rule);
  NavLine line;
  size_t comments = 0;
  size_t data = 0;
  while (reader.Next(&line)) {
    if (data == 0 && !line.text.empty() && line.text[0] == ';') ++comments;
    else ++data;
  }
  if (data == 0 || data > static_cast<size_t>(std::numeric_limits<int32_t>::max()) || !allocate(data)) {
    std::fclose(file);
    return 0;
  }
  reader.Rewind();
  for (size_t i = 0; i < comments && reader.Next(&line); ++i) {
  }
  for (size_t k = 0; k < data && reader.Next(&line); ++k) fill(k, line);
  std::fclose(file);
  return static_cast<int32_t>(data);
}

}  // namespace

int32_t NavaidKindOf(const char* typeCode) {
  static constexpr struct {
    const char* code;
    int32_t kind;
  } kKinds[] = {{"VORD", NAVAID_KIND_VOR_DME}, {"VOR ", NAVAID_KIND_VOR}, {"DME ", NAVAID_KIND_DME},
                {"ILSD", NAVAID_KIND_ILS_DME}};
  for (const auto& k : kKinds) {
    if (std::memcmp(typeCode, k.code, 4) == 0) return k.kind;
  }
  return NAVAID_KIND_OTHER;
}

int32_t LoadAirports(NavDatabaseArrays* a) {
  auto allocate = [a](size_t n) {
    a->airportLat = Zeroed<float>(n);
    a->airportLon = Zeroed<float>(n);
    a->airportIdent = Zeroed<char>(n * AIRPORT_IDENT_STRIDE);
    return KeepAllOrNone(a->airportLat, a->airportLon, a->airportIdent);
  };
  auto fill = [a](size_t k, const NavLine& line) {
    if (line.countedLength <= kShortAirportLine) return;
    CopyColumn(line.text, 0, 4, a->airportIdent + k * AIRPORT_IDENT_STRIDE);
    a->airportLat[k] = static_cast<float>(ColumnNumber(line.text, 4, 10));
    a->airportLon[k] = static_cast<float>(ColumnNumber(line.text, 14, 11));
  };
  a->airportCount = LoadList("airports.dat", LineEndCount::kRawBytes, allocate, fill);
  return a->airportCount;
}

int32_t LoadNavaids(NavDatabaseArrays* a) {
  auto allocate = [a](size_t n) {
    a->navaidLat = Zeroed<float>(n);
    a->navaidLon = Zeroed<float>(n);
    a->navaidFrequency = Zeroed<float>(n);
    a->navaidKind = Zeroed<int32_t>(n);
    a->navaidIdent = Zeroed<char>(n * NAVAID_IDENT_STRIDE);
    a->navaidClass = Zeroed<char>(n);
    return KeepAllOrNone(a->navaidLat, a->navaidLon, a->navaidFrequency, a->navaidKind, a->navaidIdent,
                         a->navaidClass);
  };
  auto fill = [a](size_t k, const NavLine& line) {
    if (line.countedLength <= kShortNavaidLine) return;
    CopyColumn(line.text, 24, 5, a->navaidIdent + k * NAVAID_IDENT_STRIDE);
    char type[5];
    CopyColumn(line.text, 29, 4, type);
    a->navaidKind[k] = NavaidKindOf(type);
    a->navaidLat[k] = static_cast<float>(ColumnNumber(line.text, 33, 10));
    a->navaidLon[k] = static_cast<float>(ColumnNumber(line.text, 43, 11));
    a->navaidFrequency[k] = static_cast<float>(ColumnNumber(line.text, 54, 6));
    char cls[2];
    CopyColumn(line.text, 60, 1, cls);
    a->navaidClass[k] = cls[0];
  };
  a->navaidCount = LoadList("wpNavAID.txt", LineEndCount::kText, allocate, fill);
  return a->navaidCount;
}

int32_t LoadFixes(NavDatabaseArrays* a) {
  auto allocate = [a](size_t n) {
    a->waypointLat = Zeroed<float>(n);
    a->waypointLon = Zeroed<float>(n);
    a->waypointIdent = Zeroed<char>(n * WAYPOINT_IDENT_STRIDE);
    return KeepAllOrNone(a->waypointLat, a->waypointLon, a->waypointIdent);
  };
  auto fill = [a](size_t k, const NavLine& line) {
    if (line.countedLength <= kShortFixLine) return;
    CopyColumn(line.text, 24, 5, a->waypointIdent + k * WAYPOINT_IDENT_STRIDE);
    a->waypointLat[k] = static_cast<float>(ColumnNumber(line.text, 29, 10));
    a->waypointLon[k] = static_cast<float>(ColumnNumber(line.text, 39, 10));
  };
  a->waypointCount = LoadList("wpNavFIX.txt", LineEndCount::kText, allocate, fill);
  return a->waypointCount;
}

void FreeNavDatabaseArrays(NavDatabaseArrays* a) {
  std::free(a->airportLat);
  std::free(a->airportLon);
  std::free(a->airportIdent);
  std::free(a->navaidLat);
  std::free(a->navaidLon);
  std::free(a->navaidFrequency);
  std::free(a->navaidKind);
  std::free(a->navaidIdent);
  std::free(a->navaidClass);
  std::free(a->waypointLat);
  std::free(a->waypointLon);
  std::free(a->waypointIdent);
  *a = NavDatabaseArrays{};
}

}  // namespace acsys
