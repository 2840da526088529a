// What the SAVE TRANS and CHOOSE RWYS pages share: the sub-page count in the
// title line and five list entries a sub-page, each with "<SEL>" when marked.
#pragma once

#include <cstdint>
#include <cstdio>

#include "common/procedures/proclib_interface.h"
#include "fmcore/cdu/page_writer.h"
#include "fmcore/nav/procedures/procedure_lists.h"

// "%d/%d   ": the sub-page of ceil(count / 5).
inline void PutSubPageCount(const PageWriter& w, int32_t page, int32_t count) {
  char text[32];
  std::snprintf(text, sizeof text, "%d/%d   ", static_cast<int>(page), static_cast<int>((count + 4) / 5));
  w.Put(text, 4, 0, CDU_FONT_SMALL, CDU_ALIGN_RIGHT);
}

// Entries (page - 1) x 5 + 1 on, at most five, on rows 2-10; marked(entry, n)
// puts "<SEL>" beside entry number n.
template <typename Marked>
void PutListRows(const PageWriter& w, ProcedureListNode* list, int32_t page, Marked marked) {
  for (int32_t row = 1; row <= 5; ++row) {
    const int32_t n = row + (page - 1) * 5;
    const ProcedureListNode* entry = ProcedureListItem(list, n);
    if (entry == nullptr) break;
    w.PutField(entry->name, 0, 2 * row, CDU_ALIGN_LEFT);
    if (marked(*entry, n)) w.Put("<SEL>", 4, 2 * row, CDU_FONT_LARGE, CDU_ALIGN_RIGHT);
  }
}
