// The FMC state file of a saved flight, as the systems module's save and load
// requests ask for it: the FMC's whole state (scratchpad, page, records, routes,
// work areas) written beside the flight file and read back with the flight.
#pragma once

// Writes the FMC's state to the flight's state file.
void SaveFlightFmcState();
// Reads it back from the flight's state file.
void LoadFlightFmcState();
