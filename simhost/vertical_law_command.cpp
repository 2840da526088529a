#include "simhost/vertical_law_command.h"

namespace sim {

aircraft::VerticalLaw ToVerticalLaw(const systems::PitchCommand& c) {
  aircraft::VerticalLaw law;
  law.kind = c.kind == systems::PitchCommand::Kind::kSpeed ? aircraft::VerticalLaw::Kind::kSpeed
                                                           : aircraft::VerticalLaw::Kind::kRate;
  law.feetPerMinute = c.feetPerMinute;
  law.casKt = c.casKt;
  law.mach = c.mach;
  law.holdMach = c.holdMach;
  law.levelOffFt = c.levelOffFt;
  return law;
}

}  // namespace sim
