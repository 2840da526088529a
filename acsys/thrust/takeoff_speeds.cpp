#include <algorithm>
#include <cmath>

#include "acsys/thrust/thrust_limits.h"
#include "acsys/thrust/thrust_reference_commands.h"
#include "common/acsys/air_data_record.h"
#include "common/fmc/perf_record.h"
#include "common/perf/ref_speeds.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

int32_t WholeNumber(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

}  // namespace

void SetTakeoffSpeeds(const ThrustContext& c) {
  SystemsRecord* systems = c.block->systems();
  const FmcPointerTable* pointers = c.block->fmcPointers();
  AutoflightRecord* af = c.block->autoflight();
  if (systems == nullptr || pointers == nullptr || pointers->fmcState == nullptr || af == nullptr) return;
  const PerfRecord* perf = pointers->perfAct;
  if (perf == nullptr || perf->grossWeight == 0.0f) return;
  const bool onGround = c.state->inputs.onGround;
  if (onGround && perf->takeoffFlaps == 0) return;

  const int32_t temperature =
      perf->oatFahrenheit != 0 ? WholeNumber((perf->oat - 32) * 0.555) : perf->oat;
  int32_t s[6] = {};
  LookupRefSpeeds(s, perf->takeoffFlaps, WholeNumber(std::trunc(perf->grossWeight) * 1000.0), temperature,
                  WholeNumber(c.airData->altitude));
  const bool variant = (systems->optionBits & OPTION_SPEED_BUG_VARIANT) != 0;
  if (onGround) {
    af->speedIsMach = 0;
    af->selectedSpeed = static_cast<uint16_t>(std::clamp(s[2], 0, 65535));
    systems->speedBugs[0] = s[0];
    systems->speedBugs[1] = variant ? s[1] : s[5] + 20;
  } else {
    systems->speedBugs[0] = s[5];
    systems->speedBugs[1] = variant ? s[5] + 2 : s[5] + 20;
  }
  systems->speedBugs[2] = s[5] + 40;
  systems->speedBugs[3] = s[5] + 60;
  systems->speedBugs[4] = s[5] + 80;
}

}  // namespace acsys
