// The import table that the FMC code reads simulator tokens through; the tests
// point it at the simulator stand-in's services.
#include "host/gauge/gauges.h"

GAUGESIMPORT ImportTable = {{GAUGE_IMPORT_PANELS, nullptr}, {0, nullptr}};
