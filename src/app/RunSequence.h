#pragma once

// Reads the data, prepares it, runs the search and the analysis; the exit status.
int runSequence(int argc, char** argv, bool logSwitch);
