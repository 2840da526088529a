// The frame every display gauge (EADI, EHSI, EICAS) is drawn in: which copy of
// the gauge a call is for and which pilot's panel windows are open, the
// display's brightness faded one step a frame toward its knob, and the gauge
// callback's services, each handed to the display's own step.
#pragma once

#include <cstdint>

#include "common/display/gauge_parameters.h"
#include "host/gauge/gauges.h"

constexpr int DISPLAY_SIDE_CAPTAIN = 0;
constexpr int DISPLAY_SIDE_FIRST_OFFICER = 1;
constexpr int DISPLAY_SIDE_COUNT = 2;
constexpr int32_t DISPLAY_START_BRIGHTNESS = 5;
constexpr int32_t DISPLAY_MAX_BRIGHTNESS = 32;

// The copy of the gauge being drawn and the panel windows open; each display
// module's state starts with it.
struct DisplayGaugeCopy {
  int32_t isFirstOfficer = 0;
  int32_t isVirtualCockpit = 0;
  int32_t captainPanelOpen = 0;
  int32_t firstOfficerPanelOpen = 0;

  int Side() const { return isFirstOfficer ? DISPLAY_SIDE_FIRST_OFFICER : DISPLAY_SIDE_CAPTAIN; }
  // The virtual-cockpit copy is not drawn while a pilot's panel window is open.
  bool HiddenByPanelWindow() const { return isVirtualCockpit && (captainPanelOpen || firstOfficerPanelOpen); }
};

// The copy a side's display draws: "FO" first officer, "VC" in characters 3
// and 4 the virtual cockpit's.
void ChooseSideCopy(DisplayGaugeCopy& copy, const char* parameters);

// What a display is drawn with, carried from frame to frame.
struct DisplayBrightness {
  int32_t drawnBrightness = DISPLAY_START_BRIGHTNESS;  // 0..32, what the display is drawn with
  int32_t paintBrightness = DISPLAY_START_BRIGHTNESS;  // what the pens were made with
};

// At install: the knob's record value brought into 0..32 (negative restarts at
// the start value), and the display drawn with it.
void ClampBrightnessAtInstall(int32_t& knob, DisplayBrightness& brightness);
// A dark frame (unpowered or failed): the next lit one fades up from the start.
void RestartBrightness(DisplayBrightness& brightness);
// One lit frame: one step toward the knob, which may have been written past the
// colours' range after install; the paint follows.
void FadeTowardKnob(DisplayBrightness& brightness, int32_t knob);

// A display module's own steps of the gauge callback.
template <class Module>
struct DisplayGaugeSteps {
  void (*install)(Module& m, GAUGEHDR& gauge);
  void (*connect)(Module& m);
  // Which copy this pre-draw is for, from the gauge's parameters.
  void (*chooseCopy)(Module& m, const char* parameters);
  void (*preDraw)(Module& m, GAUGEHDR& gauge);
};

// The gauge callback's services: install, connect, the panel windows opened and
// closed, and the pre-draw of every copy not hidden by a panel window. Module
// is a display module's state, which starts with a DisplayGaugeCopy.
template <class Module>
void HandleDisplayService(Module& m, const DisplayGaugeSteps<Module>& steps, GAUGEHDR* gauge, SINT32 service) {
  if (gauge == nullptr) return;
  DisplayGaugeCopy& copy = m;
  switch (service) {
    case PANEL_SERVICE_POST_INSTALL:
      steps.install(m, *gauge);
      break;
    case PANEL_SERVICE_CONNECT_TO_WINDOW:
      steps.connect(m);
      break;
    case PANEL_SERVICE_PANEL_OPEN:
    case PANEL_SERVICE_PANEL_CLOSE:
      NotePanelWindow(gauge->parameters, service == PANEL_SERVICE_PANEL_OPEN, copy.captainPanelOpen,
                      copy.firstOfficerPanelOpen);
      break;
    case PANEL_SERVICE_PRE_DRAW:
      steps.chooseCopy(m, gauge->parameters);
      if (copy.HiddenByPanelWindow()) return;
      steps.preDraw(m, *gauge);
      break;
    default:
      break;
  }
}
