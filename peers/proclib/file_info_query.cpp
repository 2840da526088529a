// GetXMLFileInfo: the lists, legs and runway texts of one airport's procedures.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/fmc/route_enums.h"
#include "common/procedures/proclib_interface.h"
#include "host/win/windows.h"
#include "peers/proclib/leg_builder.h"
#include "peers/proclib/proclib_library.h"
#include "peers/proclib/procedure_file.h"

namespace {

using proclib::AirportProcedures;
using proclib::LegGroup;
using proclib::Procedure;

// The query passes addresses as integers, and op decides what each one points to. Nothing here can
// check the type, so each use must match the operation; 0 has to be tested before writing.
template <typename T>
T* Out(intptr_t a) {
  return reinterpret_cast<T*>(a);
}
const char* Text(intptr_t a) { return reinterpret_cast<const char*>(a); }

// Splits the comma list and compares whole items, so for "16L,34R" the runway 34R matches but 34
// does not. Spaces are not trimmed, and "All" serves every runway.
bool ServesRunway(const Procedure& p, const char* runway) {
  if (p.runways == "All") return true;
  size_t start = 0;
  while (start <= p.runways.size()) {
    const size_t end = p.runways.find(',', start);
    const std::string item = p.runways.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (item == runway) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// A procedure or transition exists for the FMC only under a name that its fields
// hold whole: a wider name would be stored cut and then name nothing, an empty one
// cannot be picked. Such procedures are neither listed nor found by name.
bool Listable(const std::string& name) {
  return !name.empty() && name.size() <= static_cast<size_t>(PROCLIB_NAME_CHARS);
}

// Returns the new tail, or the old one when the allocation fails; the caller tells the two apart
// by comparing. GPTR zeroes the memory, so the new node's next is already null and the chain stays
// terminated at each step.
ProcedureListNode* AppendNode(ProcedureListNode*& head, ProcedureListNode* last, const std::string& name) {
  auto* node = static_cast<ProcedureListNode*>(GlobalAlloc(GPTR, sizeof(ProcedureListNode)));
  if (node == nullptr) return last;
  std::snprintf(node->name, sizeof node->name, "%s", name.c_str());
  node->prev = last;
  if (last != nullptr) last->next = node; else head = node;
  return node;
}

template <typename Items, typename Name, typename Keep>
void MakeList(const Items& items, Name name, Keep keep, intptr_t headOut, intptr_t countOut) {
  ProcedureListNode* head = nullptr;
  ProcedureListNode* last = nullptr;
  int32_t count = 0;
  for (const auto& item : items) {
    if (!keep(item) || !Listable(name(item))) continue;
    ProcedureListNode* added = AppendNode(head, last, name(item));
    // Only nodes really added are counted, so the count agrees with the chain even after a failed
    // allocation.
    if (added != last) ++count;
    last = added;
  }
  // The caller takes over the chain and releases it with FreeChain. When no head is wanted, only
  // the count is of use and the chain is freed here.
  if (headOut != 0) *Out<ProcedureListNode*>(headOut) = head;
  else FreeChain(head);
  if (countOut != 0) *Out<int32_t>(countOut) = count;
}

// The pointer leads into the given list and is valid only as long as that list lives. When names
// repeat, the first one wins.
const Procedure* FindProcedure(const std::vector<Procedure>& list, const char* name) {
  if (name == nullptr) return nullptr;
  for (const Procedure& p : list)
    if (p.name == name && Listable(p.name)) return &p;
  return nullptr;
}

// A runway part, by its designator.
const LegGroup* FindGroup(const std::vector<LegGroup>& groups, const char* name) {
  if (name == nullptr) return nullptr;
  for (const LegGroup& g : groups)
    if (g.name == name) return &g;
  return nullptr;
}

// Transitions are held to the same name rule as the lists, so one that was never listed cannot be
// asked for either. Runway parts go through FindGroup alone and skip that rule.
const LegGroup* FindTransition(const Procedure& p, const char* name) {
  const LegGroup* g = FindGroup(p.transitions, name);
  return g != nullptr && Listable(g->name) ? g : nullptr;
}

const std::vector<Procedure>& SideOf(const AirportProcedures& a, int32_t side) {
  return side == 0 ? a.sids : side == 1 ? a.stars : a.approaches;
}

}  // namespace

void FreeChain(ProcedureListNode* head) {
  while (head != nullptr) {
    // The link has to be read before its node is freed.
    ProcedureListNode* next = head->next;
    GlobalFree(head);
    head = next;
  }
}

// Answers one query about an airport, chosen by op, and returns 1 when it was answered and 0 when
// the file, name, output or operation is missing. Lists go out through heads and counts, legs are
// appended to the route, and runway texts go to the buffer in a13.
int32_t GetXMLFileInfo(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t, intptr_t a5, intptr_t a6, intptr_t a7,
                       intptr_t a8, intptr_t, intptr_t a10, intptr_t a11, intptr_t a12, intptr_t a13, intptr_t a14,
                       intptr_t a15, intptr_t op) {
  ProclibNoteQuery(static_cast<int32_t>(op));
  const intptr_t heads[3] = {a1, a2, a3};
  const intptr_t counts[3] = {a6, a7, a8};
  for (int i = 0; i < 3; ++i) {
    // Counts are cleared before anything can fail, so a failed query reports 0 entries. The heads
    // are left as they were, so a caller must go by the result or the count, not by the head.
    if (counts[i] != 0) *Out<int32_t>(counts[i]) = 0;
  }
  if (op == PROCLIB_SID_RUNWAYS || op == PROCLIB_STAR_RUNWAYS) {
    if (a13 != 0) Out<char>(a13)[0] = '\0';
  }
  AirportProcedures airport;
  if (!proclib::ReadAirportProcedures(ProclibNavdataFolder(), Text(a10), airport)) return 0;
  const char* name = Text(a11);
  const char* second = Text(a12);
  // The runway filter needs both the flag and the address; with either missing, procedures of
  // every runway are listed.
  const bool filtered = a14 == 1 && a15 != 0;
  const char* runway = filtered ? Text(a15) : nullptr;
  RouteRecord* route = Out<RouteRecord>(a5);

  switch (op) {
    case PROCLIB_SIDS:
    case PROCLIB_STARS:
    case PROCLIB_APPROACHES: {
      // The offset from the first operation picks the side: 0 SID, 1 STAR, 2 approach. This relies
      // on the three operation values being consecutive in that order, here and in the groups
      // below.
      const int32_t side = static_cast<int32_t>(op - PROCLIB_SIDS);
      // Approaches are listed without the runway filter. An empty list is still an answer: the
      // result is 1, with count 0 and a null head.
      MakeList(
          SideOf(airport, side), [](const Procedure& p) { return p.name; },
          [&](const Procedure& p) { return side == 2 || runway == nullptr || ServesRunway(p, runway); }, heads[side],
          counts[side]);
      return 1;
    }
    case PROCLIB_SID_TRANSITIONS:
    case PROCLIB_STAR_TRANSITIONS:
    case PROCLIB_APPROACH_TRANSITIONS: {
      const int32_t side = static_cast<int32_t>(op - PROCLIB_SID_TRANSITIONS);
      const Procedure* p = FindProcedure(SideOf(airport, side), name);
      if (p == nullptr) return 0;
      // Every transition is kept by this filter, but MakeList still drops names that do not fit
      // the field.
      MakeList(
          p->transitions, [](const LegGroup& g) { return g.name; }, [](const LegGroup&) { return true; }, heads[side],
          counts[side]);
      return 1;
    }
    case PROCLIB_SID_LEGS:
    case PROCLIB_STAR_LEGS:
    case PROCLIB_APPROACH_LEGS: {
      static const int32_t kinds[3] = {LEG_SID, LEG_STAR, LEG_APPROACH};
      const int32_t side = static_cast<int32_t>(op - PROCLIB_SID_LEGS);
      const Procedure* p = FindProcedure(SideOf(airport, side), name);
      if (p == nullptr || route == nullptr) return 0;
      // AppendLegs adds to the route that was passed in, with an empty tag for the common legs.
      proclib::AppendLegs(*route, p->legs, kinds[side], "");
      return 1;
    }
    case PROCLIB_SID_TRANSITION_LEGS:
    case PROCLIB_STAR_TRANSITION_LEGS:
    case PROCLIB_APPROACH_TRANSITION_LEGS: {
      static const int32_t kinds[3] = {LEG_SID, LEG_STAR, LEG_APPROACH};
      static const char* const tags[3] = {PROCLIB_SID_TAG, PROCLIB_STAR_TAG, PROCLIB_APPROACH_TAG};
      const int32_t side = static_cast<int32_t>(op - PROCLIB_SID_TRANSITION_LEGS);
      const Procedure* p = FindProcedure(SideOf(airport, side), name);
      const LegGroup* g = p != nullptr ? FindTransition(*p, second) : nullptr;
      if (g == nullptr || route == nullptr) return 0;
      // Transition legs carry a tag made of the side's prefix, a dot and the transition's name,
      // unlike the common and runway legs, whose tag is empty.
      proclib::AppendLegs(*route, g->legs, kinds[side], std::string(tags[side]) + "." + g->name);
      return 1;
    }
    case PROCLIB_SID_RUNWAY_LEGS:
    case PROCLIB_STAR_RUNWAY_LEGS: {
      const bool sid = op == PROCLIB_SID_RUNWAY_LEGS;
      const Procedure* p = FindProcedure(sid ? airport.sids : airport.stars, name);
      // Here the second name is a runway designator, looked up among the procedure's runway parts.
      const LegGroup* g = p != nullptr ? FindGroup(p->runwayParts, second) : nullptr;
      if (g == nullptr || route == nullptr) return 0;
      proclib::AppendLegs(*route, g->legs, sid ? LEG_SID_RUNWAY : LEG_STAR_RUNWAY, "");
      return 1;
    }
    case PROCLIB_SID_RUNWAYS:
    case PROCLIB_STAR_RUNWAYS: {
      const Procedure* p = FindProcedure(op == PROCLIB_SID_RUNWAYS ? airport.sids : airport.stars, name);
      if (p == nullptr || a13 == 0) return 0;
      // The buffer must hold PROCLIB_TEXT_BYTES. A longer runway list is cut to fit and still
      // terminated, and after an unknown procedure name the text stays empty as cleared above.
      std::snprintf(Out<char>(a13), PROCLIB_TEXT_BYTES, "%s", p->runways.c_str());
      return 1;
    }
    default:
      return 0;
  }
}
