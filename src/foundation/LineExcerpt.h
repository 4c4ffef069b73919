#pragma once

#include <cstddef>
#include <string>

// How a message quotes the input line it is about: at most 50 bytes before
// the place and 25 from it, "..." where the line is cut, control bytes as
// blanks (a tab would shift the caret, other bytes garble the terminal), then
// a line with a caret under the place. Both lines are indented by four blanks
// and end with a line end; an empty line gives nothing.
// `line` holds the line without its line end, `at` the place in it (from 0).
std::string quotedWithCaret(const std::string& line, size_t at);
