// The keys of Aircraft.cfg that override the flight-model file's values in
// PerformanceModel.
#pragma once

#include <string>

struct PerformanceModel;

namespace acsys {

// Where key values come from: an INI document with Windows profile semantics.
class ProfileSource {
 public:
  virtual ~ProfileSource() = default;
  // The key's value, empty when the key or the file is missing.
  virtual std::string Get(const char* section, const char* key) const = 0;
};

// Applies the Aircraft.cfg keys to the model. A missing or empty key (or one that
// does not start with a number) leaves its field as it was.
void ApplyAircraftCfg(const ProfileSource& cfg, PerformanceModel* model);

}  // namespace acsys

// Applies the Aircraft.cfg at a Windows path through the profile functions.
void ReadAircraftCfg(const char* path, PerformanceModel* model);
