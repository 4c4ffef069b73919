/*
 * Checks GenesTable, which reads records of the form SPECIES = {gene, ...} into elements sorted by
 * species, with each element's genes sorted by name, and then answers which species holds a gene
 * and at which index a species starts. readFrom parses bare records and returns 0 when at least
 * one complete record was read, or -1 when none was. readFile also takes the two-column
 * gene/species form and CRLF or BOM files, and reports bad input on cerr with its line, column and
 * a hint. excludedGenes keeps listed genes out of every read.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/Texts.h"
#include "input/GenesTable.h"
#include "settings/GlobalSettings.h"
#include "support/DefaultSettingsTest.h"
#include "support/StreamCapture.h"

namespace {

class GenesTableTest : public DefaultSettingsTest {
 protected:
  // Reads the text into `table`; returns readFrom's result.
  int read(const std::string& text) {
    std::istringstream in(text);
    return table.readFrom(in);
  }
  std::string printed() const {
    std::ostringstream os;
    table.printOn(os);
    return os.str();
  }
  // Only whole names in double quotes count in excludedGenes; unquoted words such as h2 below are
  // ignored, and "m" does not drop m1.
  void exclude(const char* quotedNames) { table.excludedGenes = quotedNames; }

  GenesTable table;
};

// Each string spells one record differently: '=', braces and ';' may be left out, genes may be
// split by commas, blanks, newlines or '|', empty items between commas vanish, and leading ';' and
// whitespace are skipped.
class RecordForms : public GenesTableTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecordForms, AllGiveTheSameRecord) {
  EXPECT_EQ(read(GetParam()), 0);
  ASSERT_EQ(table.count(), 1);
  EXPECT_EQ(table.element(0).species, "HUMAN");
  EXPECT_EQ(printed(), "HUMAN = {g1,g2,g3};\n");
}

INSTANTIATE_TEST_SUITE_P(GenesTable, RecordForms,
                         ::testing::Values("HUMAN = {g1, g2, g3};", "HUMAN {g1 g2|g3}",
                                           "HUMAN=g1,g2,g3;", "HUMAN = {g3,,g1 ,\n\t| g2}",
                                           " ;;\n\tHUMAN\n=\n{\ng2\ng1\ng3\n}", "HUMAN g3 g2 g1;"));

TEST_F(GenesTableTest, ElementsAreSortedBySpeciesAndGenesByName) {
  EXPECT_EQ(read("MOUSE = {m1}; HUMAN = {h2,h1};"), 0);
  EXPECT_EQ(printed(), "HUMAN = {h1,h2};\nMOUSE = {m1};\n");
  EXPECT_EQ(table.speciesNumber("HUMAN"), 0);
  EXPECT_EQ(table.speciesNumber("MOUSE"), 1);
  // Only exact names match; a prefix such as HUMA gives -1, just as an unknown species does.
  EXPECT_EQ(table.speciesNumber("RAT"), -1);
  EXPECT_EQ(table.speciesNumber("HUMA"), -1);
  EXPECT_EQ(table.whatSpecies("h2"), "HUMAN");
  EXPECT_EQ(table.whatSpecies("m1"), "MOUSE");
  EXPECT_EQ(table.whatSpecies("x"), "");
}

// Records of one species are not merged, and the sort keeps their file order, so B's index is 2,
// after both A elements.
TEST_F(GenesTableTest, RecordsOfOneSpeciesStayInFileOrder) {
  EXPECT_EQ(read("A = {x}; B = {y}; A = {z};"), 0);
  EXPECT_EQ(printed(), "A = {x};\nA = {z};\nB = {y};\n");
  EXPECT_EQ(table.speciesNumber("A"), 0);
  EXPECT_EQ(table.speciesNumber("B"), 2);
  EXPECT_EQ(table.whatSpecies("z"), "A");
}

// ANT sorts before ZEBRA, so g is found in ANT's element first, even though ZEBRA's record came
// first in the text.
TEST_F(GenesTableTest, GeneUnderTwoSpeciesBelongsToTheFirstInSpeciesOrder) {
  EXPECT_EQ(read("ZEBRA = {g, z}; ANT = {g};"), 0);
  EXPECT_EQ(table.whatSpecies("g"), "ANT");
  EXPECT_EQ(table.whatSpecies("z"), "ZEBRA");
}

// Duplicate genes are kept and sorted next to each other.
TEST_F(GenesTableTest, GeneListedTwiceIsHeldTwice) {
  EXPECT_EQ(read("A = {g, b, g};"), 0);
  EXPECT_EQ(printed(), "A = {b,g,g};\n");
}

TEST_F(GenesTableTest, SpeciesWithoutGenes) {
  EXPECT_EQ(read("HUMAN = {};"), 0);
  ASSERT_EQ(table.count(), 1);
  EXPECT_EQ(table.element(0).genes.count(), 0);
  EXPECT_EQ(printed(), "HUMAN = {};\n");
}

TEST_F(GenesTableTest, ExcludedGenesAreLeftOut) {
  exclude("\"h1\"");
  EXPECT_EQ(read("MOUSE = {m1}; HUMAN = {h2,h1};"), 0);
  EXPECT_EQ(printed(), "HUMAN = {h2};\nMOUSE = {m1};\n");
}

TEST_F(GenesTableTest, ExclusionMatchesWholeQuotedNamesOnly) {
  exclude("\"h11\" h2 \"m\"");
  EXPECT_EQ(read("MOUSE = {m1}; HUMAN = {h2,h1,h11};"), 0);
  EXPECT_EQ(printed(), "HUMAN = {h1,h2};\nMOUSE = {m1};\n");
}

// Excluding every gene still leaves the species as an element with an empty list.
TEST_F(GenesTableTest, SpeciesStaysWhenAllItsGenesAreExcluded) {
  exclude("\"m1\", \"m2\"");
  EXPECT_EQ(read("MOUSE = {m1, m2};"), 0);
  EXPECT_EQ(printed(), "MOUSE = {};\n");
}

// One truncated input: the text, the result expected from readFrom, and the expected printed
// table.
struct Truncated {
  const char* text;
  int result;
  const char* kept;
};

class TruncatedTable : public GenesTableTest, public ::testing::WithParamInterface<Truncated> {};

// An unfinished last record is dropped and the complete ones before it stay; the result is -1 only
// when no complete record is left, as with empty or separator-only input.
TEST_P(TruncatedTable, KeepsTheCompleteRecordsOnly) {
  EXPECT_EQ(read(GetParam().text), GetParam().result);
  EXPECT_EQ(printed(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(GenesTable, TruncatedTable,
                         ::testing::Values(Truncated{"A = {a1}; B = {b1, b2", 0, "A = {a1};\n"},
                                           Truncated{"A = {a1}; B = {b1, b2}\nC = {c1}; D", 0,
                                                     "A = {a1};\nB = {b1,b2};\nC = {c1};\n"},
                                           Truncated{"A = {a1}\nB =", 0, "A = {a1};\n"},
                                           Truncated{"A = {a1}\nB {", 0, "A = {a1};\n"},
                                           Truncated{"B = {b1", -1, ""}, Truncated{"HUMAN", -1, ""},
                                           Truncated{"", -1, ""}, Truncated{" ;\n;\t", -1, ""}));

TEST_F(GenesTableTest, MissingClosingBracketSwallowsTheNextRecord) {
  // Only a terminator ends a gene list, so C and its text become genes of B.
  EXPECT_EQ(read("A = {a};\nB = {b1 b2\nC = {c};"), 0);
  // The list runs on to the '}' of {c}, so '=', 'C' and '{c' become genes, sorted by byte value:
  // '=' 0x3D, 'C' 0x43, 'b' 0x62, '{' 0x7B.
  EXPECT_EQ(printed(), "A = {a};\nB = {=,C,b1,b2,{c};\n");
}

TEST_F(GenesTableTest, CarriageReturnsAndOtherBytesAreKeptAsTheyAre) {
  // readFrom treats CR and the zero byte as ordinary name bytes: "g1\r" keeps its CR, and the CR
  // after ';' starts the species "\rB".
  EXPECT_EQ(read(std::string("A = {g1\r\n};\n\rB = {x") + '\0' + "y};"), 0);
  ASSERT_EQ(table.count(), 2);
  EXPECT_EQ(table.speciesNumber("A"), 1);  // "\rB" sorts first: CR is below "A"
  EXPECT_EQ(table.element(0).species, "\rB");
  // element(1) is A; its gene "g1\r" is three bytes long.
  EXPECT_EQ(table.element(1).genes.at<String>(0)->length(), 3);
  EXPECT_EQ(table.whatSpecies("g1\r"), "A");
  EXPECT_EQ(table.whatSpecies("g1"), "");
  EXPECT_EQ(table.element(0).genes.at<String>(0)->length(), 3);  // x, zero byte, y
}

// The '}' ends the list and is consumed, but the ';' after it stays in the stream, so the second
// read finds only B with no list and returns -1.
TEST_F(GenesTableTest, ElementReadLeavesTheByteAfterTheTerminator) {
  std::istringstream in("A = {a};B");
  GenesTable::Element e;
  EXPECT_EQ(e.readFrom(in), 0);
  EXPECT_EQ(in.peek(), ';');
  EXPECT_EQ(e.readFrom(in), -1);
}

// A second read into the same Element replaces its species and genes instead of adding to them,
// and the delta passed to the constructor is carried over into the clone's genes array.
TEST_F(GenesTableTest, ElementReadReplacesThePreviousRecord) {
  std::istringstream in("A = {a1, a2}; B = {b};");
  GenesTable::Element e(256);
  ASSERT_EQ(e.readFrom(in), 0);
  ASSERT_EQ(e.readFrom(in), 0);
  std::ostringstream os;
  e.printOn(os);
  EXPECT_EQ(os.str(), "B = {b};");
  std::unique_ptr<GenesTable::Element> copy(e.clone());
  EXPECT_EQ(copy->genes.delta(), 256);
  EXPECT_EQ(copy->genes.count(), 1);
}

// Element equality and order compare species names only, so two tables with the same species in
// the same order are equal whatever their genes; a table with fewer elements is not equal.
TEST_F(GenesTableTest, EqualityAndOrderSeeSpeciesNamesOnly) {
  GenesTable other;
  std::istringstream in("B = {q}; A = {p, r};");
  ASSERT_EQ(other.readFrom(in), 0);
  ASSERT_EQ(read("A = {x}; B = {y};"), 0);
  EXPECT_TRUE(table.isEqual(other));
  EXPECT_TRUE(table.element(0).isEqual(other.element(0)));
  EXPECT_FALSE(table.element(0).isEqual(other.element(1)));
  EXPECT_TRUE(table.element(0).isLessThan(other.element(1)));
  EXPECT_FALSE(table.element(1).isLessThan(other.element(0)));
  EXPECT_FALSE(table.element(0).isEqual(String("A")));  // another class with the same isA
  EXPECT_FALSE(table.element(0).isLessThan(String("B")));

  GenesTable shorter;
  std::istringstream in2("A = {x};");
  ASSERT_EQ(shorter.readFrom(in2), 0);
  EXPECT_FALSE(table.isEqual(shorter));
  EXPECT_FALSE(table.isEqual(table.element(0)));
}

// The clone holds its own elements: flushing the original's array afterwards leaves the copy with
// both records and its gene lookup intact.
TEST_F(GenesTableTest, CloneIsAnIndependentCopy) {
  ASSERT_EQ(read("A = {x, y}; B = {z};"), 0);
  std::unique_ptr<GenesTable> copy(table.clone());
  table.elements.flush();
  EXPECT_EQ(copy->count(), 2);
  EXPECT_EQ(copy->whatSpecies("y"), "A");
  EXPECT_EQ(copy->isA(), -1);
  EXPECT_STREQ(copy->nameOf(), "GenesTable");
  EXPECT_STREQ(copy->element(0).nameOf(), "GenesTable::Element");
}

// Whole files as users bring them: every one of these means the same table
// as genes_table.txt.
class GenesTableFile : public GenesTableTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Binary mode lets CR and BOM bytes reach readFile unchanged; whatever readFile prints to cerr
  // is kept in errors for the assertions.
  int readFile(const std::string& name) {
    std::ifstream in(std::string(MORVEX_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << name;
    StreamCapture err(std::cerr);
    int result = table.readFile(in, String(name.c_str()));
    errors = err.text();
    return result;
  }
  std::string errors;
};

// The fixtures differ only in line ends, BOM and record or two-column layout, so every one of them
// must give the same two-species table.
TEST_P(GenesTableFile, ReadsLikeTheTableInRecordsWithLfLineEnds) {
  EXPECT_EQ(readFile(GetParam()), 0) << errors;
  EXPECT_EQ(errors, "");
  EXPECT_EQ(printed(), "HUMAN = {h1,h2};\nMOUSE = {m1};\n");
  EXPECT_EQ(table.whatSpecies("h2"), "HUMAN");
  EXPECT_EQ(table.speciesNumber("MOUSE"), 1);
}

INSTANTIATE_TEST_SUITE_P(GenesTable, GenesTableFile,
                         ::testing::Values("genes_table.txt", "genes_table_crlf.txt",
                                           "genes_table_crlf_bom.txt", "genes_two_columns.tsv",
                                           "genes_two_columns_header_crlf.tsv"));

// In the two-column form each line is a gene and then its species, and exclusion applies there
// too.
TEST_F(GenesTableTest, TwoColumnFormLeavesExcludedGenesOut) {
  exclude("\"h1\"");
  std::istringstream in("h1 HUMAN\nh2 HUMAN\nm1 MOUSE\n");
  EXPECT_EQ(table.readFile(in, "t"), 0);
  EXPECT_EQ(printed(), "HUMAN = {h2};\nMOUSE = {m1};\n");
}

// Here 'g1 A' is read as data, not as a header, so g1 stays in the table.
TEST_F(GenesTableTest, AFirstLineOfTwoGeneNamesIsNoHeader) {
  std::istringstream in("g1 A\ng2 A\n");
  EXPECT_EQ(table.readFile(in, "t"), 0);
  EXPECT_EQ(printed(), "A = {g1,g2};\n");
}

// Each message gives the file, a 1-based line and column, the line itself indented by four spaces,
// a caret under the column (column 14 puts 13 characters after the indent), and a hint line.
TEST_F(GenesTableTest, BadFileBytesAndLinesAreReportedWithTheirPlace) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"genes_table_control_byte.txt",
       "Ошибка в таблице генов 'genes_table_control_byte.txt', строка 2, позиция 14: "
       "управляющий байт 0x01 внутри имени.\n"
       "    HUMAN = {h2,h };\n"
       "                 ^\n"
       "  Сохраните файл как обычный текст без управляющих символов.\n"},
      {"genes_two_columns_three_fields.tsv",
       "Ошибка в таблице генов 'genes_two_columns_three_fields.tsv', строка 2, позиция 10: "
       "в строке 3 полей, а нужно два: ген и его вид через табуляцию или пробелы.\n"
       "    m1 MOUSE extra\n"
       "             ^\n"
       "  Исправьте строку или сделайте её комментарием знаком #.\n"},
      {"genes_table_unfinished_record.txt",
       "Ошибка в таблице генов 'genes_table_unfinished_record.txt', строка 1, позиция 1: "
       "запись вида HUMAN не закончена.\n"
       "    HUMAN = {h1, h2\n"
       "    ^\n"
       "  Закончите её знаком \";\" или \"}\", например: HUMAN = {ген1, ген2}; Пока запись не "
       "закончена, она не учитывается.\n"
       "Таблица генов 'genes_table_unfinished_record.txt' не содержит ни одной законченной "
       "записи.\n"
       "  Запишите по записи на вид: ВИД = {ген1, ген2}; или по строке на ген: ген<TAB>вид.\n"},
  };
  // A fresh table for each case keeps earlier cases from leaving records behind; every bad file
  // must give -1.
  for (const Case& c : cases) {
    GenesTable fresh;
    std::ifstream in(std::string(MORVEX_FIXTURES) + "/" + c.file, std::ios::binary);
    StreamCapture err(std::cerr);
    EXPECT_EQ(fresh.readFile(in, c.file), -1) << c.file;
    EXPECT_EQ(err.text(), c.message);
  }
}

// A broken-off last record is left out as before, and the user is told.
TEST_F(GenesTableTest, AnUnfinishedLastRecordIsNamedAndLeftOut) {
  std::istringstream in("HUMAN = {h1};\n\n  MOUSE = {m1, m2\n");
  StreamCapture err(std::cerr);
  EXPECT_EQ(table.readFile(in, "t"), 0);
  EXPECT_EQ(printed(), "HUMAN = {h1};\n");
  EXPECT_EQ(firstLine(err.text()),
            "Ошибка в таблице генов 't', строка 3, позиция 3: запись вида MOUSE не закончена.\n");
}

// The language is set back before any assertion runs, so a failing check cannot leave English
// messages in place for later tests.
TEST_F(GenesTableTest, EnglishMessagesSayWhereAndWhatToDo) {
  setLanguage(Language::English);
  std::istringstream in("g1 A\ng2\n");
  StreamCapture err(std::cerr);
  const int result = table.readFile(in, "t.tsv");
  setLanguage(Language::Russian);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(err.text(),
            "Error in the genes table 't.tsv', line 2, column 3: the line has 1 fields where two "
            "are needed: a gene and its species, separated by a tab or spaces.\n"
            "    g2\n"
            "      ^\n"
            "  Correct the line, or make it a comment with #.\n");
}

// Unlike readFrom, readFile rejects a CR inside a name; in "HUMAN = {h1\r" the CR is the twelfth
// byte of the line.
TEST_F(GenesTableTest, ACarriageReturnInsideANameIsAnErrorInTheFile) {
  std::istringstream in("HUMAN = {h1\r,h2};\n");
  StreamCapture err(std::cerr);
  EXPECT_EQ(table.readFile(in, "t"), -1);
  EXPECT_NE(err.text().find("строка 1, позиция 12: управляющий байт 0x0D"), std::string::npos)
      << err.text();
}

}  // namespace
