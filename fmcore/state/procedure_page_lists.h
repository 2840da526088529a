// The list variables of the DEPARTURES and ARRIVALS pages (and of the pages that
// borrow them): part of the module state, freed and reset with it.
#pragma once

#include "common/procedures/proclib_interface.h"

// A designator of up to 3 characters in a fixed global block.
struct RunwayListNode {
  char designator[4];
  RunwayListNode* next;
  RunwayListNode* prev;
};

// Each null while not loaded.
struct ProcedurePageLists {
  RunwayListNode* departureRunwayList = nullptr;
  ProcedureListNode* sidList = nullptr;
  ProcedureListNode* sidTransitionList = nullptr;
  ProcedureListNode* starList = nullptr;
  ProcedureListNode* starTransitionList = nullptr;
  ProcedureListNode* approachList = nullptr;
  ProcedureListNode* approachTransitionList = nullptr;
  // Set once the page has loaded the lists (an airport may have none of a kind,
  // so a null list alone does not say it was asked for).
  bool departureListsLoaded = false;
  bool sidTransitionsLoaded = false;
  bool arrivalListsLoaded = false;
  bool starTransitionsLoaded = false;
  bool approachTransitionsLoaded = false;

  bool operator==(const ProcedurePageLists&) const = default;
};
