// VNAV: the climb (CLB), cruise (CRZ) and descent (DES) sub-pages. They show the
// performance modification while one is pending, else the active record, with
// the targets, path values and predictions the guidance writes.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildVnavPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnVnavLineSelect(FmcModule& m, int row, bool right);
// Before EXEC: a performance modification that changes the descent schedule
// asks for the path afresh. A schedule made active after the predictions served
// its entry's request would otherwise leave the path built with the old one.
void RequestPathForExecutedDescentSchedule(FmcModule& m);
