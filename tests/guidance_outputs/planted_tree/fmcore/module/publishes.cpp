// Planted for the test of the guidance outputs check: not built.
#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_outputs.h"

void Publishes(const GuidanceOutputs& out, SystemsRecord& systems) {
  systems.lnavValid = out.lnavValid;
  systems.vnavRecalcRequest = out.vnavRecalcRequest;
}
