#include "app/RunSequence.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
  int exitStatus = 0;
  bool logSwitch = false;
  if (!startUp(argc, argv, exitStatus, logSwitch))
    return exitStatus;
  return runSequence(argc, argv, logSwitch);
}
