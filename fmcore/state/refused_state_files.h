// State files a load refused (cut short, damaged or of a layout too old to read),
// by the Windows path the module read them from; empty: none. The next save to
// such a path first moves the file aside, so that the pilot's last state is
// never written over. Part of the module state.
#pragma once

#include <string>

struct RefusedStateFiles {
  std::string defaultFile;  // FMCSTATE.dat
  std::string flightFile;   // the last per-flight ".FMC" file refused
};
