/*
 * Turns the mode numbers of the autoflight and systems records into the texts of the annunciator's
 * fields. The functions keep no state and depend on their arguments alone, so the same modes give
 * the same word in every frame. A mode that a switch does not list gives an empty string, which
 * the drawing code takes as no word, no change box and no strike line.
 */
#include "adiview/fma/fma_words.h"

#include "common/systems/autoflight_record.h"
#include "common/systems/systems_record.h"

namespace {

// Words returned without a call to this are spelled the same in both layouts.
std::string Pick(FmaLayout layout, const char* classic, const char* tape) {
  return layout == FmaLayout::kClassic ? classic : tape;
}

}  // namespace

std::string AutothrottleWord(FmaLayout layout, int32_t mode, int32_t submode, bool haveSubmode, int32_t pitchMode) {
  switch (mode) {
    case AT_MODE_THR_HLD: return "THR HLD";
    case AT_MODE_N1: return Pick(layout, "N1", "  N1   ");
    case AT_MODE_SPD: return Pick(layout, "SPD", "  SPD  ");
    case AT_MODE_FL_CH: return Pick(layout, "FL CH", " FL CH ");
    case AT_MODE_VNAV:
      // With no submode at hand, 0 takes its place, so whatever number the caller passed along
      // cannot choose a word.
      switch (haveSubmode ? submode : 0) {
        case AT_SUBMODE_IDLE: return Pick(layout, "IDLE", " IDLE  ");
        case AT_SUBMODE_THR_HLD: return "THR HLD";
        case AT_SUBMODE_SPD: return Pick(layout, "SPD", "  SPD  ");
        case AT_SUBMODE_N1: return Pick(layout, "N1", "  N1   ");
        default: return Pick(layout, "VNAV", " VNAV  ");
      }
    case AT_MODE_IDLE: return Pick(layout, "IDLE", " IDLE  ");
    // The autothrottle's go-around reads GA just while pitch is in go-around too; with pitch in
    // another mode the same autothrottle mode reads N1.
    case AT_MODE_GA: return pitchMode == PITCH_MODE_GA ? Pick(layout, "GA", "  GA   ") : Pick(layout, "N1", "  N1   ");
    default: return "";
  }
}

std::string ArmedPitchWord(FmaLayout layout, int32_t armed) {
  switch (armed) {
    case PITCH_MODE_VNAV: return Pick(layout, "VNAV", " VNAV");
    case PITCH_MODE_GS: return Pick(layout, "G/S", " G/S");
    case PITCH_MODE_FLARE: return "FLARE";
    default: return "";
  }
}

std::string ActivePitchWord(FmaLayout layout, int32_t mode, int32_t altCapture, int32_t submode) {
  switch (mode) {
    case PITCH_MODE_ALT_HLD: return "ALT HLD";
    // During an altitude capture the mode number stays V/S or SPD and the flag alone changes the
    // word. StepModeChangeBoxes therefore watches the flag in these two modes; a further mode that
    // shows ALT CAP must be added there as well, or its change gets no box.
    case PITCH_MODE_VS: return altCapture != 0 ? "ALT CAP" : Pick(layout, "V/S", "  V/S  ");
    case PITCH_MODE_SPD: return altCapture != 0 ? "ALT CAP" : Pick(layout, "SPD", "  SPD  ");
    case PITCH_MODE_VNAV:
      switch (submode) {
        case PITCH_SUBMODE_VNAV_SPD: return "VNAV SPD";
        case PITCH_SUBMODE_VNAV_PTH: return "VNAV PTH";
        case PITCH_SUBMODE_VNAV_ALT: return "VNAV ALT";
        // A submode outside the three above still shows that VNAV is active.
        default: return Pick(layout, "VNAV", "  VNAV  ");
      }
    case PITCH_MODE_GS: return Pick(layout, "G/S", "  G/S  ");
    case PITCH_MODE_TO: return Pick(layout, "TO", "   TO   ");
    case PITCH_MODE_GA: return Pick(layout, "GA", "   GA   ");
    case PITCH_MODE_FLARE: return Pick(layout, "FLARE", " FLARE ");
    default: return "";
  }
}

std::string ArmedRollWord(FmaLayout layout, int32_t armed) {
  switch (armed) {
    case ROLL_MODE_LNAV: return Pick(layout, "LNAV", " LNAV  ");
    case ROLL_MODE_LOC: return Pick(layout, "LOC", "  LOC  ");
    case ROLL_MODE_BCRS: return Pick(layout, "B/CRS", " B/CRS ");
    case ROLL_MODE_ROLLOUT: return "ROLLOUT";
    default: return "";
  }
}

std::string ActiveRollWord(FmaLayout layout, int32_t mode) {
  switch (mode) {
    case ROLL_MODE_HDG_HLD: return "HDG HLD";
    case ROLL_MODE_HDG_SEL: return "HDG SEL";
    case ROLL_MODE_LNAV: return Pick(layout, "LNAV", " LNAV  ");
    case ROLL_MODE_LOC: return Pick(layout, "LOC", "  LOC  ");
    case ROLL_MODE_BCRS: return Pick(layout, "B/CRS", " B/CRS ");
    case ROLL_MODE_TO: return Pick(layout, "TO", "  TO   ");
    case ROLL_MODE_GA: return Pick(layout, "GA", "  GA   ");
    case ROLL_MODE_ROLLOUT: return "ROLLOUT";
    default: return "";
  }
}

std::string AutoflightStatusWord(int32_t afdsStatus, bool fdSwitchOn) {
  if (afdsStatus == AFDS_CWS) return "CWS";
  if (afdsStatus == AFDS_CMD) return "CMD";
  // FD is the last choice: with CWS or CMD active the switch makes no difference, and with neither
  // and the switch off the field is empty.
  return fdSwitchOn ? "FD" : "";
}
