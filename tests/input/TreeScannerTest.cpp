/*
 * Checks the tree-text scanner from the outside. Each test feeds a string through an istringstream
 * and calls lex until it returns the end-of-input kind, then compares the kinds, values and
 * positions the scanner reports. The table-driven suite uses describe and tokens to turn a whole
 * input into one readable line, so each case states its expected result as text. Further tests
 * cover line and column counting, tokens that straddle the scanner's read chunks, the shared
 * registry of $ variables, and the process exit on a stream that throws.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "input/TTreeVariable.h"
#include "input/TreeScanner.h"

namespace {

// One token as readable text: NAME(x), INT(5), REAL(0.5), VAR(x$), END, or
// the byte of a single-character token as 'c' (printable) or #decimal.
std::string describe(int kind, const TreeTokenValue& v) {
  std::ostringstream os;
  // Any kind other than the named constants is a single-byte token whose kind is the byte itself,
  // from 0 to 255, as the cases zero byte -> #0 and 0xF2 -> #242 show; v is read only for the
  // named kinds that carry a value.
  switch (kind) {
    case treetoken::kEndOfInput:
      return "END";
    case treetoken::kName:
      // Names and bad tokens both carry their text through the name pointer; for a bad token that
      // text is the scanner's message, such as "quoted name is not closed".
      os << "NAME(" << v.name->c_str() << ")";
      break;
    case treetoken::kInteger:
      os << "INT(" << v.integer << ")";
      break;
    case treetoken::kReal:
      os << "REAL(" << v.real << ")";
      break;
    case treetoken::kVariable:
      os << "VAR(" << v.variable->name.c_str() << ")";
      break;
    case treetoken::kBadToken:
      os << "BAD(" << v.name->c_str() << ")";
      break;
    default:
      // Space, DEL, control bytes and bytes above 0x7F all fall to the numeric form, so a lone
      // carriage return prints as #13 and 0xF2 as #242.
      if (kind > ' ' && kind < 0x7F) {
        os << "'" << static_cast<char>(kind) << "'";
      } else {
        os << "#" << kind;
      }
  }
  return os.str();
}

// All tokens of the text, space separated, END included.
std::string tokens(const std::string& text) {
  std::istringstream in(text);
  TreeScanner scanner(in);
  std::string out;
  // The guard stops after 100 tokens if the scanner never reports the end, so the result then
  // lacks END and the comparison fails rather than the test hanging.
  for (int guard = 0; guard < 100; ++guard) {
    TreeTokenValue value;
    int kind = scanner.lex(value);
    out += (out.empty() ? "" : " ") + describe(kind, value);
    if (kind == treetoken::kEndOfInput)
      break;
  }
  return out;
}

// what names the case and is shown only on failure; input is a std::string so that a case can hold
// a zero byte, which a plain C string would cut off.
struct TokenCase {
  const char* what;
  std::string input;
  const char* expected;
};

class TokenRules : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenRules, GiveTheseTokens) {
  EXPECT_EQ(tokens(GetParam().input), GetParam().expected) << GetParam().what;
}

// The cases pin down rules that are easy to break: a sign joins a number only when a digit or a
// point and digit follows; an "e" without exponent digits is left to start a name; integers
// saturate at 2147483647 instead of failing; an error inside a quoted name is reported and
// scanning resumes after it.
INSTANTIATE_TEST_SUITE_P(
    Scanner, TokenRules,
    ::testing::Values(
        TokenCase{"signed numbers", "-0.5 +2 -.5 -7", "REAL(-0.5) INT(2) REAL(-0.5) INT(-7) END"},
        TokenCase{"a sign without a digit is a character", "- 1 +a", "'-' INT(1) '+' NAME(a) END"},
        TokenCase{"exponents", "1e-5 2.5E+3 .5e2 3e0",
                  "REAL(1e-05) REAL(2500) REAL(50) REAL(3) END"},
        TokenCase{"an exponent needs digits", "1e 1e-x 1ex",
                  "INT(1) NAME(e) INT(1) NAME(e-x) INT(1) NAME(ex) END"},
        TokenCase{"a number too large for a double", "1e999",
                  "BAD(number 1e999 is out of range) END"},
        TokenCase{"quoted names", "'Homo sapiens' 'it''s' 'a,b:(c)'",
                  "NAME(Homo sapiens) NAME(it's) NAME(a,b:(c)) END"},
        TokenCase{"comment brackets inside a quoted name", "'[x]' '//'", "NAME([x]) NAME(//) END"},
        TokenCase{"unclosed quoted name", "'abc", "BAD(quoted name is not closed) END"},
        TokenCase{"line end inside a quoted name", "'a\nb'",
                  "BAD(control byte 0x0A inside a quoted name) NAME(b) BAD(quoted name is not "
                  "closed) END"},
        TokenCase{"bracket comments", "a[&&NHX:S=x]:0.5[c\n]", "NAME(a) ':' REAL(0.5) END"},
        TokenCase{"a bracket comment left open ends the input", "a [b", "NAME(a) END"},
        TokenCase{"byte-order mark at the start", "\xEF\xBB\xBF(a)", "'(' NAME(a) ')' END"},
        TokenCase{"byte-order mark elsewhere is a name", "a \xEF\xBB\xBF",
                  "NAME(a) NAME(\xEF\xBB\xBF) END"},
        TokenCase{"dots, plus and minus inside names", "a-b x.1 a+b",
                  "NAME(a-b) NAME(x.1) NAME(a+b) END"},
        TokenCase{"a digit on one side of the point is enough", "1. .5 2.75",
                  "REAL(1) REAL(0.5) REAL(2.75) END"},
        TokenCase{"a second point starts a new number", "1.2.3", "REAL(1.2) REAL(0.3) END"},
        TokenCase{"a point alone is a character", ". a", "'.' NAME(a) END"},
        TokenCase{"leading zeros", "007", "INT(7) END"},
        TokenCase{"largest integer", "2147483647", "INT(2147483647) END"},
        TokenCase{"integer one above the largest saturates", "2147483648", "INT(2147483647) END"},
        TokenCase{"very long integer saturates", "99999999999999999999999", "INT(2147483647) END"},
        TokenCase{"digits then letters", "12abc", "INT(12) NAME(abc) END"},
        TokenCase{"underscore starts a name", "_a1", "NAME(_a1) END"},
        TokenCase{"variable keeps its dollar", "x$ a.b-c$", "VAR(x$) VAR(a.b-c$) END"},
        TokenCase{"dollar alone and a second dollar", "$ a$$", "'$' VAR(a$) '$' END"},
        TokenCase{"CR LF is a line end", "a\r\nb\r", "NAME(a) NAME(b) END"},
        TokenCase{"a carriage return alone is a token", "a\rb", "NAME(a) #13 NAME(b) END"},
        TokenCase{"zero byte is a token, not the end", std::string("a\0b", 3),
                  "NAME(a) #0 NAME(b) END"},
        TokenCase{"0xF1 is a letter, 0xF2 is not", "\xF1q \xF2q", "NAME(\xF1q) #242 NAME(q) END"},
        TokenCase{"0x80 is a letter", "\x80", "NAME(\x80) END"},
        TokenCase{"slash and star alone", "a/b */", "NAME(a) '/' NAME(b) '*' '/' END"},
        TokenCase{"grammar characters", ";=,:()|]", "';' '=' ',' ':' '(' ')' '|' ']' END"},
        TokenCase{"line comment", "a // b c\nd", "NAME(a) NAME(d) END"},
        TokenCase{"block comment", "a /* b\n c */ d", "NAME(a) NAME(d) END"},
        TokenCase{"no nesting of block comments", "/* /* a */ b */", "NAME(b) '*' '/' END"},
        TokenCase{"line comment inside a block comment means nothing", "/* // */ a", "NAME(a) END"},
        TokenCase{"block comment opened in a line comment runs past the line end",
                  "// a /* b\nc\n*/ d", "NAME(d) END"},
        TokenCase{"after that block comment the rest of its line is read", "// a /* b */ c\nd",
                  "NAME(c) NAME(d) END"},
        TokenCase{"the star of the opening does not close", "/*/ a", "END"},
        TokenCase{"unterminated block comment ends the input", "a /* b", "NAME(a) END"},
        TokenCase{"unterminated line comment ends the input", "a // b", "NAME(a) END"},
        TokenCase{"empty input", "", "END"}));

// lineNumber is where reading stopped, not where the token began: after "a" it is 1; "b" follows a
// comment holding two line ends, so 4; "d" gives 5; the final line end makes the END reading 6.
TEST(TreeScanner, CountsLinesInCommentsAndBetweenTokens) {
  std::istringstream in("a\n/*\n\n*/ b // c\n\td\n");
  TreeScanner scanner(in);
  std::vector<int> lines;
  TreeTokenValue value;
  while (scanner.lex(value) != treetoken::kEndOfInput) lines.push_back(scanner.lineNumber());
  lines.push_back(scanner.lineNumber());
  EXPECT_EQ(lines, (std::vector<int>{1, 4, 5, 6}));
}

// Each lone "\r" is a #13 token and not a line end, so after both tokens and END the count is
// still 1.
TEST(TreeScanner, LineCountStartsAtOneAndIgnoresCarriageReturns) {
  std::istringstream in("\r\r");
  TreeScanner scanner(in);
  EXPECT_EQ(scanner.lineNumber(), 1);
  TreeTokenValue value;
  scanner.lex(value);
  scanner.lex(value);
  EXPECT_EQ(scanner.lex(value), treetoken::kEndOfInput);
  EXPECT_EQ(scanner.lineNumber(), 1);
}

TEST(TreeScanner, GivesTheLineAndColumnWhereEachTokenStarts) {
  std::istringstream in("\xEF\xBB\xBF(ab,\r\n  'c d':-1.5)");
  TreeScanner scanner(in);
  TreeTokenValue value;
  std::vector<std::pair<int, long long>> positions;
  while (scanner.lex(value) != treetoken::kEndOfInput)
    positions.emplace_back(scanner.tokenLine(), scanner.tokenColumn());
  EXPECT_EQ(positions, (std::vector<std::pair<int, long long>>{
                           {1, 1}, {1, 2}, {1, 4}, {2, 3}, {2, 8}, {2, 9}, {2, 13}}));
}

// 65530 spaces put the name at bytes 65530 to 65541, across the 65536-byte mark.
TEST(TreeScanner, ReadsTokensAcrossItsBufferBoundary) {
  // A name straddling the scanner's 64 KiB read chunks must stay whole.
  std::string text(65530, ' ');
  text += "abcdefghijkl 12345.678";
  std::istringstream in(text);
  TreeScanner scanner(in);
  TreeTokenValue value;
  ASSERT_EQ(scanner.lex(value), treetoken::kName);
  EXPECT_EQ(*value.name, "abcdefghijkl");
  ASSERT_EQ(scanner.lex(value), treetoken::kReal);
  EXPECT_DOUBLE_EQ(value.real, 12345.678);
}

// 65534 spaces put "1" at byte 65534 and "e" at byte 65535, the last of the first 64 KiB; the
// scanner must read the next chunk to see "-5". value.text keeps the number as written.
TEST(TreeScanner, LooksPastItsBufferBoundaryForAnExponent) {
  // "1e-5" with the "e" as the last byte of the first chunk.
  std::string text(65535 - 1, ' ');
  text += "1e-5 'x''";
  text += "y'";
  std::istringstream in(text);
  TreeScanner scanner(in);
  TreeTokenValue value;
  ASSERT_EQ(scanner.lex(value), treetoken::kReal);
  EXPECT_EQ(value.text, "1e-5");
  ASSERT_EQ(scanner.lex(value), treetoken::kName);
  EXPECT_EQ(*value.name, "x'y");
}

// The scanner keeps one variable object per spelling, stored with its dollar sign: repeating x$
// returns the same pointer, and the lookup "x" finds nothing. New entries go to the head of the
// list.
TEST(TreeScanner, OneVariableObjectPerNameWithoutTree) {
  std::istringstream in("x$ y$ x$");
  TreeScanner scanner(in);
  TreeTokenValue first, second, third;
  ASSERT_EQ(scanner.lex(first), treetoken::kVariable);
  ASSERT_EQ(scanner.lex(second), treetoken::kVariable);
  ASSERT_EQ(scanner.lex(third), treetoken::kVariable);
  EXPECT_EQ(first.variable, third.variable);
  EXPECT_NE(first.variable, second.variable);
  EXPECT_EQ(first.variable->type, treetoken::kVariable);
  EXPECT_EQ(first.variable->tree, nullptr);
  EXPECT_EQ(scanner.variables().find("x$"), first.variable);
  EXPECT_EQ(scanner.variables().head(), second.variable);  // newest first
  EXPECT_EQ(scanner.variables().find("x"), nullptr);
}

// A stream whose reading fails at the first attempt.
class BrokenBuffer : public std::streambuf {
 protected:
  // Reading fails at the first attempt because underflow throws instead of returning a byte.
  int_type underflow() override { throw std::ios_base::failure("disk gone"); }
};

// The scanner is expected to end the process with status 2 and write a message matching this
// pattern to stderr; EXPECT_EXIT runs the block in a child process so that the exit does not end
// the test run.
TEST(TreeScannerDeathTest, UnreadableInputEndsTheProcessWithStatusTwo) {
  EXPECT_EXIT(
      {
        BrokenBuffer buffer;
        std::istream in(&buffer);
        TreeScanner scanner(in);
        TreeTokenValue value;
        scanner.lex(value);
      },
      ::testing::ExitedWithCode(2), "input in the tree scanner failed");
}

}  // namespace
