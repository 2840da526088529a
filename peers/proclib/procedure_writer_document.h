// The edits one save call makes to an airport's procedure document.
#pragma once

#include <vector>

#include <pugixml.hpp>

#include "common/fmc/route_leg.h"
#include "peers/proclib/procedure_writer_args.h"

namespace proclib {

// A new document: the declaration and an empty <Airport ICAO="..."> root.
void StartAirportDocument(pugi::xml_document& doc, const std::string& icao);

// Declares the requested procedure, transition or runway part under `airport` and,
// for a leg-writing call, replaces its legs with `legs`. An element of the same name
// is reused and any further ones of that name removed. False, with the document
// unchanged, when a transition or runway part names a procedure the file lacks.
bool ApplyWriteRequest(pugi::xml_node airport, const WriteRequest& request, const std::vector<const RouteLeg*>& legs);

// Gives every procedure element without content an empty body, so that it is
// written with its end tag (the FMC cuts elements out by their start and end texts).
void KeepEndTags(pugi::xml_node airport);

}  // namespace proclib
