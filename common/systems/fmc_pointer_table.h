// Slot 16: the addresses of the FMC's records, filled by fmcore at its start and
// cleared at its end. Memory of the systems module.
#pragma once

#include "common/systems/record_layout.h"

struct RouteRecord;
struct FmcStateRecord;
struct AirportRunwayRecord;
struct NavaidRecord;
struct NavFixRecord;
struct PerfRecord;
struct FixInfoRecord;
struct ApproachRefRecord;

struct FmcPointerTable {
  RouteRecord* rte1;
  RouteRecord* rte2;
  RouteRecord* modBackup;  // the route still flown during a modification
  FmcStateRecord* fmcState;
  int32_t* pageId;
  AirportRunwayRecord* airportList;  // database lists as loaded at start
  NavaidRecord* navaidList;
  NavFixRecord* fixList;
  char* scratchpad;        // char[25]
  char* savedScratchpad;   // char[25]
  int32_t* scratchpadLength;
  PerfRecord* perfAct;
  FixInfoRecord* fixInfo1;
  FixInfoRecord* fixInfo2;
  ApproachRefRecord* approachRef;
};

constexpr int FMC_POINTER_COUNT = 15;

AV_ASSERT_POINTER_SLOT(FmcPointerTable, rte1, 0);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, rte2, 1);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, modBackup, 2);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, fmcState, 3);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, pageId, 4);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, airportList, 5);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, navaidList, 6);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, fixList, 7);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, scratchpad, 8);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, savedScratchpad, 9);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, scratchpadLength, 10);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, perfAct, 11);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, fixInfo1, 12);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, fixInfo2, 13);
AV_ASSERT_POINTER_SLOT(FmcPointerTable, approachRef, 14);
AV_ASSERT_SIZE(FmcPointerTable, FMC_POINTER_COUNT * sizeof(void*));
