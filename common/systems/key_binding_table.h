// Slot 1: the systems module's table of user key assignments. The gauge modules
// never read an entry; they pass an entry's address to the key services
// (PollKeyBinding, MatchKeyBinding), so only the byte offsets below matter.
#pragma once

#include "common/systems/record_layout.h"

struct KeyBindingTable {
  int32_t entry[0x2f4 / 4];  // 4 bytes per entry, content owned by the systems module
};

AV_ASSERT_SIZE(KeyBindingTable, 0x2f4);

// Byte offsets of the entries the gauge modules use.
enum KeyBindingOffset : int32_t {
  // thrust management and switches (acsys)
  KEYBIND_TOGA = 128,
  KEYBIND_CLB = 132,
  KEYBIND_DERATE_1 = 136,
  KEYBIND_DERATE_2 = 140,
  KEYBIND_CON = 144,
  KEYBIND_CRZ = 148,
  KEYBIND_MAG_TRUE = 180,
  // CDU keys (fmcore)
  KEYBIND_CDU_KEYBOARD_TOGGLE = 552,
  KEYBIND_LSK_1L = 556,  // 1L..6L at 556, 560, ... 576
  KEYBIND_LSK_1R = 580,  // 1R..6R at 580, 584, ... 600
  KEYBIND_INIT_REF = 604,
  KEYBIND_RTE = 608,
  KEYBIND_DEP_ARR = 612,
  KEYBIND_INOP_1 = 616,
  KEYBIND_VNAV = 620,
  KEYBIND_FIX = 624,
  KEYBIND_LEGS = 628,
  KEYBIND_HOLD = 632,
  KEYBIND_INOP_2 = 636,
  KEYBIND_PROG = 640,
  KEYBIND_MENU = 644,
  KEYBIND_NAV_RAD = 648,
  KEYBIND_PREV_PAGE = 652,
  KEYBIND_NEXT_PAGE = 656,
  KEYBIND_EXEC = 660,
  // lights and RMI switches (acsys)
  KEYBIND_LIGHT_OVRD = 684,
  KEYBIND_LIGHT_PANEL = 688,
  KEYBIND_LIGHT_NAV = 692,
  KEYBIND_LIGHT_BEACON = 696,
  KEYBIND_LIGHT_STROBE = 700,
  KEYBIND_LIGHT_WING = 704,
  KEYBIND_LIGHT_RECOG = 708,
  KEYBIND_LIGHT_TAXI = 712,
  KEYBIND_LIGHT_TURNOFF_LEFT = 716,
  KEYBIND_LIGHT_TURNOFF_RIGHT = 720,
  KEYBIND_LIGHT_LANDING_LEFT = 724,
  KEYBIND_LIGHT_LANDING_RIGHT = 728,
  KEYBIND_LIGHT_LANDING_NOSE = 732,
  KEYBIND_LIGHT_LANDING_ALL = 736,
  KEYBIND_RMI_CAPT_L = 740,
  KEYBIND_RMI_CAPT_R = 744,
  KEYBIND_RMI_FO_L = 748,
  KEYBIND_RMI_FO_R = 752,
};

// Modifier bits of MatchKeyBinding.
enum KeyModifierBits : int32_t {
  KEY_MOD_SHIFT = 1,
  KEY_MOD_CTRL = 2,
  KEY_MOD_ALT = 4,
  KEY_MOD_TAB = 8,
};

// Address of the entry at a byte offset; null for a null table or an offset
// that is not an entry of the table.
inline void* KeyBindingEntry(KeyBindingTable* table, int32_t offset) {
  if (table == nullptr || offset < 0 || offset >= static_cast<int32_t>(sizeof(KeyBindingTable)) ||
      offset % 4 != 0) {
    return nullptr;
  }
  return &table->entry[offset / 4];
}

// Byte offset of an entry address within the table; -1 when the address is not
// the start of one of its entries.
inline int32_t KeyBindingOffsetOf(const KeyBindingTable* table, const void* entry) {
  if (table == nullptr || entry == nullptr) return -1;
  const auto base = reinterpret_cast<uintptr_t>(table);
  const auto at = reinterpret_cast<uintptr_t>(entry);
  if (at < base || at >= base + sizeof(KeyBindingTable) || (at - base) % 4 != 0) return -1;
  return static_cast<int32_t>(at - base);
}
