// PROGRESS (two sub-pages: the waypoints ahead with distance, ETA and fuel, the
// speed flown and the next vertical event; wind, track errors, TAS, SAT and
// fuel) and POS REPORT (the last waypoint passed). Both only read.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildProgressPage(const FmcModule& m, const PageWriter& w);
void BuildPosReportPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnProgressLineSelect(FmcModule& m, int row, bool right);
void OnPosReportLineSelect(FmcModule& m, int row, bool right);
