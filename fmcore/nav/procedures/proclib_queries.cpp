/*
 * Puts typed queries in front of the library's single entry point, which takes sixteen integer
 * arguments with the operation number last. A query first checks that an entry is held and that
 * the operation is of its own sort, then copies its text arguments into local buffers and makes
 * the call. List answers pass through KeepHoldableNames and leg answers through CheckLegAnswer,
 * which rebuild links and counts from the nodes themselves. No state is kept between calls; the
 * caller holds the entry pointer.
 */
#include "fmcore/nav/procedures/proclib_queries.h"

#include <cstdio>
#include <cstring>

#include "common/fmc/fmc_constants.h"
#include "fmcore/nav/leg_list.h"
#include "host/win/windows.h"

namespace {

// Bounded, terminated copy of a text argument (fields of records may lack a
// terminator).
struct Text {
  char bytes[32] = {};
  explicit Text(const char* from, size_t limit) {
    if (from == nullptr) return;
    // The precision bounds the read as well as the write, so a 4-character field without a
    // terminator is not read past its end. A limit of 32 or more becomes 31, leaving room for the
    // terminator.
    std::snprintf(bytes, sizeof bytes, "%.*s", static_cast<int>(limit < sizeof bytes ? limit : sizeof bytes - 1), from);
  }
  // The address points into this object, so the Text must be a named local that outlives the
  // library call.
  intptr_t arg() const { return reinterpret_cast<intptr_t>(bytes); }
};

// Names go out one character wider than a name can be, so that a field holding a
// wider name reaches the library as too wide, not cut to a name that may exist.
constexpr size_t kAskedNameChars = PROCLIB_NAME_CHARS + 1;

// Tells which of the three head pointers passed to the library holds the answer to this operation.
int32_t ListSlot(int32_t op) {
  switch (op) {
    case PROCLIB_STARS:
    case PROCLIB_STAR_TRANSITIONS:
      return 1;
    case PROCLIB_APPROACHES:
    case PROCLIB_APPROACH_TRANSITIONS:
      return 2;
    default:
      return 0;
  }
}

// Two separate ranges, 2 to 4 and 6 to 8; operation 5 between them is refused.
bool IsListOp(int32_t op) {
  return (op >= PROCLIB_SIDS && op <= PROCLIB_APPROACHES) ||
         (op >= PROCLIB_SID_TRANSITIONS && op <= PROCLIB_APPROACH_TRANSITIONS);
}

bool IsLegOp(int32_t op) {
  return (op >= PROCLIB_SID_LEGS && op <= PROCLIB_SID_RUNWAY_LEGS) || op == PROCLIB_STAR_RUNWAY_LEGS;
}

// Terminates each name and keeps only the nodes whose name the FMC's fields hold
// whole (1 to PROCLIB_NAME_CHARS characters): a wider name would be stored cut and
// then name nothing. Returns the first node kept; *count := the nodes kept.
ProcedureListNode* KeepHoldableNames(ProcedureListNode* head, int32_t* count) {
  ProcedureListNode* first = nullptr;
  ProcedureListNode* last = nullptr;
  int32_t kept = 0;
  while (head != nullptr) {
    // Saved now, since the node is either freed or has its next cleared below.
    ProcedureListNode* next = head->next;
    head->name[sizeof head->name - 1] = '\0';
    const size_t length = std::strlen(head->name);
    if (length == 0 || length > static_cast<size_t>(PROCLIB_NAME_CHARS)) {
      GlobalFree(head);
    } else {
      // Links are made anew in both directions, so dropped nodes leave no gap: from A, an empty
      // name and B, B's prev becomes A and the count is 2.
      head->prev = last;
      head->next = nullptr;
      if (last != nullptr) last->next = head; else first = head;
      last = head;
      ++kept;
    }
    head = next;
  }
  if (count != nullptr) *count = kept;
  return first;
}

// Keeps at most MAX_ROUTE_LEGS legs, terminates their texts and numbers them.
void CheckLegAnswer(RouteRecord& work) {
  RouteLeg* leg = FirstLeg(work.legs);
  int32_t count = 0;
  RouteLeg* last = nullptr;
  while (leg != nullptr && count < MAX_ROUTE_LEGS) {
    leg->name[sizeof leg->name - 1] = '\0';
    leg->via[sizeof leg->via - 1] = '\0';
    leg->refPlace[sizeof leg->refPlace - 1] = '\0';
    leg->legNumber = static_cast<int16_t>(++count);
    last = leg;
    leg = leg->next;
  }
  // The kept list is closed before the surplus is freed, or its last leg would point at a freed
  // block.
  if (last != nullptr) last->next = nullptr;
  while (leg != nullptr) {
    RouteLeg* next = leg->next;
    GlobalFree(leg);
    leg = next;
  }
  work.legCount = count;
  // The route is left holding its last leg, not its first; readers rewind through prev.
  work.legs = count > 0 ? last : nullptr;
}

}  // namespace

void RefreshXmlFileInfoEntry(HMODULE library, GetXmlFileInfoProc& entry) {
  if (library == nullptr) return;
  // A library lacking this export sets entry to null, after which the queries refuse to call.
  entry = reinterpret_cast<GetXmlFileInfoProc>(GetProcAddress(library, "GetXMLFileInfo"));
}

int32_t ProclibAvailable(GetXmlFileInfoProc proclib) { return proclib != nullptr ? 1 : 0; }

ProcedureListNode* QueryProcedureList(GetXmlFileInfoProc proclib, int32_t op, const char* airport, const char* procedure,
                                      const char* runwayFilter, int32_t* count) {
  if (count != nullptr) *count = 0;
  GetXmlFileInfoProc entry = proclib;
  if (entry == nullptr || !IsListOp(op)) return nullptr;
  // Null to begin with, so a slot the library leaves untouched reads as an empty list.
  ProcedureListNode* heads[3] = {};
  int32_t counts[3] = {};
  const Text icao(airport, 4), name(procedure, kAskedNameChars), runway(runwayFilter, 3);
  entry(reinterpret_cast<intptr_t>(&heads[0]), reinterpret_cast<intptr_t>(&heads[1]),
        reinterpret_cast<intptr_t>(&heads[2]), 0, 0, reinterpret_cast<intptr_t>(&counts[0]),
        reinterpret_cast<intptr_t>(&counts[1]), reinterpret_cast<intptr_t>(&counts[2]), 0,
        icao.arg(), procedure != nullptr ? name.arg() : 0, 0, 0, runwayFilter != nullptr ? 1 : 0,
        runwayFilter != nullptr ? runway.arg() : 0, op);
  ProcedureListNode* head = heads[ListSlot(op)];
  while (head != nullptr && head->prev != nullptr) head = head->prev;
  return KeepHoldableNames(head, count);
}

int32_t QueryProcedureLegs(GetXmlFileInfoProc proclib, int32_t op, RouteRecord& work, const char* airport, const char* procedure,
                           const char* transition) {
  GetXmlFileInfoProc entry = proclib;
  // A refused call leaves the work route as it was and reports the legs it already holds.
  if (entry == nullptr || !IsLegOp(op)) return work.legCount;
  const Text icao(airport, 4), name(procedure, kAskedNameChars), trans(transition, kAskedNameChars);
  entry(0, 0, 0, 0, reinterpret_cast<intptr_t>(&work), 0, 0, 0, 0, icao.arg(), name.arg(),
        transition != nullptr ? trans.arg() : 0, 0, 0, 0, op);
  // Runs over the whole work route, so legs present before the call are renumbered and count
  // towards the limit too.
  CheckLegAnswer(work);
  return work.legCount;
}

int32_t QueryRunwayText(GetXmlFileInfoProc proclib, int32_t op, const char* airport, const char* procedure,
                        char (&text)[PROCLIB_TEXT_BYTES]) {
  text[0] = '\0';
  GetXmlFileInfoProc entry = proclib;
  if (entry == nullptr || (op != PROCLIB_SID_RUNWAYS && op != PROCLIB_STAR_RUNWAYS)) return 0;
  const Text icao(airport, 4), name(procedure, kAskedNameChars);
  entry(0, 0, 0, 0, 0, 0, 0, 0, 0, icao.arg(), name.arg(), 0, reinterpret_cast<intptr_t>(text), 0, 0, op);
  text[PROCLIB_TEXT_BYTES - 1] = '\0';
  // Says that the call was made; the text may still be empty.
  return 1;
}
