#pragma once

#include <string>
#include <vector>

// The command line as the user typed it, sorted out before any file is read:
// every option in its short attached form ("-t5") for the settings reader,
// the options that have no short form kept apart, and every word that could
// not be understood described in `problems`.
struct CommandLine {
  enum class Request { Run, Help, Version };

  Request request = Request::Run;
  // The program name, then the recognised options with a letter, each as
  // "-<letter><value>", in the order given.
  std::vector<std::string> shortForms;
  // Value of --seed when given (it has no letter); empty otherwise.
  std::string seed;
  bool hasSeed = false;
  // One message per word that is not an option or has a bad value, in the
  // current language; the run must not start while there is any.
  std::vector<std::string> problems;
};

// Reads the options: "-<letter><value>" (the specified short form, value
// attached), "--<name>=<value>" and "--<name> <value>". "-h" or "--help"
// anywhere, or a first argument that begins with "?" or has "?" as its second
// byte, asks for the help; "--version" for the version.
CommandLine parseCommandLine(int argc, const char* const* argv);
