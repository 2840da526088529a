// Finding, loading and saving a route by name: company routes (binary or text)
// and the simulator's flight plans, which take precedence.
#pragma once

#include <cstdint>

#include "common/fmc/fmc_state_record.h"
#include "common/fmc/route_record.h"
#include "fmcore/state/nav_database_state.h"

enum RouteFileFormat : int32_t {
  ROUTE_FILE_NONE = 0,
  ROUTE_FILE_BINARY = 1,       // CompanyRouteFile
  ROUTE_FILE_TEXT = 2,         // CompanyRouteTextFile
  ROUTE_FILE_FLIGHT_PLAN = 3,  // SimFlightPlanFile
};

// Ids of the scratchpad messages a save can answer with; ROUTE_FILE_NO_MESSAGE
// when there is nothing to post.
inline constexpr int32_t ROUTE_FILE_NO_MESSAGE = -1;
inline constexpr int32_t ROUTE_FILE_ORIGIN_AND_DEST_REQD = 6;
inline constexpr int32_t ROUTE_FILE_LEGS_REQD = 7;
inline constexpr int32_t ROUTE_FILE_ERROR_SAVING_DATA = 53;

// The format a load of the name would use; ROUTE_FILE_NONE for a name that cannot
// be a file name.
RouteFileFormat LocateRouteFile(const char* name);

// Save (save != 0): writes route 1 or 2 as a binary company route; it needs an
// origin, a destination and legs, and answers ROUTE_FILE_ERROR_SAVING_DATA
// when the file was not written. Load: reads the named file of the format into
// route 1 or 2 (the caller clears it first) and completes it. Returns a message
// id for the caller to post, or ROUTE_FILE_NO_MESSAGE.
int32_t LoadSaveRouteFile(const NavDatabase& db, RouteRecord& rte1, RouteRecord& rte2, const FmcStateRecord& state, int32_t save,
                          int32_t routeNumber, const char* name, int32_t format);
