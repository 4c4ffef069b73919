#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include "foundation/SrtArray.h"
#include "foundation/String.h"

// Which species every gene belongs to, read from the genes-table file.
class GenesTable : public Clonable {
 public:
  // One record: a species and its genes (sorted, duplicates kept).
  class Element : public Sortable {
   public:
    Element() : genes(16) {}
    explicit Element(int genesDelta) : genes(genesDelta) {}
    Element(const Element& other) = default;

    // Reads one record, leaving out the genes named in `excluded` (each in
    // double quotes); 0 when completed, -1 at end of input.
    int readFrom(std::istream& in, const String& excluded);
    int readFrom(std::istream& in) { return readFrom(in, String()); }

    int isA() const override { return classid::Shared; }
    // Defined out of line: equality compares the address of this text.
    const char* nameOf() const override;
    bool isEqual(const Object& other) const override;
    bool isLessThan(const Sortable& other) const override;
    Element* clone() const override { return new Element(*this); }
    // SPECIES = {g1,g2};
    void printOn(std::ostream& os) const override;

    String species;
    SrtArray genes;
  };

  GenesTable() : elements(16) {}
  GenesTable(const GenesTable& other) = default;

  // Reads records until one cannot be completed, leaving out the genes of
  // excludedGenes; -1 when the table is empty.
  int readFrom(std::istream& in);
  // Reads a whole genes-table file as users bring it: a UTF-8 byte-order mark
  // and CR LF line ends are dropped, and the form is told from the first line
  // that is not a "#" comment: the record form above, or two columns "gene
  // species" per line (tab or spaces between, "#" comments, an optional
  // header line). A control byte inside a name, or a two-column line with
  // another number of fields, is reported with the file name, line and
  // column on the error stream. -1 on such an error or when the table is empty.
  int readFile(std::istream& in, const String& fileName);
  // Species of the first element (in table order) listing the gene; empty when none.
  String whatSpecies(const String& gene) const;
  // 0-based position of the first element of that species; -1 when none.
  int speciesNumber(const String& species) const;

  int count() const { return elements.count(); }
  const Element& element(int i) const { return *elements.at<Element>(i); }

  int isA() const override { return classid::Shared; }
  const char* nameOf() const override;
  bool isEqual(const Object& other) const override;
  GenesTable* clone() const override { return new GenesTable(*this); }
  void printOn(std::ostream& os) const override;

  SrtArray elements;
  // Genes left out as the table is read, each in double quotes (GenesToExclude).
  String excludedGenes;

 private:
  // Reads records until one cannot be completed and adds them; where the
  // last, incomplete one started.
  std::streamoff readRecords(std::istream& in);
  // A record the file breaks off in the middle is left out, as it always
  // was; the user is told where it starts. `start`: where the last, failed
  // read of a record began in `content`.
  void reportUnfinishedRecord(const std::string& content, size_t start,
                              const String& fileName) const;
  // 0, or -1 after saying that the table is empty and how records look.
  int finish(const String& fileName) const;
};
