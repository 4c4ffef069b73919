#include "input/GenesTable.h"

#include <istream>
#include <ostream>
#include <string>

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool isBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n';
}

// Consumes spaces, tabs and newlines; returns the next byte, unread (kEnd at the end).
int skipBlanks(std::istream& in) {
  int c;
  while ((c = in.peek()) != kEnd && isBlank(c)) in.get();
  return c;
}

// Bytes of the file as they are; a zero byte (binary garbage) is kept too.
String toString(const std::string& bytes) {
  if (bytes.find('\0') == std::string::npos)
    return String(bytes.c_str());
  String s;
  for (char c : bytes) s += c;
  return s;
}

}  // namespace

const char* GenesTable::Element::nameOf() const {
  return "GenesTable::Element";
}

const char* GenesTable::nameOf() const {
  return "GenesTable";
}

int GenesTable::Element::readFrom(std::istream& in, const String& excludedText) {
  const std::string excluded(excludedText.c_str(), excludedText.length());
  species = String();
  genes.flush();

  // Records may be separated by blanks and by the ";" after a "}".
  int c;
  while ((c = in.peek()) != kEnd && (isBlank(c) || c == ';')) in.get();
  if (c == kEnd)
    return -1;

  std::string bytes;
  for (;;) {
    c = in.get();
    if (c == kEnd)
      return -1;
    if (isBlank(c) || c == '=')
      break;  // the "=" right after the name is consumed here
    bytes += static_cast<char>(c);
  }
  species = toString(bytes);

  // Optional "=" and optional "{".
  c = skipBlanks(in);
  if (c == '=') {
    in.get();
    c = skipBlanks(in);
  }
  if (c == '{') {
    in.get();
    c = skipBlanks(in);
  }
  if (c == kEnd)
    return -1;

  bytes.clear();
  for (;;) {
    c = in.get();
    if (c == kEnd)
      return -1;  // the unfinished record is lost
    bool separator = isBlank(c) || c == ',' || c == '|';
    bool terminator = c == ';' || c == '}';
    if (!separator && !terminator) {
      bytes += static_cast<char>(c);
      continue;
    }
    if (!bytes.empty() && excluded.find('"' + bytes + '"') == std::string::npos) {
      genes.add(toString(bytes));
    }
    bytes.clear();
    if (terminator)
      return 0;
    skipBlanks(in);
  }
}

bool GenesTable::Element::isEqual(const Object& other) const {
  if (other.nameOf() != nameOf())
    return false;
  const auto* element = dynamic_cast<const Element*>(&other);
  return element != nullptr && species.isEqual(element->species);
}

bool GenesTable::Element::isLessThan(const Sortable& other) const {
  const auto* element = dynamic_cast<const Element*>(&other);
  return element != nullptr && species.isLessThan(element->species);
}

void GenesTable::Element::printOn(std::ostream& os) const {
  os << species << " = {";
  for (int i = 0; i < genes.count(); ++i) {
    if (i > 0)
      os << ",";
    os << *genes[i];
  }
  os << "};";
}

int GenesTable::readFrom(std::istream& in) {
  Element work(256);
  while (work.readFrom(in, excludedGenes) == 0) elements.add(work);
  return elements.count() == 0 ? -1 : 0;
}

String GenesTable::whatSpecies(const String& gene) const {
  for (int i = 0; i < count(); ++i) {
    if (element(i).genes.contains(gene))
      return element(i).species;
  }
  return String();
}

int GenesTable::speciesNumber(const String& name) const {
  // The elements are sorted by species name: find the first not below it.
  int lo = 0;
  int hi = count();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (element(mid).species.isLessThan(name)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return (lo < count() && element(lo).species.isEqual(name)) ? lo : -1;
}

bool GenesTable::isEqual(const Object& other) const {
  if (this == &other)
    return true;
  if (other.nameOf() != nameOf())
    return false;
  const auto* table = dynamic_cast<const GenesTable*>(&other);
  return table != nullptr && elements.isEqual(table->elements);
}

void GenesTable::printOn(std::ostream& os) const {
  elements.printOn(os);
}
