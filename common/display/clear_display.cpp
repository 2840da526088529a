/*
 * Resets the canvas state, then fills the whole canvas with black, alpha 255.
 */
#include "common/display/clear_display.h"

#include "host/gfx/canvas.h"

void ClearDisplay(ELEMENT_HEADER* element) {
  if (element == nullptr || element->canvas == nullptr) return;
  gfx::Canvas& canvas = *element->canvas;
  canvas.ResetState();
  canvas.Clear(gfx::MakeArgb(0, 0, 0, 255));
}
