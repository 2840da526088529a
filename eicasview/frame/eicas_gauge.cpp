/*
 * Supplies the gauge's install, connect, instance and pre-draw steps, handed to the shared display
 * service handler as one table. Connect copies the record pointers into the module state; each
 * pre-draw then refreshes the layout and simulator values, steps the brightness and, when powered,
 * makes the paint and draws the whole frame. The instances share one module state, so the layout
 * and paint left by one pre-draw hold only until the next.
 */
#include "eicasview/frame/eicas_gauge.h"

#include "common/display/clear_display.h"
#include "common/display/display_gauge_frame.h"
#include "common/display/gauge_parameters.h"
#include "common/sim/sim_token_read.h"
#include "common/sim/sim_tokens.h"
#include "common/systems/bind_systems_module.h"
#include "eicasview/alerts/draw_alert_messages.h"
#include "eicasview/engines/draw_engines.h"

namespace {

constexpr int kDesignWidth = 320;
constexpr int kDesignHeight = 290;
constexpr double kTemperatureTokenScale = 256.0;


// Before the first connect there is no record: the state keeps its start.
void OnInstall(EicasModule& m, GAUGEHDR&) { ClampBrightnessAtInstall(m.systems, m.brightness); }

void OnConnect(EicasModule& m) {
  BindSystemsModule(&m.block, SYSTEMS_MIN_VERSION, "");
  // The block's slots are null until the binding fills them, so these copies must come after it.
  m.autoflight = m.block.autoflight();
  m.electrical = m.block.electrical();
  m.alerts = m.block.alerts();
  m.autothrottleArm = m.block.autothrottleArm();
  m.antiIce = m.block.antiIce();
  m.irs = m.block.irs();
  m.systems = m.block.systems();
  m.fmcPointers = m.block.fmcPointers();
}

void ChooseInstance(EicasModule& m, const char* parameters) {
  m.isFirstOfficer = GaugeParametersStartWith(parameters, "FO") ? 1 : 0;
  m.isVirtualCockpit = GaugeParametersStartWith(parameters, "VC") ? 1 : 0;
  // Parameters that start with neither prefix mean the captain's copy.
  m.instanceBit = m.isFirstOfficer    ? EICAS_INSTANCE_FIRST_OFFICER
                  : m.isVirtualCockpit ? EICAS_INSTANCE_VIRTUAL_COCKPIT
                                       : EICAS_INSTANCE_CAPTAIN;
}

void ReadFrameTokens(EicasModule& m) {
  m.in.celsius = ReadSimToken(simtoken::kInletTemperature) * kTemperatureTokenScale;
  m.in.mach = ReadSimToken(simtoken::kMach) / simtoken::kMachRawPerMach;
  m.in.altitudeFt = ReadSimToken(simtoken::kAltitudeFt);
}

void OnPreDraw(EicasModule& m, GAUGEHDR& gauge) {
  ELEMENT_HEADER* element = gauge_first_element(&gauge);
  m.layout = LayoutEicas(element ? element->width : kDesignWidth, element ? element->height : kDesignHeight);
  m.fullRedraw = true;
  ReadFrameTokens(m);
  if (m.systems == nullptr || m.fmcPointers == nullptr) return;
  m.in.markShown = m.systems->eicasMarkShown;
  m.in.markValue = m.systems->eicasMarkValue;
  // Cleared ahead of the power test, so it applies to a blanked frame as well as a drawn one.
  if (element != nullptr) element->image_flags &= ~IMAGE_ON_SCREEN;
  // Every instance follows the captain's display power and one brightness state.
  if (!StepBrightness(m.brightness, *m.systems, m.electrical)) {
    ClearDisplay(element);
    return;
  }
  gfx::Canvas* canvas = element ? element->canvas : nullptr;
  // The brightness has already stepped here, so the fade goes on even without a canvas.
  if (canvas == nullptr) return;
  // Pens and brushes live for one frame: made with what is drawn now.
  m.paint = MakeEicasPaint(m.brightness.drawnBrightness, m.layout.s);
  DrawEicasFrame(m, *canvas);
}

constexpr DisplayGaugeSteps<EicasModule> kEicasSteps{OnInstall, OnConnect, ChooseInstance, OnPreDraw};

}  // namespace

void DrawEicasFrame(EicasModule& m, gfx::Canvas& canvas) {
  canvas.ResetState();
  canvas.FillRect({0, 0, static_cast<double>(m.layout.width), static_cast<double>(m.layout.height)},
                  m.paint.blackBrush);
  if (m.alerts != nullptr) {
    DrawAlertMessages(m, *m.alerts, canvas);
    // Takes out this instance's bit only: with 7 stored, the first officer's copy (2) leaves 5 for
    // the other two.
    m.alerts->updateBits &= ~m.instanceBit;
  }
  const EnginesFrame engines = GatherEngines(m);
  DrawN1AndThrustReference(m, engines, canvas);
  DrawTat(m, canvas);
  DrawEgtDials(m, engines, canvas);
  // OnPreDraw sets fullRedraw for each frame because the black fill above wipes this row;
  // comparing the values alone would lose the V's on the next unchanged frame.
  if (m.in.markShown != m.vRowState[0] || m.in.markValue != m.vRowState[1] || m.fullRedraw) {
    if (m.in.markShown == 1)
      canvas.DrawText("V V V V V V V", {0.02 * m.layout.width, 0.98 * m.layout.height}, m.paint.textFont,
                      m.paint.cyanBrush.argb, {gfx::HAlign::kLeft, gfx::VAnchor::kBottom, std::nullopt});
    m.vRowState[0] = m.in.markShown;
    m.vRowState[1] = m.in.markValue;
  }
}

void HandleEicasService(EicasModule& m, GAUGEHDR* gauge, SINT32 service) {
  HandleDisplayService(m, kEicasSteps, gauge, service);
}
