// Fixtures shared by the Windows stand-in tests.
#pragma once

#include "host/win/host.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A clean stand-in for each test.
class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { host::Reset(); }
  void TearDown() override { host::Reset(); }
};

// A clean stand-in whose simulator folder is a fresh temporary folder "root"
// inside a scratch folder (so escapes would land in `outside_`).
class SimFolderTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    char tmpl[] = "/tmp/host_win_test_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    outside_ = tmpl;
    root_ = outside_ / "root";
    std::filesystem::create_directory(root_);
    host::SetSimRoot(root_);
  }
  void TearDown() override {
    HostTest::TearDown();
    std::filesystem::remove_all(outside_);
  }
  void PutFile(const std::filesystem::path& rel, const std::string& bytes) {
    std::filesystem::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel, std::ios::binary) << bytes;
  }
  std::string FileText(const std::filesystem::path& rel) {
    std::ifstream in(root_ / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path outside_;
  std::filesystem::path root_;
};
