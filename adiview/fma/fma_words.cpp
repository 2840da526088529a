#include "adiview/fma/fma_words.h"

namespace {

std::string Pick(FmaLayout layout, const char* classic, const char* tape) {
  return layout == FmaLayout::kClassic ? classic : tape;
}

}  // namespace

std::string AutothrottleWord(FmaLayout layout, int32_t mode, int32_t submode, bool haveSubmode, int32_t pitchMode) {
  switch (mode) {
    case 2: return "THR HLD";
    case 3: return Pick(layout, "N1", "  N1   ");
    case 4: return Pick(layout, "SPD", "  SPD  ");
    case 5: return Pick(layout, "FL CH", " FL CH ");
    case 6:
      switch (haveSubmode ? submode : 0) {
        case 1: return Pick(layout, "IDLE", " IDLE  ");
        case 2: return "THR HLD";
        case 3: return Pick(layout, "SPD", "  SPD  ");
        case 4: return Pick(layout, "N1", "  N1   ");
        default: return Pick(layout, "VNAV", " VNAV  ");
      }
    case 7: return Pick(layout, "IDLE", " IDLE  ");
    case 8: return pitchMode == 7 ? Pick(layout, "GA", "  GA   ") : Pick(layout, "N1", "  N1   ");
    default: return "";
  }
}

std::string ArmedPitchWord(FmaLayout layout, int32_t armed) {
  switch (armed) {
    case 4: return Pick(layout, "VNAV", " VNAV");
    case 5: return Pick(layout, "G/S", " G/S");
    case 8: return "FLARE";
    default: return "";
  }
}

std::string ActivePitchWord(FmaLayout layout, int32_t mode, int32_t altCapture, int32_t submode) {
  switch (mode) {
    case 1: return "ALT HLD";
    case 2: return altCapture != 0 ? "ALT CAP" : Pick(layout, "V/S", "  V/S  ");
    case 3: return altCapture != 0 ? "ALT CAP" : Pick(layout, "SPD", "  SPD  ");
    case 4:
      switch (submode) {
        case 1: return "VNAV SPD";
        case 2: return "VNAV PTH";
        case 3: return "VNAV ALT";
        default: return Pick(layout, "VNAV", "  VNAV  ");
      }
    case 5: return Pick(layout, "G/S", "  G/S  ");
    case 6: return Pick(layout, "TO", "   TO   ");
    case 7: return Pick(layout, "GA", "   GA   ");
    case 8: return Pick(layout, "FLARE", " FLARE ");
    default: return "";
  }
}

std::string ArmedRollWord(FmaLayout layout, int32_t armed) {
  switch (armed) {
    case 3: return Pick(layout, "LNAV", " LNAV  ");
    case 4: return Pick(layout, "LOC", "  LOC  ");
    case 5: return Pick(layout, "B/CRS", " B/CRS ");
    case 8: return "ROLLOUT";
    default: return "";
  }
}

std::string ActiveRollWord(FmaLayout layout, int32_t mode) {
  switch (mode) {
    case 1: return "HDG HLD";
    case 2: return "HDG SEL";
    case 3: return Pick(layout, "LNAV", " LNAV  ");
    case 4: return Pick(layout, "LOC", "  LOC  ");
    case 5: return Pick(layout, "B/CRS", " B/CRS ");
    case 6: return Pick(layout, "TO", "  TO   ");
    case 7: return Pick(layout, "GA", "  GA   ");
    case 8: return "ROLLOUT";
    default: return "";
  }
}

std::string AutoflightStatusWord(int32_t afdsStatus, bool fdSwitchOn) {
  if (afdsStatus == 2) return "CWS";
  if (afdsStatus == 3) return "CMD";
  return fdSwitchOn ? "FD" : "";
}
