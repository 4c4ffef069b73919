#pragma once

#include <gtest/gtest.h>

#include <string>

#include "settings/GlobalSettings.h"

// Base of every fixture that reads or changes the program-wide settings:
// each test starts from the defaults and leaves the defaults behind, so no
// test sees what another one set. A fixture that overrides SetUp calls this
// one first; one that overrides TearDown calls this one last.
class DefaultSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { setDefaultGlobalSettings(); }
  void TearDown() override { setDefaultGlobalSettings(); }

  // Applies one "Key = value" line; the key must name a known setting.
  static void set(const std::string& line) {
    ASSERT_EQ(globalSettings.set(String(line.c_str())), 0) << line;
  }
};
