// FIX INFO 1/2 and 2/2: a reference fix with the aircraft's bearing and distance
// from it, three radial/distance lines and the abeam line, each with where the
// route flown crosses it and the predicted ETA, distance to go and altitude.
#pragma once

struct FmcModule;
struct PageWriter;

// Before each build: the crossings found again when asked for or every 151
// builds, and the bearings and distances the page shows written into the record.
void LoadFixInfoPage(FmcModule& m);
void BuildFixInfoPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnFixInfoLineSelect(FmcModule& m, int row, bool right);
