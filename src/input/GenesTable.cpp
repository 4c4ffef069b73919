#include "input/GenesTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundation/LineExcerpt.h"
#include "foundation/Texts.h"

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

bool isControl(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// The file's bytes without a leading byte-order mark, with CR LF (and a CR
// ending the file) turned into LF. A file in LF without a mark is unchanged.
std::string plainText(std::istream& in) {
  std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t from = raw.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::string text;
  text.reserve(raw.size());
  for (size_t i = from; i < raw.size(); ++i) {
    if (raw[i] == '\r' && (i + 1 == raw.size() || raw[i + 1] == '\n'))
      continue;
    text += raw[i];
  }
  return text;
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool isCommentOrBlank(const std::string& line) {
  size_t first = line.find_first_not_of(" \t");
  return first == std::string::npos || line[first] == '#';
}

std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; in >> field;) fields.push_back(field);
  return fields;
}

std::string lowercase(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Two fields and none of the record form's punctuation.
bool looksTwoColumn(const std::string& line) {
  return line.find_first_of("={};,|") == std::string::npos && fieldsOf(line).size() == 2;
}

// A first line such as "gene<TAB>species" names the columns instead of a gene.
bool isHeader(const std::vector<std::string>& fields) {
  static const char* const kGeneWords[] = {"gene",     "genes",   "gene_id", "leaf",
                                           "sequence", "protein", "id",      "name"};
  static const char* const kSpeciesWords[] = {"species", "taxon", "taxa", "organism"};
  for (const char* w : kGeneWords) {
    if (lowercase(fields[0]) == w)
      return true;
  }
  for (const char* w : kSpeciesWords) {
    if (lowercase(fields[1]) == w)
      return true;
  }
  return false;
}

// One error: the place, the line with a caret under it, and what to do.
void reportAt(const String& fileName, const std::string& lineText, size_t line, size_t column,
              const std::string& what, const std::string& advice) {
  std::cerr << textf(TextId::GenesTableError, fileName, line, column, what) << '\n';
  std::cerr << quotedWithCaret(lineText, column > 0 ? column - 1 : 0) << advice << std::endl;
}

std::string byteCode(unsigned char c) {
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", c);
  return code;
}

// First control byte other than tab and line feed: false after reporting it.
bool hasOnlyTextBytes(const std::vector<std::string>& lines, const String& fileName) {
  for (size_t i = 0; i < lines.size(); ++i) {
    for (size_t c = 0; c < lines[i].size(); ++c) {
      const auto byte = static_cast<unsigned char>(lines[i][c]);
      if (byte != '\t' && isControl(byte)) {
        reportAt(fileName, lines[i], i + 1, c + 1,
                 textf(TextId::GenesTableControlByte, byteCode(byte)),
                 text(TextId::GenesTableControlByteAdvice));
        return false;
      }
    }
  }
  return true;
}

// Line and column (from 1) of the byte at `offset` of `text`.
std::pair<size_t, size_t> placeOf(const std::string& text, size_t offset) {
  size_t line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return {line, offset - lineStart + 1};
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
  // Sorted once the record is complete rather than shifted into place one by one.
  std::vector<std::unique_ptr<Clonable>> read;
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
      read.push_back(std::make_unique<String>(toString(bytes)));
    }
    bytes.clear();
    if (terminator) {
      genes.addInOrder(std::move(read));
      return 0;
    }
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

std::streamoff GenesTable::readRecords(std::istream& in) {
  // Sorted into the table at once rather than shifted into place one by one.
  std::vector<std::unique_ptr<Clonable>> read;
  std::streamoff start = 0;
  for (;;) {
    start = in.tellg();
    auto work = std::make_unique<Element>(256);
    if (work->readFrom(in, excludedGenes) != 0)
      break;
    read.push_back(std::move(work));
  }
  elements.addInOrder(std::move(read));
  return start;
}

int GenesTable::readFrom(std::istream& in) {
  readRecords(in);
  return elements.count() == 0 ? -1 : 0;
}

int GenesTable::readFile(std::istream& in, const String& fileName) {
  const std::string content = plainText(in);
  const std::vector<std::string> lines = linesOf(content);
  size_t first = 0;
  while (first < lines.size() && isCommentOrBlank(lines[first])) ++first;

  if (first == lines.size() || !looksTwoColumn(lines[first])) {
    // The record form has no comments: every byte belongs to a record.
    if (!hasOnlyTextBytes(lines, fileName))
      return -1;
    std::istringstream records(content);
    const std::streamoff start = readRecords(records);
    reportUnfinishedRecord(content, static_cast<size_t>(start), fileName);
    return finish(fileName);
  }

  const std::string excluded(excludedGenes.c_str(), excludedGenes.length());
  std::map<std::string, std::vector<std::string>> genesOf;  // species -> genes, file order
  for (size_t i = first; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (isCommentOrBlank(line))
      continue;
    if (!hasOnlyTextBytes({line}, fileName))
      return -1;
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != 2) {
      // The place of the third field, or the end of a line with one field.
      size_t column = line.size() + 1;
      if (fields.size() > 2) {
        size_t at = 0;
        for (int f = 0; f < 3; ++f) {
          at = line.find_first_not_of(" \t", at);
          if (f < 2)
            at = line.find_first_of(" \t", at);
        }
        column = at + 1;
      }
      reportAt(fileName, line, i + 1, column, textf(TextId::GenesTableFieldCount, fields.size()),
               text(TextId::GenesTableFieldCountAdvice));
      return -1;
    }
    if (i == first && isHeader(fields))
      continue;
    if (excluded.find('"' + fields[0] + '"') != std::string::npos)
      continue;
    genesOf[fields[1]].push_back(fields[0]);
  }
  std::vector<std::unique_ptr<Clonable>> read;
  for (const auto& [species, genes] : genesOf) {
    auto element = std::make_unique<Element>(256);
    element->species = String(species.c_str());
    std::vector<std::unique_ptr<Clonable>> names;
    for (const std::string& gene : genes) names.push_back(std::make_unique<String>(gene.c_str()));
    element->genes.addInOrder(std::move(names));
    read.push_back(std::move(element));
  }
  elements.addInOrder(std::move(read));
  return finish(fileName);
}

void GenesTable::reportUnfinishedRecord(const std::string& content, size_t start,
                                        const String& fileName) const {
  const size_t from = content.find_first_not_of(" \t\n;", std::min(start, content.size()));
  if (from == std::string::npos)
    return;
  const auto [line, column] = placeOf(content, from);
  const size_t lineStart = from - (column - 1);
  const size_t lineEnd = content.find('\n', from);
  const std::string lineText = content.substr(
      lineStart, lineEnd == std::string::npos ? std::string::npos : lineEnd - lineStart);
  const size_t nameEnd = content.find_first_of(" \t\n=", from);
  const std::string species =
      content.substr(from, nameEnd == std::string::npos ? std::string::npos : nameEnd - from);
  reportAt(fileName, lineText, line, column, textf(TextId::GenesTableUnfinishedRecord, species),
           textf(TextId::GenesTableUnfinishedRecordAdvice, species));
}

int GenesTable::finish(const String& fileName) const {
  if (elements.count() > 0)
    return 0;
  std::cerr << textf(TextId::GenesTableEmpty, fileName) << '\n'
            << text(TextId::GenesTableEmptyAdvice) << std::endl;
  return -1;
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
