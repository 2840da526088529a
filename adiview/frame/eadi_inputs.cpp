#include "adiview/frame/eadi_inputs.h"

#include "host/gauge/gauges.h"

namespace {

double ReadToken(GAUGE_TOKEN id) {
  MODULE_VAR var{};
  var.id = id;
  lookup_var(&var);
  return var.var_value.n;
}

}  // namespace

void GatherEadiSideInputs(EadiModule& m) {
  EadiFrameInputs& in = m.in;
  const bool fo = m.isFirstOfficer != 0;
  in = {};
  if (m.autoflight != nullptr) in.fdSwitch = fo ? m.autoflight->fdSwitchFo : m.autoflight->fdSwitchCapt;
  if (m.electrical != nullptr)
    in.displayPower = fo ? m.electrical->displayPowerFo : m.electrical->displayPowerCapt;
  if (m.irs != nullptr) {
    const int32_t source = fo ? m.irs->irsSourceFo : m.irs->irsSourceCapt;
    // A source outside the three units reads as an invalid IRS, never past the arrays.
    if (source >= 0 && source < IRS_COUNT) {
      in.irsSource = source;
      in.irsMode = m.irs->irsMode[source];
      in.irsValid = m.irs->irsHeading[source] <= 360.0 && m.irs->irsLatitude[source] <= 90.0 &&
                            m.irs->irsLongitude[source] <= 180.0
                        ? 1
                        : 0;
    }
  }
  if (m.systems != nullptr) in.displayFailed = m.systems->displayFailFlags[fo ? 2 : 0] != 0 ? 1 : 0;
}

void GatherEadiTokens(EadiModule& m) { m.in.onGround = ReadToken(60) == 1.0; }
