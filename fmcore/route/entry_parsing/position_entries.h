// Position entries: latitude/longitude, along-track distances and the place/bearing
// forms (SEA270/OLM180.5, SEA270/25.5). Each returns 1 when valid, else 0.
#pragma once

#include "fmcore/state/nav_database_state.h"

// N47W122, or N4730.5W12218.3 (degrees, whole minutes 0-60, tenths). The position
// must lie within 90 degrees of latitude and 180 of longitude.
int IsLatLonEntry(const char* text);
// A signed distance with at most one decimal, at most 999.9 (-10, +12.5); texts of
// more than five characters must begin with a sign.
int IsAlongTrackDistance(const char* text);
// place bearing/place bearing: two idents in the database, each followed by a
// bearing of three digits, optionally with one decimal, 0 to 359.
int IsPlaceBearingPair(const NavDatabase& db, const char* text);
// place bearing/distance: a place and bearing (0 to 360) as above, then a distance
// d, dd, ddd, d.d, dd.d or ddd.d above 0 and below 1000.
int IsPlaceBearingDistance(const NavDatabase& db, const char* text);
