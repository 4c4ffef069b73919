/*
 * Exercises the cyclic random search and the single-tree run through their console text, log text
 * and results file. Each test points the results file at its own scratch directory and often fills
 * it first from a fixture or written text. With resume on, every tree in the file is priced again,
 * repeats are merged and wrong or rounded costs are handled; damaged files are backed up, and
 * files with untrusted trees are left untouched. Runs that are compared reset both my_srandom and
 * the seed beforehand, so their output must match byte for byte. CycleReportTest uses three
 * species whose random trees are fixed, so it can spell out the whole console text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/IntMatrix.h"
#include "injection/TreeInjector.h"
#include "input/GenesTable.h"
#include "search/LogCapture.h"
#include "search/OptimizationRuns.h"
#include "search/RandomTrees.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "support/TreeText.h"

namespace {

// The fixture directory comes from the MORVEX_FIXTURES macro.
const std::string kFixtures = MORVEX_FIXTURES;

class OptimizationRunsTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    // Progress output is off, so captured console text holds only the search's messages. Every run
    // writes Result.ph inside this test's scratch directory.
    params_.optimizer.showProgress = false;
    params_.resultFileName = results().c_str();
  }

  std::string results() const { return dir_.file("Result.ph"); }
  void useFixture(const char* name) {
    // With default options, copy_file fails when the target already exists. That is why the loops
    // remove the results file before copying another fixture.
    std::filesystem::copy_file(kFixtures + "/" + name, results());
  }

  static ClArray genes(const std::vector<std::string>& texts) {
    ClArray trees;
    for (const std::string& text : texts)
      trees.add(*treeOf<GeneTree>(text, LeafSpecies::BeforeUnderscore));
    return trees;
  }

  // Runs the random search with the given gene trees; returns its result
  // and leaves the console output in `out` and `err`.
  int runRandomSearch(const ClArray& geneTrees, SpeciesTree& tree, std::string& out,
                      std::string& err) {
    GenesTable table;
    std::istringstream tableText(genesTableText(geneTrees));
    table.readFrom(tableText);
    // The genes table is read from the gene trees' own leaves, and the proximity matrix is square
    // in the table's count. Both are ready before the captures start, so out and err hold only
    // what the search prints.
    IntMatrix proximity(static_cast<unsigned>(table.count()), static_cast<unsigned>(table.count()));
    calculateProximity(proximity, geneTrees, table);
    StreamCapture o(std::cout);
    StreamCapture e(std::cerr);
    const int result = optimizeRandomSpeciesTrees(geneTrees, tree, table, proximity, params_);
    out = o.text();
    err = e.text();
    return result;
  }

  // SPECIES = {genes}; for every species of the leaves.
  static std::string genesTableText(const ClArray& geneTrees) {
    // A sorted map gives one line per species, in name order, and each gene list ends in a comma.
    // kFourSpeciesGenes give lines from "a = {a_1,a_2,};" to "d = {d_1,};", because d occurs only
    // in the first gene tree.
    std::map<std::string, std::string> genesOf;
    for (int i = 0; i < geneTrees.size(); ++i) {
      std::vector<const Tree*> pending{geneTrees.at<Tree>(i)};
      while (!pending.empty()) {
        // Every node of a gene tree is treated as a GeneTree so that its species label can be
        // read.
        const GeneTree* t = static_cast<const GeneTree*>(pending.back());
        pending.pop_back();
        if (t->isLeaf())
          genesOf[t->speciesLabel.c_str()] += std::string(t->name.c_str()) + ",";
        for (unsigned c = 0; c < t->childCount(); ++c) pending.push_back(&t->child(c));
      }
    }
    std::string text;
    for (const auto& [species, list] : genesOf) text += species + " = {" + list + "};\n";
    return text;
  }

  ScratchDir dir_;
  SearchParameters params_;
};

// d is missing from the second gene tree, so the four species are not covered evenly.
const std::vector<std::string> kFourSpeciesGenes = {"((a_1,b_1),(c_1,d_1))", "((a_2,b_2),c_2)"};

TEST_F(OptimizationRunsTest, ResumePricesEveryTreeAndReportsTheWrongCosts) {
  useFixture("resume_wrong_costs.ph");
  params_.resume = true;
  // With no random cycles, the run only reads the file, prices its trees again and writes the list
  // back.
  params_.randomTries = 0;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  SpeciesTree tree;
  // generateSpeciesTree supplies a start over the gene trees' species. With no cycles, the result
  // becomes the cheapest listed tree, ((a,b),(c,d)).
  generateSpeciesTree(geneTrees, tree);
  std::string out, err;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  // Every written cost is checked, the fourth line's as well as the first
  // three; the fifth has none and is simply priced.
  EXPECT_EQ(readWholeFile(results()),
            "((a,b),(c,d))cost_1x2;\n"
            "(((a,b),c),d)cost_3;\n"
            "(((a,c),b),d)cost_7;\n"
            "((a,c),(b,d))cost_8;\n"
            "((a,d),(b,c))cost_8x4;\n");
  EXPECT_EQ(treeText(tree), "((a,b),(c,d))");
  const std::string inFile = " файла \"" + results() + "\": записана цена ";
  // Each tree whose written cost differs from its fresh injection gets one correction line, naming
  // its place in the file and both costs. These lines come before the cycle header and the final
  // minimum of 1.
  EXPECT_EQ(out,
            "Обработка предыдущих результатов... Ok.\n"
            " ! Дерево 1" +
                inFile +
                "100, а вложение стоит 1; цена исправлена.\n"
                " ! Дерево 2" +
                inFile +
                "0.5, а вложение стоит 8; цена исправлена.\n"
                " ! Дерево 3" +
                inFile +
                "7, а вложение стоит 8; цена исправлена.\n"
                " ! Дерево 4" +
                inFile +
                "1, а вложение стоит 3; цена исправлена.\n"
                "Начало циклической оптимизации.\n\n"
                "\nРезультаты работы помещены в файл \"" +
                results() +
                "\".\n\n"
                "Минимум цены вложения : 1.\n");
  EXPECT_EQ(err, "");
}

// A cost agrees with the tree to the digits it was written with; a tree
// listed twice was found as often as both lines say.
TEST_F(OptimizationRunsTest, ResumeAddsUpARepeatedTreeAndTakesRoundedCosts) {
  // 1.0000000 and 1 both agree with cost 1, and 7.0 agrees with 7, so no correction is printed.
  // The two lines for ((a,b),(c,d)) merge into one counted 28+28=56 times, and costs are written
  // back without trailing zeros.
  writeWholeFile(results(),
                 "((a,b),(c,d))cost_1.0000000x28;\n"
                 "(((a,c),b),d)cost_7.0;\n"
                 "((a,b),(c,d))cost_1x28;\n");
  params_.resume = true;
  params_.randomTries = 0;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  SpeciesTree tree;
  std::string out, err;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  EXPECT_EQ(readWholeFile(results()), "((a,b),(c,d))cost_1x56;\n(((a,c),b),d)cost_7;\n");
  EXPECT_EQ(out.find(" ! "), std::string::npos) << out;
}

TEST_F(OptimizationRunsTest, AnEmptyResultsFileIsSaidToBeEmpty) {
  writeWholeFile(results(), "");
  params_.resume = true;
  params_.randomTries = 0;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  SpeciesTree tree;
  std::string out, err;
  // An empty file gives an empty list, and with no cycles there is nothing to report, hence -1.
  // The empty-file message appears in place of the usual "Ok.".
  EXPECT_EQ(runRandomSearch(geneTrees, tree, out, err), -1);  // nothing to report
  EXPECT_EQ(out.find("Ok."), std::string::npos) << out;
  EXPECT_NE(out.find("не содержит ни одного дерева"), std::string::npos) << out;
}

TEST_F(OptimizationRunsTest, ResumeReadsAFileWrittenWithBranchLengths) {
  useFixture("resume_with_lengths.ph");
  params_.resume = true;
  params_.randomTries = 0;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  SpeciesTree tree;
  std::string out, err;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  // Without defineLengths, the file is written back as plain cost lines with no lengths.
  EXPECT_EQ(readWholeFile(results()), "((a,b),(c,d))cost_1;\n(((a,c),b),d)cost_7;\n");

  // With the lengths asked for they are derived again, and such a file
  // resumes to itself.
  params_.defineLengths = true;
  // With defineLengths, the rewritten file carries ':' lengths, and resuming that file once more
  // reproduces it byte for byte. out and err are overwritten by each run.
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  const std::string withLengths = readWholeFile(results());
  EXPECT_NE(withLengths.find(':'), std::string::npos) << withLengths;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  EXPECT_EQ(readWholeFile(results()), withLengths);
}

// An edited results file must not slip a tree past the checks: a tree over
// other species is priced anew (and here fails), a repeated species is refused.
TEST_F(OptimizationRunsTest, ResumedTreesOfOtherOrRepeatedSpeciesAreNotTrusted) {
  struct Case {
    const char* fixture;
    const char* message;
  };
  for (const Case& c :
       {Case{"resume_edited_tree_of_other_species.ph",
             "Неудача при вложении в прочитанное дерево.\n"},
        Case{"resume_repeated_species.ph", "вид 'a' встречается более одного раза"}}) {
    SCOPED_TRACE(c.fixture);
    // The previous case's results file is removed first, because useFixture cannot copy over it.
    std::filesystem::remove(results());
    useFixture(c.fixture);
    const std::string before = readWholeFile(results());
    params_.resume = true;
    params_.randomTries = 0;
    const ClArray geneTrees = genes(kFourSpeciesGenes);
    SpeciesTree tree;
    generateSpeciesTree(geneTrees, tree);
    std::string out, err;
    // Both fixtures make the run return -1 with their own message on cerr and leave the file
    // exactly as it was.
    EXPECT_EQ(runRandomSearch(geneTrees, tree, out, err), -1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(readWholeFile(results()), before);
  }
}

// The trees after a syntax error are not read and the file is rewritten, so
// the original is first kept under a backup name that is never reused.
TEST_F(OptimizationRunsTest, ADamagedResultsFileIsKeptBeforeItIsRewritten) {
  params_.resume = true;
  params_.randomTries = 0;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  SpeciesTree tree;
  generateSpeciesTree(geneTrees, tree);
  // The scratch directory lasts across both iterations. The first damaged copy is therefore kept
  // as .bak, and the second, finding .bak taken, as .bak1.
  for (const char* backup : {".bak", ".bak1"}) {
    SCOPED_TRACE(backup);
    std::filesystem::remove(results());
    useFixture("resume_syntax_error_on_line_2.ph");
    const std::string original = readWholeFile(results());
    std::string out, err;
    // A syntax error does not fail the run: only the trees before it are read, which leaves
    // ((a,b),(c,d)) at cost 1.
    ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
    EXPECT_EQ(readWholeFile(results() + backup), original);
    EXPECT_NE(err.find("line 2): parse error."), std::string::npos) << err;
    EXPECT_NE(err.find("исходный файл сохранён как '" + results() + backup + "'."),
              std::string::npos)
        << err;
    EXPECT_EQ(readWholeFile(results()), "((a,b),(c,d))cost_1;\n");
  }
}

TEST_F(OptimizationRunsTest, ASingleResumedTreeIsTheResult) {
  useFixture("resume_single_tree.ph");
  params_.resume = true;
  params_.randomTries = 0;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  auto tree = treeOf<SpeciesTree>("((a,b),(c,d))");
  std::string out, err;
  // The given ((a,b),(c,d)) is replaced by the file's only tree, because with no cycles the result
  // is the head of the resumed list.
  ASSERT_EQ(runRandomSearch(geneTrees, *tree, out, err), 0) << err;
  EXPECT_EQ(treeText(*tree), "(((a,c),b),d)");
  EXPECT_TRUE(treeIsConsistent(*tree));
}

TEST_F(OptimizationRunsTest, NothingToReportIsAFailureWithAMessage) {
  useFixture("resume_single_tree.ph");  // not resumed, and kept: nothing replaced it
  const std::string earlier = readWholeFile(results());
  params_.randomTries = 0;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  SpeciesTree tree;
  std::string out, err;
  // Without resume the file is not read, and with no cycles the list stays empty. The run returns
  // -1, prints the empty-list message on cerr and shows no minimum line.
  EXPECT_EQ(runRandomSearch(geneTrees, tree, out, err), -1);
  EXPECT_EQ(readWholeFile(results()), earlier);
  EXPECT_NE(err.find("список лучших деревьев видов пуст"), std::string::npos) << err;
  EXPECT_EQ(out.find("Минимум"), std::string::npos) << out;
}

TEST_F(OptimizationRunsTest, NegativeListSizeIsRefused) {
  params_.listSize = -2;
  params_.randomTries = 3;
  const ClArray geneTrees = genes(kFourSpeciesGenes);
  SpeciesTree tree;
  std::string out, err;
  EXPECT_EQ(runRandomSearch(geneTrees, tree, out, err), -1);
  // The refusal names the setting that holds the list size.
  EXPECT_NE(err.find("NumberOfResultSpeciesTrees"), std::string::npos) << err;
}

// Six species with conflicting topologies; the last gene tree holds two genes each of a and b, a
// duplication.
const std::vector<std::string> kSixSpeciesGenes = {
    "(((a_1,b_1),c_1),((d_1,e_1),f_1))",     "(((a_2,b_2),(c_2,d_2)),(e_2,f_2))",
    "((a_3:0.5,(b_3,c_3)),((d_3,f_3),e_3))", "(((a_4,b_4),c_4),(d_4,(e_4,f_4)))",
    "((((a_5,b_5),c_5),d_5),(e_5,f_5))",     "((a_6,c_6),(b_6,(d_6,e_6)))",
    "(((a_7,b_7),(a_8,b_8)),(c_7,d_7))",
};

TEST_F(OptimizationRunsTest, CyclesPrintOneLineEachSaveOnScheduleAndRepeatWithTheSeed) {
  params_.randomTries = 12;
  params_.listSize = 3;
  // Autosaving every 5 cycles over 12 cycles gives saves after cycles 5 and 10 only, which is
  // checked against the running cycle count.
  params_.autosavePeriod = 5;
  params_.randomTrees.seed = 1;
  const ClArray geneTrees = genes(kSixSpeciesGenes);
  SpeciesTree tree;
  generateSpeciesTree(geneTrees, tree);
  // A saved copy of the start and a reset of my_srandom before each run make the second run begin
  // from identical state.
  const SpeciesTree start(tree);

  my_srandom(1);
  std::string out, err;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  const std::string firstResults = readWholeFile(results());

  // A cycle line reads #NN/12, then either Q= and a cost or a start cost, "-->" and an end cost.
  // An optional suffix follows: the new-minimum note, a list place with the current minimum, or
  // the minimum alone. The number has two digits because 12 has two.
  const std::regex cycleLine(
      R"(#(\d\d)/12 : (Q=[0-9.e+-]+| [0-9.e+-]+-->[0-9.e+-]+)( - новый минимум !|: No\.[123]/[123], min(\(#\d+\))?=[0-9.e+-]+|, min(\(#\d+\))?=[0-9.e+-]+)?)");
  std::istringstream lines(out);
  std::string line;
  int cycles = 0;
  int saves = 0;
  while (std::getline(lines, line)) {
    if (line == "Текущий список лучших деревьев видов записан в файл.") {
      ++saves;
      EXPECT_TRUE(cycles == 5 || cycles == 10) << "saved after cycle " << cycles;
      continue;
    }
    // Lines that do not start with '#', such as the headers and the final summary, are skipped.
    if (line.rfind("#", 0) != 0)
      continue;
    ++cycles;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, cycleLine)) << line;
    EXPECT_EQ(std::stoi(m[1]), cycles);
    if (cycles == 1) {
      // Group 3 is the optional suffix, and cycle 1 must have none.
      EXPECT_EQ(m[3], "") << "the first tree is no news: " << line;
    }
  }
  EXPECT_EQ(cycles, 12);
  EXPECT_EQ(saves, 2);

  // The list is sorted, at most 3 long, and the tree handed back is its first.
  std::istringstream saved(firstResults);
  std::vector<double> costs;
  std::string first;
  while (std::getline(saved, line)) {
    // Each line is the tree text up to ')' followed by "cost_", and 6 is the length of ")cost_".
    // stod stops at the x count or at ';', so "((a,b),(c,d))cost_1x2;" gives the tree
    // ((a,b),(c,d)) and cost 1.
    const std::size_t at = line.find(")cost_");
    ASSERT_NE(at, std::string::npos) << line;
    if (first.empty())
      first = line.substr(0, at + 1);
    costs.push_back(std::stod(line.substr(at + 6)));
  }
  ASSERT_GE(costs.size(), 1u);
  EXPECT_LE(costs.size(), 3u);
  EXPECT_TRUE(std::is_sorted(costs.begin(), costs.end()));
  EXPECT_EQ(treeText(tree), first);
  std::ostringstream minimum;
  // The minimum is formatted with the stream's default double output, as in the console line.
  minimum << "Минимум цены вложения : " << costs[0] << ".\n";
  EXPECT_NE(out.find(minimum.str()), std::string::npos) << out;

  // The same seed gives the same run.
  SpeciesTree again(start);
  my_srandom(1);
  std::string out2, err2;
  ASSERT_EQ(runRandomSearch(geneTrees, again, out2, err2), 0) << err2;
  EXPECT_EQ(out2, out);
  EXPECT_EQ(readWholeFile(results()), firstResults);
}

// Lengths whose sums have no short decimal form: the costs written to the
// results file are rounded, and reading them back must not turn a tree found
// again into a second entry.
const std::vector<std::string> kConflictingGenesOddLengths = {
    "(((e_1:0.3,(c_1:0.3,b_1:0.1):0.1):0.1,a_1:0.7):0.7,(f_1:0.1,d_1:0.1):0.1)",
    "(((c_2:0.3,g_2:0.1):0.3,(e_2:0.7,b_2:0.7):0.7):0.3,a_2:0.1)",
    "(((a_3:0.7,d_3:0.1):0.3,b_3:0.1):0.7,(c_3:0.1,(f_3:0.7,g_3:0.3):0.7):0.3)",
    "(c_4:0.3,(g_4:0.3,(f_4:0.3,e_4:0.7):0.3):0.3)",
    "(d_5:0.7,(f_5:0.1,(c_5:0.3,b_5:0.7):0.3):0.1)",
    "((c_6:0.3,(b_6:0.1,g_6:0.3):0.3):0.1,d_6:0.3)",
    "((c_7:0.7,e_7:0.1):0.7,(d_7:0.1,(f_7:0.7,b_7:0.7):0.7):0.3)",
    "((((a_8:0.3,f_8:0.3):0.7,e_8:0.3):0.7,(b_8:0.1,d_8:0.7):0.3):0.3,c_8:0.3)",
};

TEST_F(OptimizationRunsTest, ResumedListGoesOnCountingTheTreesFoundAgain) {
  params_.randomTries = 12;
  params_.listSize = 0;
  params_.autosavePeriod = 0;
  // Autosave 0 means no save lines appear. Both runs reset the seed and my_srandom(7), so the
  // resumed run repeats the first run's cycles.
  params_.randomTrees.seed = 7;
  const ClArray geneTrees = genes(kConflictingGenesOddLengths);
  SpeciesTree tree;
  generateSpeciesTree(geneTrees, tree);
  const SpeciesTree start(tree);
  my_srandom(7);
  std::string out, err;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  const std::string firstRun = readWholeFile(results());

  // The same six cycles again on top of the saved list find every tree a second time.
  params_.resume = true;
  SpeciesTree again(start);
  my_srandom(7);
  ASSERT_EQ(runRandomSearch(geneTrees, again, out, err), 0) << err;
  std::istringstream before(firstRun);
  std::istringstream after(readWholeFile(results()));
  std::string a, b;
  while (std::getline(before, a)) {
    ASSERT_TRUE(std::getline(after, b));
    // Group 1 is the tree with its cost, and group 3 the count after x; a missing count means 1.
    // So "cost_3x2;" before must become "cost_3x4;" after, and a bare line must gain x2.
    const std::regex counted(R"((.*cost_[0-9.e+-]+)(x(\d+))?;)");
    std::smatch ma, mb;
    ASSERT_TRUE(std::regex_match(a, ma, counted)) << a;
    ASSERT_TRUE(std::regex_match(b, mb, counted)) << b;
    // The rounded cost read back must match the rewritten one. Only then does each tree found
    // again merge into its old line instead of adding a second line.
    EXPECT_EQ(ma[1], mb[1]);
    const int timesBefore = ma[3].matched ? std::stoi(ma[3]) : 1;
    const int timesAfter = mb[3].matched ? std::stoi(mb[3]) : 1;
    EXPECT_EQ(timesAfter, 2 * timesBefore) << b;
  }
  EXPECT_FALSE(std::getline(after, b)) << "unexpected line " << b;
  // At least five lines are needed so that the doubling check covers several trees.
  EXPECT_GE(std::count(firstRun.begin(), firstRun.end(), '\n'), 5) << "too few trees to test:\n"
                                                                   << firstRun;
  EXPECT_NE(out.find("Обработка предыдущих результатов... Ok."), std::string::npos);
}

int countOf(const std::string& text, const std::string& piece) {
  int n = 0;
  // Stepping one character past each match counts overlapping occurrences too.
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

// Three species: every draw of the generator is odd, so the random tree built
// on the leaf order a, b, c is always ((a,b),c); the gene trees prefer
// ((a,c),b), which costs 0. Each cycle's console line is therefore known.
const std::vector<std::string> kPreferAC = {"((a_1,c_1),b_1)", "((a_2,c_2),b_2)"};

class CycleReportTest : public OptimizationRunsTest {
 protected:
  void SetUp() override {
    OptimizationRunsTest::SetUp();
    // Pairing by proximity is off, so the random tree depends only on the seeded generator and the
    // leaf order. Autosave 0 keeps save lines out of the output unless a test sets a period.
    params_.randomTrees.pairByProximity = false;
    params_.optimizer.orderBranches = true;
    params_.randomTrees.seed = 1;
    params_.autosavePeriod = 0;
  }
  // The cost of ((a,b),c), as the console prints it.
  static std::string startCost(const ClArray& geneTrees) {
    std::ostringstream text;
    // The cost is cast to double and printed with the stream's default format, as the console
    // prints costs.
    text << static_cast<double>(
        TreeInjector(geneTrees, *treeOf<SpeciesTree>("((a,b),c)")).inject());
    return text.str();
  }
  static std::string writtenStartCost(const ClArray& geneTrees) {
    char text[64];
    // The same cost formatted with %.8g, as it is written after cost_ in the results file. The
    // default stream format keeps only 6 significant digits, so the two texts can differ.
    std::snprintf(
        text, sizeof text, "%.8g",
        static_cast<double>(TreeInjector(geneTrees, *treeOf<SpeciesTree>("((a,b),c)")).inject()));
    return text;
  }
};

TEST_F(CycleReportTest, NewMinimumThenPlacesWithPaddedNumbersAndSaves) {
  useFixture("resume_worse_tree_first.ph");
  params_.resume = true;
  params_.randomTries = 10;
  params_.listSize = 0;
  // Autosaving every 4 cycles over 10 prints the saved line after cycles 4 and 8. Cycle numbers
  // are padded to two digits because 10 has two.
  params_.autosavePeriod = 4;
  params_.beepOnNewMinimum = true;
  const ClArray geneTrees = genes(kPreferAC);
  const std::string w = startCost(geneTrees);
  ASSERT_NE(w, "0");
  SpeciesTree tree;
  generateSpeciesTree(geneTrees, tree);
  LogCapture log;
  std::string out, err;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;

  // After cycle 1 reaches cost 0, each later cycle finds ((a,c),b) again: first of two list
  // entries, with the minimum found in cycle 1.
  const std::string place = ": No.1/2, min(#1)=0\n";
  const std::string saved = "Текущий список лучших деревьев видов записан в файл.\n";
  // The file's cost 5 is not the tree's: said on one line, and corrected.
  EXPECT_EQ(out,
            "Обработка предыдущих результатов... Ok.\n"
            " ! Дерево 1 файла \"" +
                results() + "\": записана цена 5, а вложение стоит " + w +
                "; цена исправлена.\n"
                "Начало циклической оптимизации.\n\n"
                "#01/10 :  " +
                w +
                "-->0 - новый минимум !\n"
                "#02/10 : Q=0" +
                place + "#03/10 : Q=0" + place + "#04/10 : Q=0" + place + saved + "#05/10 : Q=0" +
                place + "#06/10 : Q=0" + place + "#07/10 : Q=0" + place + "#08/10 : Q=0" + place +
                saved + "#09/10 : Q=0" + place + "#10/10 : Q=0" + place +
                "\nРезультаты работы помещены в файл \"" + results() +
                "\".\n\n"
                "Минимум цены вложения : 0.\n");
  // The bell goes to cerr once, for the single new minimum.
  EXPECT_EQ(err, "\a");
  EXPECT_EQ(readWholeFile(results()),
            "((a,c),b)cost_0x10;\n((a,b),c)cost_" + writtenStartCost(geneTrees) + ";\n");
  EXPECT_EQ(treeText(tree), "((a,c),b)");
  const std::string logged = log.text();
  EXPECT_EQ(countOf(logged, "\nДостигнут новый минимум цены вложения!\n"), 1) << logged;
  // The log has nine place messages, one for each of cycles 2 to 10.
  EXPECT_EQ(countOf(logged, "\nДерево видов заняло 1-е место из 2 в списке лучших.\n"), 9)
      << logged;
}

TEST_F(CycleReportTest, AnEditedCheapLineDoesNotLeadTheList) {
  // The fourth line claims cost 0 for ((b,c),a), which costs what ((a,b),c)
  // costs: priced anew, it cannot displace the tree the cycle finds.
  useFixture("resume_unchecked_cheap_fourth_tree.ph");
  params_.resume = true;
  params_.randomTries = 1;
  // One cycle and a list of one tree: only the cheapest tree survives in the file.
  params_.listSize = 1;
  const ClArray geneTrees = genes(kPreferAC);
  SpeciesTree tree;
  generateSpeciesTree(geneTrees, tree);
  std::string out, err;
  ASSERT_EQ(runRandomSearch(geneTrees, tree, out, err), 0) << err;
  char bcaCost[64];
  // The fresh cost of ((b,c),a) in %.8g form, as its correction line prints it.
  std::snprintf(
      bcaCost, sizeof bcaCost, "%.8g",
      static_cast<double>(TreeInjector(geneTrees, *treeOf<SpeciesTree>("((b,c),a)")).inject()));
  const std::string inFile = " файла \"" + results() + "\": записана цена ";
  const std::string abc = writtenStartCost(geneTrees);
  EXPECT_EQ(out,
            "Обработка предыдущих результатов... Ok.\n"
            " ! Дерево 1" +
                inFile + "9, а вложение стоит " + abc +
                "; цена исправлена.\n"
                " ! Дерево 2" +
                inFile + "9, а вложение стоит " + abc +
                "; цена исправлена.\n"
                " ! Дерево 3" +
                inFile + "9, а вложение стоит " + abc +
                "; цена исправлена.\n"
                " ! Дерево 4" +
                inFile + "0, а вложение стоит " + bcaCost +
                "; цена исправлена.\n"
                "Начало циклической оптимизации.\n\n"
                "#1/1 :  " +
                startCost(geneTrees) +
                "-->0\n"
                "\nРезультаты работы помещены в файл \"" +
                results() +
                "\".\n\n"
                "Минимум цены вложения : 0.\n");
  EXPECT_EQ(err, "");
  // Priced anew, the edited ((b,c),a) line is dropped together with ((a,b),c), because the list
  // holds only one tree.
  EXPECT_EQ(readWholeFile(results()), "((a,c),b)cost_0;\n");
  EXPECT_EQ(treeText(tree), "((a,c),b)");
}

TEST_F(CycleReportTest, GivenTreeRunsReportTheirOutcome) {
  const ClArray geneTrees = genes(kPreferAC);
  {
    // This tree is already optimal, so the run reports no improvement and writes no results file.
    auto tree = treeOf<SpeciesTree>("((a,c),b)");
    LogCapture log;
    StreamCapture out(std::cout);
    ASSERT_EQ(optimizeGivenSpeciesTree(geneTrees, *tree, params_), 0);
    EXPECT_EQ(out.text(),
              "Вложение исходных деревьев... Ok.\n"
              "Оптимизация вложения:\n\n"
              "Качество вложения повысить не удалось.\n\n"
              "Цена вложения заданного дерева : 0.\n");
    const std::string logged = log.text();
    EXPECT_NE(logged.find(" * Оптимизирую вложение.\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find(" * Алгоритм оптимизации работал < "), std::string::npos) << logged;
    EXPECT_FALSE(std::filesystem::exists(results()));
  }
  // This start takes one effective pass to reach ((a,c),b), and only in this case is the resulting
  // tree written to the results file.
  auto tree = treeOf<SpeciesTree>("((a,b),c)");
  const std::string w = startCost(geneTrees);
  LogCapture log;
  StreamCapture out(std::cout);
  ASSERT_EQ(optimizeGivenSpeciesTree(geneTrees, *tree, params_), 0);
  EXPECT_EQ(out.text(),
            "Вложение исходных деревьев... Ok.\n"
            "Оптимизация вложения:\n\n\n"
            "Качество вложения удалось повысить.\n\n"
            "Результирующее дерево видов помещено в файл \"" +
                results() +
                "\".\n\n"
                "Число  эффективных  проходов : 1.\n"
                "Начальная   цена   вложения  : " +
                w +
                ".\n"
                "Результирующая цена вложения : 0.\n");
  EXPECT_EQ(treeText(*tree), "((a,c),b)");
  const std::string logged = log.text();
  for (const std::string& line :
       {" * Пишу результирующее дерево видов в файл \"" + results() + "\".\n",
        std::string("\nРезультирующее дерево видов :\n"),
        std::string(" * Алгоритм оптимизации работал < ")}) {
    EXPECT_NE(logged.find(line), std::string::npos) << line << " in\n" << logged;
  }
}

}  // namespace
