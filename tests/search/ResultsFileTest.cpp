/*
 * Tests reading and writing a file of scored species trees. Cost and count are read back from a
 * root name, and branch lengths are stripped from tree text. A list is written one tree per line
 * in cost order, and an unopenable path is reported. Files are read back with recovery up to a
 * syntax error, and a damaged file is copied to an unused backup name. Messages written to
 * std::cerr are captured and compared word for word.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>

#include "search/ResultsFile.h"
#include "support/TreeText.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"

namespace {

// The name carries "cost_<value>", optionally after a prefix and underscore, then "x<count>". The
// count is 1 when it is missing, zero, or not a plain count: "cost_3x-4" gives 1. A name without a
// cost gives hasCost false, cost 0 and count 1.
TEST(ResultLabel, CostAndCountComeFromTheRootName) {
  struct Case {
    const char* name;
    bool hasCost;
    double cost;
    unsigned long count;
  };
  const Case cases[] = {
      {"cost_12.5x3", true, 12.5, 3},
      {"cost_7", true, 7, 1},
      {"root_cost_1.5x0", true, 1.5, 1},  // a zero count still means found once
      {"cost_2x", true, 2, 1},
      {"cost_1.2345679e+08x12", true, 123456790, 12},
      {"cost_3x-4", true, 3, 1},
      {"mammals", false, 0, 1},
      {"", false, 0, 1},
  };
  for (const Case& c : cases) {
    const ResultLabel label = parseResultLabel(String(c.name));
    EXPECT_EQ(label.hasCost, c.hasCost) << c.name;
    EXPECT_DOUBLE_EQ(label.cost, c.cost) << c.name;
    EXPECT_EQ(label.count, c.count) << c.name;
  }
}

// Only a colon followed by a number is removed. Forms such as "1.", ".5", " 7" and "2.5E+3" count
// as numbers. A colon followed by a word or by nothing stays.
TEST(ResultLabel, BranchLengthsAreStrippedAndNothingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"((a:0.5,b:1e-05)x:2,c)cost_3;", "((a,b)x,c)cost_3;"},
      {"(a:1.,b:.5,c: 7,d:2.5E+3);", "(a,b,c,d);"},
      {"((a,b),c)cost_12.5x3;", "((a,b),c)cost_12.5x3;"},
      {"(l:name|other,b);", "(l:name|other,b);"},  // a label, not a length
      {"(a:,b);", "(a:,b);"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(stripBranchLengths(in), out) << in;
}

// The two trees are added in one order and written in cost order, 1.5 before 2. Writing under a
// directory that does not exist returns -1 and prints one message naming the path.
TEST(ResultsFile, WritesOneLinePerTreeAndReportsAnUnwritableFile) {
  SpeciesTreesArray list(3);
  list.add(SpeciesTreesArray::Element(*treeOf<SpeciesTree>("((a,b),c)"), 2));
  list.add(SpeciesTreesArray::Element(*treeOf<SpeciesTree>("((a,c),b)"), 1.5));
  ScratchDir dir;
  const std::string results = dir.file("Result.ph");
  ASSERT_EQ(writeResults(list, String(results.c_str())), 0);
  EXPECT_EQ(readWholeFile(results), "((a,c),b)cost_1.5;\n((a,b),c)cost_2;\n");

  const std::string unwritable = dir.file("missing/Result.ph");
  StreamCapture err(std::cerr);
  EXPECT_EQ(writeResults(list, String(unwritable.c_str())), -1);
  EXPECT_EQ(err.text(), "Не удаётся открыть файл '" + unwritable + "' на запись.\n");
}

// Lengths are dropped before parsing; a syntax error keeps the trees before
// it and reports the line of the file itself.
TEST(ResultsFile, ReadsTreesWithoutLengthsAndThoseBeforeAnError) {
  const std::string fixtures = MORVEX_FIXTURES;
  StreamCapture err(std::cerr);
  ClArray trees;
  // damaged starts true, so the clean read has to clear it.
  bool damaged = true;
  const String withLengths((fixtures + "/resume_with_lengths.ph").c_str());
  // The return value is the number of trees read.
  ASSERT_EQ(readResults(withLengths, trees, damaged), 2);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(treeText(*trees.at<Tree>(0)), "((a,b),(c,d))cost_1");
  EXPECT_EQ(treeText(*trees.at<Tree>(1)), "(((a,c),b),d)cost_7");

  ClArray beforeError;
  const std::string broken = fixtures + "/resume_syntax_error_on_line_2.ph";
  ASSERT_EQ(readResults(String(broken.c_str()), beforeError, damaged), 1);
  EXPECT_TRUE(damaged);
  EXPECT_EQ(firstLine(err.text()), "(\"" + broken + "\", line 2): parse error.\n");
}

TEST(ResultsFile, DamagedFileIsCopiedToTheFirstFreeBackupName) {
  ScratchDir dir;
  const std::string results = dir.file("Result.ph");
  // The first line is a good tree and the second is broken.
  writeWholeFile(results, "((a,b),c)cost_1;\n(((\n");
  writeWholeFile(results + ".bak", "an older backup\n");
  StreamCapture err(std::cerr);
  // ".bak" is already taken, so the copy goes to ".bak1" and the older backup is left untouched.
  ASSERT_EQ(keepDamagedResults(String(results.c_str())), 0);
  EXPECT_EQ(readWholeFile(results + ".bak1"), "((a,b),c)cost_1;\n(((\n");
  EXPECT_EQ(readWholeFile(results + ".bak"), "an older backup\n");
  EXPECT_NE(err.text().find("сохранён как '" + results + ".bak1'"), std::string::npos)
      << err.text();
}

}  // namespace
