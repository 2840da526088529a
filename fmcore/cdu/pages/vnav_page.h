// VNAV: the climb (CLB), cruise (CRZ) and descent (DES) sub-pages. They show the
// performance modification while one is pending, else the active record, with
// the targets, path values and predictions the guidance writes.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildVnavPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnVnavLineSelect(FmcModule& m, int row, bool right);
