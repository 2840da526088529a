// What the HOLD page's keys change on the hold it shows: quadrant and radial,
// inbound course and turn, EFC time, leg time or distance, speed/altitude, and
// the armed exit. Each entry that changes the active route makes it a
// modification first.
#pragma once

#include <cstdint>

#include "common/fmc/route_enums.h"

struct FmcModule;

// The quadrant a radial (whole degrees) lies in; QUAD_NONE outside 0-359.
int32_t QuadrantOfRadial(int32_t degrees);
// 1 to n characters of digits and at most one ".", which may only stand second
// to last.
bool IsTenthsEntry(const char* text, int n);

void EnterHoldSpeedAltitude(FmcModule& m);  // 1R
void EnterHoldQuadRadial(FmcModule& m);     // 2L
void EnterHoldInboundCourse(FmcModule& m);  // 3L
void EnterHoldEfcTime(FmcModule& m);        // 3R
void EnterHoldLegTime(FmcModule& m);        // 4L
void EnterHoldLegDistance(FmcModule& m);    // 5L
void ArmHoldExit(FmcModule& m);             // 6R
