// Company routes in the text form: "h," header lines and "w," waypoint lines of
// comma-separated fields. Read only.
#pragma once

#include <cstdint>

#include "common/fmc/route_record.h"

// Fields of a waypoint line.
struct RouteWaypointLine {
  char ident[8];
  char via[16];
  int32_t kind;
  double lat;
  double lon;
  float frequency;
  float speed;
  int32_t altitudeKind;
  int32_t altitudeAbove;  // lower value of a window (A)
  int32_t altitude;       // constraint, upper value of a window (B)
};

// The text after "h,": 1 with origin, destination (4 characters) and the runway
// designators (up to 3 characters, "" when shorter than 2), else 0.
int32_t ParseRouteHeaderLine(const char* text, char (&origin)[5], char (&destination)[5],
                             char (&departureRunway)[4], char (&arrivalRunway)[4]);
// The text after "w,": 1 with the fields, else 0.
int32_t ParseRouteWaypointLine(const char* text, RouteWaypointLine& out);

// Appends the waypoints (at most up to MAX_ROUTE_LEGS legs) and takes the first
// header that parses. A missing file changes nothing.
void ReadTextRouteFile(const char* path, RouteRecord& route);
