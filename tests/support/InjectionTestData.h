#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/ScratchDir.h"
#include "support/TreeText.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

// The species tree of the hand-worked examples, a ladder whose levels are
// R 0; abcd, E 1; abc, D 2; ab, C 3; A, B 4.
inline const char* const kLadder = "((((A,B)ab,C)abc,D)abcd,E)R";

// Gene trees in the text form of GeneTree::printOn ("[species]name:length").
inline ClArray geneTreesOf(std::initializer_list<std::string> texts) {
  ClArray trees;
  for (const std::string& text : texts) trees.add(*treeOf<GeneTree>(text));
  return trees;
}

// Opens tlog on a scratch file with LogAllowed on; logText() closes it and
// returns what was written.
class LoggingTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    set("LogAllowed = true");
    tlog.open(dir.file("test.log"));
    ASSERT_TRUE(tlog.is_open());
  }
  void TearDown() override {
    if (tlog.is_open())
      tlog.close();
    tlog.clear();
    DefaultSettingsTest::TearDown();
  }
  std::string logText() {
    if (tlog.is_open())
      tlog.close();
    return readWholeFile(dir.file("test.log"));
  }

  ScratchDir dir;
};

// Random binary trees as text, reproducible from the seed.
class RandomTreeText {
 public:
  explicit RandomTreeText(unsigned seed) : random_(seed) {}

  // Joins the given subtree texts pairwise at random into one tree.
  std::string join(std::vector<std::string> parts) {
    while (parts.size() > 1) {
      size_t i = pick(parts.size());
      std::string a = parts[i];
      parts.erase(parts.begin() + static_cast<long>(i));
      size_t j = pick(parts.size());
      parts[j] = "(" + a + "," + parts[j] + ")" + lengthText();
    }
    return parts.front();
  }
  // A gene tree of n leaves g<k> whose species are drawn from S0 .. S<species-1>.
  std::string geneTree(int n, int species, const std::string& prefix) {
    std::vector<std::string> leaves;
    for (int k = 0; k < n; ++k) {
      leaves.push_back("[S" + std::to_string(pick(species)) + "]" + prefix + std::to_string(k) +
                       lengthText());
    }
    return join(leaves);
  }
  std::string speciesTree(int species) {
    std::vector<std::string> leaves;
    for (int k = 0; k < species; ++k) leaves.push_back("S" + std::to_string(k));
    return join(leaves);
  }
  size_t pick(size_t n) { return static_cast<size_t>(random_() % n); }

 private:
  // Lengths in quarters, so that sums are exact and any difference is a fault.
  std::string lengthText() { return ":" + std::to_string(static_cast<double>(1 + pick(8)) / 4.0); }

  std::mt19937 random_;
};
