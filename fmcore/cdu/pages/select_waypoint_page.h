// SELECT DESIRED WAYPOINT: the places an entered ident can mean, six to a
// sub-page, nearest first; a line key on either side of a row chooses it.
#pragma once

struct FmcModule;
struct PageWriter;

void BuildSelectWaypointPage(const FmcModule& m, const PageWriter& w);
// row 1-6.
void OnSelectWaypointLineSelect(FmcModule& m, int row, bool right);
