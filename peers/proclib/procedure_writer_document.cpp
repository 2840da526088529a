/*
 * Edits the airport's XML tree in memory for one save call. ApplyWriteRequest finds or creates the
 * element the request addresses, refreshes a procedure's header, and swaps the legs when the call
 * carries them. New children are placed by rank so that the parts of a procedure keep their order,
 * and lookups remove duplicates on the way. KeepEndTags has to run after the edits and before the
 * document is saved.
 */
#include "peers/proclib/procedure_writer_document.h"

#include <cstring>
#include <string>

#include "peers/proclib/procedure_writer_legs.h"

namespace proclib {
namespace {

// Indexed by the value of ProcedureSide, so the order must follow that enum.
const char* const kProcedureTags[] = {"Sid", "Star", "Approach"};

// Order of a procedure's children in a written file: runway text, runway parts,
// legs, transitions.
int Rank(const char* tag) {
  // Tags not listed, Sid, Star and Approach among them, share rank 4. Nothing ranks later, so a
  // new procedure is appended at the end of the airport.
  if (std::strcmp(tag, "Runways") == 0) return 0;
  if (std::strcmp(tag, "RunwayPart") == 0) return 1;
  if (std::strcmp(tag, "Leg") == 0) return 2;
  if (std::strcmp(tag, "Transition") == 0) return 3;
  return 4;
}

// The first child with a later rank than `tag`, where a new `tag` child goes.
pugi::xml_node InsertionPoint(pugi::xml_node parent, const char* tag) {
  // Comments and other non-element nodes are passed over, since they have no rank.
  for (pugi::xml_node child : parent.children())
    if (child.type() == pugi::node_element && Rank(child.name()) > Rank(tag)) return child;
  return pugi::xml_node();
}

pugi::xml_node AddChild(pugi::xml_node parent, const char* tag) {
  pugi::xml_node before = InsertionPoint(parent, tag);
  return before ? parent.insert_child_before(tag, before) : parent.append_child(tag);
}

// The first child `tag` whose `key` attribute is `value`; later ones of the same
// value are removed.
pugi::xml_node FindUnique(pugi::xml_node parent, const char* tag, const char* key, const std::string& value) {
  pugi::xml_node found;
  for (pugi::xml_node child = parent.child(tag); child;) {
    // Fetched before a possible removal, because a removed node can no longer be asked for its
    // sibling.
    pugi::xml_node next = child.next_sibling(tag);
    if (value == child.attribute(key).as_string()) {
      if (!found) found = child;
      else parent.remove_child(child);
    }
    child = next;
  }
  return found;
}

pugi::xml_node FindOrAdd(pugi::xml_node parent, const char* tag, const char* key, const std::string& value) {
  pugi::xml_node node = FindUnique(parent, tag, key, value);
  if (!node) {
    node = AddChild(parent, tag);
    node.append_attribute(key).set_value(value.c_str());
  }
  return node;
}

// A SID's element starts with its name and may carry its runways after it; a STAR
// or approach element carries its name alone, its runway text as a child.
void SetProcedureHeader(pugi::xml_node procedure, ProcedureSide side, const std::string& name,
                        const std::string& runways) {
  // An empty runway text means "keep what is stored", so a leg-writing call without runways does
  // not erase what the declaring call saved. The old value must be picked up here, before the
  // attributes and children are removed; the child wins over the attribute, as in the reader.
  std::string kept = runways;
  if (kept.empty()) {
    if (pugi::xml_attribute a = procedure.attribute("Runways")) kept = a.as_string();
    if (pugi::xml_node child = procedure.child("Runways")) kept = child.text().as_string();
  }
  while (procedure.first_attribute()) procedure.remove_attribute(procedure.first_attribute());
  // All attributes were removed first so that Name comes first again.
  procedure.append_attribute("Name").set_value(name.c_str());
  while (procedure.child("Runways")) procedure.remove_child("Runways");
  // An approach ends here, so runway text it had before is dropped.
  if (kept.empty() || side == ProcedureSide::Approach) return;
  if (side == ProcedureSide::Sid) procedure.append_attribute("Runways").set_value(kept.c_str());
  else AddChild(procedure, "Runways").text().set(kept.c_str());
}

void ReplaceLegs(pugi::xml_node parent, const std::vector<const RouteLeg*>& legs) {
  while (parent.child("Leg")) parent.remove_child("Leg");
  // The point is the first child that belongs after legs, such as a Transition. Inserting each leg
  // before that same node, or appending when there is none, keeps the legs in route order.
  pugi::xml_node before = InsertionPoint(parent, "Leg");
  for (const RouteLeg* leg : legs) AppendLegElement(parent, *leg, before);
}

}  // namespace

void StartAirportDocument(pugi::xml_document& doc, const std::string& icao) {
  // Clears whatever the document held, so the declaration is its first node.
  doc.reset();
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version").set_value("1.0");
  declaration.append_attribute("encoding").set_value("UTF-8");
  doc.append_child("Airport").append_attribute("ICAO").set_value(icao.c_str());
}

bool ApplyWriteRequest(pugi::xml_node airport, const WriteRequest& request, const std::vector<const RouteLeg*>& legs) {
  const ProcedureSide side = request.operation.side;
  const char* tag = kProcedureTags[static_cast<int32_t>(side)];
  pugi::xml_node target;
  if (request.operation.part == SavedPart::Procedure) {
    target = FindOrAdd(airport, tag, "Name", request.name);
    SetProcedureHeader(target, side, request.name, request.runways);
  } else {
    // A plain lookup, not FindOrAdd: a transition or runway part must not bring its procedure into
    // being. When nothing is found, nothing has been removed either.
    pugi::xml_node procedure = FindUnique(airport, tag, "Name", request.name);
    if (!procedure) return false;
    const bool transition = request.operation.part == SavedPart::Transition;
    target = FindOrAdd(procedure, transition ? "Transition" : "RunwayPart", transition ? "Name" : "Runway",
                       request.second);
  }
  // A declaring call leaves the legs of an existing element in place.
  if (request.operation.writesLegs) ReplaceLegs(target, legs);
  return true;
}

void KeepEndTags(pugi::xml_node airport) {
  for (pugi::xml_node child : airport.children()) {
    if (child.type() != pugi::node_element) continue;
    bool known = false;
    for (const char* tag : kProcedureTags) known = known || std::strcmp(child.name(), tag) == 0;
    // pugixml would write a childless element as a self-closing tag; an empty text node makes it
    // <Sid Name="X"></Sid>. Parsing drops that empty text again, so each save has to cover every
    // procedure, not just the edited one.
    if (known && !child.first_child()) child.append_child(pugi::node_pcdata);
  }
}

}  // namespace proclib
