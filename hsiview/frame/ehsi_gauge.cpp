/*
 * Runs the display's gauge services and draws a frame. Connecting binds the systems block and
 * copies its record pointers into the module; the drawing steps return early while the records
 * they need are null. A pre-draw lays out the element, settles the mode and heading reference,
 * then gathers inputs, derives air data from them and hands the canvas to the rose or the map
 * renderer.
 */
#include "hsiview/frame/ehsi_gauge.h"

#include "common/display/clear_display.h"
#include "common/display/display_gauge_frame.h"
#include "common/systems/bind_systems_module.h"
#include "hsiview/frame/ehsi_inputs.h"
#include "host/gfx/canvas.h"

namespace {

// These pointers are copies, so this has to run again after a new binding, or the null checks and
// readers go on using the old ones.
void KeepSlots(EhsiModule& m) {
  m.autoflight = m.block.autoflight();
  m.electrical = m.block.electrical();
  m.irs = m.block.irs();
  m.services = m.block.services();
  m.systems = m.block.systems();
  m.fmcPointers = m.block.fmcPointers();
}

void OnInstall(EhsiModule& m, GAUGEHDR& gauge) {
  m.isFirstOfficer = GaugeParametersStartWith(gauge.parameters, "FO") ? 1 : 0;
  // Before the first connect there is no record to clamp: the side keeps its start.
  if (m.systems == nullptr) return;
  ClampBrightnessAtInstall(m.systems->ehsiBrightness, m.SideState());
}

void OnConnect(EhsiModule& m) {
  BindSystemsModule(&m.block, SYSTEMS_MIN_VERSION, "");
  KeepSlots(m);
  LoadMagVarGrid(m.grid);
}

void OnPreDraw(EhsiModule& m, GAUGEHDR& gauge) {
  if (m.systems == nullptr || m.electrical == nullptr || m.fmcPointers == nullptr) return;
  ELEMENT_HEADER* element = gauge_first_element(&gauge);
  m.layout = LayoutEhsi(element ? element->width : 276, element ? element->height : 320);
  EfisSettings& efis = m.systems->efisSettings[m.isFirstOfficer ? 1 : 0];
  // The shared record itself is changed, and before GatherEhsiInputs copies the mode into m.in.
  if (efis.mode <= EFIS_MODE_BLANK) efis.mode = EFIS_MODE_ILS;
  EhsiSideState& side = m.SideState();
  // irsValid still comes from the previous frame's gathering. With it set, a polar region gives
  // true headings whatever the switch says.
  if (side.irsValid == 0) side.trueReference = 0;
  else side.trueReference = m.systems->polarRegion != 0 ? 1 : (m.systems->magTrueSwitch != 0 ? 1 : 0);
  DrawEhsiFrame(m, element);
  m.paint = {};
}

void ChooseCopy(EhsiModule& m, const char* parameters) { ChooseSideCopy(m, parameters); }

constexpr DisplayGaugeSteps<EhsiModule> kEhsiSteps{OnInstall, OnConnect, ChooseCopy, OnPreDraw};

}  // namespace

void HandleEhsiService(EhsiModule& m, GAUGEHDR* gauge, SINT32 service) {
  HandleDisplayService(m, kEhsiSteps, gauge, service);
}

void DrawEhsiFrame(EhsiModule& m, ELEMENT_HEADER* element) {
  if (m.systems == nullptr || m.fmcPointers == nullptr || m.irs == nullptr || m.fmcPointers->rte1 == nullptr)
    return;
  // The air data is worked out from m.in, so gathering must come first.
  GatherEhsiInputs(m);
  UpdateEhsiAirData(m);
  if (element != nullptr) element->image_flags &= ~IMAGE_ON_SCREEN;
  EhsiSideState& side = m.SideState();
  m.paint = MakeEhsiPaint(side.drawnBrightness, m.layout.s, m.layout.height);

  if (m.in.effectiveMode <= EFIS_MODE_BLANK || m.in.displayFailed) {
    RestartBrightness(side);
    ClearDisplay(element);
    return;
  }
  // A blanked frame returns before this, so fading goes on only while the display is powered and
  // working.
  FadeTowardKnob(side, m.systems->ehsiBrightness);
  // Pens and brushes live for one frame: they are made with what is drawn now.
  m.paint = MakeEhsiPaint(side.drawnBrightness, m.layout.s, m.layout.height);

  gfx::Canvas* canvas = element ? element->canvas : nullptr;
  if (canvas == nullptr) return;
  switch (m.in.effectiveMode) {
    case EFIS_MODE_ILS:
    case EFIS_MODE_VOR:
      DrawRoseModes(m, *canvas);
      break;
    case EFIS_MODE_VOR_EXPANDED:
    case EFIS_MODE_ILS_EXPANDED:
    case EFIS_MODE_MAP:
    case EFIS_MODE_PLAN:
      DrawMapModes(m, *canvas);
      break;
    default:
      // A mode the display does not know leaves no old picture behind.
      ClearDisplay(element);
      break;
  }
}
