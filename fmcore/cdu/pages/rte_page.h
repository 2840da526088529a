// RTE page 1: origin, destination, runway, flight number, company route, route
// copy, activation and offset of the route FmcStateRecord.rteRouteShown names.
#pragma once

void BuildRtePage();
// row 1-6.
void OnRteLineSelect(int row, bool right);
