// Slot 15: memory of the systems module that fmcore fills: the leg its XNAV
// gauge publishes, and two values fmcore keeps in its state file.
#pragma once

#include "common/systems/record_layout.h"

struct RouteLeg;

struct XnavExchangeRecord {
  RouteLeg* leg;
  int32_t exchangeWord;
  double exchangeValue[2];  // stored in the FMC state file and written back from it
};

AV_ASSERT_OFFSET(XnavExchangeRecord, leg, 0);
AV_ASSERT_OFFSET_32(XnavExchangeRecord, exchangeWord, 4);
AV_ASSERT_OFFSET_32(XnavExchangeRecord, exchangeValue, 8);
AV_ASSERT_SIZE_32(XnavExchangeRecord, 24);
