// Empty bodies of the module's functions that are declared but not built yet;
// each does nothing until its own file replaces it here.
#include "fmcore/module/flight_state_file.h"

void SaveFlightFmcState() {}
void LoadFlightFmcState() {}
