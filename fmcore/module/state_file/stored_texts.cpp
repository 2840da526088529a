#include "fmcore/module/state_file/stored_texts.h"

namespace {

template <size_t N>
void End(char (&text)[N]) {
  text[N - 1] = '\0';
}

void Terminate(RouteLeg& leg) {
  End(leg.name);
  End(leg.via);
  End(leg.refPlace);
}

void Terminate(AirportRunwayRecord& r) {
  End(r.name);
  End(r.icao);
  End(r.runway);
}

void Terminate(RouteRecord& r) {
  End(r.origin);
  End(r.destination);
  End(r.departureRunway);
  End(r.coRouteName);
  End(r.arrivalRunway);
  End(r.sidName);
  End(r.starName);
  End(r.approachName);
  Terminate(r.originRunway);
  Terminate(r.destRunway);
  Terminate(r.fromLeg);
}

void Terminate(FmcStateRecord& s) {
  End(s.modelName);
  End(s.engineName);
  End(s.utcHourText);
  End(s.utcMinuteText);
  End(s.utcSecondTenText);
  End(s.lastPosText);
  End(s.lastPosLatMinText);
  End(s.lastPosLonText);
  End(s.lastPosLonMinText);
  End(s.refAirport);
  End(s.flightNumber);
  End(s.depArrAirport);
  End(s.copiedLegName);
  End(s.rte1SaveName);
  End(s.rte2SaveName);
  End(s.procSaveName);
  End(s.arrivalSaveName);
  End(s.transSaveName);
  End(s.starTransition);
  End(s.sidTransition);
  End(s.approachTransition);
}

void Terminate(PerfRecord& p) {
  End(p.takeoffRunway);
  End(p.climbConstraintFix);
  End(p.descentConstraintFix);
  End(p.endOfDescentFix);
}

void Terminate(NavRadioRecord& n) {
  End(n.leftIdent);
  End(n.rightIdent);
  End(n.preselectLeft);
  End(n.preselectRight);
}

}  // namespace

void TerminateStoredTexts(FmcStateFileContent& c) {
  End(c.scratchpad);
  End(c.savedScratchpad);
  Terminate(c.state);
  Terminate(c.perfAct);
  Terminate(c.perfMod);
  for (IdentMatchCounts& counts : c.identMatches) End(counts.ident);
  Terminate(c.approachRef.runway);
  Terminate(c.navRadio);
  Terminate(c.xnavLegSaved);
  for (StateFileRoute& route : c.routes) {
    Terminate(route.record);
    for (RouteLeg& leg : route.legs) Terminate(leg);
  }
  for (FixInfoRecord& fix : c.fixInfo) Terminate(fix.fix);
}
