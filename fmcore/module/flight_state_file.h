// The flight's FMC state file, as the systems module's save and load requests
// ask for it: every FMC record written when a flight is saved and read back when
// one is loaded.
#pragma once

// Writes the FMC's records, routes and work areas to the flight's state file.
void SaveFlightFmcState();
// Reads them back; a file the module cannot read leaves the state ClearFmc gives.
void LoadFlightFmcState();
