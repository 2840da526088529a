// Planted for the named-codes check: token reads by number and by row.
#include "common/sim/sim_tokens.h"

double Bank(const EhsiFrameInputs& in) { return in.tokens[79]; }
double Ticks() { return ReadToken(static_cast<GAUGE_TOKEN>(1)); }
double Deviation() { return ReadToken(40); }
int32_t Frequency() { return ReadIntToken(24); }
// A comment may say tokens[40] or ReadToken(79).
double Named(const EhsiFrameInputs& in) { return in.tokens.bank + ReadToken(simtoken::kBank.id); }
double Radio() { return ReadToken(simtoken::kRadioAltitudeM.id) / 0.3048; }
double Pressure() { return ReadSimVariable(41); }
constexpr GAUGE_TOKEN kBeaconToken = 368;
