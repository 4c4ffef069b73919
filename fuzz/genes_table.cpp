// The genes table: read records, look every listed gene up again, print.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "Quiet.h"
#include "input/GenesTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Output from the table's reading and lookups is discarded until this function returns.
  const Quiet quiet;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  GenesTable table;
  if (table.readFrom(in) == -1)
    return 0;
  for (int i = 0; i < table.count(); ++i) {
    const GenesTable::Element& element = table.element(i);
    // The lookup results are thrown away; only the calls are exercised.
    table.speciesNumber(element.species);
    for (int g = 0; g < element.genes.count(); ++g) {
      // Entries that are not Strings give null and are skipped.
      if (const String* gene = element.genes.at<String>(g))
        table.whatSpecies(*gene);
    }
  }
  // Printing goes to memory, so nothing reaches the console.
  std::ostringstream out;
  table.printOn(out);
  return 0;
}
