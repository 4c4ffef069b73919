#include "foundation/ConsoleEncoding.h"

#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstdlib>
#include <iostream>
#include <string>

#include "foundation/Utf8Streambuf.h"

namespace {

bool namesUtf8(const char* codeset) {
  std::string name;
  for (const char* p = codeset; p != nullptr && *p != '\0'; ++p) {
    if (*p != '-' && *p != '_')
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  }
  return name == "UTF8";
}

// The character set of the user's locale, looked up once: setlocale is not
// safe once threads run, and the answer does not change during a run.
bool localeIsUtf8() {
  static const bool utf8 = [] {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = current != nullptr ? current : "C";
    bool found = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr)
      found = namesUtf8(nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    return found;
  }();
  return utf8;
}

// The converter of one console stream. The one in use is never destroyed:
// the stream is still flushed while the program's static objects go away.
// One that is out of use is replaced when the stream has got another buffer.
void convert(std::ostream& stream, Utf8Streambuf*& converter, bool wanted) {
  const bool converting = converter != nullptr && stream.rdbuf() == converter;
  if (wanted == converting)
    return;
  if (!wanted) {
    stream.rdbuf(converter->target());
    return;
  }
  if (converter == nullptr || converter->target() != stream.rdbuf()) {
    delete converter;
    converter = new Utf8Streambuf(stream.rdbuf());
  }
  stream.rdbuf(converter);
}

Utf8Streambuf* g_outConverter = nullptr;
Utf8Streambuf* g_errConverter = nullptr;

}  // namespace

bool isUserTerminal(int fd) {
  for (const char* launcher : {"OMPI_COMM_WORLD_SIZE", "PMIX_RANK", "PMI_RANK"}) {
    if (std::getenv(launcher) != nullptr)
      return false;
  }
  return isatty(fd) == 1;
}

bool isUtf8Terminal(int fd) {
  return isUserTerminal(fd) && localeIsUtf8();
}

bool consoleWantsUtf8(TextEncoding chosen, bool utf8Terminal) {
  return chosen == TextEncoding::Utf8 || utf8Terminal;
}

void applyConsoleEncoding(TextEncoding chosen, TerminalProbe probe) {
  // Flushed first, so that what was written before goes out as it was meant.
  std::cout.flush();
  std::cerr.flush();
  convert(std::cout, g_outConverter, consoleWantsUtf8(chosen, probe(STDOUT_FILENO)));
  convert(std::cerr, g_errConverter, consoleWantsUtf8(chosen, probe(STDERR_FILENO)));
}
