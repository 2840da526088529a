// The systems module's records the radio tasks read: the VOR tuning switches and
// the nearby stations (either null while not bound).
#pragma once

#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"

struct TuningSources {
  const AutoflightRecord* autoflight = nullptr;
  const SystemsRecord* systems = nullptr;
};
