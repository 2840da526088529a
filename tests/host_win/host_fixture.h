// Fixtures shared by the Windows stand-in tests.
#pragma once

#include "host/win/host.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A clean stand-in for each test.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { host::Reset(); }
  void TearDown() override { host::Reset(); }
};

// A clean stand-in whose simulator folder is a fresh folder "root" inside a
// temporary scratch folder (so escapes would land in `outside_`).
class SimFolderTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    std::filesystem::create_directory(root_);
    host::SetSimRoot(root_);
  }
  void PutFile(const std::filesystem::path& rel, const std::string& bytes) {
    avtest::WriteFileBytes(root_ / rel, bytes);
  }
  std::string FileText(const std::filesystem::path& rel) { return avtest::ReadFileBytes(root_ / rel); }
  avtest::TempFolder outside_{"host_win_test"};
  const std::filesystem::path root_ = outside_ / "root";
};
