// Planted for the named-codes check: a test sets and reads tokens by number and by row.
void Fuel(CduHarness& cdu, FakePanel& panel_) {
  panel_.SetToken(303, 1000);
  cdu.Sim().SetToken( 306, 10);
  EXPECT_EQ(sim_.Token(static_cast<GAUGE_TOKEN>(74)), 1000.0);
  cdu.SetToken(simtoken::kFuelDensity, 10);
  EXPECT_EQ(cdu.Sim().Token(simtoken::kAltitudeFt.id), 1000.0);
  // A comment may say SetToken(303, 1000).
  EXPECT_EQ(cdu.Block().autoflight()->pitchSubmode, 1);
  tokens_[60] = 1.0;
}
