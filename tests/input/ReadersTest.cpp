/*
 * Exercises the readers for gene-to-species tables, gene trees, a single species tree and results
 * files of species trees, from files and from streams. Each test checks the return value, the
 * table or trees built, the text sent to std::cerr and the exact lines written to the run log.
 * Before each test the fixture sends the log to a fresh file in a scratch directory and turns
 * logging on. logText closes that file and reads it back, so each test calls it once, at its end.
 * std::cerr is captured for the fixture's whole life, so all of a test's messages collect in one
 * string.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "input/Readers.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"

namespace {

// Joins the directory given at build time by MORVEX_FIXTURES with a file name, so input files are
// found whatever the working directory is.
std::string fixture(const std::string& name) {
  return std::string(MORVEX_FIXTURES) + "/" + name;
}

// The log line that openFile writes for a file opened for reading.
std::string opened(const std::string& path) {
  // Every successful open in these tests starts its log section with this line, so the expected
  // logs are built from it.
  return " * Файл '" + path + "' успешно открыт на чтение.\n";
}

class ReadersTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    // The log goes to a per-test file so the expected text can be compared whole; the ASSERT stops
    // the test if that file cannot be opened.
    tlog.open(dir.file("run.log"));
    ASSERT_TRUE(tlog.is_open());
    // Logging is switched on only once the log is open; a test may turn it off again with
    // allowLog(false).
    allowLog(true);
  }
  void TearDown() override {
    // logText may already have closed the log, hence the check.
    if (tlog.is_open())
      tlog.close();
    DefaultSettingsTest::TearDown();
  }
  void allowLog(bool on) {
    // The setting goes through the same parser as a settings line; a non-zero status fails the
    // test at once.
    ASSERT_EQ(globalSettings.set(String(on ? "LogAllowed = true" : "LogAllowed = false")), 0);
  }
  std::string logText() {
    // Closing first flushes pending lines to the file; the log then stays closed, so this call
    // belongs at the end of a test.
    tlog.close();
    return readWholeFile(dir.file("run.log"));
  }

  ScratchDir dir;
  // Captures std::cerr from construction to destruction, that is, for the whole test.
  StreamCapture errors{std::cerr};
};

TEST_F(ReadersTest, GenesTableIsReadAndLogged) {
  const std::string path = fixture("genes_table.txt");
  GenesTable table;
  // 0 means the table was read without error; the log must then hold the open line, the start line
  // and the success line, and std::cerr must get nothing.
  EXPECT_EQ(readGenesTable(String(path.c_str()), table), 0);
  EXPECT_EQ(table.speciesNumber("MOUSE"), 1);
  EXPECT_EQ(table.whatSpecies("h1"), "HUMAN");
  EXPECT_EQ(errors.text(), "");
  EXPECT_EQ(logText(), opened(path) +
                           " * Читаю таблицу принадлежности генов видам.\n"
                           " * Чтение таблицы генов успешно завершено.\n");
}

TEST_F(ReadersTest, GenesTableWithoutACompleteRecordFails) {
  const std::string path = fixture("genes_table_unfinished_record.txt");
  GenesTable table;
  // -1 signals failure, and the log stops after the start line with no success line.
  EXPECT_EQ(readGenesTable(String(path.c_str()), table), -1);
  // The table's own explanation, then the empty line of the reader.
  EXPECT_NE(errors.text().find("строка 1, позиция 1: запись вида HUMAN не закончена"),
            std::string::npos)
      << errors.text();
  EXPECT_EQ(errors.text().substr(errors.text().size() - 3), ".\n\n");
  EXPECT_EQ(logText(), opened(path) + " * Читаю таблицу принадлежности генов видам.\n");
}

TEST_F(ReadersTest, MissingFilesAreReportedByEveryReader) {
  const std::string path = dir.file("absent");
  GenesTable table;
  ClArray geneTrees, results;
  SpeciesTree species;
  // Each reader fails with -1 on a path that does not exist and writes the same open error once.
  // The log stays empty because the open line is written only on success.
  EXPECT_EQ(readGenesTable(String(path.c_str()), table), -1);
  EXPECT_EQ(readGeneTrees(String(path.c_str()), geneTrees), -1);
  EXPECT_EQ(readSpeciesTree(String(path.c_str()), species), -1);
  EXPECT_EQ(readSpeciesTrees(String(path.c_str()), results), -1);
  std::string message = "Не удаётся открыть файл '" + path + "' на чтение.\n";
  EXPECT_EQ(errors.text(), message + message + message + message);
  EXPECT_EQ(logText(), "");
}

TEST_F(ReadersTest, GeneTreesAreReadAndCounted) {
  const std::string path = fixture("gene_trees_two.gt");
  ClArray trees;
  // For gene trees the return value is the number of trees read, here 2, and the log ends with
  // that count.
  EXPECT_EQ(readGeneTrees(String(path.c_str()), trees), 2);
  ASSERT_EQ(trees.size(), 2);
  EXPECT_EQ(treeText(*trees.at<Tree>(0)), "((a:0.1,b:0.2)x:0.05,c)");
  EXPECT_EQ(trees[1]->isA(), classid::GeneTree);
  EXPECT_EQ(logText(), opened(path) +
                           " * Читаю деревья генов.\n"
                           " * Чтение деревьев генов успешно завершено.\n"
                           " * Прочтено 2 деревьев генов.\n");
}

TEST_F(ReadersTest, SyntaxErrorRejectsTheWholeGeneTreesFile) {
  const std::string path = fixture("gene_trees_two_then_syntax_error.gt");
  ClArray trees;
  EXPECT_EQ(readGeneTrees(String(path.c_str()), trees), -1);
  // firstLine keeps only the short place-and-kind line; the explanation printed under it is
  // checked in TreeParserTest.
  EXPECT_EQ(firstLine(errors.text()), "(\"" + path + "\", line 3): parse error.\n");
  EXPECT_EQ(logText(), opened(path) + " * Читаю деревья генов.\n");
}

TEST_F(ReadersTest, EmptyFilesHoldNoTrees) {
  const std::string path = fixture("empty_file");
  ClArray geneTrees, results;
  // The name "untouched" shows whether an empty file leaves the caller's tree as it was.
  SpeciesTree species("untouched");
  EXPECT_EQ(readGeneTrees(String(path.c_str()), geneTrees), 0);
  // An empty file is not an error: each reader returns 0 and logs success.
  EXPECT_EQ(readSpeciesTree(String(path.c_str()), species), 0);
  EXPECT_EQ(readSpeciesTrees(String(path.c_str()), results), 0);
  EXPECT_EQ(species.name, "untouched");
  EXPECT_TRUE(species.isLeaf());
  EXPECT_EQ(errors.text(), "");
  EXPECT_EQ(logText(), opened(path) +
                           " * Читаю деревья генов.\n"
                           " * Чтение деревьев генов успешно завершено.\n"
                           " * Прочтено 0 деревьев генов.\n" +
                           opened(path) +
                           " * Читаю дерево видов.\n"
                           " * Чтение дерева видов успешно завершено.\n" +
                           opened(path) +
                           " * Читаю деревья видов.\n"
                           " * Чтение деревьев видов успешно завершено.\n"
                           " * Прочтено 0 деревьев видов.\n");
}

TEST_F(ReadersTest, FirstOfSeveralSpeciesTreesIsTaken) {
  const std::string path = fixture("species_tree_two_trees.st");
  SpeciesTree tree;
  // Returns 1 because one tree was taken; the second tree only earns a "?" line in the log.
  EXPECT_EQ(readSpeciesTree(String(path.c_str()), tree), 1);
  EXPECT_EQ(treeText(tree), "((HUMAN,MOUSE)mammals,CHICK)");
  EXPECT_TRUE(treeIsConsistent(tree));
  // Below the root this reader's tree has SpeciesTree nodes, whereas the parser alone stores
  // BioTree nodes under a species root (see TreeParserTest).
  EXPECT_EQ(tree.child(0).isA(), classid::SpeciesTree);
  EXPECT_TRUE(tree.hasSpecies("CHICK"));
  EXPECT_EQ(logText(), opened(path) +
                           " * Читаю дерево видов.\n"
                           " ? Обнаружено 2 деревьев видов (?) Использую первое.\n"
                           " * Чтение дерева видов успешно завершено.\n");
}

TEST_F(ReadersTest, SpeciesTreeLengthsAreDroppedWithANoteInTheLog) {
  const std::string path = fixture("species_tree_with_lengths.st");
  SpeciesTree tree;
  EXPECT_EQ(readSpeciesTree(String(path.c_str()), tree), 1);
  // The lengths are dropped from the output, but 0.99 after ")" is kept as the inner node's name.
  // The "!" log line gives the number of ignored lengths, here 4, and nothing reaches std::cerr.
  EXPECT_EQ(treeText(tree), "((HUMAN,MOUSE)0.99,CHICK)");
  EXPECT_EQ(errors.text(), "");
  EXPECT_EQ(logText(), opened(path) +
                           " * Читаю дерево видов.\n"
                           " ! Длины ветвей в файле '" +
                           path +
                           "' (4) прочитаны и не учитываются: у дерева видов длин нет.\n"
                           " * Чтение дерева видов успешно завершено.\n");
}

TEST_F(ReadersTest, SpeciesTreeFollowedByGarbageIsAccepted) {
  const std::string path = fixture("species_tree_then_garbage.st");
  SpeciesTree tree;
  // A parse error after the first complete tree goes to std::cerr and is marked with "!" in the
  // log, yet the reader still returns 1 and logs success.
  EXPECT_EQ(readSpeciesTree(String(path.c_str()), tree), 1);
  EXPECT_EQ(treeText(tree), "((HUMAN,MOUSE),CHICK)");
  EXPECT_EQ(firstLine(errors.text()), "(\"" + path + "\", line 2): parse error.\n");
  EXPECT_EQ(logText(), opened(path) +
                           " * Читаю дерево видов.\n"
                           " ! Ошибка в файле с деревом видов.\n"
                           " * Чтение дерева видов успешно завершено.\n");
}

TEST_F(ReadersTest, SpeciesTreeFileWithGarbageOnlyFails) {
  const std::string path = fixture("species_tree_garbage_only.st");
  SpeciesTree tree("untouched");
  ClArray results;
  // With no complete tree before the error, both readers fail with -1 and the passed tree keeps
  // its name.
  EXPECT_EQ(readSpeciesTree(String(path.c_str()), tree), -1);
  EXPECT_EQ(readSpeciesTrees(String(path.c_str()), results), -1);
  EXPECT_EQ(tree.name, "untouched");
  std::string message = "(\"" + path + "\", line 1): parse error.\n";
  EXPECT_EQ(firstLine(errors.text()), message);
  // Searching from the end of the first copy shows that the message was printed a second time,
  // once per reader.
  EXPECT_NE(errors.text().find(message, message.size()), std::string::npos);
  EXPECT_EQ(logText(),
            opened(path) + " * Читаю дерево видов.\n" + opened(path) + " * Читаю деревья видов.\n");
}

TEST_F(ReadersTest, ResultsFileKeepsTheTreesBeforeAnError) {
  const std::string path = fixture("results_two_then_syntax_error.ph");
  ClArray trees;
  // The results reader keeps the two trees before the line-4 error and returns their count,
  // logging the error with "!" and then success.
  EXPECT_EQ(readSpeciesTrees(String(path.c_str()), trees), 2);
  ASSERT_EQ(trees.size(), 2);
  EXPECT_EQ(treeText(*trees.at<Tree>(1)), "(a,(b,c))");
  EXPECT_EQ(trees[1]->isA(), classid::SpeciesTree);
  EXPECT_EQ(firstLine(errors.text()), "(\"" + path + "\", line 4): parse error.\n");
  EXPECT_EQ(logText(), opened(path) +
                           " * Читаю деревья видов.\n"
                           " ! Ошибка в файле с деревьями видов.\n"
                           " * Чтение деревьев видов успешно завершено.\n"
                           " * Прочтено 2 деревьев видов.\n");
}

TEST_F(ReadersTest, NothingIsLoggedWhileTheLogIsNotAllowed) {
  // With logging off, every reader returns what it returns with logging on, and the log file stays
  // empty.
  allowLog(false);
  GenesTable table;
  ClArray geneTrees, results;
  SpeciesTree species;
  EXPECT_EQ(readGenesTable(String(fixture("genes_table.txt").c_str()), table), 0);
  EXPECT_EQ(
      readGeneTrees(String(fixture("gene_trees_two_then_syntax_error.gt").c_str()), geneTrees), -1);
  EXPECT_EQ(readSpeciesTree(String(fixture("species_tree_two_trees.st").c_str()), species), 1);
  EXPECT_EQ(readSpeciesTrees(String(fixture("results_two_then_syntax_error.ph").c_str()), results),
            2);
  EXPECT_EQ(logText(), "");
}

// The stream readers take no file from anywhere: the name they are given is
// the one their messages show, and nothing is opened.
TEST_F(ReadersTest, StreamsAreReadUnderTheGivenName) {
  std::istringstream geneText("((a,b),c);\n((a,b),;\n");
  ClArray geneTrees;
  EXPECT_EQ(readGeneTrees(geneText, String("given-name"), geneTrees), -1);
  EXPECT_EQ(firstLine(errors.text()), "(\"given-name\", line 2): parse error.\n");

  std::istringstream speciesText("((A,B),C);\n(D,E,F);\n");
  SpeciesTree species;
  EXPECT_EQ(readSpeciesTree(speciesText, String("other"), species), 1);
  EXPECT_EQ(treeText(species), "((A,B),C)");
  std::istringstream tableText("A = {a1, a2};\nB = {b1};\n");
  GenesTable table;
  EXPECT_EQ(readGenesTable(tableText, String("table"), table), 0);
  EXPECT_EQ(table.whatSpecies("b1"), "B");
  // No open lines appear because nothing is opened; the failed gene-tree read leaves only its
  // start line.
  EXPECT_EQ(logText(),
            " * Читаю деревья генов.\n"
            " * Читаю дерево видов.\n"
            " ? Обнаружено 2 деревьев видов (?) Использую первое.\n"
            " * Чтение дерева видов успешно завершено.\n"
            " * Читаю таблицу принадлежности генов видам.\n"
            " * Чтение таблицы генов успешно завершено.\n");
}

}  // namespace
