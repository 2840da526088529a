// What the two ALTN pages share: the bottom lines by the ALTN mode, DIVERT NOW,
// and the predicted arrival and fuel texts.
#pragma once

#include <cstddef>

#include "fmcore/state/altn_block.h"

struct FmcModule;
struct PageWriter;

// Rows 11 and 12 for the selected alternate; the detail page adds " < ALTN".
void PutAltnBottomLines(const FmcModule& m, const PageWriter& w, bool detailPage);
// 6R on either page: the detail page of the selected alternate, and the divert.
void OnAltnDivertNow(FmcModule& m);
// The fuel as shown: thousand kg when the weights are in kg.
double AltnShownFuel(const FmcModule& m, float fuelKlb);
// Whether the record has a prediction to show (eta set and fuel left).
bool AltnPredicted(const AltnRecord& r);
