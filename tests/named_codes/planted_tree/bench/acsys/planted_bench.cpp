// Planted for the named-codes check: a benchmark feeds tokens by number and by row.
void Feed(int tick) {
  g_tokens[1] = tick;
  g_tokens[simtoken::kLatitude.id] += 10;
  systems.vnavPhaseCode = 2;
}
