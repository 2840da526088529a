/*
 * Builds the runway choice list, flips its entries and turns the selection into the text a save
 * carries. The list is doubly linked with "<All>" at its head, but the pointer handed out
 * designates the entry after it, so the functions here walk back to the head first. "<All>" and
 * single runways exclude each other, and arrRightCount is kept in step with the selected flags.
 */
#include "fmcore/route/saving/runway_choice.h"

#include <cstdio>
#include <cstring>

#include "fmcore/nav/procedures/airport_search.h"
#include "fmcore/nav/procedures/procedure_lists.h"
#include "host/win/windows.h"

namespace {

constexpr const char* kAllEntry = "<All>";

ProcedureListNode* NewEntry(const char* name) {
  // GPTR zeroes the memory, so a new entry starts unselected and without neighbours.
  auto* node = static_cast<ProcedureListNode*>(GlobalAlloc(GPTR, sizeof(ProcedureListNode)));
  if (node != nullptr) std::snprintf(node->name, sizeof node->name, "%s", name);
  return node;
}

bool IsAllEntry(const ProcedureListNode* node) { return std::strcmp(node->name, kAllEntry) == 0; }

ProcedureListNode* First(ProcedureListNode* list) {
  while (list != nullptr && list->prev != nullptr) list = list->prev;
  return list;
}

EntryResult Toggle(FmcModule& m, ProcedureListNode* list, int32_t page, int32_t row) {
  FmcStateRecord& s = m.fmcState;
  ProcedureListNode* entry = ProcedureListItem(list, row + (page - 1) * 5);
  if (entry == nullptr) return EntryResult::Stay();
  ProcedureListNode* all = First(list);
  if (IsAllEntry(entry)) {
    for (ProcedureListNode* n = all; n != nullptr; n = n->next) n->selected = 0;
    entry->selected = 1;
    s.arrRightCount = 1;
  } else {
    // From "<All>" alone (count 1), picking a runway makes 2, then dropping "<All>" makes 1 again.
    // Deselecting that runway brings 0, so "<All>" is selected and the count returns to 1.
    entry->selected = entry->selected != 0 ? 0 : 1;
    s.arrRightCount += entry->selected != 0 ? 1 : -1;
    if (s.arrRightCount <= 0) {
      all->selected = 1;
      s.arrRightCount = 1;
    } else if (IsAllEntry(all) && all->selected != 0) {
      all->selected = 0;
      s.arrRightCount -= 1;
    }
  }
  return EntryResult::Accepted();
}

}  // namespace

ProcedureListNode* BuildRunwayChoiceList(const NavDatabase& db, const char* airport, int32_t* count) {
  if (count != nullptr) *count = 0;
  ProcedureListNode* all = NewEntry(kAllEntry);
  if (all == nullptr) return nullptr;
  all->selected = 1;
  int32_t made = 1;
  for (const AirportRunwayNode* n = FindAirportFrom(db, airport); n != nullptr; n = NextAirportRunway(db, airport, n)) {
    char designator[4];
    // Three characters and the terminator just fill the buffer.
    std::snprintf(designator, sizeof designator, "%.3s", n->record.runway);
    ProcedureListNode* node = NewEntry(designator);
    // Out of memory ends the list early; the runways already linked are kept.
    if (node == nullptr) break;
    // In front of the first runway entry not below it: equal names go first.
    ProcedureListNode* after = all;
    while (after->next != nullptr && std::strcmp(after->next->name, node->name) < 0) after = after->next;
    // The new entry takes over after->next before that link is overwritten. The search starts
    // behind "<All>" and never compares it, which keeps it first although '<' sorts after the
    // digits.
    node->prev = after;
    node->next = after->next;
    if (after->next != nullptr) after->next->prev = node;
    after->next = node;
    ++made;
  }
  // Without a runway entry the head is the only allocation left to free.
  if (all->next == nullptr) {
    GlobalFree(all);
    return nullptr;
  }
  if (count != nullptr) *count = made;
  return all->next;
}

std::string RunwayChoiceText(ProcedureListNode* list) {
  ProcedureListNode* first = First(list);
  if (first == nullptr || (IsAllEntry(first) && first->selected != 0)) return "All";
  std::string text;
  for (const ProcedureListNode* n = first; n != nullptr; n = n->next) {
    if (n->selected == 0 || IsAllEntry(n)) continue;
    const size_t length = strnlen(n->name, sizeof n->name);
    // The length with the new designator and its comma: "09L" plus "27R" is 3 + 1 + 3 = 7. The
    // first one that would pass the limit ends the text, even if a later one were shorter.
    const size_t grown = text.size() + (text.empty() ? 0 : 1) + length;
    if (length == 0) continue;
    if (grown > kRunwayTextChars) break;
    if (!text.empty()) text += ',';
    text.append(n->name, length);
  }
  return text.empty() ? "All" : text;
}

EntryResult ToggleSidRunwayChoice(FmcModule& m, int32_t row) {
  return Toggle(m, m.pageLists.sidList, m.fmcState.depPage, row);
}

EntryResult ToggleStarRunwayChoice(FmcModule& m, int32_t row) {
  return Toggle(m, m.pageLists.starList, m.fmcState.arrPage, row);
}
