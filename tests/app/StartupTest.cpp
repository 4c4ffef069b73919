// Start-up of the built program: banner, help, settings file, command line
// and log, each run in a fresh empty directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

// Runs the program inside `dir`; its streams are captured outside `dir`.
ProgramRun runMorvex(const ScratchDir& dir, const std::vector<std::string>& args) {
  // One capture directory is shared by every run and lives to the end of the test program, so the
  // streams never land in `dir` and filesIn sees only what the program itself made there.
  static ScratchDir captures;
  return runMorvexIn(dir.path(), args, captures);
}

// Lists only the top level of the directory, sorted so comparisons with expected vectors do not
// depend on the order the directory is iterated in; an empty directory gives an empty vector.
std::vector<std::string> filesIn(const ScratchDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The build moment in the version line differs between builds; it is
// replaced by '#' wherever a test compares whole outputs.
std::string maskBuildMoment(std::string text) {
  const std::string marker = "beta (Build ";
  // Each occurrence of the marker is masked, searching on from one past the last hit. The 20
  // characters after the marker are the "Mmm dd yyyy hh:mm:ss" moment, so "...(Build " + 20
  // characters + ")." becomes "...(Build #).". A text cut off before the 20 characters end is left
  // as it is.
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    size_t from = at + marker.size();
    if (from + 20 <= text.size())
      text.replace(from, 20, "#");
  }
  return text;
}

// The first two lines the program prints, the second taken from programVersion, followed by a
// blank line.
std::string banner() {
  return std::string(
             "Morvex: Программа оптимизации и анализа вложения деревьев генов в дерево видов.\n") +
         programVersion + "\n\n";
}

// Has no trailing newline; the help tests compare banner() plus this text with the whole of
// stdout.
const char* const kUsageAndHelp =
    "Формат командной строки:\n"
    "   Morvex [параметр1] [параметр2] [...]\n"
    "\n"
    "Параметры:\n"
    "   -s<FileName> - имя файла установок (параметров) программы,\n"
    "   -T<FileName> - имя файла, содержащего таблицу принадлежности генов.\n"
    "   -G<FileName> - имя файла, содержащего деревья генов,\n"
    "   -S<FileName> - имя файла, содержащего дерево  видов,\n"
    "   -R<FileName> - имя файла для помещения результатов,\n"
    "   -L<FileName> - имя файла протокола,\n"
    "   -t<Integer>  - число попыток оптимизации со случайным деревом видов.\n"
    "   -j<Integer>  - число потоков вычислений (0 - все ядра процессора).\n"
    "\n"
    "(Бес)полезная информация:\n"
    " * Угловые скобки обозначают переменные; их вводить не нужно. ;)\n"
    " * Любой параметр можно опустить (на что указывают квадратные скобки).\n"
    " * Порядок задания параметров командной строки не важен.\n"
    " * Строчные и заглавные буквы в командной строке различаются.\n"
    " * Параметры командной строки \"перекрывают\" соответствущие настройки из файла.\n"
    " * Поддерживаются \"длинные\" имена файлов (под Win9x).\n"
    " * Пример командной строки: \"Morvex -SSpeciesTree01.ph -T0\".";

std::string cannotRead(const std::string& name) {
  return "Не удаётся открыть файл '" + name + "' на чтение.\n";
}
std::string cannotWrite(const std::string& name) {
  return "Не удаётся открыть файл '" + name + "' на запись.\n";
}

bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Both sides are masked because the test's own programVersion and that of the program being run
// can carry different build moments.
bool startsWithMasked(const std::string& text, const std::string& prefix) {
  return startsWith(maskBuildMoment(text), maskBuildMoment(prefix));
}

// getline drops each '\n', and a last line without one still counts, so empty text gives no lines
// and "a\nb" gives two.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Each test gets a new fixture and so a new empty `dir`; a failed ASSERT in SetUp ends the test
// before its body runs, when MORVEX_BINARY is empty or names nothing.
class StartupTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    ASSERT_FALSE(morvexBinaryPath().empty()) << "MORVEX_BINARY must name the built program";
    ASSERT_TRUE(std::filesystem::exists(morvexBinaryPath())) << morvexBinaryPath();
  }
  ScratchDir dir;
};

// Pins the layout maskBuildMoment relies on.
TEST(StartupTextTest, VersionLineCarriesTheBuildDateAndTime) {
  const std::string version = programVersion;
  const std::string head = "Версия 0.612 beta (Build ";
  ASSERT_TRUE(startsWith(version, head)) << version;
  // "Mmm dd yyyy hh:mm:ss" as the compiler writes the build moment.
  const std::string moment = version.substr(head.size());
  // 20 characters of moment plus ")." make 22. In "Mmm dd yyyy hh:mm:ss" the spaces sit at 3, 6
  // and 11 and the colons at 14 and 17.
  ASSERT_EQ(moment.size(), 22u) << version;
  EXPECT_EQ(moment.substr(20), ").");
  EXPECT_EQ(moment[3], ' ');
  EXPECT_EQ(moment[6], ' ');
  EXPECT_EQ(moment[11], ' ');
  EXPECT_EQ(moment[14], ':');
  EXPECT_EQ(moment[17], ':');
  EXPECT_STREQ(programName, "Morvex");
}

TEST_F(StartupTest, HelpRequestsPrintUsageAndTouchNoFile) {
  // "?x" and "-?anything" show that a word beginning with a help form is enough. The extra
  // "-sx.set" shows that a named settings file is not created when help is asked for.
  const char* requests[] = {"-h", "-?", "/?", "?", "--help", "?x", "-?anything"};
  for (const char* request : requests) {
    ProgramRun run = runMorvex(dir, {request, "-sx.set"});
    EXPECT_EQ(run.status, 0) << request;
    EXPECT_EQ(maskBuildMoment(run.out), maskBuildMoment(banner() + kUsageAndHelp)) << request;
    EXPECT_EQ(run.err, "") << request;
    EXPECT_TRUE(filesIn(dir).empty()) << request;
  }
}

// A help word after another option still gets help alone, with no run and no file written.
TEST_F(StartupTest, HelpWordAnywhereAsksForTheHelp) {
  ProgramRun run = runMorvex(dir, {"-t0", "-h"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(maskBuildMoment(run.out), maskBuildMoment(banner() + kUsageAndHelp));
  EXPECT_TRUE(filesIn(dir).empty());
}

// The help reads the settings file (for its choice of language) without a
// word about it and without writing anything.
TEST_F(StartupTest, HelpReadsTheSettingsFileSilently) {
  // Both the unknown line and the "nan" value, which stops a normal run in
  // BadSettingValuesStopTheRunAndTouchNoFile, pass here with an empty stderr. The file is left as
  // the only entry.
  writeWholeFile(dir.file("Morvex.set"), "Foo = 1\nCostRatio = nan\n");
  ProgramRun run = runMorvex(dir, {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(maskBuildMoment(run.out), maskBuildMoment(banner() + kUsageAndHelp));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Morvex.set"});
}

TEST_F(StartupTest, VersionIsOneLineAndTouchesNoFile) {
  ProgramRun run = runMorvex(dir, {"--version"});
  EXPECT_EQ(run.status, 0);
  // The wording differs from the banner's version line, and the whole output is a single line.
  EXPECT_TRUE(startsWith(run.out, "Morvex, версия 0.612 beta (сборка ")) << run.out;
  EXPECT_EQ(linesOf(run.out).size(), 1u) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(filesIn(dir).empty());
}

// A word that is not understood stops the run before any file is read or
// written: running another job than the one asked for would waste hours.
TEST_F(StartupTest, UnknownOptionsStopTheRunBeforeAnyFileIsTouched) {
  // Each case runs in its own empty `work` directory, and the banner is still printed to stdout
  // before the exact message goes to stderr with status 255. In "-x -t5" the valid "-t5" after the
  // unknown word does not rescue the run.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } const cases[] = {
      {{"--threadz=2"},
       "Неизвесный параметр --threadz. Список параметров выводит команда Morvex --help.\n"},
      {{"-x", "-t5"}, "Неизвесный параметр -x. Список параметров выводит команда Morvex --help.\n"},
      {{"5"},
       "Что такое 5? Параметры начинаются с \"-\" (например, -GTrees.gt или "
       "--gene-trees=Trees.gt); список выводит команда Morvex --help.\n"},
  };
  for (const Case& c : cases) {
    ScratchDir work;
    ProgramRun run = runMorvex(work, c.args);
    EXPECT_EQ(run.status, 255) << c.message;
    EXPECT_EQ(maskBuildMoment(run.out), maskBuildMoment(banner()));
    EXPECT_EQ(run.err, c.message);
    EXPECT_TRUE(filesIn(work).empty()) << c.message;
  }
}

TEST_F(StartupTest, LongOptionsSetTheSameSettingsAsShortOnes) {
  // Both the separate-argument form ("--settings x.set") and the "=" form are accepted. The named
  // file is written in full (62 lines) with the values given.
  runMorvex(dir, {"--settings", "x.set", "--tries=7", "--gene-trees", "cmd.gt", "--threads=3",
                  "--seed=11"});
  const std::vector<std::string> lines = linesOf(readWholeFile(dir.file("x.set")));
  ASSERT_EQ(lines.size(), 62u);
  for (const char* expected :
       {"NumberOfRandomSpeciesTrees = 7", "NumberOfThreads = 3", "RandomNumberSeed = 11",
        "GeneTreesFileName = cmd.gt", "SettingsFileName = x.set"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
}

// With no settings file, stderr begins with the read failure twice and the program then writes the
// file. The file must equal the test's own globalSettings printed with printOn, which the fixture
// keeps at its defaults.
TEST_F(StartupTest, MissingSettingsFileIsWrittenWithAllDefaults) {
  ProgramRun run = runMorvex(dir, {});
  EXPECT_TRUE(startsWithMasked(run.out, banner())) << run.out;
  EXPECT_TRUE(startsWith(run.err, cannotRead("Morvex.set") + cannotRead("Morvex.set"))) << run.err;
  const std::string written = readWholeFile(dir.file("Morvex.set"));
  const std::vector<std::string> lines = linesOf(written);
  ASSERT_EQ(lines.size(), 62u);
  EXPECT_EQ(lines.front(), "CostDeltaPValueThreshold = 0.1");
  EXPECT_EQ(lines.back(), "WarnAmbiguousTransitions = false");
  std::ostringstream defaults;
  globalSettings.printOn(defaults);
  EXPECT_EQ(written, defaults.str());
}

TEST_F(StartupTest, WrittenSettingsFileHoldsTheCommandLineValues) {
  runMorvex(dir, {"-sx.set", "-t7", "-Gcmd.gt", "-j3"});
  // Naming a file with -s means the default Morvex.set is neither read into being nor created.
  EXPECT_FALSE(std::filesystem::exists(dir.file("Morvex.set")));
  const std::vector<std::string> lines = linesOf(readWholeFile(dir.file("x.set")));
  ASSERT_EQ(lines.size(), 62u);
  for (const char* expected : {"NumberOfRandomSpeciesTrees = 7", "NumberOfThreads = 3",
                               "GeneTreesFileName = cmd.gt", "SettingsFileName = x.set"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
}

TEST_F(StartupTest, SettingsFileThatCannotBeCreatedLeavesTheRunGoing) {
  // A path under a missing directory, a directory and an empty name each fail reading twice and
  // then writing. The run is not stopped, since only the start of stderr is checked, and nothing
  // appears in `dir`.
  const char* names[] = {"no/such/dir/x.set", ".", ""};
  for (const std::string name : names) {
    ProgramRun run = runMorvex(dir, {"-s" + name});
    EXPECT_TRUE(startsWith(run.err, cannotRead(name) + cannotRead(name) + cannotWrite(name)))
        << run.err;
    EXPECT_TRUE(filesIn(dir).empty()) << name;
  }
}

TEST_F(StartupTest, ExistingSettingsFileIsReadWithoutComplaint) {
  writeWholeFile(dir.file("Morvex.set"), "Foo = 1\nCostRatio = 2\n");
  ProgramRun run = runMorvex(dir, {});
  // Neither the read failure nor the template write happens for a file that exists. The unknown
  // line is reported on stdout, right after the banner.
  EXPECT_EQ(run.err.find("Morvex.set"), std::string::npos) << run.err;
  EXPECT_TRUE(startsWithMasked(
      run.out, banner() + "Следующая строка файла настроек не распознана :\nFoo = 1\n"))
      << run.out;
  // The file is read, never rewritten.
  EXPECT_EQ(readWholeFile(dir.file("Morvex.set")), "Foo = 1\nCostRatio = 2\n");
}

// A value that cannot be meant stops the run before any file is read or
// written: no template settings file, no log, no results, the user's files intact.
TEST_F(StartupTest, BadSettingValuesStopTheRunAndTouchNoFile) {
  // Each case adds one bad line after settings that would open a log and write kept.ph, so
  // reaching either step would leave a file behind. With an empty fileLine there is no settings
  // file and the bad value comes from the arguments instead.
  struct Case {
    std::string fileLine;  // appended to a settings file; empty: no settings file
    std::vector<std::string> args;
    std::string named;  // what the message must quote
  };
  const Case cases[] = {
      {"CostRatio = nan", {}, "CostRatio = \"nan\""},
      {"CostRatio = -1", {}, "CostRatio = -1"},
      {"NumberOfRandomSpeciesTrees = 1e40", {}, "\"1e40\""},
      {"NumberOfRandomSpeciesTrees = abc", {}, "\"abc\""},
      {"ResumeCalculations = maybe", {}, "ResumeCalculations"},
      {std::string("ResultFileName = kept\x01.ph"), {}, "ResultFileName"},
      {"LocalOptimizationsOrder = 9", {}, "LocalOptimizationsOrder = 9"},
      {"", {"-tabc"}, "-tabc"},
      {"", {"-t-4"}, "NumberOfRandomSpeciesTrees = -4"},
  };
  for (const Case& c : cases) {
    ScratchDir work;
    const std::string settings = "LogAllowed = true\nResultFileName = kept.ph\n" + c.fileLine +
                                 (c.fileLine.empty() ? "" : "\n");
    if (!c.fileLine.empty())
      writeWholeFile(work.file("Morvex.set"), settings);
    // Any overwrite of the result file by a run that went too far would show as a changed text.
    writeWholeFile(work.file("kept.ph"), "((A,B),C)cost_1x1;\n");
    ProgramRun run = runMorvex(work, c.args);
    EXPECT_NE(run.status, 0) << c.named;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Ошибка"), std::string::npos) << run.err;
    std::vector<std::string> expectedFiles = {"kept.ph"};
    // Morvex.set is expected only when the test wrote it. In the argument cases a missing settings
    // file is not written either, so the value check comes before the template is written.
    if (!c.fileLine.empty())
      expectedFiles.insert(expectedFiles.begin(), "Morvex.set");
    EXPECT_EQ(filesIn(work), expectedFiles) << c.named;
    EXPECT_EQ(readWholeFile(work.file("kept.ph")), "((A,B),C)cost_1x1;\n");
    if (!c.fileLine.empty()) {
      EXPECT_EQ(readWholeFile(work.file("Morvex.set")), settings);
    }
  }
}

// Checked after the merge: the command line may mend a bad file value.
TEST_F(StartupTest, CommandLineOverridesABadRangeInTheFile) {
  writeWholeFile(dir.file("Morvex.set"), "NumberOfRandomSpeciesTrees = -2\n");
  // -2 alone would stop the run, but -t0 replaces it before the range check, so stderr never names
  // the setting.
  ProgramRun run = runMorvex(dir, {"-t0", "-Tnone", "-Gnone", "-Snone"});
  EXPECT_EQ(run.err.find("NumberOfRandomSpeciesTrees"), std::string::npos) << run.err;
}

// The log header lists every setting: defaults, overridden by the file,
// overridden by the command line.
TEST_F(StartupTest, LogHeaderShowsCommandLineOverFileOverDefaults) {
  // The fixture file is read from MORVEX_FIXTURES and copied in as Morvex.set.
  writeWholeFile(dir.file("Morvex.set"),
                 readWholeFile(std::string(MORVEX_FIXTURES) + "/log_on_file_gene_trees.set"));
  ProgramRun run = runMorvex(dir, {"-Gother.gt", "-t3"});
  EXPECT_TRUE(startsWithMasked(run.out, banner()));

  set("CostRatio = 2.5");
  set("LogFileName = run.log");
  set("GeneTreesFileName = other.gt");
  set("NumberOfRandomSpeciesTrees = 3");
  set("LogAllowed = true");
  // The set calls bring the test's own settings to the merged values the run should hold, so
  // printOn here yields the settings block expected in the log.
  std::ostringstream settings;
  globalSettings.printOn(settings);

  const std::string stars(80, '*');
  std::string title = "* run.log: Log-файл программы Morvex.";
  // The title is padded with spaces so that, with " *", it is 80 string units long like the star
  // lines. size() counts bytes, so the Cyrillic letters count more than once.
  title += std::string(78 - title.size(), ' ') + " *";
  // The log opens with a blank line and the framed title, then the version line, the command line
  // as the binary path plus its arguments, and the settings block followed by two blank lines.
  const std::string header =
      "\n" + stars + "\n" + title + "\n" + stars + "\n" + "\n" + programVersion + "\n\n" +
      "Командная строка:\n" + morvexBinaryPath() + " -Gother.gt -t3\n\n" +
      "--- Значения глобальных устоновок программы :\n" + settings.str() + "\n\n";
  const std::string log = readWholeFile(dir.file("run.log"));
  EXPECT_TRUE(startsWithMasked(log, header)) << log;
  // Opening the log itself is not noted in it.
  EXPECT_EQ(log.find("успешно открыт на запись"), std::string::npos);
}

TEST_F(StartupTest, SettingsFileChosenOnTheCommandLineCanSwitchTheLogOn) {
  // "yes" is accepted for LogAllowed. The file named by -s is the one read, so no Morvex.set
  // appears.
  writeWholeFile(dir.file("chosen.set"), "LogAllowed = yes\nLogFileName = chosen.log\n");
  runMorvex(dir, {"-schosen.set"});
  EXPECT_TRUE(std::filesystem::exists(dir.file("chosen.log")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("Morvex.set")));
}

TEST_F(StartupTest, LogCanBeNamedOnTheCommandLine) {
  writeWholeFile(dir.file("Morvex.set"), "LogAllowed = true\nLogFileName = file.log\n");
  // -L replaces the file's LogFileName rather than adding a second log.
  runMorvex(dir, {"-Lcmd.log"});
  EXPECT_TRUE(std::filesystem::exists(dir.file("cmd.log")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("file.log")));
}

TEST_F(StartupTest, NulLogNamesMeanNoLog) {
  const char* names[] = {"NUL", "Nul", "nul"};
  for (const char* name : names) {
    // A fresh directory for each spelling keeps one case's leftovers out of the next listing.
    ScratchDir fresh;
    writeWholeFile(fresh.file("Morvex.set"),
                   std::string("LogAllowed = true\nLogFileName = ") + name + "\n");
    runMorvex(fresh, {});
    EXPECT_EQ(filesIn(fresh), std::vector<std::string>{"Morvex.set"}) << name;
  }
  // Only those three spellings.
  writeWholeFile(dir.file("Morvex.set"), "LogAllowed = true\nLogFileName = nUL\n");
  runMorvex(dir, {});
  // A mixed-case spelling is taken as an ordinary name and creates a file.
  EXPECT_TRUE(std::filesystem::exists(dir.file("nUL")));
}

TEST_F(StartupTest, NoLogUnlessTheFileAllowsIt) {
  // -L names the log but does not allow it. The only file left is the settings template written
  // because none existed.
  runMorvex(dir, {"-Lrun.log"});
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Morvex.set"});
}

TEST_F(StartupTest, LogThatCannotBeCreatedEndsTheRunWithFailure) {
  writeWholeFile(dir.file("Morvex.set"), "LogAllowed = true\nLogFileName = missing/run.log\n");
  ProgramRun run = runMorvex(dir, {});
  // Unlike a settings file that cannot be written, a log that cannot be opened stops the run with
  // 255, after the banner and a single line on stderr.
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(maskBuildMoment(run.out), maskBuildMoment(banner()));
  EXPECT_EQ(run.err, cannotWrite("missing/run.log"));
}

TEST(OutOfMemoryTest, HandlerReportsAndExitsWithStatusOne) {
  // EXPECT_EXIT runs the handler in a child process, requires exit code 1, and matches the message
  // as a regular expression against the child's stderr.
  EXPECT_EXIT(my_new_handler(), ::testing::ExitedWithCode(1),
              "\nОШИБКА: Программа не может захватить достаточноый объём динамической памяти.\n");
}

}  // namespace
