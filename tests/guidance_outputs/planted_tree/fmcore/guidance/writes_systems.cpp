// Planted for the test of the guidance outputs check: not built.
#include <cstring>

#include "common/systems/systems_record.h"
#include "fmcore/guidance/guidance_outputs.h"
#include "fmcore/state/fmc_module_state.h"

// Touches the shared SystemsRecord in several syntactic forms, through the module pointer, a
// reference, a dereference, an increment and memset, beside plain writes to GuidanceOutputs and
// reads of the record.
void WritesSystems(FmcModule& m, GuidanceOutputs& out) {
  m.systems->lnavValid = 0;
  // s aliases the module's own record, so a write through it shows in later reads through
  // m.systems.
  SystemsRecord& s = *m.systems;
  s.vnavPhaseCode = VNAV_CODE_CLIMB;
  (*m.systems).commandedSpeed += 10;
  ++m.systems->verticalDeviation;
  std::memset(m.systems->nearestAirports, 0, sizeof m.systems->nearestAirports);
  m.systems->nearestAirports[0].distance = 1.0f;
  int32_t* request = &m.systems->vnavRecalcRequest;
  (void)request;
  out.lnavValid = 1;
  out.vnavPhaseCode = VNAV_CODE_LEVEL_OR_PATH;
  const bool level = m.systems->vnavPhaseCode == VNAV_CODE_LEVEL_OR_PATH && s.pitchSubmode != 0;
  (void)level;
  // m.systems->lnavCourse = 0.0f;
}

void ReadsSystems(const SystemsRecord& s, GuidanceOutputs& out) { out.todDistance = s.todDistance; }
