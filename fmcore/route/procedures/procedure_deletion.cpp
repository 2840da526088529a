/*
 * Checks an airport code against the navigation data folder, then deletes a listed procedure in
 * two key presses. A row key stores the entry's list number in arrRightCount, and key 0 removes
 * that entry from the airport's file. While a list is up, pendingSave holds the procedure kind (5
 * to 7); going back to the menu sets it to 0 and frees the list.
 */
#include "fmcore/route/procedures/procedure_deletion.h"

#include <cstring>
#include <string>

#include "fmcore/nav/procedures/procedure_lists.h"
#include "fmcore/route/entry_parsing/entry_checks.h"
#include "fmcore/route/procedures/procedure_file_edit.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/scratchpad_messages.h"
#include "host/win/windows.h"

namespace {

// The field may be full with no terminator, so its length is bounded by its size.
std::string Airport(const FmcStateRecord& s) { return std::string(s.rte1SaveName, strnlen(s.rte1SaveName, sizeof s.rte1SaveName)); }

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string EntryName(const ProcedureListNode* entry) {
  return std::string(entry->name, strnlen(entry->name, sizeof entry->name));
}

// The list holds the file's procedures in its order: the n-th entry is the
// element after as many others of its name as the list shows before it.
int SameNameBefore(ProcedureListNode* list, int32_t n, const std::string& name) {
  // In a list A, B, A, entry 3 gives 1, so the file's second A is the one cut.
  int before = 0;
  for (int32_t i = 1; i < n; ++i)
    if (const ProcedureListNode* e = ProcedureListItem(list, i); e != nullptr && EntryName(e) == name) ++before;
  return before;
}

void BackToMenu(FmcStateRecord& s, ProcedurePageLists& lists) {
  s.pendingSave = 0;
  FreeProcedureList(lists.approachList);
  lists.approachList = nullptr;
  s.arrLeftCount = 0;
}

}  // namespace

EntryResult EnterDeleteProcAirport(const EntryScratchpad& sp, FmcModule& m) {
  const std::string code(sp.View());
  if (!IsIcaoCode(code.c_str())) return EntryResult::Refused(MSG_INVALID_ENTRY);
  if (!FileExists(ProcedureFilePath(code.c_str()))) return EntryResult::Refused(MSG_NOT_IN_DATABASE);
  FmcStateRecord& s = m.fmcState;
  // The copy below brings no terminator; the zeroing supplies it and clears the tail of an earlier
  // code.
  std::memset(s.rte1SaveName, 0, sizeof s.rte1SaveName);
  std::memcpy(s.rte1SaveName, code.data(), code.size());
  return EntryResult::Accepted();
}

EntryResult DeleteProcedureFromFile(FmcModule& m, int32_t code) {
  FmcStateRecord& s = m.fmcState;
  if (s.pendingSave < 5 || s.pendingSave > 7) return EntryResult::Stay();
  if (code == -1) {
    s.arrRightCount = 0;
    return EntryResult::Stay();
  }
  const bool selected = s.arrRightCount > 0;
  // Key 0 needs a selection and a row key needs none, so a second row key can't change the choice
  // before it is cancelled with -1.
  if (selected != (code == 0)) return EntryResult::Stay();
  // Pages count from 1 with five rows each: row 3 of page 2 is entry 3 + (2 - 1) * 5 = 8.
  const int32_t n = selected ? s.arrRightCount : code + (s.arrPage - 1) * 5;
  const ProcedureListNode* entry = ProcedureListItem(m.pageLists.approachList, n);
  if (entry == nullptr) return EntryResult::Stay();
  if (!selected) {
    s.arrRightCount = n;
    return EntryResult::Stay();
  }
  // Cleared before the edit, so no outcome leaves an entry selected; n still holds its number.
  s.arrRightCount = 0;
  const std::string airport = Airport(s);
  const std::string name = EntryName(entry);
  switch (RemoveProcedureFromFile(airport.c_str(), static_cast<ProcedureKind>(s.pendingSave), name.c_str(),
                                  SameNameBefore(m.pageLists.approachList, n, name))) {
    case ProcedureFileEdit::kNoTemporary:
      return EntryResult::Refused(MSG_PROBLEM_WITH_DB_FILE);  // the list stays to try again
    case ProcedureFileEdit::kFailed:
      BackToMenu(m.fmcState, m.pageLists);
      return EntryResult::Refused(MSG_PROBLEM_WITH_DB_FILE);
    case ProcedureFileEdit::kFileDeleted:
      // The airport has no procedure file any more, so its code is dropped as well.
      std::memset(s.rte1SaveName, 0, sizeof s.rte1SaveName);
      break;
    case ProcedureFileEdit::kRemoved: break;
  }
  BackToMenu(m.fmcState, m.pageLists);
  return EntryResult::Accepted();
}
