// Opening files with the uniform error messages and log notes.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <string>

#include "input/FileOpening.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"

namespace {

class FileOpeningTest : public DefaultSettingsTest {
 protected:
  void SetUp() override {
    DefaultSettingsTest::SetUp();
    tlog.open(dir.file("test.log"));
    ASSERT_TRUE(tlog.is_open());
  }
  void TearDown() override {
    if (tlog.is_open())
      tlog.close();
    DefaultSettingsTest::TearDown();
  }
  void allowLog(bool on) {
    globalSettings.set(String(on ? "LogAllowed = true" : "LogAllowed = false"));
  }
  std::string logText() {
    tlog.close();
    return readWholeFile(dir.file("test.log"));
  }

  ScratchDir dir;
};

TEST_F(FileOpeningTest, MissingFileForReadingIsReportedAndNotLogged) {
  allowLog(true);
  const std::string name = dir.file("missing.gt");
  std::ifstream in;
  StreamCapture err(std::cerr);
  EXPECT_FALSE(openFile(in, name.c_str()));
  EXPECT_FALSE(in.is_open());
  EXPECT_EQ(err.text(), "Не удаётся открыть файл '" + name + "' на чтение.\n");
  EXPECT_EQ(logText(), "");
}

TEST_F(FileOpeningTest, DirectoryIsNotAnInputFile) {
  allowLog(true);
  std::ifstream in;
  StreamCapture err(std::cerr);
  EXPECT_FALSE(openFile(in, dir.path().c_str()));
  EXPECT_EQ(err.text(), "Не удаётся открыть файл '" + dir.path() + "' на чтение.\n");
  EXPECT_EQ(logText(), "");
}

TEST_F(FileOpeningTest, OpenedFilesAreNotedInTheLog) {
  allowLog(true);
  const std::string readName = dir.file("in.gt");
  const std::string writeName = dir.file("out.ph");
  writeWholeFile(readName, "(a,b);");
  std::ifstream in;
  std::ofstream out;
  StreamCapture err(std::cerr);
  EXPECT_TRUE(openFile(in, readName.c_str()));
  EXPECT_TRUE(openFile(out, writeName.c_str()));
  std::string content;
  in >> content;
  EXPECT_EQ(content, "(a,b);");
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(logText(), " * Файл '" + readName + "' успешно открыт на чтение.\n" + " * Файл '" +
                           writeName + "' успешно открыт на запись.\n");
}

TEST_F(FileOpeningTest, OpeningForWritingTruncatesAnExistingFile) {
  const std::string name = dir.file("Result.ph");
  writeWholeFile(name, "old contents\n");
  {
    std::ofstream out;
    ASSERT_TRUE(openFile(out, name.c_str()));
  }
  EXPECT_EQ(readWholeFile(name), "");
}

TEST_F(FileOpeningTest, FileInAMissingDirectoryCannotBeCreated) {
  allowLog(true);
  const std::string name = dir.file("no/such/dir/out.log");
  std::ofstream out;
  StreamCapture err(std::cerr);
  EXPECT_FALSE(openFile(out, name.c_str()));
  EXPECT_EQ(err.text(), "Не удаётся открыть файл '" + name + "' на запись.\n");
  EXPECT_EQ(logText(), "");
}

TEST_F(FileOpeningTest, SuccessWritesNothingAnywhereWhileLoggingIsOff) {
  allowLog(false);
  const std::string name = dir.file("in.gt");
  writeWholeFile(name, "x");
  std::ifstream in;
  std::ofstream out;
  StreamCapture err(std::cerr);
  StreamCapture stdOut(std::cout);
  EXPECT_TRUE(openFile(in, name.c_str()));
  EXPECT_TRUE(openFile(out, dir.file("out").c_str()));
  EXPECT_EQ(err.text() + stdOut.text(), "");
  EXPECT_EQ(logText(), "");
}

}  // namespace
