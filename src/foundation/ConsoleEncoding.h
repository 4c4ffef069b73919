#pragma once

#include "foundation/Texts.h"

// The console speaks the chosen encoding, except that a terminal whose locale
// is UTF-8 gets UTF-8 anyway: KOI8-R bytes would show there as nothing at all.
// Standard output and standard error are decided each on its own, so
// `morvex > out.txt` keeps KOI8-R in the file while errors read well on screen.

// Whether `fd` is a terminal the user reads. An MPI launcher gives its
// processes a pseudo-terminal even when its own output goes to a file, so
// under one a terminal tells nothing and counts as none.
bool isUserTerminal(int fd);

// Whether `fd` is a terminal and the user's locale (LC_CTYPE from the
// environment) uses UTF-8. The program's own locale is left as it was.
bool isUtf8Terminal(int fd);

// Whether a console stream should carry UTF-8.
bool consoleWantsUtf8(TextEncoding chosen, bool utf8Terminal);

// Tells whether a file descriptor is a UTF-8 terminal; tests put in their own.
using TerminalProbe = bool (*)(int fd);

// Puts a converter in front of std::cout and std::cerr where they should
// carry UTF-8, and takes it away where they should not. Called once before
// anything is printed and again when the settings are known; not while other
// threads write to the console.
void applyConsoleEncoding(TextEncoding chosen, TerminalProbe probe = isUtf8Terminal);
