/*
 * Reads the side, cockpit and panel window from fixed positions in a gauge's parameters; null
 * matches nothing.
 */
#include "common/display/gauge_parameters.h"

#include <cstring>

bool GaugeParametersStartWith(const char* parameters, const char* prefix) {
  return parameters != nullptr && std::strncmp(parameters, prefix, std::strlen(prefix)) == 0;
}

bool GaugeParametersNameVirtualCockpit(const char* parameters) {
  // The length test comes first so that characters 2 and 3 exist: "FOVC" passes, "FO" fails.
  return parameters != nullptr && strnlen(parameters, 4) == 4 && parameters[2] == 'V' && parameters[3] == 'C';
}

void NotePanelWindow(const char* parameters, bool open, int32_t& captainPanelOpen, int32_t& firstOfficerPanelOpen) {
  if (GaugeParametersStartWith(parameters, "FO")) firstOfficerPanelOpen = open ? 1 : 0;
  else if (GaugeParametersStartWith(parameters, "CP")) captainPanelOpen = open ? 1 : 0;
}
