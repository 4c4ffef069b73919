/*
 * Checks LeafNameSpecies, which parses a SpeciesFromLeafName rule (empty, whole, or
 * prefix:/suffix: with a nonempty separator) and derives a species from a gene tree's leaf name.
 * buildTable walks trees read by TreeParser into a ClArray and fills a GenesTable from their
 * leaves. Under whole it also renames the leaves, numbering each species' genes in file order, and
 * the trees must stay consistent afterwards. It returns -1 and names the leaf when a leaf gives no
 * species.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "input/LeafNameSpecies.h"
#include "input/TreeParser.h"
#include "settings/GlobalSettings.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"

namespace {

// One rule case: the setting text, whether parse accepts it, a leaf name, and the species expected
// for that leaf.
struct RuleCase {
  const char* setting;
  bool accepted;
  const char* leaf;
  const char* species;  // of that leaf; "" when it gives none
};

class LeafNameRules : public ::testing::TestWithParam<RuleCase> {};

// The rule text must round-trip to the setting only for accepted settings that report used().
TEST_P(LeafNameRules, GiveTheSpeciesOfALeaf) {
  const RuleCase& c = GetParam();
  LeafNameSpecies rule;
  EXPECT_EQ(rule.parse(c.setting), c.accepted) << c.setting;
  EXPECT_EQ(rule.speciesOf(c.leaf), c.species) << c.setting << " " << c.leaf;
  if (c.accepted && rule.used()) {
    EXPECT_EQ(rule.ruleText(), c.setting);
  }
}

// prefix takes the text before the first separator and suffix the text after the last; separators
// may be longer than one byte, a leaf with no separator or with an empty side gives "", and
// keywords are case-sensitive.
INSTANTIATE_TEST_SUITE_P(LeafNameSpecies, LeafNameRules,
                         ::testing::Values(RuleCase{"", true, "HUMAN_1", ""},
                                           RuleCase{"whole", true, "HUMAN", "HUMAN"},
                                           RuleCase{"prefix:_", true, "HUMAN_12_b", "HUMAN"},
                                           RuleCase{"suffix:_", true, "P12_b_HUMAN", "HUMAN"},
                                           RuleCase{"prefix:||", true, "MOUSE||Q9||x", "MOUSE"},
                                           RuleCase{"suffix:|", true, "sp|Q9|MOUSE", "MOUSE"},
                                           RuleCase{"prefix:_", true, "HUMAN", ""},
                                           RuleCase{"prefix:_", true, "_12", ""},
                                           RuleCase{"suffix:_", true, "HUMAN_", ""},
                                           RuleCase{"prefix:", false, "HUMAN_1", ""},
                                           RuleCase{"Whole", false, "HUMAN", ""},
                                           RuleCase{"middle:_", false, "HUMAN_1", ""}));

class LeafNameTable : public ::testing::Test {
 protected:
  void TearDown() override { globalSettings.restoreDefaults(); }

  // yyparse returns 0 on success and appends each parsed tree to trees.
  void readTrees(const std::string& text) {
    std::istringstream in(text);
    ASSERT_EQ(TreeParser(in, "t", &trees).yyparse(), 0);
  }
  std::string printedTable() const {
    std::ostringstream os;
    table.printOn(os);
    return os.str();
  }
  // Joins the trees with ';' and no trailing one, so results can be compared with the input minus
  // its final ';' and newlines.
  std::string treesText() const {
    std::string s;
    for (int i = 0; i < trees.size(); ++i) s += (i ? ";" : "") + treeText(*trees.at<Tree>(i));
    return s;
  }

  ClArray trees;
  GenesTable table;
  LeafNameSpecies rule;
};

TEST_F(LeafNameTable, PrefixRuleKeepsTheGeneNames) {
  ASSERT_TRUE(rule.parse("prefix:_"));
  readTrees("((HUMAN_2,MOUSE_1),HUMAN_1)F1;\n(MOUSE_3,CHICK_1)F2;");
  ASSERT_EQ(rule.buildTable(trees, table), 0);
  EXPECT_EQ(printedTable(),
            "CHICK = {CHICK_1};\nHUMAN = {HUMAN_1,HUMAN_2};\nMOUSE = {MOUSE_1,MOUSE_3};\n");
  EXPECT_EQ(treesText(), "((HUMAN_2,MOUSE_1),HUMAN_1)F1;(MOUSE_3,CHICK_1)F2");
}

// HUMAN leaves get 1, 2 and 3 across both trees, so numbering runs over the whole file, not per
// tree.
TEST_F(LeafNameTable, WholeRuleNumbersTheGenesOfEachSpeciesInFileOrder) {
  ASSERT_TRUE(rule.parse("whole"));
  readTrees("((HUMAN,MOUSE),HUMAN)F1;\n(MOUSE,(HUMAN,CHICK))F2;");
  ASSERT_EQ(rule.buildTable(trees, table), 0);
  EXPECT_EQ(treesText(), "((HUMAN_1,MOUSE_1),HUMAN_2)F1;(MOUSE_2,(HUMAN_3,CHICK_1))F2");
  EXPECT_EQ(printedTable(),
            "CHICK = {CHICK_1};\nHUMAN = {HUMAN_1,HUMAN_2,HUMAN_3};\nMOUSE = {MOUSE_1,MOUSE_2};\n");
  // Renaming must leave each tree's structure intact.
  for (int i = 0; i < trees.size(); ++i) EXPECT_TRUE(treeIsConsistent(*trees.at<Tree>(i)));
}

TEST_F(LeafNameTable, ExcludedGenesStayOutOfTheTable) {
  table.excludedGenes = "\"HUMAN_2\"";
  ASSERT_TRUE(rule.parse("prefix:_"));
  readTrees("((HUMAN_2,MOUSE_1),HUMAN_1);");
  ASSERT_EQ(rule.buildTable(trees, table), 0);
  EXPECT_EQ(printedTable(), "HUMAN = {HUMAN_1};\nMOUSE = {MOUSE_1};\n");
}

// The error names the leaf, the tree's 1-based number with its name in brackets, and the rule
// text.
TEST_F(LeafNameTable, ALeafWithoutTheSeparatorIsNamedInTheError) {
  ASSERT_TRUE(rule.parse("suffix:@"));
  readTrees("('a@HUMAN','b@MOUSE')F1;\n('c@HUMAN',oops)F2;");
  StreamCapture err(std::cerr);
  EXPECT_EQ(rule.buildTable(trees, table), -1);
  EXPECT_EQ(err.text(),
            "Лист 'oops' дерева генов 2 (F2) не даёт имени вида по правилу SpeciesFromLeafName = "
            "suffix:@. Исправьте имя листа или правило, либо задайте таблицу генов.\n");
}

}  // namespace
