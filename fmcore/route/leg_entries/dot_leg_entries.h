// The dot entries that build procedure-type legs by hand on LEGS: a tag of four
// characters, a slash and the form's numbers and letters (.DMI/12/090/L/H).
#pragma once

#include <cstdint>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

// Type codes of ApplyDotLegEntry (the classifier's code minus 200; .WPT 201).
enum DotLegType : int32_t {
  DOT_DMI = 1,
  DOT_VRI = 2,
  DOT_INT = 3,
  DOT_CHA = 4,
  DOT_VEC = 5,
  DOT_DAR = 7,
  DOT_WPT = 201,
};

// 1 when 0 < distance < 99.
int IsDmeDistanceValid(double distance);
// "FL" and three digits (at least FL100, at most the aircraft's ceiling) in
// hundreds, or up to four characters whose leading number is above 9, in feet.
// 1 with *feet set, else 0.
int ParseAltitude(const char* text, int32_t* feet);

// Each: 1 when the whole text has its form and passes its checks.
int IsDmiEntry(const char* text);               // .DMI/dist/crs/T/H
int IsInterceptEntry(const char* text);         // .VRI or .INT /rad/crs/T/H
int IsCourseToAltitudeEntry(const char* text);  // .CHA/alt/crs/T/H
int IsVectorsEntry(const char* text);           // .VEC/crs/T/H
int IsDarEntry(const char* text);               // .DAR/n/n
int IsWptEntry(const char* text);               // .WPT/T/O

// Changes `leg` (types 1, 2, 3, 7, 201) or makes a leg first (types 4, 5): at the
// end when `append`, else in front of `leg`. The caller has checked the form and
// the room. Returns the leg changed or made, or null when nothing was done.
RouteLeg* ApplyDotLegEntry(RouteRecord& route, RouteLeg* leg, const char* text, int32_t type, bool append);
