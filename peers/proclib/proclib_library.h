// The procedures library stand-in as the FMC loads it: the start and end entries,
// and what tests and scenarios read back about the calls it received.
#pragma once

#include <cstdint>

#define PROCLIB_EXPORT extern "C" __attribute__((visibility("default")))

// Starts the library on the procedures database and its schema. Returns 1 when
// both paths are given, else 0.
PROCLIB_EXPORT int32_t InitXMLFMC(const char* dbPath, const char* schemaPath);
// Ends the library's use; the caller frees it afterwards.
PROCLIB_EXPORT void UnInitXMLFMC();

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
