// The procedures library stand-in as the FMC loads it: the start and end entries,
// and what tests and scenarios read back about the calls it received.
#pragma once

#include <cstdint>
#include <string>

#include "common/fmc/route_record.h"
#include "common/procedures/proclib_interface.h"

#define PROCLIB_EXPORT extern "C" __attribute__((visibility("default")))

// Starts the library on the procedures database and its schema. Returns 1 when
// both paths are given, else 0.
PROCLIB_EXPORT int32_t InitXMLFMC(const char* dbPath, const char* schemaPath);
// Ends the library's use; the caller frees it afterwards.
PROCLIB_EXPORT void UnInitXMLFMC();
// The procedure queries (ProclibOperation in a16). Returns 1 when answered, 0 for
// an unknown airport, procedure or operation; out counts are 0 and out texts ""
// until answered. Lists and legs are fixed global blocks the caller frees.
PROCLIB_EXPORT int32_t GetXMLFileInfo(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                                      intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10,
                                      intptr_t a11, intptr_t a12, intptr_t a13, intptr_t a14, intptr_t a15,
                                      intptr_t op);
// The save entry (ProclibWriteOperation in op; see GetXmlWriteProc). Returns 1
// when the airport's file was written, 0 when the call was refused and the file
// left as it was.
PROCLIB_EXPORT int32_t GetXMLWrite(const char* icao, const char* name, const char* second, const char* runways,
                                   int32_t op, const RouteRecord* route);

// ---- observation ----------------------------------------------------------
// Calls of InitXMLFMC and UnInitXMLFMC since the library was loaded.
PROCLIB_EXPORT int32_t ProclibInitCalls();
PROCLIB_EXPORT int32_t ProclibUnInitCalls();
// The paths of the last InitXMLFMC call ("" before the first).
PROCLIB_EXPORT const char* ProclibDatabasePath();
PROCLIB_EXPORT const char* ProclibSchemaPath();
// Called with "InitXMLFMC" or "UnInitXMLFMC" at each call (null: none), so that a
// test sees the end call of a library that is then unloaded.
using ProclibObserver = void (*)(const char* entry);
PROCLIB_EXPORT void ProclibSetObserver(ProclibObserver observer);
// Airports the procedures database lists (-1 when it could not be read), the
// number of GetXMLFileInfo calls and the operation of the last one.
PROCLIB_EXPORT int32_t ProclibDatabaseAirportCount();
PROCLIB_EXPORT int32_t ProclibQueryCount();
PROCLIB_EXPORT int32_t ProclibLastOperation();
// GetXMLWrite calls and the operation of the last one (0 before the first).
PROCLIB_EXPORT int32_t ProclibWriteCount();
PROCLIB_EXPORT int32_t ProclibLastWriteOperation();
// Called after each GetXMLWrite call with its arguments (the route as 1 when
// given, 0 when null) and its result, so that a test reads the calls in order
// (null: none).
using ProclibWriteObserver = void (*)(const char* icao, const char* name, const char* second, const char* runways,
                                      int32_t op, int32_t withRoute, int32_t result);
PROCLIB_EXPORT void ProclibSetWriteObserver(ProclibWriteObserver observer);

// ---- inside the library ----------------------------------------------------
// The folder of the procedures database (Windows path ending in '\'), where the
// airport files are.
const std::string& ProclibNavdataFolder();
void ProclibNoteQuery(int32_t op);
// Frees a chain of list nodes from its first node.
void FreeChain(ProcedureListNode* head);
