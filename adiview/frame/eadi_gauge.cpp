#include "adiview/frame/eadi_gauge.h"

#include "adiview/frame/eadi_frame.h"
#include "adiview/frame/eadi_inputs.h"
#include "adiview/frame/derived_air_data.h"
#include "common/display/clear_display.h"
#include "common/display/display_gauge_frame.h"
#include "common/systems/bind_systems_module.h"

namespace {

constexpr float NO_ADVISORY_TARGET_VS = 10000.0f;

void OnInstall(EadiModule& m, GAUGEHDR& gauge) {
  m.isFirstOfficer = GaugeParametersStartWith(gauge.parameters, "FO") ? 1 : 0;
  // Before the first connect there is no record to clamp: the side keeps its start.
  if (m.systems == nullptr) return;
  ClampBrightnessAtInstall(m.systems->eadiBrightness, m.SideState());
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

void OnPreDraw(EadiModule& m, GAUGEHDR& gauge) {
  ELEMENT_HEADER* element = gauge_first_element(&gauge);
  const bool tape = m.systems != nullptr && (m.systems->optionBits & 1u) != 0;
  m.layout = LayoutEadi(element ? element->width : 304, element ? element->height : 258, tape);
  GatherEadiSideInputs(m);
  if (m.systems == nullptr || m.fmcPointers == nullptr) return;
  GatherEadiTokens(m);
  UpdateDerivedAirData(m);
  if (element != nullptr) element->image_flags &= ~IMAGE_ON_SCREEN;

  EadiSideState& side = m.SideState();
  if (m.in.displayPower != 2 || m.in.displayFailed) {
    RestartBrightness(side);
    ClearDisplay(element);
    return;
  }
  FadeTowardKnob(side, m.systems->eadiBrightness);
  // Brushes live for one frame: they are made with what is drawn now.
  m.paint = MakeEadiPaint(side.drawnBrightness, m.layout);
  if (element != nullptr && element->canvas != nullptr) DrawEadiFrame(m, *element->canvas);
}

void ChooseCopy(EadiModule& m, const char* parameters) { ChooseSideCopy(m, parameters); }

constexpr DisplayGaugeSteps<EadiModule> kEadiSteps{OnInstall, OnConnect, ChooseCopy, OnPreDraw};

}  // namespace

void HandleEadiService(EadiModule& m, GAUGEHDR* gauge, SINT32 service) {
  HandleDisplayService(m, kEadiSteps, gauge, service);
}

double ElementSourceValue(ELEMENT_HEADER* element) {
  if (element == nullptr) return 0.0;
  MODULE_VAR var = element->source_var;
  lookup_var(&var);
  return var.var_value.n;
}
