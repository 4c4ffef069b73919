// The settings reader: the bytes as a settings file, then each of their lines
// as a command-line argument merged over it, then the settings written out
// and read back, as a run writes its settings file and the next one reads it:
// that must give the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "Quiet.h"
#include "settings/GlobalSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Quiet quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  setDefaultGlobalSettings();
  {
    std::istringstream in(text);
    readGlobalSettings(in);
  }

  std::vector<std::string> lines{"morvex"};
  std::istringstream split(text);
  for (std::string line; std::getline(split, line);) lines.push_back(line);
  std::vector<const char*> argv;
  for (const std::string& line : lines) argv.push_back(line.c_str());
  globalSettings.set(readCommandLineParameters(static_cast<unsigned>(argv.size()), argv.data()));

  std::ostringstream written;
  globalSettings.printOn(written);
  setDefaultGlobalSettings();
  std::istringstream again(written.str());
  readGlobalSettings(again);
  // A run that reads the file it wrote must end with the same settings.
  std::ostringstream rewritten;
  globalSettings.printOn(rewritten);
  if (rewritten.str() != written.str()) {
    std::fprintf(stderr, "settings changed on reading them back:\n%s---\n%s", written.str().c_str(),
                 rewritten.str().c_str());
    std::abort();
  }
  return 0;
}
