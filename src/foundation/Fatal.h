#pragma once

// Ends the process at once: writes the message and a line end to the error
// stream and exits with status 1. Used for the few unrecoverable conditions
// (memory exhaustion, impossible matrix operations).
[[noreturn]] void fatalExit(const char* message);
