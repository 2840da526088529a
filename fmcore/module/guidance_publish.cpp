#include "fmcore/module/guidance_publish.h"

#include <algorithm>
#include <iterator>

#include "common/systems/systems_record.h"
#include "fmcore/state/fmc_module_state.h"

namespace {

// One list of the fields for both directions: what is read back is exactly
// what is published.
template <typename From, typename To>
void CopyGuidanceFields(const From& from, To& to) {
  to.lnavStatus = from.lnavStatus;
  to.lnavCourse = from.lnavCourse;
  to.constraintAltitude = from.constraintAltitude;
  to.lnavValid = from.lnavValid;
  to.vnavTargetSpeed = from.vnavTargetSpeed;
  to.commandedSpeed = from.commandedSpeed;
  to.vnavTargetAltitude = from.vnavTargetAltitude;
  to.vnavVerticalSpeed = from.vnavVerticalSpeed;
  to.verticalDeviation = from.verticalDeviation;
  to.vnavRecalcRequest = from.vnavRecalcRequest;
  to.todDistance = from.todDistance;
  to.vnavPhaseCode = from.vnavPhaseCode;
  to.autothrottleSubmode = from.autothrottleSubmode;
  to.pitchSubmode = from.pitchSubmode;
  to.currentPathAngle = from.currentPathAngle;
  to.requiredPathAngle = from.requiredPathAngle;
  to.requiredVerticalSpeed = from.requiredVerticalSpeed;
  std::copy(std::begin(from.nearestAirports), std::end(from.nearestAirports), std::begin(to.nearestAirports));
}

}  // namespace

GuidanceOutputs PublishedGuidanceOutputs(const SystemsRecord& systems) {
  GuidanceOutputs out;
  CopyGuidanceFields(systems, out);
  return out;
}

void PublishGuidanceOutputs(const GuidanceOutputs& out, SystemsRecord& systems) {
  CopyGuidanceFields(out, systems);
}

// The steps of the cycle read what the earlier ones wrote from the outputs, and
// nothing else runs in between: publishing once at the end is what each step
// publishing in place came to.
void RunGuidanceCycle(FmcModule& m, const GuidanceTickInputs& in) {
  if (m.systems == nullptr) return;
  const GuidanceOutputs out = RunGuidanceTick(m, in, PublishedGuidanceOutputs(*m.systems));
  PublishGuidanceOutputs(out, *m.systems);
}
