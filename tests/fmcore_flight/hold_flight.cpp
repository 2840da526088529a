#include "hold_flight.h"

#include <cmath>
#include <cstdio>

#include "fmcore/cdu/entry_results.h"
#include "fmcore/route/holds/hold_entries.h"
#include "fmcore/state/cdu_page_ids.h"

namespace flight {

bool EnterHoldFromTrack(FlightHarness& h, HarnessRoutes& routes, double trackTrue, double outboundFromTrack,
                        const char* turn) {
  if (!routes.HoldAt(1)) return false;
  const double trackMagnetic = trackTrue - h.State().magneticVariation;
  const int inbound = static_cast<int>(std::lround(std::fmod(trackMagnetic + outboundFromTrack + 180.0 + 720.0, 360.0)));
  char text[8];
  std::snprintf(text, sizeof text, "%03d/%s", inbound, turn);
  return routes.EnterHoldInbound(text);
}

bool ArmHoldExitAndExecute(FlightHarness& h, HarnessRoutes& routes) {
  h.Fmc().PageId = PAGE_HOLD;
  ApplyEntryResult(h.Fmc(), ArmHoldExit(h.Fmc()));
  return routes.Execute();
}

}  // namespace flight
