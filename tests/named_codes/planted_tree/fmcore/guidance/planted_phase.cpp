// Planted for the named-codes check.
void Phase(SystemsRecord& s) {
  s.vnavPhaseCode=2;
  if (m.systems->vnavPhaseCode == VNAV_CODE_LEVEL_OR_PATH) s.vnavPhaseCode = VNAV_CODE_APPROACH_PATH;
}
