/*
 * Drives TreeParser directly on text and on fixture files under its two grammars, yyparse for gene
 * trees and xxparse for species trees. Each test checks the returned status, the trees appended to
 * the result array and the text written to std::cerr. Parameterised suites list accepted inputs
 * with the bracket text of the trees they yield, and rejected inputs with the status, the first
 * error line and the number of trees kept before the error. Further tests cover the explanation
 * under that first line, node classes, dropped lengths, stack and node limits, and a failing input
 * stream.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "foundation/Texts.h"
#include "input/TreeParser.h"
#include "support/StreamCapture.h"
#include "support/TreeChecks.h"
#include "trees/BioTree.h"
#include "trees/GeneTree.h"

namespace {

enum class Grammar { Gene, Species };

struct Parsed {
  // -99 lies outside every status these tests see from the parser (0, 1 or 2), so a result that
  // was never set cannot pass.
  int result = -99;
  std::string errors;  // everything written to the error stream
  ClArray trees;

  // The trees as bracket text, separated by ";".
  std::string text() const {
    std::string s;
    // For the trees (a,b) and c this gives "(a,b);c", with no trailing separator; an empty array
    // gives "".
    for (int i = 0; i < trees.size(); ++i) s += (i ? ";" : "") + treeText(*trees.at<Tree>(i));
    return s;
  }
};

void run(std::istream& in, Grammar grammar, const char* fileName, Parsed& out) {
  // The capture lives only for this parse, so out.errors holds only this run's messages.
  StreamCapture errors(std::cerr);
  // The parser appends each completed tree to out.trees and uses fileName in its messages.
  TreeParser parser(in, fileName, &out.trees);
  // Gene text goes through yyparse and species text through xxparse.
  out.result = grammar == Grammar::Gene ? parser.yyparse() : parser.xxparse();
  out.errors = errors.text();
}

Parsed parse(const std::string& input, Grammar grammar) {
  std::istringstream in(input);
  Parsed out;
  run(in, grammar, "in", out);
  return out;
}

Parsed parseFixture(const std::string& name, Grammar grammar) {
  // Binary mode hands CR LF, control bytes and a byte-order mark to the parser exactly as they are
  // in the file.
  std::ifstream in(std::string(MORVEX_FIXTURES) + "/" + name, std::ios::binary);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(in.is_open()) << name;
  Parsed out;
  // The bare fixture name, not the full path, is handed to the parser, so messages quote that
  // name.
  run(in, grammar, name.c_str(), out);
  return out;
}

// Class numbers of all nodes below the root, without recursion.
std::vector<int> classesBelowRoot(const Tree& root) {
  std::vector<int> classes;
  // An explicit stack replaces recursion because trees in these tests nest thousands of levels
  // deep; the root itself is never recorded.
  std::vector<const Tree*> pending{&root};
  while (!pending.empty()) {
    const Tree* node = pending.back();
    pending.pop_back();
    for (unsigned i = 0; i < node->childCount(); ++i) {
      classes.push_back(node->child(i).isA());
      pending.push_back(&node->child(i));
    }
  }
  return classes;
}

struct Accepted {
  Grammar grammar;
  std::string input;
  const char* trees;  // bracket text of the trees appended, ";" between them
};

class AcceptedInput : public ::testing::TestWithParam<Accepted> {};

TEST_P(AcceptedInput, BuildsTheTreesItDescribes) {
  Parsed p = parse(GetParam().input, GetParam().grammar);
  // The parse must return status 0 with nothing on std::cerr, and every tree must pass the
  // consistency check from TreeChecks.
  EXPECT_EQ(p.result, 0) << p.errors;
  EXPECT_EQ(p.errors, "");
  EXPECT_EQ(p.text(), GetParam().trees);
  for (int i = 0; i < p.trees.size(); ++i) EXPECT_TRUE(treeIsConsistent(*p.trees.at<Tree>(i)));
}

INSTANTIATE_TEST_SUITE_P(
    GeneTrees, AcceptedInput,
    ::testing::Values(
        Accepted{Grammar::Gene, "((a:0.1,b:0.2)x:0.05,c);", "((a:0.1,b:0.2)x:0.05,c)"},
        Accepted{Grammar::Gene, "t$ = (a,b); (t$,c); (t$,d);", "((a,b),c);((a,b),d)"},
        Accepted{Grammar::Gene, "", ""},
        Accepted{Grammar::Gene, "// only comments\n/* and\n empty */ ;;\n", ""},
        Accepted{Grammar::Gene, "a;", "a"}, Accepted{Grammar::Gene, "((a));", "((a))"},
        Accepted{Grammar::Gene, "(a,b)95;", "(a,b)95"},
        Accepted{Grammar::Gene, "(007,b);", "(7,b)"},
        Accepted{Grammar::Gene, "(99999999999,b);", "(2147483647,b)"},
        Accepted{Grammar::Gene, "(a:007,b:.5,c:2.,d:1,e:1.0);", "(a:7,b:0.5,c:2,d,e)"},
        Accepted{Grammar::Gene, "(a-b,x.1,a+b);", "(a-b,x.1,a+b)"},
        Accepted{Grammar::Gene, "(a,(b,c)d:2)e:3;", "(a,(b,c)d:2)e"},
        Accepted{Grammar::Gene, "((a,b):0.5,c);", "((a,b):0.5,c)"},
        Accepted{Grammar::Gene, "(a , b\n,\tc) ;", "(a,b,c)"},
        Accepted{Grammar::Gene, "(\xC1\xC2\xD7,\xF1);", "(\xC1\xC2\xD7,\xF1)"},
        Accepted{Grammar::Gene, "x$ = (a,b); x$ = (x$,c); x$;", "((a,b),c)"},
        Accepted{Grammar::Gene, "x$ = a; x$ = b:2; (x$, x$);", "(b:2,b:2)"},
        Accepted{Grammar::Gene, "// a /* b\n(a,b);\n*/ (c,d);", "(c,d)"}));

// In species text, "|" lists alternatives and only the first is kept, while "x:" before them gives
// x: a|b|c gives a, x:a|b gives x and 7:a gives 7. Names after ")" are kept with leading zeros
// dropped, as 012 becomes 12.
INSTANTIATE_TEST_SUITE_P(
    SpeciesTrees, AcceptedInput,
    ::testing::Values(Accepted{Grammar::Species, "((HUMAN,MOUSE)mammals,CHICK);",
                               "((HUMAN,MOUSE)mammals,CHICK)"},
                      Accepted{Grammar::Species, "a|b|c;", "a"},
                      Accepted{Grammar::Species, "x:a|b;", "x"},
                      Accepted{Grammar::Species, "7:a;", "7"},
                      Accepted{Grammar::Species, "(a,b)root;", "(a,b)root"},
                      Accepted{Grammar::Species, "(a,b)012;", "(a,b)12"},
                      Accepted{Grammar::Species, "(a|b,c|d|e,f:g);", "(a,c,f)"},
                      Accepted{Grammar::Species, "s$ = (a,b); (s$,c); s$;", "((a,b),c);(a,b)"},
                      Accepted{Grammar::Species, ";\n;", ""}));

TEST(TreeParser, GeneTreesAreGeneTreeNodesThroughoutWithLengthsKept) {
  // The root's length 4 is stored although treeText does not print it, and lengths inside t$'s
  // tree survive the copy.
  Parsed p = parse("t$ = (a:2,b); ((t$,c:0.25):3,d)r:4;", Grammar::Gene);
  ASSERT_EQ(p.result, 0) << p.errors;
  ASSERT_EQ(p.trees.size(), 1);
  // dynamic_cast yields null if the root is not a GeneTree, and the ASSERT stops the test before
  // it is used.
  const auto* root = dynamic_cast<const GeneTree*>(p.trees[0]);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name, "r");
  EXPECT_EQ(root->length, 4.0);
  EXPECT_EQ(root->speciesLabel, "");
  // Every node below the root, including those copied from t$, must be a GeneTree.
  for (int c : classesBelowRoot(*root)) EXPECT_EQ(c, classid::GeneTree);
  EXPECT_EQ(treeText(*root), "(((a:2,b),c:0.25):3,d)r");
}

TEST(TreeParser, StoredSpeciesTreesHaveASpeciesTreeRootAndBioTreeNodesBelow) {
  Parsed p = parse("s$ = (a,b)x; ((s$,c)y,d);", Grammar::Species);
  ASSERT_EQ(p.result, 0) << p.errors;
  ASSERT_EQ(p.trees.size(), 1);
  const Tree& root = *p.trees.at<Tree>(0);
  EXPECT_EQ(root.isA(), classid::SpeciesTree);
  // The root reads length 1.0 although the text gives it none.
  EXPECT_EQ(dynamic_cast<const BioTree&>(root).length, 1.0);
  std::vector<int> classes = classesBelowRoot(root);
  // Six nodes lie below the root: (s$,c)y, the copy (a,b)x, a, b, c and d.
  EXPECT_EQ(classes.size(), 6u);
  for (int c : classes) EXPECT_EQ(c, classid::BioTree);
  EXPECT_EQ(treeText(root), "(((a,b)x,c)y,d)");
}

struct Rejected {
  Grammar grammar;
  std::string input;
  int result;
  const char* message;  // the whole error-stream text
  int treesKept;
};

class RejectedInput : public ::testing::TestWithParam<Rejected> {};

TEST_P(RejectedInput, ReportsTheLineAndKeepsEarlierTrees) {
  Parsed p = parse(GetParam().input, GetParam().grammar);
  EXPECT_EQ(p.result, GetParam().result);
  EXPECT_EQ(firstLine(p.errors), GetParam().message);
  EXPECT_EQ(p.trees.size(), GetParam().treesKept);
}

const char* kParseErrorLine1 = "(\"in\", line 1): parse error.\n";

INSTANTIATE_TEST_SUITE_P(
    GeneTrees, RejectedInput,
    ::testing::Values(
        Rejected{Grammar::Gene, "1e-5;", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "a|b;", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "();", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "(,a);", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "((a,b);", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "(a,b));", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "(a,b)", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "x$ = (a,b)", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "(a,b)\n\n", 1, "(\"in\", line 3): parse error.\n", 0},
        Rejected{Grammar::Gene, "(a,b);\n\r(c,d);", 1,
                 "(\"in\", line 2, column 1): control byte 0x0D in the tree text.\n", 1},
        Rejected{Grammar::Gene, "/*\n\n*/ (a,b) (c,d);", 1, "(\"in\", line 3): parse error.\n", 0},
        Rejected{Grammar::Gene, std::string("(a,\0b);", 7), 1,
                 "(\"in\", line 1, column 4): control byte 0x00 in the tree text.\n", 0},
        Rejected{Grammar::Gene, "\x01\x02\xff\xfe", 1,
                 "(\"in\", line 1, column 1): control byte 0x01 in the tree text.\n", 0},
        Rejected{Grammar::Gene, "(a,b);\nx$;", 1,
                 "(\"in\", line 2): Variable 'x$' hasn't been defined.\n", 1},
        Rejected{Grammar::Gene, "x$ = (x$,a);", 1,
                 "(\"in\", line 1): Variable 'x$' hasn't been defined.\n", 0}));

INSTANTIATE_TEST_SUITE_P(
    SpeciesTrees, RejectedInput,
    ::testing::Values(Rejected{Grammar::Species, "(a,b)x|y;", 1, kParseErrorLine1, 0},
                      Rejected{Grammar::Species, "(007,b);", 1, kParseErrorLine1, 0},
                      Rejected{Grammar::Species, "a|;", 1, kParseErrorLine1, 0},
                      Rejected{Grammar::Species, "(a,b);\n(c,d)\n", 1,
                               "(\"in\", line 3): parse error.\n", 1},
                      Rejected{Grammar::Species, "y$;", 1,
                               "(\"in\", line 1): Variable 'y$' hasn't been defined.\n", 0}));

struct FixtureCase {
  const char* file;
  int result;
  const char* where;  // "line N" or "line N, column C"
  const char* message;
  int treesKept;
};

class BadFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(BadFixture, IsReportedAtTheRightPlace) {
  const FixtureCase& c = GetParam();
  Parsed p = parseFixture(c.file, Grammar::Gene);
  EXPECT_EQ(p.result, c.result);
  EXPECT_EQ(firstLine(p.errors),
            "(\"" + std::string(c.file) + "\", " + c.where + "): " + c.message + ".\n");
  EXPECT_EQ(p.trees.size(), c.treesKept);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFixture,
    ::testing::Values(FixtureCase{"binary_garbage.gt", 1, "line 2, column 1",
                                  "control byte 0x00 in the tree text", 1},
                      FixtureCase{"error_after_block_comment.gt", 1, "line 3", "parse error", 0},
                      FixtureCase{"missing_final_semicolon.gt", 1, "line 3", "parse error", 1},
                      FixtureCase{"negative_length.gt", 1, "line 2, column 14",
                                  "negative branch length -0.25; lengths must be 0 or more", 1}));

// Trees as other programs export them: quoted names, supports after ")",
// exponents, NHX comments, CR LF line ends and a byte-order mark.
INSTANTIATE_TEST_SUITE_P(
    ExportedGeneTrees, AcceptedInput,
    ::testing::Values(Accepted{Grammar::Gene, "('Homo sapiens':0.1,'it''s':2e-1)'root node';",
                               "(Homo sapiens:0.1,it's:0.2)root node"},
                      Accepted{Grammar::Gene, "((a:1e-3,b:+0.5)0.95:0.1,c)100;",
                               "((a:0.001,b:0.5)0.95:0.1,c)100"},
                      Accepted{Grammar::Gene, "((a,b)95/100:0.2,(c,d)0.9/87.5,e);",
                               "((a,b)95/100:0.2,(c,d)0.9/87.5,e)"},
                      Accepted{Grammar::Gene, "(a,b)1E5;", "(a,b)1E5"},
                      Accepted{
                          Grammar::Gene,
                          "((a:0.1[&&NHX:S=human],b[&&NHX:S=mouse]:0.2)[&&NHX:D=Y],c)[\nlast];",
                          "((a:0.1,b:0.2),c)"},
                      Accepted{Grammar::Gene, "(a:-0,b:0);", "(a:0,b:0)"},
                      Accepted{Grammar::Gene, "\xEF\xBB\xBF(a,b);\r\n(c,d);\r\n", "(a,b);(c,d)"}));

// Species output drops every length, 1 included, and a quoted name loses its quotes. Supports such
// as 0.98 and 7/9 stay as names, and line breaks and indentation inside a tree are ignored.
INSTANTIATE_TEST_SUITE_P(
    ExportedSpeciesTrees, AcceptedInput,
    ::testing::Values(Accepted{Grammar::Species, "((HUMAN:0.1,MOUSE:2e-2)0.98:0.05,CHICK:1);",
                               "((HUMAN,MOUSE)0.98,CHICK)"},
                      Accepted{Grammar::Species, "((a,b):1,'c d');", "((a,b),c d)"},
                      Accepted{Grammar::Species, "x:a|b;(p:1,q)7/9;", "x;(p,q)7/9"},
                      Accepted{Grammar::Species, "(\n  (\n    a:1,\n    b:1\n  )x:1,\n  c:1\n);\n",
                               "((a,b)x,c)"}));

// A negative length is located at its "-": column 7 in "(a,b):-0.5" and column 4 in "(a:-2e1,b)".
// 1e999 exceeds the range of a double and is refused at its first character, column 6. An
// incomplete support "95/" and a fractional leaf "0.5" are plain syntax errors.
INSTANTIATE_TEST_SUITE_P(
    ExportedTrees, RejectedInput,
    ::testing::Values(
        Rejected{Grammar::Gene, "(a,b):-0.5;", 1,
                 "(\"in\", line 1, column 7): negative branch length -0.5; lengths must be 0 or "
                 "more.\n",
                 0},
        Rejected{Grammar::Species, "(a,b);\n(a:-2e1,b);", 1,
                 "(\"in\", line 2, column 4): negative branch length -2e1; lengths must be 0 or "
                 "more.\n",
                 1},
        Rejected{Grammar::Gene, "(a,\n'b);", 1,
                 "(\"in\", line 2, column 1): quoted name is not closed.\n", 0},
        Rejected{Grammar::Gene, "(a,'b\tc');", 1,
                 "(\"in\", line 1, column 6): control byte 0x09 inside a quoted name.\n", 0},
        Rejected{Grammar::Gene, "(a,b)1e999;", 1,
                 "(\"in\", line 1, column 6): number 1e999 is out of range.\n", 0},
        Rejected{Grammar::Gene, "(a,b)95/;", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Gene, "(0.5,b);", 1, kParseErrorLine1, 0},
        Rejected{Grammar::Species, "(a,b)x|y:1;", 1, kParseErrorLine1, 0}));

// Under the specified first line: the place, the line quoted with a caret
// under the offending text, and what to do.
struct Explained {
  Grammar grammar;
  std::string input;
  const char* explanation;  // the error-stream text after the first line
};

class ExplainedInput : public ::testing::TestWithParam<Explained> {};

TEST_P(ExplainedInput, QuotesThePlaceAndSaysWhatToDo) {
  const Parsed p = parse(GetParam().input, GetParam().grammar);
  // Skipping the first line leaves only the explanation; in the negative-length case the quote
  // comes first because the place is already given in the first line.
  EXPECT_EQ(p.errors.substr(firstLine(p.errors).size()), GetParam().explanation) << p.errors;
}

// The quote has four spaces before the line, and the caret sits under the offending column,
// counted from 1. In "((c,d),e f);" the name f is at column 10, so the caret line has 4 + 9
// spaces. At end of input the column is one past the last character, 6 for "(a,b)".
INSTANTIATE_TEST_SUITE_P(
    Russian, ExplainedInput,
    ::testing::Values(
        Explained{Grammar::Gene, "(a,b);\n((c,d),e f);",
                  "  in, строка 2, позиция 10: здесь не может стоять имя \"f\".\n"
                  "    ((c,d),e f);\n"
                  "             ^\n"
                  "  Здесь может стоять \",\" или \")\". Исправьте файл в этом месте и запустите "
                  "программу снова.\n"},
        Explained{Grammar::Gene, "(a,b));",
                  "  in, строка 1, позиция 6: здесь не может стоять \")\".\n"
                  "    (a,b));\n"
                  "         ^\n"
                  "  Здесь может стоять \";\". Исправьте файл в этом месте и запустите "
                  "программу снова.\n"},
        Explained{Grammar::Species, "(a,b)x|y;",
                  "  in, строка 1, позиция 7: здесь не может стоять \"|\".\n"
                  "    (a,b)x|y;\n"
                  "          ^\n"
                  "  Здесь может стоять \";\". Исправьте файл в этом месте и "
                  "запустите программу снова.\n"},
        Explained{Grammar::Gene, "(a,b)",
                  "  in, строка 1, позиция 6: файл кончился внутри дерева.\n"
                  "    (a,b)\n"
                  "         ^\n"
                  "  Закройте каждую скобку \"(\" скобкой \")\" и завершите каждое дерево "
                  "знаком \";\".\n"},
        Explained{Grammar::Gene, "(a,b);\n  x$;",
                  "  in, строка 2, позиция 3: переменной x$ ещё не задано дерево.\n"
                  "      x$;\n"
                  "      ^\n"
                  "  Задайте его до первого использования переменной, например: x$ = (a,b);\n"},
        Explained{Grammar::Gene, "(a,b):-0.5;",
                  "    (a,b):-0.5;\n"
                  "          ^\n"
                  "  Длина ветви не может быть отрицательной: исправьте число или уберите длину "
                  "вместе с \":\".\n"}));

TEST(TreeParser, LongLinesAreQuotedAroundThePlace) {
  const std::string names = "(" + std::string(100, 'a') + ",b)) ;";
  const Parsed p = parse(names, Grammar::Gene);
  // The offending second ")" is at column 105. The quote keeps the 50 characters before it (47
  // "a", ",", "b", ")") after "...", so the caret has 4 + 3 + 50 spaces before it.
  const std::string quote = "    ..." + std::string(47, 'a') + ",b)) ;\n";
  EXPECT_NE(p.errors.find(quote + std::string(4 + 3 + 50, ' ') + "^\n"), std::string::npos)
      << p.errors;
}

TEST(TreeParser, ExplanationIsInTheChosenLanguage) {
  // The language is global, so it is switched back right after the parse, before anything is
  // checked.
  setLanguage(Language::English);
  const Parsed p = parse("(a,b);\n((c,d),e f);", Grammar::Gene);
  setLanguage(Language::Russian);
  EXPECT_EQ(p.errors,
            "(\"in\", line 2): parse error.\n"
            "  in, line 2, column 10: the name \"f\" cannot stand here.\n"
            "    ((c,d),e f);\n"
            "             ^\n"
            "  What may stand here: \",\" or \")\". Correct the file at this place and run "
            "Morvex again.\n");
}

TEST(TreeParser, CountsTheLengthsItDropsFromSpeciesTrees) {
  std::istringstream in("((a:0.1,b)x:2,c:1e-3);\n(d,e);");
  ClArray trees;
  TreeParser parser(in, "s", &trees);
  ASSERT_EQ(parser.xxparse(), 0);
  // The dropped lengths are 0.1, 2 and 1e-3 in the first tree, and the second tree has none, so
  // the count is 3.
  EXPECT_EQ(parser.ignoredLengths(), 3);
  for (int i = 0; i < trees.size(); ++i) {
    // In each tree the root and its first child both read length 1.0, whatever the text gave.
    for (const Tree* node : {trees.at<Tree>(i), &trees.at<Tree>(i)->child(0)})
      EXPECT_EQ(dynamic_cast<const BioTree&>(*node).length, 1.0);
  }
}

TEST(TreeParser, ExampleFilesParse) {
  Parsed genes = parseFixture("gene_tree_examples.gt", Grammar::Gene);
  EXPECT_EQ(genes.result, 0) << genes.errors;
  EXPECT_EQ(genes.text(), "((a:0.1,b:0.2)x:0.05,c);((a,b),c);((a,b),d)");
  Parsed species = parseFixture("species_tree_example.st", Grammar::Species);
  EXPECT_EQ(species.result, 0) << species.errors;
  EXPECT_EQ(species.text(), "((HUMAN,MOUSE)mammals,CHICK)");
  Parsed crlf = parseFixture("crlf_line_ends.gt", Grammar::Gene);
  EXPECT_EQ(crlf.result, 0) << crlf.errors;
  EXPECT_EQ(crlf.text(), "(a,b);(c,d)");
}

TEST(TreeParser, ParseErrorWithoutResultArrayStillReports) {
  std::istringstream in("(a,b); ]");
  StreamCapture errors(std::cerr);
  // Passing nullptr as the result array must not stop the error at "]" from being reported.
  TreeParser parser(in, "f", nullptr);
  EXPECT_EQ(parser.yyparse(), 1);
  EXPECT_EQ(firstLine(errors.text()), "(\"f\", line 1): parse error.\n");
}

// A stream that delivers "(a," and then fails.
class FailingBuffer : public std::streambuf {
 protected:
  // The first call hands out "(a,"; the next call, made when the parser needs more input, throws.
  int_type underflow() override {
    if (served_)
      throw std::ios_base::failure("device error");
    served_ = true;
    setg(text_, text_, text_ + 3);
    return traits_type::to_int_type(text_[0]);
  }

 private:
  // Three characters plus the terminating zero; only the first three are served.
  char text_[4] = "(a,";
  bool served_ = false;
};

TEST(TreeParserDeathTest, ReadFailureIsReportedWithTheFileAndEndsWithStatusTwo) {
  // The parser must end the process with status 2 and name the file and line. EXPECT_EXIT runs the
  // block in a child process, so the test binary itself survives.
  EXPECT_EXIT(
      {
        FailingBuffer buffer;
        std::istream in(&buffer);
        ClArray trees;
        TreeParser parser(in, "broken.gt", &trees);
        parser.yyparse();
      },
      ::testing::ExitedWithCode(2),
      "\\(\"broken\\.gt\", line 1\\): input in the tree scanner failed\\.");
}

// Nesting: n "(" then the rest. Each "(" takes one parse-stack entry.
std::string nested(int n, const std::string& rest) {
  return std::string(n, '(') + rest;
}

TEST(TreeParserStack, OverflowsAtTenThousandEntries) {
  // The stack holds the start state, the file and n "(" before the name:
  // 9997 of them still fit (the error is the "]"), 9998 do not.
  Parsed fits = parse(nested(9997, "a]"), Grammar::Gene);
  EXPECT_EQ(fits.result, 1);
  EXPECT_EQ(firstLine(fits.errors), kParseErrorLine1);
  // With 9998 "(" there is no room left for the name, so the parse stops with status 2 instead of
  // reaching an ordinary syntax error.
  Parsed overflows = parse(nested(9998, "a"), Grammar::Gene);
  EXPECT_EQ(overflows.result, 2);
  EXPECT_EQ(firstLine(overflows.errors), "(\"in\", line 1): parser stack overflow.\n");
}

TEST(TreeParserStack, TwentyThousandLevelsGiveStackOverflowNotACrash) {
  // 20,000 levels is twice the stack limit; both grammars must stop with status 2 before any
  // closing bracket and keep no tree.
  std::string text = nested(20000, "a") + std::string(20000, ')') + ";\n";
  for (Grammar g : {Grammar::Gene, Grammar::Species}) {
    Parsed p = parse(text, g);
    EXPECT_EQ(p.result, 2);
    EXPECT_EQ(firstLine(p.errors), "(\"in\", line 1): parser stack overflow.\n");
    EXPECT_EQ(p.trees.size(), 0);
  }
}

// Trees built in full close to the stack limits; the limits themselves are
// probed with inputs that end in an error at their deepest point.
TEST(TreeParserStack, DeepChainIsBuiltWithCorrectLevels) {
  // 9000 levels fit under the 10,000-entry stack, and a one-leaf chain has a height equal to its
  // depth.
  const int depth = 9000;
  std::string text = nested(depth, "a") + std::string(depth, ')') + ";";
  Parsed p = parse(text, Grammar::Species);
  ASSERT_EQ(p.result, 0) << p.errors;
  const Tree& root = *p.trees.at<Tree>(0);
  EXPECT_EQ(root.height(), depth);
  EXPECT_EQ(root.numberOfLeaves(), 1);
  EXPECT_TRUE(treeIsConsistent(root));
}

// "(l0,(l1,(l2,...": each level leaves "(", the list and "," on the stack.
std::string rightCaterpillarOpening(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "(l" + std::to_string(i) + ",";
  return text;
}

TEST(TreeParserStack, RightNestedListsUseThreeEntriesPerLevel) {
  // 3300 levels take 9900 entries and still reach the "]" error; 3400 levels need 10,200 and
  // overflow.
  Parsed fits = parse(rightCaterpillarOpening(3300) + "last]", Grammar::Gene);
  EXPECT_EQ(fits.result, 1);
  EXPECT_EQ(firstLine(fits.errors), kParseErrorLine1);
  Parsed overflows = parse(rightCaterpillarOpening(3400) + "last]", Grammar::Gene);
  EXPECT_EQ(overflows.result, 2);
  EXPECT_EQ(firstLine(overflows.errors), "(\"in\", line 1): parser stack overflow.\n");
}

TEST(TreeParserStack, LeftNestedListsUseOneEntryPerLevel) {
  // ((((l0,l1),l2),l3),...: lists are left-recursive.
  Parsed fits = parse(nested(9990, "l0,l1]"), Grammar::Gene);
  EXPECT_EQ(fits.result, 1);
  EXPECT_EQ(firstLine(fits.errors), kParseErrorLine1);
}

TEST(TreeParserStack, CaterpillarsAreBuiltWithCorrectLevels) {
  // Right-nested lists take three stack entries per level, left-nested ones
  // one: 5,000 leaves fit only on the left.
  const int rightLevels = 3000;
  // 3000 right-nested levels take about 9000 entries, and 4999 left-nested levels about 5000,
  // which the right-nested shape could not hold.
  const int leftLevels = 4999;
  std::string right =
      rightCaterpillarOpening(rightLevels) + "last" + std::string(rightLevels, ')') + ";";
  std::string left = nested(leftLevels, "l0");
  // Closing after each later leaf builds ((l0,l1),l2)...: the root's second child is l4999, and
  // its first child's second child is l4998.
  for (int i = 1; i <= leftLevels; ++i) left += ",l" + std::to_string(i) + ")";
  left += ";";
  Parsed p = parse(right + "\n" + left, Grammar::Gene);
  ASSERT_EQ(p.result, 0) << p.errors;
  ASSERT_EQ(p.trees.size(), 2);
  const int levels[] = {rightLevels, leftLevels};
  for (int i = 0; i < 2; ++i) {
    const Tree& root = *p.trees.at<Tree>(i);
    EXPECT_EQ(root.numberOfLeaves(), levels[i] + 1);
    EXPECT_EQ(root.height(), levels[i]);
    EXPECT_TRUE(treeIsConsistent(root));
  }
  EXPECT_EQ(p.trees.at<Tree>(0)->child(0).name, "l0");
  EXPECT_EQ(p.trees.at<Tree>(1)->child(1).name, "l4999");
  EXPECT_EQ(p.trees.at<Tree>(1)->child(0).child(1).name, "l4998");
}

TEST(TreeParserStack, DeepVariableTreeIsCopiedWholeAtEveryUse) {
  // A 5,000-leaf species caterpillar in a variable, used twice in one tree
  // and once alone: every use is a complete copy, and the variable keeps its tree.
  const int levels = 4999;
  std::string caterpillar = nested(levels, "s0");
  for (int i = 1; i <= levels; ++i) caterpillar += ",s" + std::to_string(i) + ")";
  // c$ holds a 5000-leaf tree; the second statement uses it twice and the third uses it alone.
  Parsed p = parse("c$ = " + caterpillar + ";\n(c$,(c$,x)y);\nc$;", Grammar::Species);
  ASSERT_EQ(p.result, 0) << p.errors;
  ASSERT_EQ(p.trees.size(), 2);
  const Tree& pair = *p.trees.at<Tree>(0);
  EXPECT_EQ(pair.isA(), classid::SpeciesTree);
  // Two copies of 5000 leaves plus x give 10,001 leaves, and the inner copy sits two levels down,
  // so the height is the caterpillar's plus 2.
  EXPECT_EQ(pair.numberOfLeaves(), 2 * (levels + 1) + 1);
  EXPECT_EQ(pair.height(), levels + 2);
  EXPECT_TRUE(treeIsConsistent(pair));
  std::vector<int> classes = classesBelowRoot(pair);
  // Every node below the root, the copies included, must be a plain BioTree, and there are as many
  // of them as subtrees minus the root.
  EXPECT_EQ(classes.size(), static_cast<std::size_t>(pair.numberOfSubtrees() - 1));
  for (int c : classes) ASSERT_EQ(c, classid::BioTree);
  const Tree& alone = *p.trees.at<Tree>(1);
  EXPECT_EQ(alone.numberOfLeaves(), levels + 1);
  EXPECT_TRUE(treeIsConsistent(alone));
  // Both copies must equal the tree printed alone, so no use altered the variable's tree.
  EXPECT_TRUE(pair.child(0).isEqual(alone));
  EXPECT_TRUE(pair.child(1).child(0).isEqual(alone));
}

// Each line doubles the tree of the line before: the statement that would
// pass the node limit is refused at its line, before it is copied, in both
// grammars; the trees before it stay.
TEST(TreeParser, AStatementOverTheNodeLimitIsRefusedAtItsLine) {
  std::string text = "(a,b);\nv0$ = (a,b);\n";
  int line = 3;
  std::size_t nodes = 3;
  // The trees double on each line: v0$ has 3 nodes and vi$ has 2^(i+2)-1. With the limit of
  // 1,000,000 that the message names, v17$ with 524,287 nodes is the last to fit, and the loop
  // leaves line at 20.
  for (int i = 1; nodes * 2 + 1 <= TreeParser::kMaxTreeNodes; ++i, ++line) {
    text += "v" + std::to_string(i) + "$ = (v" + std::to_string(i - 1) + "$,v" +
            std::to_string(i - 1) + "$);\n";
    nodes = nodes * 2 + 1;
  }
  text += "(v" + std::to_string(line - 3) + "$,v" + std::to_string(line - 3) + "$);\n";
  for (Grammar grammar : {Grammar::Gene, Grammar::Species}) {
    Parsed p = parse(text, grammar);
    EXPECT_NE(p.result, 0);
    EXPECT_EQ(firstLine(p.errors),
              "(\"in\", line " + std::to_string(line) +
                  "): tree statement exceeds the limit of 1000000 nodes (check the "
                  "uses of tree variables).\n");
    // Only the first (a,b) was stored; assignments add no trees.
    EXPECT_EQ(p.text(), "(a,b)");
  }
}

TEST(TreeParser, HundredThousandLeavesInOneTree) {
  // 1000 groups of 100 leaves: wide lists at two levels.
  std::string text = "(";
  // Builds ((g0,...,g99),(g100,...),...)root from 1000 groups of 100, so g99999 is the last leaf
  // of the last group.
  for (int g = 0; g < 1000; ++g) {
    text += g ? ",(" : "(";
    for (int i = 0; i < 100; ++i) text += (i ? ",g" : "g") + std::to_string(g * 100 + i);
    text += ")";
  }
  text += ")root;";
  Parsed p = parse(text, Grammar::Gene);
  ASSERT_EQ(p.result, 0) << p.errors;
  const Tree& root = *p.trees.at<Tree>(0);
  EXPECT_EQ(root.numberOfLeaves(), 100000);
  ASSERT_EQ(root.childCount(), 1000u);
  EXPECT_EQ(root.child(0).child(0).name, "g0");
  EXPECT_EQ(root.child(999).child(99).name, "g99999");
  EXPECT_EQ(root.name, "root");
}

TEST(TreeParser, TenThousandLeavesInOneList) {
  const int leaves = 10000;
  std::string text = "(";
  // One flat list of 10,000 leaves; the last child must be g9999, so the order of the list is
  // kept.
  for (int i = 0; i < leaves; ++i) text += (i ? ",g" : "g") + std::to_string(i);
  text += ");";
  Parsed p = parse(text, Grammar::Species);
  ASSERT_EQ(p.result, 0) << p.errors;
  const Tree& root = *p.trees.at<Tree>(0);
  ASSERT_EQ(root.childCount(), static_cast<unsigned>(leaves));
  EXPECT_EQ(root.child(leaves - 1).name, "g9999");
}

}  // namespace
