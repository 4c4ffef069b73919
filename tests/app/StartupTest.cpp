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
#include "support/ProgramRun.h"
#include "support/ScratchDir.h"

namespace {

// Runs the program inside `dir`; its streams are captured outside `dir`.
ProgramRun runMorvex(const ScratchDir& dir, const std::vector<std::string>& args) {
  static ScratchDir captures;
  return runMorvexIn(dir.path(), args, captures);
}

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
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1)) {
    size_t from = at + marker.size();
    if (from + 20 <= text.size())
      text.replace(from, 20, "#");
  }
  return text;
}

std::string banner() {
  return std::string(
             "Morvex: Программа оптимизации и анализа вложения деревьев генов в дерево видов.\n") +
         programVersion + "\n\n";
}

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

bool startsWithMasked(const std::string& text, const std::string& prefix) {
  return startsWith(maskBuildMoment(text), maskBuildMoment(prefix));
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(morvexBinaryPath().empty()) << "MORVEX_BINARY must name the built program";
    ASSERT_TRUE(std::filesystem::exists(morvexBinaryPath())) << morvexBinaryPath();
  }
  ScratchDir dir;
};

TEST(StartupTextTest, VersionLineCarriesTheBuildDateAndTime) {
  const std::string version = programVersion;
  const std::string head = "Версия 0.612 beta (Build ";
  ASSERT_TRUE(startsWith(version, head)) << version;
  // "Mmm dd yyyy hh:mm:ss" as the compiler writes the build moment.
  const std::string moment = version.substr(head.size());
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
  const char* requests[] = {"-h", "-?", "/?", "?", "--help", "?x", "-?anything"};
  for (const char* request : requests) {
    ProgramRun run = runMorvex(dir, {request, "-sx.set"});
    EXPECT_EQ(run.status, 0) << request;
    EXPECT_EQ(maskBuildMoment(run.out), maskBuildMoment(banner() + kUsageAndHelp)) << request;
    EXPECT_EQ(run.err, "") << request;
    EXPECT_TRUE(filesIn(dir).empty()) << request;
  }
}

TEST_F(StartupTest, NoHelpWhenTheRequestIsNotTheFirstArgument) {
  ProgramRun run = runMorvex(dir, {"-t0", "-h"});
  EXPECT_TRUE(startsWithMasked(run.out, banner()));
  EXPECT_EQ(run.out.find("Формат командной строки"), std::string::npos);
  EXPECT_TRUE(startsWith(
      run.err, "Неизвесный параметр -h\n" + cannotRead("Morvex.set") + cannotRead("Morvex.set")))
      << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.file("Morvex.set")));
}

TEST_F(StartupTest, MissingSettingsFileIsWrittenWithAllDefaults) {
  ProgramRun run = runMorvex(dir, {});
  EXPECT_TRUE(startsWithMasked(run.out, banner())) << run.out;
  EXPECT_TRUE(startsWith(run.err, cannotRead("Morvex.set") + cannotRead("Morvex.set"))) << run.err;
  const std::string written = readWholeFile(dir.file("Morvex.set"));
  const std::vector<std::string> lines = linesOf(written);
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines.front(), "CostDeltaPValueThreshold = 0.1");
  EXPECT_EQ(lines.back(), "WarnAmbiguousTransitions = false");
  setDefaultGlobalSettings();
  std::ostringstream defaults;
  globalSettings.printOn(defaults);
  globalSettings.flush();
  EXPECT_EQ(written, defaults.str());
}

TEST_F(StartupTest, WrittenSettingsFileHoldsTheCommandLineValues) {
  runMorvex(dir, {"-sx.set", "-t7", "-Gcmd.gt"});
  EXPECT_FALSE(std::filesystem::exists(dir.file("Morvex.set")));
  const std::vector<std::string> lines = linesOf(readWholeFile(dir.file("x.set")));
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[10], "NumberOfRandomSpeciesTrees = 7");
  EXPECT_EQ(lines[14], "GeneTreesFileName = cmd.gt");
  EXPECT_EQ(lines[19], "SettingsFileName = x.set");
}

TEST_F(StartupTest, SettingsFileThatCannotBeCreatedLeavesTheRunGoing) {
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
  EXPECT_EQ(run.err.find("Morvex.set"), std::string::npos) << run.err;
  EXPECT_TRUE(startsWithMasked(
      run.out, banner() + "Следующая строка файла настроек не распознана :\nFoo = 1\n"))
      << run.out;
  // The file is read, never rewritten.
  EXPECT_EQ(readWholeFile(dir.file("Morvex.set")), "Foo = 1\nCostRatio = 2\n");
}

// The log header lists every setting: defaults, overridden by the file,
// overridden by the command line.
TEST_F(StartupTest, LogHeaderShowsCommandLineOverFileOverDefaults) {
  writeWholeFile(dir.file("Morvex.set"),
                 readWholeFile(std::string(MORVEX_FIXTURES) + "/log_on_file_gene_trees.set"));
  ProgramRun run = runMorvex(dir, {"-Gother.gt", "-t3"});
  EXPECT_TRUE(startsWithMasked(run.out, banner()));

  setDefaultGlobalSettings();
  globalSettings.set(String("CostRatio = 2.5"));
  globalSettings.set(String("LogFileName = run.log"));
  globalSettings.set(String("GeneTreesFileName = other.gt"));
  globalSettings.set(String("NumberOfRandomSpeciesTrees = 3"));
  globalSettings.set(String("LogAllowed = true"));
  std::ostringstream settings;
  globalSettings.printOn(settings);
  globalSettings.flush();

  const std::string stars(80, '*');
  std::string title = "* run.log: Log-файл программы Morvex.";
  title += std::string(78 - title.size(), ' ') + " *";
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
  writeWholeFile(dir.file("chosen.set"), "LogAllowed = yes\nLogFileName = chosen.log\n");
  runMorvex(dir, {"-schosen.set"});
  EXPECT_TRUE(std::filesystem::exists(dir.file("chosen.log")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("Morvex.set")));
}

TEST_F(StartupTest, LogCanBeNamedOnTheCommandLine) {
  writeWholeFile(dir.file("Morvex.set"), "LogAllowed = true\nLogFileName = file.log\n");
  runMorvex(dir, {"-Lcmd.log"});
  EXPECT_TRUE(std::filesystem::exists(dir.file("cmd.log")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("file.log")));
}

TEST_F(StartupTest, NulLogNamesMeanNoLog) {
  const char* names[] = {"NUL", "Nul", "nul"};
  for (const char* name : names) {
    ScratchDir fresh;
    writeWholeFile(fresh.file("Morvex.set"),
                   std::string("LogAllowed = true\nLogFileName = ") + name + "\n");
    runMorvex(fresh, {});
    EXPECT_EQ(filesIn(fresh), std::vector<std::string>{"Morvex.set"}) << name;
  }
  // Only those three spellings.
  writeWholeFile(dir.file("Morvex.set"), "LogAllowed = true\nLogFileName = nUL\n");
  runMorvex(dir, {});
  EXPECT_TRUE(std::filesystem::exists(dir.file("nUL")));
}

TEST_F(StartupTest, NoLogUnlessTheFileAllowsIt) {
  runMorvex(dir, {"-Lrun.log"});
  EXPECT_EQ(filesIn(dir), std::vector<std::string>{"Morvex.set"});
}

TEST_F(StartupTest, LogThatCannotBeCreatedEndsTheRunWithFailure) {
  writeWholeFile(dir.file("Morvex.set"), "LogAllowed = true\nLogFileName = missing/run.log\n");
  ProgramRun run = runMorvex(dir, {});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(maskBuildMoment(run.out), maskBuildMoment(banner()));
  EXPECT_EQ(run.err, cannotWrite("missing/run.log"));
}

TEST(OutOfMemoryTest, HandlerReportsAndExitsWithStatusOne) {
  EXPECT_EXIT(my_new_handler(), ::testing::ExitedWithCode(1),
              "\nОШИБКА: Программа не может захватить достаточноый объём динамической памяти.\n");
}

}  // namespace
