#include "app/ProcessGroup.h"
#include "app/RunSequence.h"
#include "app/Startup.h"

int main(int argc, char** argv) {
  ProcessGroup processes(argc, argv);
  if (processes.rank() != 0)
    return processes.serve();
  int exitStatus = 0;
  bool logSwitch = false;
  if (!startUp(argc, argv, exitStatus, logSwitch))
    return exitStatus;
  return runSequence(argc, argv, logSwitch, &processes);
}
