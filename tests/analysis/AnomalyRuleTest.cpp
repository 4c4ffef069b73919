// The anomaly rule: all four thresholds must hold, read at each test.
#include <gtest/gtest.h>

#include <limits>

#include "analysis/AnomalyRule.h"
#include "analysis/GeneWithCost.h"
#include "analysis/Neighbour.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"

namespace {

using AnomalyRuleTest = DefaultSettingsTest;

// Sets only the four values the rule reads. The cost increment goes through the constructor and
// the other three are assigned afterwards, so each case changes exactly one of them.
GeneWithCost gene(double costDelta, double dispersion, double costP, double dispersionP) {
  GeneWithCost g(String("g"), String("S"), 1, String("T"), costDelta, 1.0);
  g.dispersion = dispersion;
  g.costDeltaPValue = costP;
  g.dispersionPValue = dispersionP;
  return g;
}

// Defaults: costDelta <= -7, dispersion >= 2, both p-values <= 0.1.
TEST_F(AnomalyRuleTest, AllFourThresholdsMustHold) {
  // Any comparison with NaN is false, so a NaN cost increment or dispersion fails its threshold.
  // The "not computed" p-value of -1 lies below 0.1 and passes, so such a record is judged on its
  // two values alone.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    double costDelta, dispersion, costP, dispersionP;
    bool anomalous;
  } cases[] = {
      {"clearly anomalous", -30.0, 3.0, 0.05, 0.05, true},
      {"every value on its threshold", -7.0, 2.0, 0.1, 0.1, true},
      {"cost drop too small", -6.99, 3.0, 0.05, 0.05, false},
      {"removal raises the cost", 20.0, 3.0, 0.05, 0.05, false},
      {"neighbours not scattered enough", -30.0, 1.99, 0.05, 0.05, false},
      {"cost p-value too large", -30.0, 3.0, 0.11, 0.05, false},
      {"dispersion p-value too large", -30.0, 3.0, 0.05, 0.11, false},
      {"p-values not computed", -30.0, 3.0, -1.0, -1.0, true},
      {"undefined cost increment", nan, 3.0, 0.05, 0.05, false},
      {"undefined dispersion", -30.0, nan, 0.05, 0.05, false},
      {"infinite cost drop", -std::numeric_limits<double>::infinity(), 3.0, 0.05, 0.05, true},
  };
  // SCOPED_TRACE labels a failing expectation with the case's description.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(isAnomalous(gene(c.costDelta, c.dispersion, c.costP, c.dispersionP)), c.anomalous);
  }
}

// Each new threshold equals the record's own value, so every bound is met exactly. The record is
// not rebuilt, so the flip from false to true can only come from the settings read at the second
// call.
TEST_F(AnomalyRuleTest, ThresholdsAreReadAtEachTest) {
  const GeneWithCost g = gene(-5.0, 1.0, 0.3, 0.3);
  EXPECT_FALSE(isAnomalous(g));
  globalSettings.set(String("CostDeltaThreshold = -5"));
  globalSettings.set(String("DispersionThreshold = 1"));
  globalSettings.set(String("CostDeltaPValueThreshold = 0.3"));
  globalSettings.set(String("DispersionPValueThreshold = 0.3"));
  EXPECT_TRUE(isAnomalous(g));
}

// Objects other than gene records give false. This includes a String whose text is the class name,
// so the test is not a match on that text.
TEST_F(AnomalyRuleTest, OnlyGeneRecordsAreTested) {
  EXPECT_FALSE(isAnomalous(Neighbour(1, 100, -100.0)));
  EXPECT_FALSE(isAnomalous(String("GeneWithCost")));
}

}  // namespace
