/*
 * Picks the font for a speed/altitude cell from the leg's constraint flags and from where the
 * slash stands in its text.
 */
#include "fmcore/route/leg_editing/constraint_font.h"

#include <cstring>

#include "common/fmc/route_enums.h"
#include "common/systems/cdu_screen_buffer.h"

int32_t ConstraintFontCode(const RouteLeg& leg, const char* text) {
  if (leg.constraintFlags == NO_CONSTRAINT) {
    return text != nullptr && std::strcmp(text, "- - -/- - - - -") == 0 ? CDU_FONT_LARGE : CDU_FONT_SMALL;
  }
  if (leg.constraintFlags == 0 || text == nullptr) return CDU_FONT_LARGE;
  const char* slash = std::strchr(text, '/');
  if (slash == nullptr) return CDU_FONT_LARGE;
  // The split counts the slash with the first part: in 250/FL180 the slash has index 3, so n is 4.
  const int32_t n = static_cast<int32_t>(slash - text) + 1;
  if (AltitudeIsPredicted(leg.constraintFlags)) return CDU_FONT_LARGE_FIRST + n;
  return CDU_FONT_SMALL_FIRST + n;
}
