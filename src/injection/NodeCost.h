#pragma once

// The cost of one gene node, written once for the two places that price it:
// TreeInjection (node objects) and CostPlan (flat arrays). Both must give
// the same doubles bit for bit, so the arithmetic and its order live here.

// A gene node's own values and the sums over its subtree.
struct NodeCost {
  double omissions = 0.0;
  double duplications = 0.0;
  double sumOfOmissions = 0.0;
  double sumOfDuplications = 0.0;
};

// `child(i, level, length, sumOfOmissions, sumOfDuplications)` fills the
// values of child i: its image's level, its branch length and its sums.
template <class ChildValues>
inline NodeCost nodeCost(int imageLevel, unsigned childCount, ChildValues child) {
  NodeCost result;
  double sharedLength = 0.0;
  unsigned sharing = 0;
  // Child sums are added after the node's own value, in child order, as
  // the first implementation did: the order of the additions is the result.
  for (unsigned i = 0; i < childCount; ++i) {
    int level = 0;
    double length = 0.0;
    double childOm = 0.0;
    double childDup = 0.0;
    child(i, level, length, childOm, childDup);
    const int d = level - imageLevel;
    if (d > 1) {
      // Species nodes strictly between the two images, weighted by the gene branch.
      result.omissions += (d - 1) * length;
    } else if (d == 0) {
      ++sharing;
      sharedLength = length;
    }
  }
  // A duplication is priced by the branch of the one child that shares the
  // image; two or more sharing children cost nothing. Counting them (rather
  // than testing the running value against 0) keeps zero-length branches right.
  result.duplications = sharing == 1 ? sharedLength : 0.0;
  double sumOm = result.omissions;
  double sumDup = result.duplications;
  for (unsigned i = 0; i < childCount; ++i) {
    int level = 0;
    double length = 0.0;
    double childOm = 0.0;
    double childDup = 0.0;
    child(i, level, length, childOm, childDup);
    sumOm += childOm;
    sumDup += childDup;
  }
  result.sumOfOmissions = sumOm;
  result.sumOfDuplications = sumDup;
  return result;
}
