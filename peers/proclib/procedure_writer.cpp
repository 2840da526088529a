#include "peers/proclib/procedure_writer.h"

#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "peers/proclib/procedure_writer_args.h"
#include "peers/proclib/procedure_writer_document.h"
#include "peers/proclib/procedure_writer_file.h"
#include "peers/proclib/procedure_writer_legs.h"

namespace proclib {
namespace {

// The reader's limit: a larger file would not be read back.
constexpr size_t kLargestFile = 4u << 20;

// Comments and the declaration of a hand-made file survive a save.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;

struct StringWriter : pugi::xml_writer {
  std::string bytes;
  void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// The airport's document as it stands, or a new one; false for a file that is
// there but cannot be read or is not an airport's procedure file.
bool LoadDocument(const std::string& path, const std::string& icao, pugi::xml_document& doc) {
  std::string bytes;
  switch (ReadWholeFile(path, kLargestFile, bytes)) {
    case FileRead::Missing:
      StartAirportDocument(doc, icao);
      return true;
    case FileRead::Unreadable:
      return false;
    case FileRead::Read:
      break;
  }
  if (!doc.load_buffer(bytes.data(), bytes.size(), kParseFlags)) return false;
  // The save writes UTF-8 whatever the file said before.
  for (pugi::xml_node node : doc.children())
    if (node.type() == pugi::node_declaration && node.attribute("encoding"))
      node.attribute("encoding").set_value("UTF-8");
  return static_cast<bool>(doc.child("Airport"));
}

}  // namespace

int32_t WriteProcedurePart(const std::string& folder, const char* icao, const char* name, const char* second,
                           const char* runways, int32_t op, const RouteRecord* route) {
  const std::optional<WriteRequest> request = MakeWriteRequest(icao, name, second, runways, op, route);
  if (!request) return 0;
  std::vector<const RouteLeg*> legs;
  if (request->operation.writesLegs) {
    legs = LegsToWrite(*route);
    if (legs.empty()) return 0;
  }
  const std::string path = folder + request->icao + ".xml";
  pugi::xml_document doc;
  if (!LoadDocument(path, request->icao, doc)) return 0;
  pugi::xml_node airport = doc.child("Airport");
  if (!ApplyWriteRequest(airport, *request, legs)) return 0;
  KeepEndTags(airport);
  StringWriter out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return ReplaceFile(path, folder + request->icao + ".new", out.bytes) ? 1 : 0;
}

}  // namespace proclib
