// Slot 19: the addresses of fmcore's CDU key state, filled at its start and
// cleared at its end. Memory of the systems module.
#pragma once

#include "common/systems/record_layout.h"

constexpr int CDU_LINE_SELECT_COUNT = 12;
constexpr int CDU_INPUT_POINTER_COUNT = 18;

struct CduInputTable {
  int32_t* keyboardMode;
  int32_t* lineSelect[CDU_LINE_SELECT_COUNT];  // R1, L1, R2, L2, ..., R6, L6
  int32_t* functionKey;
  int32_t* execLit;
  int32_t* brightnessKnob;
  char* charKey;  // one byte
  int32_t* cduUpdateFlag;  // the same address as the block's slot 25
};

AV_ASSERT_POINTER_SLOT(CduInputTable, keyboardMode, 0);
AV_ASSERT_POINTER_SLOT(CduInputTable, lineSelect, 1);
AV_ASSERT_POINTER_SLOT(CduInputTable, functionKey, 13);
AV_ASSERT_POINTER_SLOT(CduInputTable, execLit, 14);
AV_ASSERT_POINTER_SLOT(CduInputTable, brightnessKnob, 15);
AV_ASSERT_POINTER_SLOT(CduInputTable, charKey, 16);
AV_ASSERT_POINTER_SLOT(CduInputTable, cduUpdateFlag, 17);
AV_ASSERT_SIZE(CduInputTable, CDU_INPUT_POINTER_COUNT * sizeof(void*));
