#include "fmcore/module/flight_state_file.h"

#include "fmcore/module/state_file/fmc_state_file.h"

void SaveFlightFmcState(FmcModule& m) { SaveFmcState(m, STATE_FILE_FLIGHT); }

void LoadFlightFmcState(FmcModule& m) { LoadFmcState(m, STATE_FILE_FLIGHT); }
