// Planted for the named-codes check: mode words against numbers and names.
void Step(AutoflightRecord& af, SystemsRecord& s) {
  if (af.autothrottleMode < 2 || af.autothrottleMode == 9) return;
  s.pitchSubmode = 1;
  if (af->rollModeArmed != 3) s.thrustReferenceMode = THRUST_REF_CLB;
  const bool align = irs.irsMode[i] == 4;
  if (af.pitchMode == PITCH_MODE_VNAV && s.vnavPhaseCode != VNAV_CODE_UNAVAILABLE) s.autothrottleSubmode = AT_SUBMODE_SPD;
  if (!IsAutothrottleEngaged(af.autothrottleMode)) return;  // not while autothrottleMode < 2
}
