// The status line of a search: on a terminal it comes and goes; elsewhere
// the stream is left exactly as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "output/ConsoleProgress.h"
#include "support/StreamCapture.h"
#include "support/VirtualTerminal.h"

namespace {

TEST(ConsoleProgressTest, ATerminalShowsTheCountsWhileTheTriesRunAndNothingAfter) {
  std::ostringstream terminal;
  {
    ConsoleProgress progress(2, terminal, 100);
    ASSERT_TRUE(progress.active());
    terminal << "#1/2 : ## 9-->7" << std::endl;
    progress.tryDone(7.0);
    const std::vector<std::string> during = screenOf(terminal.str());
    ASSERT_EQ(during.size(), 2u);
    EXPECT_EQ(during[1].rfind("[попыток 1/2, лучшая цена 7, прошло 0:00, осталось ~0:00]", 0), 0u)
        << during[1];
    terminal << "#2/2 : # 8-->8" << std::endl;
    progress.tryDone(7.0);
  }
  terminal << "end" << std::endl;
  EXPECT_EQ(screenOf(terminal.str()),
            (std::vector<std::string>{"#1/2 : ## 9-->7", "#2/2 : # 8-->8", "end", ""}));
}

// Standard output is made a file for the test, as a pipe or a redirection
// makes it: not a byte is added.
TEST(ConsoleProgressTest, AFileGetsTheTextAlone) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fflush(stdout);
  const int savedStdout = dup(STDOUT_FILENO);
  dup2(fileno(file), STDOUT_FILENO);
  StreamCapture out(std::cout);
  {
    ConsoleProgress progress(3);
    EXPECT_FALSE(progress.active());
    std::cout << "#1/3 : # 1-->1" << std::endl;
    progress.tryDone(1.0);
  }
  dup2(savedStdout, STDOUT_FILENO);
  close(savedStdout);
  std::fclose(file);
  EXPECT_EQ(out.text(), "#1/3 : # 1-->1\n");
}

}  // namespace
