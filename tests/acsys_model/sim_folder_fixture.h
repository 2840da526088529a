// A fresh simulator folder with the aircraft folder the performance model reads.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/win/host.h"
#include "tests/support/bytes.h"
#include "tests/support/sim_folder.h"

class SimFolderTest : public ::testing::Test {
 protected:
  // A derived fixture with its own SetUp must call this one before it writes files, since the
  // aircraft folder is created here.
  void SetUp() override {
    host::Reset();
    folder_.MakeCurrent();
    std::filesystem::create_directories(aircraft_);
  }
  void WriteText(const std::filesystem::path& path, const std::string& text) { avtest::WriteFileBytes(path, text); }

  // Must stay declared above the two paths, which are initialised from it in declaration order.
  avtest::TempSimFolder folder_{"acsys_model"};
  const std::filesystem::path root_ = folder_.Path();
  const std::filesystem::path aircraft_ = folder_.AircraftFolder();
};
