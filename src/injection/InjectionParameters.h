#pragma once

// What an injection needs besides the trees.
struct InjectionParameters {
  // Weight of one loss against one duplication (CostRatio).
  double costRatio = 1.0;
};
