#include "settings/GlobalSettings.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "foundation/Texts.h"
#include "settings/BooleanSetting.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/SettingCheck.h"
#include "settings/StringSetting.h"
#include "settings/settingLineErrors.h"
#include "settings/TextSettings.h"

Settings globalSettings;

void setDefaultGlobalSettings() {
  // Start from an empty table so that a second call restores the defaults
  // instead of hiding them behind the settings already present.
  globalSettings.flush();
  Settings& g = globalSettings;

  g.add(RealSetting("CostDeltaPValueThreshold", 0.1));
  g.add(RealSetting("CostDeltaThreshold", -7.0));
  g.add(RealSetting("CostRatio", 1.0));
  g.add(RealSetting("CostRatio2", 0.1));
  g.add(RealSetting("DispersionPValueThreshold", 0.1));
  g.add(RealSetting("DispersionThreshold", 2.0));
  g.add(RealSetting("GeneTreeNormFactor", 0.0));

  g.add(IntegerSetting("AutosavePeriod", 100));
  g.add(IntegerSetting("LocalOptimizationsOrder", 0));
  g.add(IntegerSetting("NeighbourhoodRadius", 5));
  g.add(IntegerSetting("NumberOfRandomSpeciesTrees", 0));
  g.add(IntegerSetting("NumberOfResultSpeciesTrees", 0));
  g.add(IntegerSetting("NumberOfThreads", 0));
  g.add(IntegerSetting("RandomNumberSeed", 0));
  g.add(IntegerSetting("SprRadius", 0));

  g.add(StringSetting("BadGenesFileName", "BadGenes.txt"));
  g.add(StringSetting("GeneTreesFileName", "GTrees.gt"));
  g.add(StringSetting("GenesTableFileName", "GTable"));
  g.add(StringSetting("GenesToExclude", ""));
  g.add(StringSetting("Language", "ru"));
  g.add(StringSetting("LogFileName", "Morvex.log"));
  g.add(StringSetting("ResultFileName", "Result.ph"));
  g.add(StringSetting("SettingsFileName", "Morvex.set"));
  g.add(StringSetting("SpeciesFromLeafName", ""));
  g.add(StringSetting("SpeciesTreeFileName", "STree.st"));
  g.add(StringSetting("TextEncoding", "KOI8-R"));

  g.add(BooleanSetting("AnalyseEvolutionaryEvents", false));
  g.add(BooleanSetting("BeepOnNewMinimum", false));
  g.add(BooleanSetting("CheckGeneTrees", true));
  g.add(BooleanSetting("DefineLengthsOnSpeciesTree", false));
  g.add(BooleanSetting("IgnoreLengths", false));
  g.add(BooleanSetting("InjectOnly", false));
  g.add(BooleanSetting("LogAllowed", false));
  g.add(BooleanSetting("LogOutAbsentGenes", true));
  g.add(BooleanSetting("LogOutCutGeneTrees", true));
  g.add(BooleanSetting("LogOutInitialInjections", false));
  g.add(BooleanSetting("LogOutInitialTrees", true));
  g.add(BooleanSetting("LogOutOptimizedInjections", false));
  g.add(BooleanSetting("LogOutPreparedTrees", false));
  g.add(BooleanSetting("LogOutProgramSettings", true));
  g.add(BooleanSetting("LogOutProximityMatrix", false));
  g.add(BooleanSetting("LogOutRandomSpeciesTrees", true));
  g.add(BooleanSetting("LookForBadGenes", false));
  g.add(BooleanSetting("MergeOneSpeciesSubtrees", false));
  g.add(BooleanSetting("NormalizeGeneTrees", false));
  g.add(BooleanSetting("OrderSpeciesTreesBranches", true));
  g.add(BooleanSetting("ProduceGeneTreesFiles", false));
  g.add(BooleanSetting("ReportPictures", false));
  g.add(BooleanSetting("ResumeCalculations", false));
  g.add(BooleanSetting("ShowInjectionStatistics", true));
  g.add(BooleanSetting("ShowInjectionTables", true));
  g.add(BooleanSetting("ShowInjectionTrees", true));
  g.add(BooleanSetting("ShowInjections", true));
  g.add(BooleanSetting("ShowInjectionsInfo", true));
  g.add(BooleanSetting("ShowPhylipTrees", true));
  g.add(BooleanSetting("ShowProgressBar", true));
  g.add(BooleanSetting("ShowPseudographicsTrees", true));
  g.add(BooleanSetting("ShowTreeInfo", true));
  g.add(BooleanSetting("SimpleInjectionAnalysisOutput", false));
  g.add(BooleanSetting("SortInjections", false));
  g.add(BooleanSetting("UseEmpiricalProbability", true));
  g.add(BooleanSetting("WarnAmbiguousTransitions", false));
}

namespace {
// Reads one line with its line feed; a last line without one gets one. A CR
// LF line end reads as LF, so files saved on Windows set the same values.
// False when the input is exhausted before any byte of a new line.
bool readLine(std::istream& in, std::string& line) {
  line.clear();
  char c = 0;
  while (in.get(c)) {
    line += c;
    if (c == '\n')
      break;
  }
  if (line.empty())
    return false;
  if (line.back() != '\n')
    line += '\n';
  if (line.size() >= 2 && line[line.size() - 2] == '\r')
    line.erase(line.size() - 2, 1);
  return true;
}

bool isCommentLine(const String& line) {
  static const char* const kCommentStarts[] = {";", "//", "REM", "Rem", "rem"};
  for (const char* start : kCommentStarts) {
    if (line.startsWith(String(start), 0))
      return true;
  }
  return false;
}

// The file's own Language, taken before anything in the file is reported
// on, so that the reports are in that language.
void speakLanguageOf(const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    const String line(raw.c_str());
    if (line.isBlank() || isCommentLine(line) || line.indexOf('=') >= line.length())
      continue;
    const std::unique_ptr<Setting> parsed(Settings::parseSetting(line));
    Language language = Language::Russian;
    if (parsed && parsed->name == "Language" && parseLanguage(parsed->stringValue(), language))
      setLanguage(language);
  }
}
}  // namespace

void readGlobalSettings(std::istream& in) {
  readGlobalSettings(in, String(), nullptr);
}

void readGlobalSettings(std::istream& in, const String& fileName,
                        std::vector<std::string>* problems) {
  std::vector<std::string> lines;
  for (std::string raw; readLine(in, raw);) {
    // A UTF-8 byte-order mark before the first line is not part of a key.
    if (lines.empty() && raw.compare(0, 3, "\xEF\xBB\xBF") == 0)
      raw.erase(0, 3);
    lines.push_back(raw);
  }
  speakLanguageOf(lines);
  int lineNumber = 0;
  for (const std::string& raw : lines) {
    ++lineNumber;
    String line(raw.c_str());
    if (line.isBlank() || isCommentLine(line))
      continue;
    if (line.indexOf('=') >= line.length())
      continue;
    if (problems != nullptr) {
      // A value its setting cannot hold whole is reported and not applied.
      const std::unique_ptr<Setting> parsed(Settings::parseSetting(line));
      const Setting* known =
          parsed ? globalSettings.setting(globalSettings.indexOf(parsed->name)) : nullptr;
      if (known != nullptr) {
        const String text = parsed->stringValue();
        const std::string expected = settingTextProblem(*known, text);
        if (!expected.empty()) {
          problems->push_back(textf(TextId::BadSettingsFileValue, fileName, lineNumber,
                                    parsed->name, text, expected));
          problems->back() += "\n" + badValueExplanation(fileName, lineNumber, raw);
          problems->back().pop_back();  // the caller ends each problem with a line end
          continue;
        }
      }
    }
    if (globalSettings.set(line) != 0) {
      std::cout << text(TextId::UnrecognisedSettingsLine) << raw;
      if (problems != nullptr)
        std::cout << unknownSettingExplanation(fileName, lineNumber, raw, globalSettings);
    }
  }
}

namespace {
// Option letter -> key of the string setting it overrides; 't' and 'j' are the integer ones.
const char* stringOptionKey(char option) {
  switch (option) {
    case 's':
      return "SettingsFileName";
    case 'T':
      return "GenesTableFileName";
    case 'G':
      return "GeneTreesFileName";
    case 'S':
      return "SpeciesTreeFileName";
    case 'R':
      return "ResultFileName";
    case 'L':
      return "LogFileName";
    default:
      return nullptr;
  }
}

const char* integerOptionKey(char option) {
  switch (option) {
    case 't':
      return "NumberOfRandomSpeciesTrees";
    case 'j':
      return "NumberOfThreads";
    default:
      return nullptr;
  }
}
}  // namespace

Settings readCommandLineParameters(unsigned argc, const char* const* argv) {
  return readCommandLineParameters(argc, argv, nullptr);
}

namespace {
// Takes the Language of the settings file the command line names (or of the
// default one) before the command line is looked at, so that what is said
// about the command line is said in that language too. Says nothing itself:
// the file is read, and reported on, later.
void speakLanguageOfSettingsFile(unsigned argc, const char* const* argv) {
  const Setting* known = globalSettings.find("SettingsFileName");
  String name = known != nullptr ? known->stringValue() : String();
  for (unsigned i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if ((arg[0] == '-' || arg[0] == '/') && arg[1] == 's')
      name = String(arg + 2).trim();
  }
  std::ifstream in(name.c_str(), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string raw; in && readLine(in, raw);) lines.push_back(raw);
  speakLanguageOf(lines);
}
}  // namespace

Settings readCommandLineParameters(unsigned argc, const char* const* argv,
                                   std::vector<std::string>* problems) {
  if (problems != nullptr)
    speakLanguageOfSettingsFile(argc, argv);
  Settings result;
  for (unsigned i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (arg[0] != '-' && arg[0] != '/') {
      std::cerr << textf(TextId::NotAnOption, arg) << std::endl;
      continue;
    }
    char option = arg[1];
    // A lone "-" has no option byte and no value to look at.
    String value = option != '\0' ? String(arg + 2).trim() : String();
    if (const char* key = stringOptionKey(option)) {
      result.add(StringSetting(key, value));
    } else if (const char* key = integerOptionKey(option)) {
      const IntegerSetting parsed(key, IntegerSetting::parseInteger(value));
      std::string expected = settingTextProblem(IntegerSetting(key, 0), value);
      // A thread count is held to its range here already: it decides how
      // the run is laid out, and the command line alone names it.
      if (expected.empty() && option == 'j')
        expected = settingRangeProblem(parsed);
      if (problems != nullptr && !expected.empty()) {
        problems->push_back(textf(TextId::BadCommandLineValue, arg, value, expected));
        continue;
      }
      result.add(parsed);
    } else {
      std::cerr << text(TextId::UnknownShortOption) << arg[0];
      if (option != '\0')
        std::cerr << option;
      std::cerr << std::endl;
    }
  }
  return result;
}
