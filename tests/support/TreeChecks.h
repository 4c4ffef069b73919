#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "trees/Tree.h"

// Checks the links of every node of the subtree at `top`: each child's parent
// is its node, each child's level is its node's + 1, a node without parent
// has level 0, no node is reached twice, and each children array holds
// delta * ceil(count / delta) slots. Call it after every change of shape,
// so a broken link is reported at the line that broke it.
inline ::testing::AssertionResult treeIsConsistent(const Tree& top) {
  auto describe = [](const Tree& node) {
    std::ostringstream os;
    os << "node '" << node.name.c_str() << "' (level " << node.level() << ")";
    return os.str();
  };
  if (top.parent() == nullptr && top.level() != 0) {
    return ::testing::AssertionFailure() << describe(top) << " has no parent but level is not 0";
  }
  if (top.parent() != nullptr) {
    if (top.level() != top.parent()->level() + 1) {
      return ::testing::AssertionFailure()
             << describe(top) << " stands below a node of level " << top.parent()->level();
    }
    if (top.parent()->childNumber(top) < 0) {
      return ::testing::AssertionFailure()
             << describe(top) << " is not among its parent's children";
    }
  }
  std::unordered_set<const Tree*> seen{&top};
  std::vector<const Tree*> pending{&top};
  while (!pending.empty()) {
    const Tree* node = pending.back();
    pending.pop_back();
    unsigned count = node->childCount();
    unsigned delta = node->delta();
    if (node->capacity() != (count + delta - 1) / delta * delta) {
      return ::testing::AssertionFailure() << describe(*node) << " has " << count << " children in "
                                           << node->capacity() << " slots (delta " << delta << ")";
    }
    for (unsigned i = 0; i < count; ++i) {
      const Tree& c = node->child(i);
      if (!seen.insert(&c).second) {
        return ::testing::AssertionFailure() << describe(c) << " is reached twice (child " << i
                                             << " of " << describe(*node) << ")";
      }
      if (c.parent() != node) {
        return ::testing::AssertionFailure() << "child " << i << " of " << describe(*node) << ", "
                                             << describe(c) << ", has a wrong parent link";
      }
      if (c.level() != node->level() + 1) {
        return ::testing::AssertionFailure()
               << "child " << i << " of " << describe(*node) << ", " << describe(c)
               << ", should be at level " << node->level() + 1;
      }
      pending.push_back(&c);
    }
  }
  return ::testing::AssertionSuccess();
}

// The tree's printOn text, e.g. "((A,B),C)".
inline std::string treeText(const Tree& t) {
  std::ostringstream os;
  t.printOn(os);
  return os.str();
}
