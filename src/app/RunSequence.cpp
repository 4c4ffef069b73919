#include "app/RunSequence.h"

// Placeholder until the run (reading, preparation, search, analysis) is in:
// the program ends successfully right after start-up.
int runSequence(int, char**, bool) { return 0; }
