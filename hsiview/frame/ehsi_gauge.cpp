#include "hsiview/frame/ehsi_gauge.h"

#include <algorithm>

#include "common/display/clear_display.h"
#include "common/display/gauge_parameters.h"
#include "common/systems/bind_systems_module.h"
#include "hsiview/frame/ehsi_inputs.h"
#include "host/gfx/canvas.h"

namespace {

void KeepSlots(EhsiModule& m) {
  m.autoflight = m.block.autoflight();
  m.electrical = m.block.electrical();
  m.irs = m.block.irs();
  m.services = m.block.services();
  m.systems = m.block.systems();
  m.fmcPointers = m.block.fmcPointers();
}

void OnInstall(EhsiModule& m) {
  EhsiSideState& side = m.SideState();
  // Before the first connect there is no record to clamp: the side keeps its start.
  if (m.systems == nullptr) return;
  int32_t& setting = m.systems->ehsiBrightness;
  if (setting < 0) setting = EHSI_START_BRIGHTNESS;
  if (setting > EHSI_MAX_BRIGHTNESS) setting = EHSI_MAX_BRIGHTNESS;
  side.drawnBrightness = side.paintBrightness = setting;
}

void OnConnect(EhsiModule& m) {
  BindSystemsModule(&m.block, SYSTEMS_MIN_VERSION, "");
  KeepSlots(m);
  LoadMagVarGrid(m.grid);
}

void OnPreDraw(EhsiModule& m, GAUGEHDR* gauge) {
  m.isFirstOfficer = GaugeParametersStartWith(gauge->parameters, "FO") ? 1 : 0;
  m.isVirtualCockpit = GaugeParametersNameVirtualCockpit(gauge->parameters) ? 1 : 0;
  if (m.isVirtualCockpit && (m.captainPanelOpen || m.firstOfficerPanelOpen)) return;
  if (m.systems == nullptr || m.electrical == nullptr || m.fmcPointers == nullptr) return;
  ELEMENT_HEADER* element = gauge_first_element(gauge);
  m.layout = LayoutEhsi(element ? element->width : 276, element ? element->height : 320);
  EfisSettings& efis = m.systems->efisSettings[m.isFirstOfficer ? 1 : 0];
  if (efis.mode <= EFIS_MODE_BLANK) efis.mode = EFIS_MODE_ILS;
  EhsiSideState& side = m.SideState();
  if (side.irsValid == 0) side.trueReference = 0;
  else side.trueReference = m.systems->polarRegion != 0 ? 1 : (m.systems->magTrueSwitch != 0 ? 1 : 0);
  DrawEhsiFrame(m, element);
  m.paint = {};
}

}  // namespace

void HandleEhsiService(EhsiModule& m, GAUGEHDR* gauge, SINT32 service) {
  if (gauge == nullptr) return;
  switch (service) {
    case PANEL_SERVICE_POST_INSTALL:
      m.isFirstOfficer = GaugeParametersStartWith(gauge->parameters, "FO") ? 1 : 0;
      OnInstall(m);
      break;
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
      OnConnect(m);
      break;
    case PANEL_SERVICE_PANEL_OPEN:
    case PANEL_SERVICE_PANEL_CLOSE:
      NotePanelWindow(gauge->parameters, service == PANEL_SERVICE_PANEL_OPEN, m.captainPanelOpen,
                      m.firstOfficerPanelOpen);
      break;
    case PANEL_SERVICE_PRE_DRAW:
      OnPreDraw(m, gauge);
      break;
    default:
      break;
  }
}

void DrawEhsiFrame(EhsiModule& m, ELEMENT_HEADER* element) {
  if (m.systems == nullptr || m.fmcPointers == nullptr || m.irs == nullptr || m.fmcPointers->rte1 == nullptr)
    return;
  GatherEhsiInputs(m);
  UpdateEhsiAirData(m);
  if (element != nullptr) element->image_flags &= ~IMAGE_ON_SCREEN;
  EhsiSideState& side = m.SideState();
  m.paint = MakeEhsiPaint(side.drawnBrightness, m.layout.s, m.layout.height);

  if (m.in.effectiveMode <= EFIS_MODE_BLANK || m.in.displayFailed) {
    side.drawnBrightness = EHSI_START_BRIGHTNESS;
    ClearDisplay(element);
    return;
  }
  // The fade follows the knob one step a frame, never beyond the colours' range.
  const int32_t target = std::clamp(m.systems->ehsiBrightness, 0, EHSI_MAX_BRIGHTNESS);
  if (target < side.drawnBrightness) --side.drawnBrightness;
  else if (target > side.drawnBrightness) ++side.drawnBrightness;
  // Pens and brushes live for one frame: they are made with what is drawn now.
  m.paint = MakeEhsiPaint(side.drawnBrightness, m.layout.s, m.layout.height);
  side.paintBrightness = side.drawnBrightness;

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
