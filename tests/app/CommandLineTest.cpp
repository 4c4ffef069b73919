// The command line sorted into short forms, requests and problems, without
// running the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "foundation/Texts.h"

namespace {

// Inserts the program name as argv[0], as a real command line would have. args is taken by value,
// so the caller's vector is left unchanged.
CommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "morvex");
  return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// Joins the words from index 1 on, skipping the program name: {"morvex","-j2","-t7"} gives "-j2
// -t7".
std::string joined(const std::vector<std::string>& words) {
  std::string all;
  for (size_t i = 1; i < words.size(); ++i) all += (i > 1 ? " " : "") + words[i];
  return all;
}

TEST(CommandLineTest, LongAndShortOptionsGiveTheSameShortForms) {
  struct Case {
    std::vector<const char*> args;
    const char* shortForms;
  } const cases[] = {
      {{"--threads=2"}, "-j2"},
      {{"--threads", "2"}, "-j2"},
      {{"-j2"}, "-j2"},
      {{"--settings=a.set", "--genes-table", "GT", "--gene-trees=g.gt"}, "-sa.set -TGT -Gg.gt"},
      {{"--species-tree", "s.st", "--results=r.ph", "--log", "x.log", "--tries=7"},
       "-Ss.st -Rr.ph -Lx.log -t7"},
      {{"-GTrees01.gt", "/t5", "-G  a.gt "}, "-GTrees01.gt /t5 -Ga.gt"},
      {{"--gene-trees= spaced.gt "}, "-Gspaced.gt"},
      {{"--results=a=b.ph"}, "-Ra=b.ph"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    EXPECT_EQ(joined(line.shortForms), c.shortForms) << c.shortForms;
    EXPECT_TRUE(line.problems.empty()) << c.shortForms << ": " << line.problems[0];
    EXPECT_EQ(line.request, CommandLine::Request::Run) << c.shortForms;
    // The program name stays the first short form in every case.
    EXPECT_EQ(line.shortForms[0], "morvex");
  }
}

TEST(CommandLineTest, SeedHasOnlyALongForm) {
  const CommandLine both = parse({"--seed", "42", "-t3"});
  EXPECT_TRUE(both.hasSeed);
  EXPECT_EQ(both.seed, "42");
  // The seed is taken from the line and leaves no short form behind, so only -t3 remains.
  EXPECT_EQ(joined(both.shortForms), "-t3");
  EXPECT_FALSE(parse({"-t3"}).hasSeed);
}

TEST(CommandLineTest, RequestsForHelpAndVersion) {
  using Request = CommandLine::Request;
  struct Case {
    std::vector<const char*> args;
    Request request;
  } const cases[] = {
      {{"-h"}, Request::Help},
      {{"--help"}, Request::Help},
      {{"-?"}, Request::Help},
      {{"/?"}, Request::Help},
      {{"?x"}, Request::Help},
      {{"-t0", "-h"}, Request::Help},
      {{"-t0", "--help"}, Request::Help},
      {{"--version"}, Request::Version},
      {{"--version", "--help"}, Request::Help},
      {{"-t0", "-?"}, Request::Run},
      {{"-hx"}, Request::Run},
  };
  for (const Case& c : cases) {
    // Each case is labelled in a failure by its last word.
    EXPECT_EQ(parse(c.args).request, c.request) << c.args.back();
  }
}

// Every message names what was typed; the Russian start of the specified
// messages is kept.
TEST(CommandLineTest, WordsThatAreNotOptionsAreNamedWithAPointerToHelp) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } const cases[] = {
      {{"-x"}, "Неизвесный параметр -x. Список параметров выводит команда Morvex --help."},
      {{"-"}, "Неизвесный параметр -. Список параметров выводит команда Morvex --help."},
      {{"--"}, "Неизвесный параметр --. Список параметров выводит команда Morvex --help."},
      {{"/home/a.gt"}, "Неизвесный параметр /h. Список параметров выводит команда Morvex --help."},
      {{"--threadz=2"},
       "Неизвесный параметр --threadz. Список параметров выводит команда Morvex --help."},
      {{"--version=2", "--Threads=2"},
       "Неизвесный параметр --Threads. Список параметров выводит команда Morvex --help."},
      {{"x"},
       "Что такое x? Параметры начинаются с \"-\" (например, -GTrees.gt или "
       "--gene-trees=Trees.gt); список выводит команда Morvex --help."},
      {{"--tries"},
       "Ошибка: у параметра --tries нет значения. Укажите его после \"=\" или следующим словом, "
       "например --tries=5."},
      {{"--tries", "many"},
       "Ошибка: параметр командной строки --tries many: значение \"many\" недопустимо; "
       "ожидается целое число в десятичной записи от -2147483648 до 2147483647."},
      {{"--seed=1.5"},
       "Ошибка: параметр командной строки --seed=1.5: значение \"1.5\" недопустимо; "
       "ожидается целое число в десятичной записи от -2147483648 до 2147483647."},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    ASSERT_EQ(line.problems.size(), 1u) << c.message;
    EXPECT_EQ(line.problems[0], c.message);
    // Even "--seed=1.5" leaves hasSeed false, because a rejected value sets no seed.
    EXPECT_FALSE(line.hasSeed);
  }
}

TEST(CommandLineTest, ABadThreadCountIsRefusedWhateverItsForm) {
  // A negative thread count is refused in both forms. The message quotes the word as typed, and
  // the word adds no short form.
  for (const char* arg : {"-j-1", "--threads=-1"}) {
    const CommandLine line = parse({arg});
    ASSERT_EQ(line.problems.size(), 1u) << arg;
    EXPECT_NE(line.problems[0].find(arg), std::string::npos) << line.problems[0];
    EXPECT_EQ(joined(line.shortForms), "");
  }
}

TEST(CommandLineTest, EnglishMessagesNameTheOption) {
  setLanguage(Language::English);
  const CommandLine line = parse({"--threadz=2", "stray"});
  // The messages are built during parsing, so the language can go back to Russian before the
  // checks. Restoring it keeps later tests in the default language.
  setLanguage(Language::Russian);
  ASSERT_EQ(line.problems.size(), 2u);
  // The problems come in the order the words were typed.
  EXPECT_EQ(line.problems[0], "Unknown option --threadz. Morvex --help lists the options.");
  EXPECT_EQ(line.problems[1],
            "What is stray? Options begin with \"-\" (for example -GTrees.gt or "
            "--gene-trees=Trees.gt); Morvex --help lists them.");
}

// The English help names every option in both forms and gives an example
// that does what it says.
TEST(HelpTextTest, EnglishHelpListsEveryOption) {
  setLanguage(Language::English);
  const std::string help = helpText();
  const std::string version = versionText();
  setLanguage(Language::Russian);
  for (const char* option : {"-s<file>",   "--settings=",   "-T<file>",   "--genes-table=",
                             "-G<file>",   "--gene-trees=", "-S<file>",   "--species-tree=",
                             "-R<file>",   "--results=",    "-L<file>",   "--log=",
                             "-t<number>", "--tries=",      "-j<number>", "--threads=",
                             "--seed=",    "-h ",           "--help",     "--version"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_NE(help.find("\"Morvex -SSpeciesTree01.ph -t0\""), std::string::npos);
  EXPECT_EQ(help.find("-T0"), std::string::npos);
  // rfind from position 0 can match only at the start, so this checks that the version text begins
  // with the prefix.
  EXPECT_EQ(version.rfind("Morvex version 0.612 beta (built ", 0), 0u) << version;
}

}  // namespace
