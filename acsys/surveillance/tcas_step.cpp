#include "acsys/surveillance/tcas_step.h"

#include "acsys/frame/later_services.h"
#include "acsys/frame/module_state.h"
#include "common/perf/ticks_since.h"
#include "common/systems/systems_block.h"

namespace acsys {
namespace {

constexpr int32_t kTestTicks = 216;  // 12 s
constexpr int32_t kModeTaRa = 0;
constexpr int32_t kModeStandby = 1;
constexpr int32_t kModeTaOnly = 2;

int32_t OperatingMode(const SystemsRecord& systems, bool leftBusPowered) {
  const bool usable = leftBusPowered && systems.tcasFail == 0;
  if (usable && systems.tcasMode == TCAS_MODE_TA_ONLY) return kModeTaOnly;
  if (usable && systems.tcasMode == TCAS_MODE_TA_RA) return kModeTaRa;
  return kModeStandby;
}

}  // namespace

bool CaptainIrsValid(const IrsRecord* irs) {
  if (irs == nullptr) return false;
  const int32_t source = irs->irsSourceCapt;
  if (source < 0 || source >= IRS_COUNT) return false;
  return irs->irsHeading[source] <= 360.0 && irs->irsLatitude[source] <= 90.0 && irs->irsLongitude[source] <= 180.0;
}

void RunTcasStep(ModuleState& m, SystemsRecord* systems, bool leftBusPowered, int32_t now) {
  SurveillanceState& s = m.surveillance;
  AuralChannel* channels = s.aurals.channels;
  const bool irsValid = CaptainIrsValid(m.block.irs());
  for (int i = AURAL_TCAS_FIRST; i < kAuralChannelCount; ++i) channels[i].request = 0;

  const int32_t mode = OperatingMode(*systems, leftBusPowered);
  if (s.tcasOperatingMode == kModeStandby && mode != kModeStandby) ResetTcasAdvisory();
  s.tcasOperatingMode = mode;
  SetTcasOperatingMode(mode);

  if (systems->tcasTest != 0 && leftBusPowered) {
    if (!s.tcasTestRunning) {
      s.tcasTestRunning = true;
      s.tcasTestStart = now;
    }
    if (TicksBetween(now, s.tcasTestStart) > kTestTicks) {
      systems->tcasTest = 0;
      s.tcasTestRunning = false;
      const bool passed = systems->tcasFail == 0 && irsValid;
      channels[passed ? AURAL_TCAS_TEST_OK : AURAL_TCAS_TEST_FAIL].request = 1;
    }
  } else if (systems->tcasTest == 0) {
    s.tcasTestRunning = false;
  }

  int32_t* count = systems->trafficCount;
  if (systems->tcasMode != TCAS_MODE_OFF && systems->tcasFail == 0 && irsValid && leftBusPowered) {
    // The advisory's aural is asked for only in a cycle in which the library ran:
    // results kept from an earlier cycle do not sound again.
    if (!CollectTraffic()) {
      const int32_t aural = UpdateTcas();
      if (aural >= 1 && aural <= 17) channels[AURAL_TCAS_FIRST - 1 + aural].request = 1;
    }
  } else if (count != nullptr) {
    *count = 0;
  }
}

}  // namespace acsys
