// A planted tree of another check inside the tests: its bare numbers are on purpose.
double Bank() { return ReadToken(79); }
