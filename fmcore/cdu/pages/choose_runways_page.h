// CHOOSE SID RWYS and CHOOSE STAR RWYS: the runways a SID or STAR saved from the
// active route serves ("<All>" or some of the airport's runways), and its name.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildChooseSidRunwaysPage(const FmcModule& m, const PageWriter& w);
void BuildChooseStarRunwaysPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnChooseSidRunwaysLineSelect(FmcModule& m, int row, bool right);
void OnChooseStarRunwaysLineSelect(FmcModule& m, int row, bool right);
