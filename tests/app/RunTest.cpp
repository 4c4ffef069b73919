// The run of the built program on a small data set, each case in a fresh
// directory: the failure exits, the given-tree run and the random search with
// its results file, autosave and resume.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// Root of the fixture files. run_small holds the inputs each test copies, and the other files
// there replace an input for one case.
const std::string kFixtures = MORVEX_FIXTURES;

// The exit status -1 of the program as the shell sees it.
constexpr int kFailureStatus = 255;

// Returns false when the tail is longer than the text. An empty tail always matches.
bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int countOf(const std::string& text, const std::string& piece) {
  int n = 0;
  // The search resumes one character after each hit, so overlapping hits count: "aa" occurs twice
  // in "aaa".
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

// The lines of a results file, and the number of cycles that found them.
int timesFoundInAll(const std::string& results) {
  std::istringstream lines(results);
  std::string line;
  int total = 0;
  // A results line ends in "cost_<number>", an optional "x<count>" and ";". Group 2 is the count:
  // "...cost_1x4;" adds 4, "...cost_1;" adds 1.
  const std::regex counted(R"(.*cost_[0-9.e+-]+(x(\d+))?;)");
  while (std::getline(lines, line)) {
    std::smatch m;
    // Every line must have this form. A line that does not still adds 1, because its group 2 is
    // unmatched, but the test is already marked failed.
    EXPECT_TRUE(std::regex_match(line, m, counted)) << line;
    total += m[2].matched ? std::stoi(m[2]) : 1;
  }
  return total;
}

// Each test gets a fresh dir_ filled with the small data set. captures_ is a second folder for the
// streams of each run, so captured output never appears among the files of dir_.
class RunSequenceTest : public testing::Test {
 protected:
  void SetUp() override { prepare(dir_); }

  // The small data set and an empty settings file.
  void prepare(const ScratchDir& dir) {
    // The three inputs are copied, not linked, so a test may remove or overwrite them freely.
    for (const char* name : {"GTable", "GTrees.gt", "STree.st"}) {
      fs::copy_file(kFixtures + "/run_small/" + name, dir.file(name));
    }
    // An empty settings file leaves every key at its default.
    settings("", &dir);
  }

  // Writes the settings file the run reads (its absence would be reported).
  void settings(const std::string& text, const ScratchDir* dir = nullptr) {
    writeWholeFile((dir ? *dir : dir_).file("Morvex.set"), text);
  }
  // copy_file with default options reports an error when the target already exists, so the old
  // input is removed first. Removing a file that is absent is not an error.
  static void useFixture(const ScratchDir& dir, const std::string& fixture, const std::string& as) {
    fs::remove(dir.file(as));
    fs::copy_file(kFixtures + "/" + fixture, dir.file(as));
  }

  ProgramRun run(const std::vector<std::string>& args, const ScratchDir* dir = nullptr) {
    // EXPECT and not ASSERT: gtest's ASSERT macros only compile in functions returning void.
    EXPECT_FALSE(morvexBinaryPath().empty()) << "MORVEX_BINARY names the program under test";
    return runMorvexIn((dir ? *dir : dir_).path(), args, captures_);
  }

  // Reads only from dir_; runs in another folder read their files through that ScratchDir
  // directly.
  std::string file(const std::string& name) const { return readWholeFile(dir_.file(name)); }

  ScratchDir dir_;
  ScratchDir captures_;
};

// The closing lines of a successful run. Tests check that stdout ends with exactly these lines, so
// nothing may be printed after them.
const char* const kClosing =
    "\nРабота программы успешно завершена.\n"
    "Коллектив разработчиков благодарит Вас за её использование.\n";

TEST_F(RunSequenceTest, FailuresEndWithTheirMessageAndStatus) {
  struct Case {
    const char* name;
    const char* removed;  // input file taken away, or null
    const char* fixture;  // file put in place of an input, or null
    const char* as;
    const char* args;
    const char* errorTail;  // the last message on the error stream
    const char* errorAlso;  // a message printed before it, or ""
  };
  // Each case breaks one input by removing it, replacing it with a fixture, or passing a bad
  // option. It names the last line stderr must end with, plus an earlier message where one is
  // printed first.
  const Case cases[] = {
      {"MissingGenesTable", "GTable", nullptr, nullptr, "", "Неудача при вводе таблицы генов.\n",
       "Не удаётся открыть файл 'GTable' на чтение.\n"},
      {"NoGeneTree", "STree.st", "gene_trees_without_trees.gt", "GTrees.gt", "",
       "В файле нет ни одного дерева генов (?)\n", ""},
      {"MissingSpeciesTree", "STree.st", nullptr, nullptr, "", "Неудача при вводе дерева видов.\n",
       "Не удаётся открыть файл 'STree.st' на чтение.\n"},
      {"NoSpeciesTree", nullptr, "species_tree_without_tree.st", "STree.st", "",
       "В файле нет дерева видов (?)\n", ""},
      {"AllGeneTreesRemoved", nullptr, "species_tree_of_other_species.st", "STree.st", "",
       "Деревья генов не соответствуют дереву видов (?)\n", ""},
      {"RepeatedSpecies", nullptr, "species_tree_with_repeated_species.st", "STree.st", "",
       "В дереве видов вид 'HUMAN' встречается более одного раза; исправьте дерево видов.\n", ""},
      {"TwoSpecies", nullptr, "species_tree_of_two_species.st", "STree.st", "",
       "В дереве видов меньше трёх листьев - задача бессодержательна.\n", ""},
      {"NegativeNumberOfTries", nullptr, nullptr, nullptr, "-t-3",
       "NumberOfRandomSpeciesTrees = -3 недопустимо; задайте 0 или положительное число.\n", ""},
  };
  // Each case builds its own folder, so a removal or replacement made for one case never carries
  // into the next; dir_ is left unused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    prepare(dir);
    if (c.removed)
      fs::remove(dir.file(c.removed));
    if (c.fixture)
      useFixture(dir, c.fixture, c.as);
    const ProgramRun r =
        run(*c.args ? std::vector<std::string>{c.args} : std::vector<std::string>{}, &dir);
    EXPECT_EQ(r.status, kFailureStatus);
    EXPECT_TRUE(endsWith(r.err, c.errorTail)) << r.err;
    // For an errorAlso of "", find returns 0, so the check passes for cases that print no earlier
    // message.
    EXPECT_NE(r.err.find(c.errorAlso), std::string::npos) << r.err;
    // A failed run must not also print the success line on stdout.
    EXPECT_EQ(r.out.find("Работа программы успешно завершена."), std::string::npos) << r.out;
  }
}

TEST_F(RunSequenceTest, NegativeListSizeIsRefusedBeforeAnythingIsRead) {
  settings("NumberOfResultSpeciesTrees = -1\n");
  const ProgramRun r = run({"-t5"});
  EXPECT_EQ(r.status, kFailureStatus);
  EXPECT_NE(r.err.find("NumberOfResultSpeciesTrees = -1"), std::string::npos) << r.err;
  // The data-reading progress line is absent, so the list size is checked before any input file is
  // opened.
  EXPECT_EQ(r.out.find("Чтение данных"), std::string::npos) << r.out;
}

// The list takes its slots as trees arrive, so the largest size costs
// nothing up front.
TEST_F(RunSequenceTest, TheLargestListSizeTakesRoomOnlyForTheTreesFound) {
  // The largest int as the list size, with only two tries: the run must finish normally, and the
  // list holds a total count of 2.
  settings("NumberOfResultSpeciesTrees = 2147483647\nRandomNumberSeed = 1\n");
  const ProgramRun r = run({"-t2"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(timesFoundInAll(file("Result.ph")), 2);
}

TEST_F(RunSequenceTest, NegativeThreadCountIsRefusedBeforeAnythingIsRead) {
  struct Case {
    const char* settingsText;
    const char* option;
    const char* named;
  };
  // Each case puts one negative value either in the settings or in the option itself. In the
  // second case "-j-4" is the bad value and the settings file is empty.
  const Case cases[] = {
      {"NumberOfThreads = -1\n", "-t2", "NumberOfThreads = -1"},
      {"", "-j-4", "-j-4"},
      {"SprRadius = -2\n", "-t2", "SprRadius = -2"},
  };
  for (const Case& c : cases) {
    settings(c.settingsText);
    // The first and third cases pass "-t2" twice; only the settings file carries the bad value
    // there.
    const ProgramRun r = run({"-t2", c.option});
    EXPECT_EQ(r.status, kFailureStatus) << c.option;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // As with the list size, the refusal comes before the data-reading line.
    EXPECT_EQ(r.out.find("Чтение данных"), std::string::npos) << r.out;
  }
}

TEST_F(RunSequenceTest, InjectOnlyWritesTheInjectionsOfTheGivenTree) {
  settings("InjectOnly = true\nLogAllowed = true\n");
  const ProgramRun r = run({"-t5"});  // InjectOnly turns the random search off
  ASSERT_EQ(r.status, 0) << r.err;
  // The progress lines of an injection-only run must appear in this order and together, from
  // reading through writing the report.
  EXPECT_NE(r.out.find("Чтение данных... Ok.\nПредобработка данных... Ok.\n"
                       "Вложение исходных деревьев... Ok.\n"
                       "Вложение успешно осуществлено.\n\n"
                       "Вложение помещено в файл \"Result.ph\".\n"),
            std::string::npos)
      << r.out;
  EXPECT_TRUE(endsWith(r.out, kClosing)) << r.out;
  const std::string report = file("Result.ph");
  // The first and sixth numbered injections show a report entry for each of the six gene families.
  EXPECT_NE(report.find("1-е вложение."), std::string::npos);
  EXPECT_NE(report.find("6-е вложение."), std::string::npos);
  EXPECT_NE(report.find("Суммарная цена вложения : "), std::string::npos);
  // The log records that the tries were set to 0 because InjectOnly is true.
  EXPECT_NE(file("Morvex.log")
                .find("Значение NumberOfRandSpeciesTrees изменено на 0 в связи с тем, "
                      "что значение InjectOnly равно true."),
            std::string::npos);
}

TEST_F(RunSequenceTest, GenesOfSpeciesMissingFromTheSpeciesTreeAreRemovedAndCounted) {
  // A species tree without YEAST makes the preparation drop the genes of that species. The console
  // reports a count of 5, and the report must not mention YEAST at all.
  useFixture(dir_, "species_tree_without_yeast.st", "STree.st");
  settings("InjectOnly = true\n");
  const ProgramRun r = run({});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Предобработка данных... ! 5 генов удалены ! Ok.\n"), std::string::npos)
      << r.out;
  EXPECT_EQ(file("Result.ph").find("YEAST"), std::string::npos);
}

TEST_F(RunSequenceTest, PreparedGeneTreesGoToFilesNamedAfterThem) {
  settings("InjectOnly = true\nProduceGeneTreesFiles = true\nIgnoreLengths = true\n");
  ASSERT_EQ(run({}).status, 0);
  for (const char* family : {"F1", "F2", "F3", "F4", "F5", "F6"}) {
    const std::string tree = file(std::string(family) + ".ph");
    // Exactly one ";" means each file holds a single tree.
    EXPECT_EQ(countOf(tree, ";"), 1) << family << ": " << tree;
    // Each tree ends with its family name as the root label, followed by ";".
    EXPECT_TRUE(endsWith(tree, std::string(")") + family + ";")) << tree;
  }
  // Lengths were set to 1 and a length of 1 is not written; species labels are.
  EXPECT_EQ(file("F5.ph"),
            "((([HUMAN]HUMAN_15,[DANRE]DANRE_45),[CHICK]CHICK_35),[YEAST]YEAST_55)F5;");
}

TEST_F(RunSequenceTest, GivenTreeIsOptimizedAndWritten) {
  const ProgramRun r = run({});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Оптимизация вложения:\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Качество вложения удалось повысить.\n\n"
                       "Результирующее дерево видов помещено в файл \"Result.ph\".\n"),
            std::string::npos)
      << r.out;
  std::smatch m;
  const std::regex costs(
      R"(Начальная   цена   вложения  : ([0-9.e+-]+)\.\nРезультирующая цена вложения : ([0-9.e+-]+)\.\n)");
  // Captures the initial cost (group 1) and the final cost (group 2) from the two adjacent report
  // lines. The final cost must be strictly lower, since the run claims an improvement.
  ASSERT_TRUE(std::regex_search(r.out, m, costs)) << r.out;
  EXPECT_LT(std::stod(m[2]), std::stod(m[1]));
  EXPECT_TRUE(endsWith(r.out, kClosing)) << r.out;

  // The tree in indented PHYLIP form, with every species once.
  const std::string tree = file("Result.ph");
  // rfind from position 0 is a starts-with test: the file must open with "(" and a line break.
  EXPECT_EQ(tree.rfind("(\n", 0), 0u) << tree;
  EXPECT_TRUE(endsWith(tree, ");\n")) << tree;
  // Counting each label with its ":" checks that every species is written once as a leaf with a
  // length.
  for (const char* s : {"HUMAN:", "MOUSE:", "CHICK:", "DANRE:", "YEAST:"}) {
    EXPECT_EQ(countOf(tree, s), 1) << s << " in\n" << tree;
  }
}

TEST_F(RunSequenceTest, RandomSearchWithASeedRepeatsItself) {
  settings("RandomNumberSeed = 1\n");
  const ProgramRun first = run({"-t20"});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string results = file("Result.ph");
  ASSERT_FALSE(results.empty());

  std::istringstream lines(first.out);
  std::string line;
  int cycle = 0;
  // With 20 tries the numbers have two digits, "#01/20" to "#20/20". After " : " comes either a
  // run of "#" and "Q=" or a space.
  const std::regex cycleLine(R"(#(\d\d)/20 : #*(Q=| ).*)");
  while (std::getline(lines, line)) {
    std::smatch m;
    // Only lines starting with "#" are cycle lines; all other output is skipped.
    if (line.rfind("#", 0) != 0)
      continue;
    ASSERT_TRUE(std::regex_match(line, m, cycleLine)) << line;
    // Cycles must be numbered consecutively from 1, with none missing or repeated.
    EXPECT_EQ(std::stoi(m[1]), ++cycle);
  }
  EXPECT_EQ(cycle, 20);
  EXPECT_NE(first.out.find(
                "Результаты работы помещены в файл \"Result.ph\".\n\nМинимум цены вложения : "),
            std::string::npos);
  EXPECT_TRUE(endsWith(first.out, kClosing));

  ScratchDir other;
  prepare(other);
  fs::remove(other.file("STree.st"));  // a random search never reads it
  settings("RandomNumberSeed = 1\n", &other);
  // A second folder with the same seed must reproduce the results file and the whole console text
  // byte for byte.
  const ProgramRun second = run({"-t20"}, &other);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(readWholeFile(other.file("Result.ph")), results);
  EXPECT_EQ(second.out, first.out);
}

TEST_F(RunSequenceTest, ResumeContinuesTheListOfTheLastRun) {
  // Five tries give a total found count of 5.
  settings("RandomNumberSeed = 3\nNumberOfResultSpeciesTrees = 0\n");
  ASSERT_EQ(run({"-t5"}).status, 0);
  EXPECT_EQ(timesFoundInAll(file("Result.ph")), 5);

  // The resumed run uses another seed and adds its five tries to the old list, giving 10.
  settings("RandomNumberSeed = 4\nNumberOfResultSpeciesTrees = 0\nResumeCalculations = true\n");
  const ProgramRun resumed = run({"-t5"});
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_NE(resumed.out.find("Обработка предыдущих результатов... Ok.\n"), std::string::npos);
  EXPECT_EQ(timesFoundInAll(file("Result.ph")), 10);

  // Without ResumeCalculations the old list is thrown away.
  settings("RandomNumberSeed = 5\nNumberOfResultSpeciesTrees = 0\n");
  ASSERT_EQ(run({"-t5"}).status, 0);
  EXPECT_EQ(timesFoundInAll(file("Result.ph")), 5);
}

// With DefineLengthsOnSpeciesTree the list carries lengths, shown by a ":". The resumed run must
// read them back and add two tries: 4 + 2 = 6.
TEST_F(RunSequenceTest, ResumeReadsResultsWrittenWithLengths) {
  settings("RandomNumberSeed = 2\nDefineLengthsOnSpeciesTree = true\n");
  ASSERT_EQ(run({"-t4"}).status, 0);
  ASSERT_NE(file("Result.ph").find(':'), std::string::npos) << file("Result.ph");
  settings("RandomNumberSeed = 2\nDefineLengthsOnSpeciesTree = true\nResumeCalculations = true\n");
  const ProgramRun resumed = run({"-t2"});
  ASSERT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(timesFoundInAll(file("Result.ph")), 6);
}

TEST_F(RunSequenceTest, AutosaveSavesEveryPeriodButNotTwiceAtTheEnd) {
  settings("RandomNumberSeed = 1\nAutosavePeriod = 2\nShowProgressBar = false\n");
  const ProgramRun r = run({"-t5"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string saved = "Текущий список лучших деревьев видов записан в файл.\n";
  // With a period of 2 and five cycles, the save message appears exactly twice.
  EXPECT_EQ(countOf(r.out, saved), 2) << r.out;
  // Captures the cycle number on the line just before each save message. The saves must follow
  // cycles 2 and 4.
  const std::regex afterCycle(R"(#(\d)/5 : [^\n]*\nТекущий список)");
  std::vector<int> savedAfter;
  for (std::sregex_iterator it(r.out.begin(), r.out.end(), afterCycle), end; it != end; ++it) {
    savedAfter.push_back(std::stoi((*it)[1]));
  }
  EXPECT_EQ(savedAfter, (std::vector<int>{2, 4}));
}

TEST_F(RunSequenceTest, ResultsNameOfADirectoryIsReportedNotRemoved) {
  // A folder where the results file should go must be reported as a folder. It must stay a folder
  // afterwards, not be replaced by a file.
  fs::create_directory(dir_.file("Result.ph"));
  settings("RandomNumberSeed = 1\nShowProgressBar = false\n");
  const ProgramRun r = run({"-t2"});
  EXPECT_EQ(r.status, kFailureStatus);
  EXPECT_TRUE(fs::is_directory(dir_.file("Result.ph")));
  EXPECT_NE(r.err.find("Не удаётся открыть файл 'Result.ph' на запись: это папка."),
            std::string::npos)
      << r.err;
}

TEST_F(RunSequenceTest, PreparationStepsAreLoggedInTheirOrder) {
  settings(
      "LogAllowed = true\nRandomNumberSeed = 1\nMergeOneSpeciesSubtrees = true\n"
      "LogOutPreparedTrees = true\nLogOutProximityMatrix = true\nProduceGeneTreesFiles = true\n");
  const ProgramRun r = run({"-t2"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string log = file("Morvex.log");
  const char* const steps[] = {
      " * Готовлю список используемых видов.\n",
      "\n * Проверяю деревья генов.\n",
      " * Объединяю поддеревья принадлежащие одному виду.\n",
      " * Вычисляю матрицу локальной близости видов в деревьях генов.\n",
      "\nДеревья генов после предобработки:\n",
      "\nМатрица близости видов (на диагонали стоят суммы чисел по строкам):\n",
      "\n * Создаю файлы с обработанными деревьями генов.\n",
  };
  // Each search starts one character past the previous hit, so the steps must occur in the listed
  // order and not merely somewhere in the log.
  std::size_t from = 0;
  for (const char* step : steps) {
    const std::size_t at = log.find(step, from);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    from = at + 1;
  }
  // No step is logged as skipped when every preparation option is on.
  EXPECT_EQ(log.find("ПРОПУЩЕНА"), std::string::npos);
  // No bad-gene search line is printed, since LookForBadGenes is not set.
  EXPECT_EQ(r.out.find("Поиск генов"), std::string::npos) << r.out;
  EXPECT_TRUE(endsWith(r.out, kClosing)) << r.out;
}

TEST_F(RunSequenceTest, SkippedCheckRemovesNothingAndSaysSo) {
  useFixture(dir_, "species_tree_without_yeast.st", "STree.st");
  settings(
      "LogAllowed = true\nInjectOnly = true\nCheckGeneTrees = false\n"
      "LogOutProximityMatrix = true\n");
  const ProgramRun r = run({});
  // The yeast genes stay, and the tree without yeast cannot take them.
  EXPECT_EQ(r.status, kFailureStatus);
  // The failure ends with a ":-(" line on stderr.
  EXPECT_TRUE(endsWith(r.err, ":-(\n")) << r.err;
  // With the check skipped, no genes are removed and no removal count is printed.
  EXPECT_EQ(r.out.find("генов удалены"), std::string::npos) << r.out;
  const std::string log = file("Morvex.log");
  // The log marks the check as skipped instead of logging it as running.
  EXPECT_NE(log.find("\n * Проверка деревья генов ПРОПУЩЕНА.\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Проверяю деревья генов"), std::string::npos) << log;
  // Never computed without a random search, so never shown.
  EXPECT_EQ(log.find("Матрица близости видов"), std::string::npos) << log;
}

// ---- Results are never lost -------------------------------------------------

// A results file that cannot be written is found before any work is done.
TEST_F(RunSequenceTest, AnUnwritableResultsPathIsRefusedBeforeTheSearch) {
  // Three paths that cannot be written: a file in a missing folder, a file inside a regular file
  // (GTable), and the current folder itself.
  std::vector<std::string> names = {"missing/Result.ph", "GTable/Result.ph", "."};
  if (geteuid() != 0) {  // the superuser writes into any folder
    fs::create_directory(dir_.file("locked"));
    // Read and enter only, with no write permission for the owner.
    fs::permissions(dir_.file("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    names.push_back("locked/Result.ph");
  }
  // GTable is used as a would-be folder in one name, so its bytes are saved first to show the run
  // left it untouched.
  const std::string table = file("GTable");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // -R names the results file, and it must be refused before the data-reading line is printed.
    const ProgramRun r = run({"-t2", "-R" + name});
    EXPECT_EQ(r.status, kFailureStatus);
    EXPECT_NE(r.err.find("Не удаётся открыть файл '" + name + "' на запись: "), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("Чтение данных"), std::string::npos) << r.out;
  }
  EXPECT_EQ(file("GTable"), table);
}

// A device that takes no bytes is a failed write, for both searches.
TEST_F(RunSequenceTest, AFullDiskIsAFailureNotASuccess) {
  // Writes to /dev/full fail with no space left. One run searches (-t2) and one optimizes the
  // given tree, so both ways of writing results are covered.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-t2", "-R/dev/full"}, std::vector<std::string>{"-R/dev/full"}}) {
    // The argument count, 2 or 1, tells the two runs apart in a failure message.
    SCOPED_TRACE(args.size());
    const ProgramRun r = run(args);
    EXPECT_EQ(r.status, kFailureStatus);
    EXPECT_NE(r.err.find("Не удаётся записать файл '/dev/full'"), std::string::npos) << r.err;
    // "помещен" is the common stem of the "placed in file" lines seen elsewhere ("помещено",
    // "помещены"), so neither may appear.
    EXPECT_EQ(r.out.find("помещен"), std::string::npos) << r.out;
  }
}

TEST_F(RunSequenceTest, AGivenTreeRunDoesNotReplaceAListItWasToResume) {
  settings("RandomNumberSeed = 1\n");
  ASSERT_EQ(run({"-t3"}).status, 0);
  const std::string list = file("Result.ph");
  settings("ResumeCalculations = true\n");
  // A given-tree run with ResumeCalculations must fail and name both the key and the need for
  // tries, leaving the earlier list unchanged.
  const ProgramRun r = run({});
  EXPECT_EQ(r.status, kFailureStatus);
  EXPECT_NE(r.err.find("ResumeCalculations = true"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("NumberOfRandomSpeciesTrees > 0"), std::string::npos) << r.err;
  EXPECT_EQ(file("Result.ph"), list);
}

TEST_F(RunSequenceTest, AnEmptyResultsFileIsReportedOnResume) {
  writeWholeFile(dir_.file("Result.ph"), "");
  settings("RandomNumberSeed = 1\nResumeCalculations = true\n");
  const ProgramRun r = run({"-t2"});
  ASSERT_EQ(r.status, 0) << r.err;
  // An empty results file is reported while the old results are processed, but the run goes on.
  // The new list then counts only its own two tries.
  EXPECT_NE(r.out.find("Обработка предыдущих результатов... файл \"Result.ph\" не содержит "
                       "ни одного дерева"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(timesFoundInAll(file("Result.ph")), 2);
}

// Without ResumeCalculations the earlier list stays until the new one
// replaces it, so a run that fails first leaves it as it was.
TEST_F(RunSequenceTest, AnEarlierListIsReplacedOnlyByANewOne) {
  settings("RandomNumberSeed = 1\n");
  ASSERT_EQ(run({"-t3"}).status, 0);
  const std::string list = file("Result.ph");
  // Gene trees with no tree make the next run fail after the earlier list exists; the list must
  // come through unchanged.
  useFixture(dir_, "gene_trees_without_trees.gt", "GTrees.gt");
  EXPECT_EQ(run({"-t3"}).status, kFailureStatus);
  EXPECT_EQ(file("Result.ph"), list);
}

// Every file of the run, also the report and the events trees, is written
// through a temporary file that does not outlive the run.
TEST_F(RunSequenceTest, NoTemporaryFileIsLeftBehind) {
  // Turns on every output that writes its own file, so every such writer is covered.
  settings(
      "RandomNumberSeed = 1\nLookForBadGenes = true\nAnalyseEvolutionaryEvents = true\n"
      "ProduceGeneTreesFiles = true\n");
  const ProgramRun r = run({"-t2"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const auto& entry : fs::directory_iterator(dir_.path())) {
    const std::string name = entry.path().filename().string();
    // No file whose name holds "morvex-tmp" may remain in the folder after a successful run.
    EXPECT_EQ(name.find("morvex-tmp"), std::string::npos) << name;
  }
  // An events tree file is present, showing that the analysis files were really written.
  EXPECT_TRUE(fs::exists(dir_.file("Result-1a-non-gain-dup.ph")));
}

// The same data written as other programs export it. Every twin below must
// give exactly the console text and output files of the data in the
// program's own notation with LF line ends.
std::string replaceAll(const std::string& text, const std::regex& pattern, const std::string& by) {
  return std::regex_replace(text, pattern, by);
}

// Windows line ends and a UTF-8 byte-order mark.
std::string windowsText(const std::string& text) {
  // Every "\n" becomes "\r\n", so a final line end becomes CRLF as well.
  return "\xEF\xBB\xBF" + replaceAll(text, std::regex("\n"), "\r\n");
}

// Quoted leaf and family names, exponent lengths, NHX comments after inner
// nodes, "[...]" instead of "//" comments.
std::string exportedGeneTrees(const std::string& trees) {
  // "//" comments become bracket comments first. Then gene leaves such as HUMAN_15 are quoted, and
  // the family label after the closing ")" is quoted: ")F5;" gives ")'F5';".
  std::string t = replaceAll(trees, std::regex("//([^\n]*)"), "[$1]");
  t = replaceAll(t, std::regex("([A-Z]+_[0-9]+)"), "'$1'");
  t = replaceAll(t, std::regex("\\)(F[0-9]+);"), ")'$1';");
  // An NHX comment goes only where ")" is followed by ":", that is on inner nodes with a length,
  // never on the root.
  t = replaceAll(t, std::regex("\\):"), ")[&&NHX:D=N]:");
  std::string out;
  // Only lengths with a decimal point match; each one is rewritten by hand below.
  const std::regex length(":([0-9]+\\.[0-9]+)");
  std::sregex_iterator it(t.begin(), t.end(), length), end;
  std::size_t at = 0;
  for (; it != end; ++it) {
    std::ostringstream exp;
    // std::scientific with the default precision of 6 turns 0.5 into "5.000000e-01".
    exp << std::scientific << std::stod((*it)[1]);
    // The text between the previous match and this one is copied unchanged, followed by the new
    // length.
    out += t.substr(at, it->position() - at) + ":" + exp.str();
    at = it->position() + it->length();
  }
  // The text after the last match, or the whole text when there are no lengths.
  return out + t.substr(at);
}

// "gene<TAB>species" lines with a header and a comment.
std::string twoColumnTable(const std::string& records) {
  std::string out = "gene\tspecies\n# exported gene to species map\n";
  // A record reads "SPECIES = {g1,g2};". Commas become spaces so the genes split on whitespace:
  // "HUMAN = {HUMAN_15,HUMAN_16};" gives two lines ending in "\tHUMAN", in record order.
  const std::regex record("([A-Z]+) = \\{([^}]*)\\};");
  for (std::sregex_iterator it(records.begin(), records.end(), record), end; it != end; ++it) {
    std::istringstream genes(std::regex_replace((*it)[2].str(), std::regex(","), " "));
    for (std::string gene; genes >> gene;) out += gene + "\t" + (*it)[1].str() + "\n";
  }
  return out;
}

// Lengths on the species tree, which are read and dropped.
std::string speciesTreeWithLengths(const std::string& tree) {
  // Comment lines are dropped together with their line end.
  std::string t = replaceAll(tree, std::regex("//[^\n]*\n"), "");
  // A leaf name before "," or ")" gets ":0.25", and a ")" before "," or ")" gets ":1.5e-1". So
  // "((A,B),C);" becomes "((A:0.25,B:0.25):1.5e-1,C:0.25);", and the root keeps no length.
  t = replaceAll(t, std::regex("([A-Z]+)([,)])"), "$1:0.25$2");
  return replaceAll(t, std::regex("\\)([,)])"), "):1.5e-1$1");
}

// One way of exporting the inputs: a label, an in-place rewrite of the files in a folder, and
// settings lines appended after the job's own.
struct Twin {
  const char* name;
  std::function<void(const std::string& dir)> rewrite;  // of the inputs in `dir`
  std::string settingsExtra;
};

// Reads the whole file, transforms it, and writes the result back to the same path.
void rewriteFile(const std::string& path, const std::function<std::string(const std::string&)>& f) {
  writeWholeFile(path, f(readWholeFile(path)));
}

class ExportedTwins : public RunSequenceTest {
 protected:
  // Runs the data set in `dir` and returns the console text and every file
  // the run wrote, by name.
  std::map<std::string, std::string> outcome(const ScratchDir& dir,
                                             const std::vector<std::string>& args) {
    // The folder's names are taken before the run, so only files the run created are collected
    // afterwards. Files the run overwrote among its inputs are not compared.
    std::set<std::string> inputs;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      inputs.insert(entry.path().filename().string());
    const ProgramRun r = run(args, &dir);
    EXPECT_EQ(r.status, 0) << r.err;
    // The two streams go in under names in parentheses, so stderr must match as well as stdout.
    std::map<std::string, std::string> seen{{"(console)", r.out}, {"(errors)", r.err}};
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (inputs.count(name) == 0)
        seen[name] = readWholeFile(entry.path().string());
    }
    return seen;
  }
};

TEST_F(ExportedTwins, GiveTheSameResultsAsTheDataInTheProgramsOwnNotation) {
  const std::string base = kFixtures + "/run_small/";
  const std::vector<Twin> twins = {
      {"CR LF and byte-order marks in every input",
       [](const std::string& d) {
         // The settings file is rewritten too, so the settings reader must also accept CRLF and a
         // byte-order mark.
         for (const char* f : {"GTable", "GTrees.gt", "STree.st", "Morvex.set"})
           rewriteFile(d + "/" + f, windowsText);
       },
       ""},
      {"exported trees and a two-column genes table",
       [](const std::string& d) {
         rewriteFile(d + "/GTrees.gt", exportedGeneTrees);
         rewriteFile(d + "/GTable", twoColumnTable);
         rewriteFile(d + "/STree.st", speciesTreeWithLengths);
         for (const char* f : {"GTable", "GTrees.gt", "STree.st", "Morvex.set"})
           rewriteFile(d + "/" + f, windowsText);
       },
       ""},
      {"species from the leaf names, no genes table",
       [](const std::string& d) {
         // Without a genes table, species come from the leaf names, the part before "_", and the
         // names arrive quoted.
         fs::remove(d + "/GTable");
         rewriteFile(d + "/GTrees.gt", exportedGeneTrees);
       },
       "SpeciesFromLeafName = prefix:_\n"},
  };
  const std::string analysis =
      "LookForBadGenes = true\nAnalyseEvolutionaryEvents = true\nDispersionThreshold = 1.2\n";
  // One job searches with a seed and a list of three; the other optimizes the given species tree
  // with no options.
  const std::vector<std::pair<std::string, std::vector<std::string>>> jobs = {
      {"RandomNumberSeed = 5\nNumberOfResultSpeciesTrees = 3\n" + analysis, {"-t4"}},
      {analysis, {}},  // the given species tree
  };
  for (const auto& [settingsText, args] : jobs) {
    ScratchDir original;
    prepare(original);
    settings(settingsText, &original);
    const auto expected = outcome(original, args);
    EXPECT_GT(expected.size(), 4u);  // the console, the results and the analysis files
    for (const Twin& twin : twins) {
      ScratchDir dir;
      prepare(dir);
      // Settings are written before the rewrite, so the CRLF rewrite also reaches the extra
      // settings lines.
      settings(settingsText + twin.settingsExtra, &dir);
      twin.rewrite(dir.path());
      const auto got = outcome(dir, args);
      for (const auto& [name, text] : expected) {
        auto found = got.find(name);
        // Every output of the original must exist in the twin and be byte-equal.
        ASSERT_NE(found, got.end()) << twin.name << ": no " << name;
        EXPECT_EQ(found->second, text) << twin.name << ": " << name;
      }
      // Equal sizes rule out extra files the twin wrote beyond those of the original.
      EXPECT_EQ(got.size(), expected.size()) << twin.name;
    }
  }
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  // getline drops each "\n", and a final line end gives no empty last entry.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(RunSequenceTest, PlainResultsFollowTheResultsFileLineByLine) {
  // An earlier list to go on from, so that several trees are listed.
  writeWholeFile(dir_.file("Result.ph"),
                 "((((HUMAN,MOUSE),CHICK),DANRE),YEAST)cost_1x4;\n"
                 "((((HUMAN,CHICK),MOUSE),DANRE),YEAST)cost_1x2;\n"
                 "((((HUMAN,DANRE),MOUSE),CHICK),YEAST)cost_1;\n");
  // Resuming the three-line list with three more tries yields a list of several distinct trees.
  settings("RandomNumberSeed = 2\nResumeCalculations = true\n");
  ASSERT_EQ(run({"-t3"}).status, 0);
  const std::vector<std::string> listed = lines(file("Result.ph"));
  const std::vector<std::string> newick = lines(file("Result.nwk"));
  const std::vector<std::string> table = lines(file("Result.tsv"));
  ASSERT_GE(listed.size(), 2u);
  // The Newick file has one line per list line, and the table has those plus a header.
  ASSERT_EQ(newick.size(), listed.size());
  ASSERT_EQ(table.size(), listed.size() + 1);
  EXPECT_EQ(table[0], "rank\tcost\ttimes_found\ttree");
  // Group 1 is the tree, group 2 the cost, and group 4 the optional count.
  // "((((HUMAN,MOUSE),CHICK),DANRE),YEAST)cost_1x4;" gives the tree
  // "((((HUMAN,MOUSE),CHICK),DANRE),YEAST)", cost 1 and count 4.
  const std::regex entry(R"((.*)cost_([0-9.e+-]+)(x(\d+))?;)");
  for (size_t i = 0; i < listed.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(listed[i], m, entry)) << listed[i];
    // The Newick line is the same tree with the cost label removed and ";" appended.
    EXPECT_EQ(newick[i], m[1].str() + ";");
    const std::string count = m[3].matched ? m[4].str() : "1";
    // The text up to the second tab must be the 1-based rank and the cost exactly as the results
    // file writes it.
    EXPECT_EQ(table[i + 1].substr(0, table[i + 1].find('\t', table[i + 1].find('\t') + 1)),
              std::to_string(i + 1) + "\t" + m[2].str())
        << table[i + 1];
    // The text from the second-to-last tab onward must be the count (1 when no "x" is written) and
    // the Newick tree.
    EXPECT_EQ(table[i + 1].substr(table[i + 1].rfind('\t', table[i + 1].rfind('\t') - 1)),
              "\t" + count + "\t" + newick[i]);
  }
}

TEST_F(RunSequenceTest, AGivenTreeRunsResultsReadBackAsTheSpeciesTree) {
  const ProgramRun first = run({});
  ASSERT_EQ(first.status, 0);
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(first.out, m, std::regex("Результирующая цена вложения : (.+)\\.\n")))
      << first.out;
  // The final cost text as printed, compared verbatim in the runs below.
  const std::string cost = m[1];
  const std::vector<std::string> newick = lines(file("Result.nwk"));
  ASSERT_EQ(newick.size(), 1u);
  // The only data row of the table has rank 1.
  EXPECT_EQ(lines(file("Result.tsv"))[1].find("1\t"), 0u);
  // The optimized tree, read back in either form, is already a local optimum.
  for (const char* form : {"Result.ph", "Result.nwk"}) {
    ScratchDir again;
    prepare(again);
    fs::remove(again.file("STree.st"));
    // Each written form, in turn, becomes the species tree of a fresh run.
    fs::copy_file(dir_.file(form), again.file("STree.st"));
    const ProgramRun r = run({}, &again);
    EXPECT_EQ(r.status, 0) << form << "\n" << r.err;
    // Not improved, it still has its cost: the cost the first run ended with.
    EXPECT_NE(r.out.find("Качество вложения повысить не удалось.\n\n"
                         "Цена вложения заданного дерева : " +
                         cost + ".\n"),
              std::string::npos)
        << form << "\n"
        << r.out;
  }
}

TEST_F(RunSequenceTest, AnalysisTablesHoldAGeneOrANodePerRow) {
  settings("LookForBadGenes = true\nAnalyseEvolutionaryEvents = true\n");
  ASSERT_EQ(run({}).status, 0);
  const std::vector<std::string> genes = lines(file("BadGenes.tsv"));
  const std::vector<std::string> nodes = lines(file("Result-events.tsv"));
  EXPECT_EQ(genes[0],
            "gene\tspecies\ttree_number\ttree\tcost_change\tcost_change_percent\tdispersion\t"
            "cost_change_p_value\tdispersion_p_value\tanomalous");
  EXPECT_EQ(genes.size(), 1u + 30u);  // the genes of the six families
  EXPECT_EQ(nodes.size(), 1u + 9u);   // five species, four inner nodes
  // The first node row starts with 1 and an empty second column.
  EXPECT_EQ(nodes[1].substr(0, 3), "1\t\t");
  for (size_t i = 1; i < genes.size(); ++i) {
    // The last column of every gene row is "yes" or "no".
    const std::string last = genes[i].substr(genes[i].rfind('\t') + 1);
    EXPECT_TRUE(last == "yes" || last == "no") << genes[i];
  }
}

// Leaves named only by their species: genes are numbered, and the search and
// the event trees come out as with the genes table (gene names aside).
TEST_F(ExportedTwins, LeavesNamedByTheirSpeciesAloneGiveTheSameTreesAndEvents) {
  const std::string settingsText =
      "RandomNumberSeed = 5\nLookForBadGenes = true\nAnalyseEvolutionaryEvents = true\n";
  ScratchDir original;
  prepare(original);
  settings(settingsText, &original);
  const auto expected = outcome(original, {"-t3"});

  ScratchDir dir;
  prepare(dir);
  // With no genes table, the whole leaf name is the species.
  settings(settingsText + "SpeciesFromLeafName = whole\n", &dir);
  fs::remove(dir.file("GTable"));
  rewriteFile(dir.file("GTrees.gt"), [](const std::string& trees) {
    // Leaf names lose their "_<number>" suffix: "HUMAN_15" becomes "HUMAN".
    return replaceAll(trees, std::regex("([A-Z]+)_[0-9]+"), "$1");
  });
  const auto got = outcome(dir, {"-t3"});
  for (const auto& [name, text] : expected) {
    if (name.find(".ph") == std::string::npos && name != "(console)")
      continue;  // the report and the gene table name the genes
    auto found = got.find(name);
    ASSERT_NE(found, got.end()) << name;
    EXPECT_EQ(found->second, text) << name;
  }
  // Genes named by species alone are numbered per species, so a row for "HUMAN_1" with species
  // HUMAN appears.
  EXPECT_NE(got.at("BadGenes.tsv").find("\nHUMAN_1\tHUMAN\t"), std::string::npos);
}

}  // namespace
