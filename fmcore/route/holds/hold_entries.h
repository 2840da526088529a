// What the HOLD page's keys change on the hold it shows: quadrant and radial,
// inbound course and turn, EFC time, leg time or distance, speed/altitude, and
// the armed exit. Each entry that changes the active route makes it a
// modification first.
#pragma once

#include <cstdint>

#include "common/fmc/route_enums.h"
#include "fmcore/route/entry_result.h"

struct FmcModule;

// The quadrant a radial (whole degrees) lies in; QUAD_NONE outside 0-359.
int32_t QuadrantOfRadial(int32_t degrees);
// 1 to n characters of digits and at most one ".", which may only stand second
// to last.
bool IsTenthsEntry(const char* text, int n);

EntryResult EnterHoldSpeedAltitude(FmcModule& m);  // 1R
EntryResult EnterHoldQuadRadial(FmcModule& m);     // 2L
EntryResult EnterHoldInboundCourse(FmcModule& m);  // 3L
EntryResult EnterHoldEfcTime(FmcModule& m);        // 3R
EntryResult EnterHoldLegTime(FmcModule& m);        // 4L
EntryResult EnterHoldLegDistance(FmcModule& m);    // 5L
EntryResult ArmHoldExit(FmcModule& m);             // 6R
