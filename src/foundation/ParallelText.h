#pragma once

#include <functional>
#include <ostream>

// Writes items 0 ... count-1 to `os` in order, as item(i, stream) writes
// each, with up to `threads` threads making the text side by side. The items
// go in runs of `run`: a thread free takes the next run of a batch and writes
// it into a buffer of its own, formatted as `os` is; each batch's buffers
// then go out in order, so the text held at once stays small. The bytes are
// those of writing the items one after another, provided an item leaves the
// stream's format as it found it and depends on no other item's writing.
// Runs of 1 suit a few items of unlike sizes (the parts of a report); longer
// runs, many small items (the rows of a table).
void writeInOrder(std::ostream& os, int count, int threads,
                  const std::function<void(int, std::ostream&)>& item, int run = 256);
