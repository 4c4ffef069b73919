#pragma once

#include <algorithm>
#include <string>
#include <vector>

// What a terminal shows after some output: line feeds, carriage returns and
// "erase to the end of the line" (ESC [ K) as a terminal treats them, every
// other byte written at the cursor. Enough to check what a status line
// leaves on the screen.
inline std::vector<std::string> screenOf(const std::string& output) {
  std::vector<std::string> lines(1);
  size_t column = 0;
  for (size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    std::string& line = lines.back();
    if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (c == '\r') {
      column = 0;
    } else if (c == '\033' && output.compare(i, 3, "\033[K") == 0) {
      line.resize(std::min(line.size(), column));
      i += 2;
    } else {
      if (column < line.size())
        line[column] = c;
      else
        line += c;
      ++column;
    }
  }
  return lines;
}
