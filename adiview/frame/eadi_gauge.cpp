#include "adiview/frame/eadi_gauge.h"

#include <algorithm>
#include <cstring>

#include "adiview/attitude/attitude_sphere.h"
#include "adiview/attitude/attitude_window.h"
#include "adiview/attitude/vertical_speed_cue.h"
#include "adiview/frame/eadi_inputs.h"
#include "adiview/fma/ground_speed_readout.h"
#include "adiview/fma/radio_altitude.h"
#include "adiview/frame/derived_air_data.h"
#include "common/display/clear_display.h"
#include "common/systems/bind_systems_module.h"

namespace {

constexpr float NO_ADVISORY_TARGET_VS = 10000.0f;

bool StartsWith(const char* text, const char* prefix) {
  return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Characters 3 and 4 of the parameter string, only when the string has them.
bool IsVirtualCockpit(const char* parameters) {
  return parameters != nullptr && strnlen(parameters, 4) == 4 && parameters[2] == 'V' && parameters[3] == 'C';
}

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

void DrawEadiFrame(EadiModule& m, ELEMENT_HEADER* element) {
  gfx::Canvas* canvas = element ? element->canvas : nullptr;
  if (canvas == nullptr) return;
  gfx::Canvas& c = *canvas;
  const bool tape = (m.systems->optionBits & OPTION_EADI_TAPE) != 0;
  if (m.in.irsValid == 1 || m.in.irsMode == IRS_MODE_HEADING_ENTRY) {
    DrawAttitudeSphere(m, c);
    if (VerticalSpeedCueShown(m)) DrawVerticalSpeedCue(m, c);
    if (tape) DrawAttitudeWindowTruncated(m, c);
    else DrawAttitudeWindowRound(m, c);
  } else {
    // Without a usable attitude the whole area is black.
    c.Clear(gfx::MakeArgb(0, 0, 0));
  }
  if (tape) {
    DrawBankScaleTruncated(m, c);
  } else {
    DrawBankScaleRound(m, c);
    DrawGroundSpeedReadout(m, c);
  }
  DrawRadioAltitude(m, c, tape, false);
}

void OnPreDraw(EadiModule& m, GAUGEHDR* gauge) {
  m.isFirstOfficer = StartsWith(gauge->parameters, "FO") ? 1 : 0;
  m.isVirtualCockpit = IsVirtualCockpit(gauge->parameters) ? 1 : 0;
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
  DrawEadiFrame(m, element);
}

}  // namespace

void HandleEadiService(EadiModule& m, GAUGEHDR* gauge, SINT32 service) {
  if (gauge == nullptr) return;
  switch (service) {
    case PANEL_SERVICE_POST_INSTALL:
      m.isFirstOfficer = StartsWith(gauge->parameters, "FO") ? 1 : 0;
      OnInstall(m);
      break;
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
      OnConnect(m);
      break;
    case PANEL_SERVICE_PANEL_OPEN:
    case PANEL_SERVICE_PANEL_CLOSE: {
      const int32_t open = service == PANEL_SERVICE_PANEL_OPEN ? 1 : 0;
      if (StartsWith(gauge->parameters, "FO")) m.firstOfficerPanelOpen = open;
      else if (StartsWith(gauge->parameters, "CP")) m.captainPanelOpen = open;
      break;
    }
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
