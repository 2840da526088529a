// Turning a classified waypoint entry into legs: at a LEGS line (in front of the
// line's leg, or closing the route up to the same waypoint further on), at the
// end of the route, or at an RTE TO row. The callers test the room, start the
// modification, post the messages and clear the scratchpad; these routines only
// change the legs and say what happened.
#pragma once

#include <cstdint>
#include <string>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/nav_radio_record.h"
#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"
#include "fmcore/route/entry_result.h"
#include "fmcore/state/fmc_module_state.h"
#include "fmcore/state/ident_match_counts.h"
#include "fmcore/state/nav_database_state.h"
#include "fmcore/state/routes_of_state.h"

// What placing a waypoint uses: the state record (the course to the active leg,
// and the SELECT DESIRED WAYPOINT purpose and pending values it hands over), the
// database, and the work records the ident matches are counted into.
struct PlacerParts {
  FmcStateRecord& state;
  const NavDatabase& navDb;
  IdentMatchCounts (&identMatches)[IDENT_MATCH_WORK_RECORDS];
};
PlacerParts PlacerPartsOf(FmcModule& m);

// What placing a runway leg uses: the active route state and the route slots
// (whether the route is the one flown), the database, and the radios whose
// arrival ILS it arms.
struct RunwayLegParts {
  const FmcStateRecord& state;
  const RouteSlots& routes;
  const NavDatabase& navDb;
  NavRadioRecord& navRadio;
};
RunwayLegParts RunwayLegPartsOf(FmcModule& m);

enum PlaceResult : int32_t {
  PLACE_DONE = 0,             // placed, closed up, or already standing at the end
  PLACE_NOTHING = 1,          // already there, or nothing to place
  PLACE_NO_CROSSING = 2,      // the two courses do not cross: INVALID ENTRY
  PLACE_NOT_IN_DATABASE = 3,  // a place the database counts no match for
  PLACE_NO_ROOM = 4,          // the route is full: nothing written
  PLACE_SELECT = 5,           // handed to SELECT DESIRED WAYPOINT (selectPurpose set)
};

// A placer's result for an entry handler: PLACE_SELECT comes back as
// PLACE_NOTHING (nothing placed yet) with `next` set to show SELECT DESIRED
// WAYPOINT; any other result is returned as it is.
int32_t NoteSelectPage(int32_t result, EntryResult& next);

// A leg picked up from a LEGS line with an empty scratchpad.
struct CopiedLeg {
  char name[8];
  double lat, lon;
  float frequency;
  int32_t kind;
  float bearing, distance;
};
CopiedLeg CopiedLegOf(const FmcStateRecord& state);

// At a LEGS line (lineLeg not null).
int32_t InsertIdentWaypoint(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* name);
int32_t InsertLatLonWaypoint(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry);
int32_t InsertPlaceBearingDistance(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry);
int32_t InsertPlaceBearingPlaceBearing(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg,
                                       const char* entry);
int32_t InsertCopiedLeg(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const CopiedLeg& copied);

// Behind the last leg, with no discontinuity.
int32_t AppendIdentWaypoint(const PlacerParts& parts, RouteRecord& route, const char* name);
int32_t AppendLatLonWaypoint(const PlacerParts& parts, RouteRecord& route, const char* entry);
int32_t AppendPlaceBearingDistance(const PlacerParts& parts, RouteRecord& route, const char* entry);
int32_t AppendPlaceBearingPlaceBearing(const PlacerParts& parts, RouteRecord& route, const char* entry);
int32_t AppendCopiedLeg(const PlacerParts& parts, RouteRecord& route, const CopiedLeg& copied);

// RTE TO rows: lineLeg is the row's TO leg, or null for the end of the route.
int32_t RteToIdentWaypoint(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* name);
int32_t RteToLatLonWaypoint(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry);
int32_t RteToPlaceBearingDistance(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry);
int32_t RteToPlaceBearingPlaceBearing(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg,
                                      const char* entry);
int32_t RteToCopiedLeg(const PlacerParts& parts, RouteRecord& route, RouteLeg* lineLeg, const CopiedLeg& copied);

// "IDENT/distance" on the line of leg L (ClassifyAlongTrackEntry accepted it): a
// generated point on the track, in front of L for a backward distance, behind it
// for a forward one. PLACE_DONE, or PLACE_NO_ROOM.
int32_t InsertAlongTrackWaypoint(RouteRecord& route, RouteLeg* lineLeg, const char* entry);

// A runway of the destination. With a line leg (and both flags 0) only closing
// up to the runway leg further on: 1 when it did, else 0. At the end (append):
// the runway leg at the threshold with the elevation as its altitude constraint,
// the arrival ILS armed on the active route; 1. 0 when the route already holds a
// runway leg or nothing could be placed (the caller posts INVALID ENTRY).
int32_t InsertRunwayLeg(const RunwayLegParts& parts, RouteRecord& route, RouteLeg* lineLeg, const char* entry,
                        int32_t noClosing, int32_t append);
// Whether a runway entry names a runway of the route's destination ("RW" dropped
// from 4 or more characters).
bool RunwayAtDestination(const NavDatabase& navDb, const RouteRecord& route, const std::string& entry);
