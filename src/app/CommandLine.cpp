/*
 * Turns argv into a CommandLine in one pass of a Reader. Each word is sorted into a help request,
 * a long option, a short option or a stray argument. Each recognised value is checked by its
 * setting's rules, and accepted options are stored in the short attached form. Problems are
 * collected rather than ending the pass, so every bad word gets reported.
 */
#include "app/CommandLine.h"

#include <cstring>

#include "foundation/String.h"
#include "foundation/Texts.h"
#include "settings/IntegerSetting.h"
#include "settings/SettingCheck.h"

namespace {

struct Option {
  char letter;  // '\0': long form only
  const char* longName;
  const char* key;  // the setting it overrides; null for --help and --version
  bool integer;
};

// One row per option: an entry without a key is an action rather than a setting, and integer marks
// values that are checked as whole numbers.
const Option kOptions[] = {
    {'s', "settings", "SettingsFileName", false},
    {'T', "genes-table", "GenesTableFileName", false},
    {'G', "gene-trees", "GeneTreesFileName", false},
    {'S', "species-tree", "SpeciesTreeFileName", false},
    {'R', "results", "ResultFileName", false},
    {'L', "log", "LogFileName", false},
    {'t', "tries", "NumberOfRandomSpeciesTrees", true},
    {'j', "threads", "NumberOfThreads", true},
    {'\0', "seed", "RandomNumberSeed", true},
    {'h', "help", nullptr, false},
    {'\0', "version", nullptr, false},
};

const Option* byLetter(char letter) {
  for (const Option& option : kOptions) {
    // Rows without a key are skipped, so -h is found only through isHelpWord; the letter '\0'
    // never matches.
    if (letter != '\0' && option.letter == letter && option.key != nullptr)
      return &option;
  }
  return nullptr;
}

const Option* byLongName(const std::string& name) {
  for (const Option& option : kOptions) {
    if (name == option.longName)
      return &option;
  }
  return nullptr;
}

// Why `value` cannot be given to `option`; empty when it can. A thread count
// is held to its range here already: it decides how the run is laid out, and
// the command line alone names it.
std::string valueProblem(const Option& option, const String& value) {
  if (!option.integer)
    return std::string();
  // The text is checked on its own first, with 0 as the setting's value; only text that passes is
  // parsed for the thread-count range check.
  std::string problem = settingTextProblem(IntegerSetting(option.key, 0), value);
  if (problem.empty() && option.letter == 'j')
    problem = settingRangeProblem(IntegerSetting(option.key, IntegerSetting::parseInteger(value)));
  return problem;
}

bool isHelpWord(const char* arg) {
  return std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0;
}

class Reader {
 public:
  Reader(int argc, const char* const* argv) : argc_(argc), argv_(argv) {
    // shortForms[0] is the program name, or a fixed name when argv is empty.
    result_.shortForms.push_back(argc > 0 ? argv[0] : "Morvex");
  }

  CommandLine read() {
    // Matches "?", "-?", "/?" and any other first word whose first or second byte is "?"; no later
    // word is checked for this.
    if (argc_ > 1 && (argv_[1][0] == '?' || (argv_[1][0] != '\0' && argv_[1][1] == '?')))
      result_.request = CommandLine::Request::Help;
    for (int i = 1; i < argc_; ++i) {
      const char* arg = argv_[i];
      if (isHelpWord(arg)) {
        result_.request = CommandLine::Request::Help;
      } else if (arg[0] == '-' && arg[1] == '-' && arg[2] != '\0') {
        i = readLong(i);
      } else if (arg[0] == '-' || arg[0] == '/') {
        readShort(arg);
      } else {
        result_.problems.push_back(textf(TextId::StrayArgument, arg));
      }
    }
    return result_;
  }

 private:
  void readShort(const char* arg) {
    const Option* option = byLetter(arg[1]);
    if (option == nullptr) {
      // The first two bytes name it, as a lone letter is all that was looked at.
      std::string named(arg, arg[1] != '\0' ? 2 : 1);
      result_.problems.push_back(textf(TextId::UnknownOption, named));
      return;
    }
    // The value is everything after the letter, trimmed; an option that is not an integer accepts
    // an empty value.
    const String value = String(arg + 2).trim();
    if (!accept(*option, arg, value))
      return;
    // The first two bytes are kept as typed, so "/t5" is passed on with its slash.
    result_.shortForms.push_back(std::string(arg, 2) + value.c_str());
  }

  // Returns the index of the last argument used.
  int readLong(int i) {
    const std::string arg = argv_[i];
    const size_t equals = arg.find('=');
    // For "--tries=5", equals is 7 and the name is "tries"; without "=", the length npos takes the
    // rest of the word.
    const std::string name = arg.substr(2, equals == std::string::npos ? equals : equals - 2);
    const Option* option = byLongName(name);
    if (option == nullptr) {
      result_.problems.push_back(textf(TextId::UnknownOption, "--" + name));
      return i;
    }
    if (option->key == nullptr) {
      // Help wins over the version wherever each is asked for.
      if (std::strcmp(option->longName, "help") == 0)
        result_.request = CommandLine::Request::Help;
      else if (result_.request == CommandLine::Request::Run)
        result_.request = CommandLine::Request::Version;
      return i;
    }
    std::string raw;
    std::string typed = arg;
    if (equals != std::string::npos) {
      raw = arg.substr(equals + 1);
    } else if (i + 1 < argc_) {
      // The next word is taken as the value whatever it looks like, even "-j", and the returned
      // index makes read skip it.
      raw = argv_[++i];
      typed += " " + raw;
    } else {
      result_.problems.push_back(textf(TextId::OptionNeedsValue, "--" + name));
      return i;
    }
    const String value = String(raw.c_str()).trim();
    if (!accept(*option, typed.c_str(), value))
      return i;
    if (option->letter != '\0') {
      result_.shortForms.push_back(std::string("-") + option->letter + value.c_str());
    } else {
      result_.seed = value.c_str();
      result_.hasSeed = true;
    }
    return i;
  }

  bool accept(const Option& option, const char* typed, const String& value) {
    const std::string problem = valueProblem(option, value);
    if (problem.empty())
      return true;
    // The message gives the option as typed, the trimmed value and the reason.
    result_.problems.push_back(textf(TextId::BadOptionValue, typed, value.c_str(), problem));
    return false;
  }

  int argc_;
  const char* const* argv_;
  CommandLine result_;
};

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  return Reader(argc, argv).read();
}
