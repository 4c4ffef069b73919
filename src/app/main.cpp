#include "app/ProcessGroup.h"
#include "app/RunSequence.h"
#include "app/Startup.h"
#include "foundation/ConsoleEncoding.h"

int main(int argc, char** argv) {
  ProcessGroup processes(argc, argv);
  if (processes.rank() != 0)
    return processes.serve();
  // The banner comes before the settings: a UTF-8 terminal must read it too.
  applyConsoleEncoding(TextEncoding::Koi8r);
  int exitStatus = 0;
  bool logSwitch = false;
  if (!startUp(argc, argv, exitStatus, logSwitch))
    return exitStatus;
  return runSequence(argc, argv, logSwitch, &processes);
}
