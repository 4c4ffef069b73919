/*
 * Tests the plain-output helpers. Sibling file names swap only the extension of the last path
 * part. newickLine writes a parsed tree on one line, quoting names with reserved bytes and reading
 * back to the same tree. writeSiblingFile never writes over the file its name comes from. The
 * parsed helper feeds text to TreeParser and picks xxparse for species trees and yyparse
 * otherwise.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "input/TreeParser.h"
#include "output/PlainOutputs.h"
#include "support/ScratchDir.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"

namespace {

// Only a dot in the last path part starts an extension. "run.d/Result" has none and just gains the
// suffix, while "out/run.1.ph" loses only ".ph". The suffix need not begin with a dot.
TEST(SiblingFileName, ReplacesTheExtensionOfTheFileNameOnly) {
  const struct {
    const char* name;
    const char* suffix;
    const char* sibling;
  } cases[] = {
      {"Result.ph", ".nwk", "Result.nwk"},
      {"Result.ph", "-events.tsv", "Result-events.tsv"},
      {"BadGenes.txt", ".tsv", "BadGenes.tsv"},
      {"Result", ".tsv", "Result.tsv"},
      {"run.d/Result", ".nwk", "run.d/Result.nwk"},
      {"out/run.1.ph", ".tsv", "out/run.1.tsv"},
  };
  for (const auto& c : cases) EXPECT_EQ(siblingFileName(c.name, c.suffix), c.sibling) << c.name;
}

// A nonzero parser result fails the check, but whatever trees were read are still returned.
ClArray parsed(const std::string& text, bool species) {
  std::istringstream in(text);
  ClArray trees;
  TreeParser parser(in, "t", &trees);
  EXPECT_EQ(species ? parser.xxparse() : parser.yyparse(), 0) << text;
  return trees;
}

// A length of 1 is dropped, as with 'Homo sapiens':1, while 0.5 and 2 are kept. Names with spaces,
// commas, colons or brackets are quoted, and an inner quote is doubled. A label such as 95/100
// stays unquoted.
TEST(NewickLine, QuotesReservedBytesAndKeepsLengthsOtherThanOne) {
  const struct {
    const char* input;
    const char* newick;
  } cases[] = {
      {"((a:0.5,b)x:2,c)r;", "((a:0.5,b)x:2,c)r;"},
      {"('Homo sapiens':1,'it''s',c);", "('Homo sapiens','it''s',c);"},
      {"(('a,b','c:d'),'[e]');", "(('a,b','c:d'),'[e]');"},
      {"((a,b)95/100,c);", "((a,b)95/100,c);"},
  };
  for (const auto& c : cases) {
    ClArray trees = parsed(c.input, false);
    ASSERT_EQ(trees.size(), 1);
    EXPECT_EQ(newickLine(*trees.at<Tree>(0)), c.newick);
  }
}

TEST(NewickLine, ReadsBackAsTheSameSpeciesTree) {
  ClArray first = parsed("(('Homo sapiens',MOUSE)mammals,'a''b',(c,d));", true);
  const std::string line = newickLine(*first.at<Tree>(0));
  ClArray again = parsed(line, true);
  ASSERT_EQ(again.size(), 1);
  EXPECT_EQ(treeText(*again.at<Tree>(0)), treeText(*first.at<Tree>(0)));
  EXPECT_TRUE(treeIsConsistent(*again.at<Tree>(0)));
}

// Result.tsv with ".tsv" names the file itself. The call then writes nothing, leaves the user's
// text in place, reports "не записан" on cerr and still returns true. Only a failed write, such as
// one into a missing directory, returns false.
TEST(WriteSiblingFile, WritesTheTextButNeverOverTheFileItIsNamedAfter) {
  ScratchDir dir;
  const String results(dir.file("Result.tsv").c_str());
  writeWholeFile(results.c_str(), "the user's list");
  StreamCapture err(std::cerr);
  EXPECT_TRUE(writeSiblingFile(siblingFileName(results, ".tsv"), results, "table\n"));
  EXPECT_EQ(readWholeFile(results.c_str()), "the user's list");
  EXPECT_NE(err.text().find("не записан"), std::string::npos) << err.text();

  const String other(dir.file("Result.nwk").c_str());
  EXPECT_TRUE(writeSiblingFile(other, results, "(a,b);\n"));
  EXPECT_EQ(readWholeFile(other.c_str()), "(a,b);\n");
  EXPECT_FALSE(writeSiblingFile(String(dir.file("no/such/dir/x.tsv").c_str()), results, "x"));
}

}  // namespace
