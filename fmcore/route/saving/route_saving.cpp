/*
 * Runs the SAVE ROUTE page: a key picks an item, an entry names it, and a save writes RTE 1 or RTE
 * 2 to a file. pendingSave links the three steps and also decides which name field the entry
 * edits. Keys beyond the two route items are passed on to the procedure saving code, which shares
 * pendingSave and the name fields.
 */
#include "fmcore/route/saving/route_saving.h"

#include <cstring>
#include <optional>
#include <string>

#include "common/fmc/fixed_text.h"
#include "fmcore/nav/leg_list.h"
#include "fmcore/nav/route_files/route_file_access.h"
#include "fmcore/route/saving/procedure_saving.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"

namespace {

// Each field NameField returns must hold at least one byte more than this, since clearing it
// writes kNameChars + 1 bytes.
constexpr size_t kNameChars = 10;

// For items 5 to 9 the typed name goes to transSaveName, because procSaveName then holds the
// procedure picked on SAVE TRANS. The result is null outside items 1 to 9, so callers check the
// item first.
char* NameField(FmcStateRecord& s, int32_t item) {
  switch (item) {
    case SAVE_RTE1: return s.rte1SaveName;
    case SAVE_RTE2: return s.rte2SaveName;
    case SAVE_LEGS_AS_SID: return s.procSaveName;
    case SAVE_LEGS_AS_ARRIVAL: return s.arrivalSaveName;
    case SAVE_SID_TRANSITION:
    case SAVE_STAR_TRANSITION:
    case SAVE_APPROACH_TRANSITION:
    case SAVE_SID_RUNWAY_LEGS:
    case SAVE_STAR_RUNWAY_LEGS: return s.transSaveName;
    default: return nullptr;
  }
}

// The items of sub-page 1 take no name on sub-page 2, the transition and runway
// items none on sub-page 1.
bool NameEntryOpen(const FmcStateRecord& s) {
  const int32_t item = s.pendingSave;
  if (item < SAVE_RTE1 || item > SAVE_STAR_RUNWAY_LEGS) return false;
  // Item 4 passes both page tests, so its name can be entered on either sub-page.
  if (item <= SAVE_LEGS_AS_SID && s.saveRoutePage == 2) return false;
  return !(item >= SAVE_SID_TRANSITION && s.saveRoutePage == 1);
}

}  // namespace

int IsValidSaveName(const char* text) {
  if (text == nullptr) return 0;
  // Looks at 11 characters at most, so a longer text counts as 11 and is refused. A text that
  // passes ends within those bytes, which strstr below relies on.
  const size_t length = strnlen(text, kNameChars + 1);
  if (length < 2 || length > kNameChars) return 0;
  if (std::strstr(text, "..") != nullptr) return 0;
  for (size_t i = 0; i < length; ++i) {
    const char c = text[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')) return 0;
  }
  return 1;
}

EntryResult OnSaveRouteKey(FmcModule& m, int32_t row) {
  FmcStateRecord& s = m.fmcState;
  if (row < 1 || row > 4 || s.saveRoutePage < 1 || s.saveRoutePage > 3) return EntryResult::Stay();
  // Four items to a sub-page: page 2 row 1 is (2 - 1) * 4 + 1 = 5. Page 3 rows 2 to 4 give 10 to
  // 12, which OnProcedureSaveKey ignores.
  const int32_t item = (s.saveRoutePage - 1) * 4 + row;
  if (item > SAVE_RTE2) return OnProcedureSaveKey(m, item);
  const RouteRecord& route = m.Route(row == 1 ? ROUTE_RTE1 : ROUTE_RTE2);
  if (!RouteHasLegs(route)) return EntryResult::Refused(MSG_LEGS_REQD);
  if (route.origin[0] == '\0' || route.destination[0] == '\0') return EntryResult::Refused(MSG_ORIGIN_AND_DEST_REQD);
  s.pendingSave = row == 1 ? SAVE_RTE1 : SAVE_RTE2;
  return EntryResult::Stay();
}

EntryResult EnterSaveRouteName(const EntryScratchpad& sp, FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  if (!NameEntryOpen(s)) return EntryResult::Stay();
  char* field = NameField(s, s.pendingSave);
  if (sp.IsDelete()) {
    std::memset(field, 0, kNameChars + 1);
    return EntryResult::Accepted();
  }
  const size_t fieldLength = strnlen(field, kNameChars + 1);
  // An empty scratchpad copies down a name of two or more characters. A single character in the
  // field meets neither test, so the empty entry goes on to the check and is refused.
  if (sp.Empty() && fieldLength >= 2) return EntryResult::CopiedDown(field, kNameChars);
  if (sp.Empty() && fieldLength == 0) return EntryResult::Stay();
  const std::string entry(sp.View());
  if (!IsValidSaveName(entry.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  // Cleared only after the entry passed, so a refusal keeps the old name. The entry has 10
  // characters at most, so the eleventh byte stays zero and ends the text.
  std::memset(field, 0, kNameChars + 1);
  std::memcpy(field, entry.data(), entry.size());
  return EntryResult::Accepted();
}

EntryResult PerformRouteSave(FmcModule& m) {
  FmcStateRecord& s = m.fmcState;
  if (s.pendingSave != SAVE_RTE1 && s.pendingSave != SAVE_RTE2) return EntryResult::Stay();
  char* field = NameField(s, s.pendingSave);
  const std::string name(field, strnlen(field, kNameChars));
  const std::optional<ScratchpadMessage> message = ScratchpadMessageOf(
      LoadSaveRouteFile(m.navDb, m.Route(ROUTE_RTE1), m.Route(ROUTE_RTE2), s, 1, s.pendingSave, name.c_str(), 0));
  // Any message means the save failed, and returning here keeps the name and the item for another
  // try.
  if (message) return EntryResult::Refused(*message);
  std::memset(field, 0, kNameChars + 1);
  s.pendingSave = SAVE_NONE;
  return EntryResult::Stay();
}
