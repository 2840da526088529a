// DEPARTURES: the SIDs and runways of one airport for RTE 1, RTE 2 or, read
// only, another airport; after a SID is chosen, its transitions.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildDeparturesPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnDeparturesLineSelect(FmcModule& m, int row, bool right);
