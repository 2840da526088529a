// What the FMC and the procedures library agree on: the entry signatures, the
// query operations, the list node the library hands out and the limits of its
// answers. List nodes and legs are fixed global blocks (GlobalAlloc) that the
// library allocates and the FMC frees (GlobalFree), one allocator for both.
#pragma once

#include <cstdint>

// A procedure, transition or runway of a list (24 bytes on a 32-bit build).
struct ProcedureListNode {
  char name[12];     // terminated
  int32_t selected;  // meaning depends on the list
  ProcedureListNode* next;
  ProcedureListNode* prev;
};

// Entries of the library, found by name. Every argument of the query entry is
// pointer-wide so that list heads and records pass on a 64-bit build.
using InitXmlFmcProc = int32_t (*)(const char* dbPath, const char* schemaPath);
using UnInitXmlFmcProc = void (*)();
using GetXmlFileInfoProc = int32_t (*)(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                       intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8,
                                       intptr_t a9, intptr_t a10, intptr_t a11, intptr_t a12,
                                       intptr_t a13, intptr_t a14, intptr_t a15, intptr_t op);
// The save entry (ProclibWriteOperation in op): airport ICAO, procedure name,
// transition name or runway designator, runway text ("All" or designators joined
// by commas), op, and the route whose legs are written (null on the first call of
// each pair). Typed pointers keep every argument whole on a 64-bit build.
struct RouteRecord;
using GetXmlWriteProc = int32_t (*)(const char* icao, const char* name, const char* second,
                                    const char* runways, int32_t op, const RouteRecord* route);

// Operations of GetXMLFileInfo (its last argument). Arguments: a1/a2/a3 out list
// head (SID, STAR, approach side), a5 RouteRecord* to append legs to, a6/a7/a8 out
// int32_t count of a1/a2/a3, a10 airport ICAO, a11 procedure name, a12 transition
// name or runway designator, a13 out text (PROCLIB_TEXT_BYTES), a14 1 when a15
// holds a runway designator that filters the list.
enum ProclibOperation : int32_t {
  PROCLIB_SIDS = 2,
  PROCLIB_STARS = 3,
  PROCLIB_APPROACHES = 4,
  PROCLIB_SID_TRANSITIONS = 6,
  PROCLIB_STAR_TRANSITIONS = 7,
  PROCLIB_APPROACH_TRANSITIONS = 8,
  PROCLIB_SID_LEGS = 9,
  PROCLIB_STAR_LEGS = 10,
  PROCLIB_APPROACH_LEGS = 11,
  PROCLIB_SID_TRANSITION_LEGS = 12,
  PROCLIB_STAR_TRANSITION_LEGS = 13,
  PROCLIB_APPROACH_TRANSITION_LEGS = 14,
  PROCLIB_SID_RUNWAY_LEGS = 15,
  PROCLIB_SID_RUNWAYS = 16,
  PROCLIB_STAR_RUNWAYS = 25,
  PROCLIB_STAR_RUNWAY_LEGS = 26,
};

// Operations of GetXMLWrite. Each save is a pair: first the declaration (route
// null), then the same arguments with the route whose legs are written.
enum ProclibWriteOperation : int32_t {
  PROCLIB_WRITE_SID = 18,
  PROCLIB_WRITE_STAR = 19,
  PROCLIB_WRITE_APPROACH = 20,
  PROCLIB_WRITE_SID_TRANSITION = 21,
  PROCLIB_WRITE_STAR_TRANSITION = 22,
  PROCLIB_WRITE_APPROACH_TRANSITION = 23,
  PROCLIB_WRITE_SID_RUNWAY_LEGS = 24,
  PROCLIB_WRITE_STAR_RUNWAY_LEGS = 27,
  PROCLIB_DECLARE_SID = 40,
  PROCLIB_DECLARE_STAR = 41,
  PROCLIB_DECLARE_APPROACH = 42,
  PROCLIB_DECLARE_SID_TRANSITION = 43,
  PROCLIB_DECLARE_STAR_TRANSITION = 44,
  PROCLIB_DECLARE_APPROACH_TRANSITION = 45,
  PROCLIB_DECLARE_SID_RUNWAY_LEGS = 46,
  PROCLIB_DECLARE_STAR_RUNWAY_LEGS = 47,
};

// Longest procedure or transition name, and longest runway designator. 10 is the
// narrowest FMC field a listed name is kept in whole: `sidName`, `sidTransition`,
// `starTransition` and the save name fields hold 10 characters. The library lists
// and finds only procedures and transitions whose name is 1 to 10 characters long,
// the FMC keeps only such names from a list answer, and a save stores at most 10.
inline constexpr int32_t PROCLIB_NAME_CHARS = 10;
inline constexpr int32_t PROCLIB_RUNWAY_CHARS = 3;

// Size of the a13 text buffer: the library writes at most this many bytes,
// terminator included ("All" or designators joined by commas).
inline constexpr int32_t PROCLIB_TEXT_BYTES = 256;

// Tags at the start of a transition leg's via text, followed by '.' and the
// transition name.
inline constexpr const char* PROCLIB_SID_TAG = "@Sd";
inline constexpr const char* PROCLIB_STAR_TAG = "@St";
inline constexpr const char* PROCLIB_APPROACH_TAG = "@Ap";
