// Routes for harness flights, made by the FMC's own routines on the running
// module: the RTE page's entries (origin, destination, runway, company route),
// legs made by the route model's leg creation, the procedure-leg loader on the
// sample procedures, a hold made as HOLD AT makes one, and ACTIVATE with EXEC.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fmc/route_leg.h"
#include "common/fmc/route_record.h"

struct FmcModule;

namespace flight {

// How a leg is named in a flight record and a route capture: its name, with
// " HOLD" for a hold.
std::string LegLabel(const RouteLeg& leg);
// Every leg of the route from leg 1, labelled; a discontinuity as "----".
std::vector<std::string> RouteLegLabels(const RouteRecord& route);

class HarnessRoutes {
 public:
  explicit HarnessRoutes(FmcModule& m) : m_(m) {}

  // RTE page 1 of route n: the text goes into the scratchpad and through the
  // entry of that field; false when the entry was refused (a message shows).
  bool EnterOrigin(const std::string& icao, int32_t n = 1);
  bool EnterDestination(const std::string& icao, int32_t n = 1);
  bool EnterRunway(const std::string& runway, int32_t n = 1);
  bool EnterCompanyRoute(const std::string& name, int32_t n = 1);

  // A waypoint leg appended at the end of route n (the route model's leg
  // creation and geometry, as the LEGS page's entries end); null when full.
  RouteLeg* AppendWaypoint(const std::string& name, double lat, double lon, int32_t n = 1);
  // The leg `nm` from the last leg of route n (or from lat/lon when it has none)
  // on a great circle of true course `courseDeg`.
  RouteLeg* AppendWaypointAlong(const std::string& name, double fromLat, double fromLon, double courseDeg,
                                double nm, int32_t n = 1);
  // A discontinuity at the end of route n.
  RouteLeg* AppendDiscontinuity(int32_t n = 1);
  // The legs of a SID of the sample procedures in front of route n, as the
  // DEPARTURES page puts them there; the number of legs loaded.
  int32_t LoadSid(const std::string& airport, const std::string& sid, int32_t n = 1);
  // An approach of the sample procedures behind route n, as the ARRIVALS page
  // puts it there (its runway becomes the destination runway); the number of
  // legs loaded.
  int32_t LoadApproach(const std::string& airport, const std::string& approach, int32_t n = 1);
  // HOLD AT the fix leg `legNumber` of route n, as the LEGS page's HOLD AT
  // makes it (a modification when the route is active); false when refused.
  bool HoldAt(int32_t legNumber, int32_t n = 1);

  // ACTIVATE of route n and EXEC (or EXEC of a modification waiting).
  bool ActivateAndExecute(int32_t n = 1);
  bool Execute();

  RouteRecord& Route(int32_t n);

 private:
  bool Entry(const std::string& text, void (*enter)(FmcModule&, const std::string&, int32_t), int32_t n);
  void Recompute(int32_t n);

  FmcModule& m_;
};

}  // namespace flight
