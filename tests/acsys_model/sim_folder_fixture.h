// A fresh simulator folder with the aircraft folder the performance model reads.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/win/host.h"

class SimFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Reset();
    root_ = std::filesystem::temp_directory_path() /
            ("acsys_model_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    aircraft_ = root_ / "SimObjects" / "Airplanes" / "MRVN_B763";
    std::filesystem::create_directories(aircraft_);
    host::SetSimRoot(root_);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }

  std::filesystem::path root_;
  std::filesystem::path aircraft_;
};
