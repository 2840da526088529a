// The simulator's traffic information, reached by name: query_interface_by_name
// ("ITrafficInfo") gives a service provider, whose QueryService("ITrafficInfo")
// gives the traffic interface. The operations stand in this order.
#pragma once

#include <cstdint>

class IServiceProvider {
 public:
  virtual void* QueryService(const char* name) = 0;

 protected:
  ~IServiceProvider() = default;
};

class ITrafficInfo {
 public:
  // Ids of a simulation variable ("PLANE LATITUDE") and of a unit ("FEET"); -1 unknown.
  virtual int32_t VariableId(const char* name) = 0;
  virtual int32_t UnitId(const char* name) = 0;
  // Up to maxCount object ids within radiusM metres of the own aircraft; the count.
  virtual int32_t ObjectsInRadius(double radiusM, int32_t maxCount, uint32_t* ids) = 0;
  // Non-zero on success.
  virtual int32_t DoubleValue(uint32_t objectId, int32_t variableId, int32_t unitId, double* value,
                              int32_t reserved) = 0;
  virtual int32_t StringValue(uint32_t objectId, int32_t variableId, char* buffer, int32_t size,
                              int32_t reserved) = 0;
  // Selects how an object is read (0: the full set of values).
  virtual int32_t Flag() = 0;
  // An object's name; may be null.
  virtual const char* Name(uint32_t objectId) = 0;

 protected:
  ~ITrafficInfo() = default;
};
