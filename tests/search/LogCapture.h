#pragma once

#include <string>

#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "support/ScratchDir.h"

// Opens the run log on a scratch file and switches logging on while the
// object lives; text() is everything logged so far.
class LogCapture {
 public:
  LogCapture() {
    tlog.open(dir_.file("run.log"), std::ios::out | std::ios::trunc | std::ios::binary);
    globalSettings.set("LogAllowed = true");
  }
  ~LogCapture() {
    globalSettings.set("LogAllowed = false");
    tlog.close();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string text() const {
    tlog.flush();
    return readWholeFile(dir_.file("run.log"));
  }

 private:
  ScratchDir dir_;
};
