// The simulator's traffic world: objects found around the own aircraft in
// insertion order, moved on virtual time, values by variable and unit.
#include <gtest/gtest.h>

#include <cstring>

#include "host/sim/traffic_world.h"

namespace {

// Drives the simulated traffic world the way a client would: objects go in, the clock is stepped,
// and positions or values are read back. Each test builds its own world around a callback that
// supplies the own aircraft's position, which is the centre of every radius query. Objects are
// stored in the order they are added, and that order, not distance, decides the order of results.
TEST(TrafficWorld, RadiusQueryFromTheOwnAircraftInInsertionOrderAtMostTheCountAsked) {
  double ownLat = 47.0, ownLon = -122.0;
  sim::TrafficWorld world([&](double* lat, double* lon) { *lat = ownLat, *lon = ownLon; });
  const struct {
    uint32_t id;
    double lat;
  } objects[] = {{7, 47.5}, {3, 47.1}, {9, 48.0}, {4, 46.9}};  // 30, 6, 60 and 6 nm away
  for (const auto& o : objects) world.Add({o.id, o.lat, -122.0});
  uint32_t ids[4] = {};
  ASSERT_EQ(world.ObjectsInRadius(40 * 1852.0, 4, ids), 3);
  EXPECT_EQ(ids[0], 7u);
  EXPECT_EQ(ids[1], 3u);
  EXPECT_EQ(ids[2], 4u);
  EXPECT_EQ(world.ObjectsInRadius(40 * 1852.0, 2, ids), 2);
  // Only the captured variable changes, so the query must ask the callback again. From 48.0 object
  // 9 is at 0 nm and the nearest other, at 47.5, is 30 nm off.
  ownLat = 48.0;
  ASSERT_EQ(world.ObjectsInRadius(10 * 1852.0, 4, ids), 1);
  EXPECT_EQ(ids[0], 9u);
}

TEST(TrafficWorld, ObjectsMoveAlongHeadingAndVerticalSpeed) {
  sim::TrafficWorld world([](double* lat, double* lon) { *lat = 0, *lon = 0; });
  sim::TrafficObject o;
  o.id = 1, o.latitude = 10.0, o.longitude = 20.0, o.altitudeFt = 5000, o.headingDeg = 0;
  o.groundSpeedKt = 360, o.verticalSpeedFpm = -600;
  world.Add(o);
  world.Step(60000);  // a minute: 6 nm north, 600 ft down
  const sim::TrafficObject& moved = world.Objects()[0];
  EXPECT_NEAR(moved.latitude, 10.1, 1e-9);
  EXPECT_NEAR(moved.longitude, 20.0, 1e-9);
  EXPECT_NEAR(moved.altitudeFt, 4400, 1e-9);
}

TEST(TrafficWorld, ValuesNeedTheirUnitAndAFailingObjectReadsNothing) {
  sim::TrafficWorld world([](double* lat, double* lon) { *lat = 0, *lon = 0; });
  world.Add({5, 1.0, 2.0, 3000, 2900, 90, 250, 0, "ABCDEFGHIJKLMNOPQRST"});
  ITrafficInfo& info = world;
  auto* provider = static_cast<IServiceProvider*>(&world);
  // The service comes back as a bare void pointer, so it must be the address of the ITrafficInfo
  // base itself, not of the whole object.
  EXPECT_EQ(provider->QueryService("ITrafficInfo"), static_cast<void*>(&info));
  EXPECT_EQ(provider->QueryService("IOther"), nullptr);
  double v = 0;
  EXPECT_NE(info.DoubleValue(5, info.VariableId("GROUND VELOCITY"), info.UnitId("KNOTS"), &v, 0), 0);
  EXPECT_EQ(v, 250);
  EXPECT_EQ(info.DoubleValue(5, info.VariableId("GROUND VELOCITY"), info.UnitId("FEET"), &v, 0), 0);
  // The 20-character id overfills this buffer: the first 16 characters fill it and leave no
  // terminator, hence memcmp below.
  char text[16];
  ASSERT_NE(info.StringValue(5, info.VariableId("ATC ID"), text, sizeof text, 0), 0);
  EXPECT_EQ(std::memcmp(text, "ABCDEFGHIJKLMNOP", 16), 0);
  world.Find(5)->failing = true;
  EXPECT_EQ(info.DoubleValue(5, info.VariableId("PLANE LATITUDE"), info.UnitId("DEGREES"), &v, 0), 0);
  EXPECT_EQ(info.Name(5), nullptr);
}

}  // namespace
