// Every test of this program reads settings from the program-wide table
// filled with its defaults once; tests that change a setting restore the
// defaults when they end.
#include <gtest/gtest.h>

#include "settings/GlobalSettings.h"

namespace {

class DefaultSettings : public ::testing::Environment {
 public:
  void SetUp() override { setDefaultGlobalSettings(); }
  void TearDown() override { globalSettings.flush(); }
};

::testing::Environment* const kDefaultSettings =
    ::testing::AddGlobalTestEnvironment(new DefaultSettings);

}  // namespace
