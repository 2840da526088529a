#include "adiview/frame/eadi_gauge.h"

#include <algorithm>

#include "adiview/frame/eadi_frame.h"
#include "adiview/frame/eadi_inputs.h"
#include "adiview/frame/derived_air_data.h"
#include "common/display/clear_display.h"
#include "common/display/gauge_parameters.h"
#include "common/systems/bind_systems_module.h"

namespace {

constexpr float NO_ADVISORY_TARGET_VS = 10000.0f;

void OnInstall(EadiModule& m) {
  EadiSideState& side = m.SideState();
  // Before the first connect there is no record to clamp: the side keeps its start.
  if (m.systems == nullptr) return;
  int32_t& setting = m.systems->eadiBrightness;
  if (setting < 0) setting = EADI_START_BRIGHTNESS;
  if (setting > EADI_MAX_BRIGHTNESS) setting = EADI_MAX_BRIGHTNESS;
  side.drawnBrightness = side.paintBrightness = setting;
}

void OnConnect(EadiModule& m) {
  BindSystemsModule(&m.block, SYSTEMS_MIN_VERSION, "");
  m.autoflight = m.block.autoflight();
  m.electrical = m.block.electrical();
  m.irs = m.block.irs();
  m.systems = m.block.systems();
  m.fmcPointers = m.block.fmcPointers();
  // No advisory yet: the cue stays hidden until the surveillance writes one.
  // The advisory is read afresh from the record each frame, never kept here.
  if (m.systems != nullptr && m.systems->tcasAdvisory != nullptr)
    m.systems->tcasAdvisory->targetVerticalSpeed = NO_ADVISORY_TARGET_VS;
}

void OnPreDraw(EadiModule& m, GAUGEHDR* gauge) {
  m.isFirstOfficer = GaugeParametersStartWith(gauge->parameters, "FO") ? 1 : 0;
  m.isVirtualCockpit = GaugeParametersNameVirtualCockpit(gauge->parameters) ? 1 : 0;
  if (m.isVirtualCockpit && (m.captainPanelOpen || m.firstOfficerPanelOpen)) return;
  ELEMENT_HEADER* element = gauge_first_element(gauge);
  const bool tape = m.systems != nullptr && (m.systems->optionBits & 1u) != 0;
  m.layout = LayoutEadi(element ? element->width : 304, element ? element->height : 258, tape);
  GatherEadiSideInputs(m);
  if (m.systems == nullptr || m.fmcPointers == nullptr) return;
  GatherEadiTokens(m);
  UpdateDerivedAirData(m);
  if (element != nullptr) element->image_flags &= ~IMAGE_ON_SCREEN;

  EadiSideState& side = m.SideState();
  if (m.in.displayPower != 2 || m.in.displayFailed) {
    side.drawnBrightness = EADI_START_BRIGHTNESS;
    ClearDisplay(element);
    return;
  }
  // The fade follows the knob one step a frame, never beyond the colours' range.
  const int32_t target = std::clamp(m.systems->eadiBrightness, 0, EADI_MAX_BRIGHTNESS);
  if (target < side.drawnBrightness) --side.drawnBrightness;
  else if (target > side.drawnBrightness) ++side.drawnBrightness;
  // Brushes live for one frame: they are made with what is drawn now.
  m.paint = MakeEadiPaint(side.drawnBrightness, m.layout);
  side.paintBrightness = side.drawnBrightness;
  if (element != nullptr && element->canvas != nullptr) DrawEadiFrame(m, *element->canvas);
}

}  // namespace

void HandleEadiService(EadiModule& m, GAUGEHDR* gauge, SINT32 service) {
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

double ElementSourceValue(ELEMENT_HEADER* element) {
  if (element == nullptr) return 0.0;
  MODULE_VAR var = element->source_var;
  lookup_var(&var);
  return var.var_value.n;
}
