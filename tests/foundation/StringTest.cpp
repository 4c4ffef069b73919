/*
 * Exercises String against std::string and fixed expectations. It covers construction from
 * numbers, bools, chars and null, then copying, cloning, moving, assignment, and storage across
 * the inline limit. It also covers concatenation, the clamped position rules of the search
 * queries, byte order, equality across classes, trimming, substrings, repetition, replacement,
 * case change and the Object identity calls. Most checks read a String through text(), so the
 * compared result is exactly the bytes that length() reports.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "TrackedElement.h"
#include "foundation/ClArray.h"
#include "foundation/String.h"

namespace {

// Builds the std::string from c_str() and length() together, so a wrong length shows up even when
// the terminator sits in the right place.
std::string text(const String& s) {
  return std::string(s.c_str(), s.length());
}

TEST(StringConstruction, FromValues) {
  // A null char pointer must give an empty string whose c_str() is still a readable "" rather than
  // null.
  String fromNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNull.length(), 0);
  EXPECT_STREQ(fromNull.c_str(), "");

  // The second argument is the count of significant digits in the general notation a stream
  // writes. 3.14159 at 3 gives 3.14, 123456789.0 at 3 switches to exponent form, and -2.5 at 6
  // drops trailing zeros.
  EXPECT_EQ(text(String(3.14159, 3)), "3.14");
  EXPECT_EQ(text(String(1e-7, 2)), "1e-07");
  EXPECT_EQ(text(String(-2.5, 6)), "-2.5");
  EXPECT_EQ(text(String(123456789.0, 3)), "1.23e+08");
  EXPECT_EQ(text(String(true)), "true");
  EXPECT_EQ(text(String(false)), "false");
  EXPECT_EQ(text(String('x')), "x");
  EXPECT_EQ(text(String(-42)), "-42");
  // Compared with std::to_string so the check holds whatever width long has; LONG_MIN is the one
  // value whose negation overflows long.
  EXPECT_EQ(text(String(LONG_MIN)), std::to_string(LONG_MIN));
  EXPECT_EQ(text(String(4294967295u)), "4294967295");
  EXPECT_EQ(text(String(ULONG_MAX)), std::to_string(ULONG_MAX));
}

TEST(StringConstruction, ConstructorMethodReplacesText) {
  String s("something long");
  // The constructor method reinitialises an existing object in place, here shrinking a 14-byte
  // text to two bytes.
  s.constructor(-7L);
  EXPECT_EQ(text(s), "-7");
  s.constructor(12UL);
  EXPECT_EQ(text(s), "12");
}

TEST(StringConstruction, CopiesAreIndependent) {
  String a("abc");
  String b(a);
  // clone() returns a new heap object; the unique_ptr owns and deletes it.
  std::unique_ptr<String> c(a.clone());
  a.replace('a', 'z');
  EXPECT_EQ(text(a), "zbc");
  EXPECT_EQ(text(b), "abc");
  EXPECT_EQ(text(*c), "abc");
}

TEST(StringConstruction, MovedFromStringIsUsableAndEmpty) {
  String a("abc");
  String b(std::move(a));
  EXPECT_EQ(text(b), "abc");
  // After the move the source must read as empty and still accept appends and assignment.
  EXPECT_EQ(a.length(), 0);  // NOLINT: reading a moved-from string on purpose
  EXPECT_STREQ(a.c_str(), "");
  a += "x";
  EXPECT_EQ(text(a), "x");
  a = std::move(b);
  EXPECT_EQ(text(a), "abc");
}

TEST(StringAssignment, ReplacesTextOfAnyLength) {
  String s("abc");
  s = "xyz";
  EXPECT_EQ(text(s), "xyz");
  s = "longer text";
  EXPECT_EQ(text(s), "longer text");
  s = 'q';
  EXPECT_EQ(text(s), "q");
  // Assigning a null pointer empties the string just as the null constructor does.
  s = static_cast<const char*>(nullptr);
  EXPECT_EQ(s.length(), 0);
  String t("abcdef");
  t = t;  // self-assignment keeps the text
  EXPECT_EQ(text(t), "abcdef");
}

// Short texts are kept in the object and long ones on the heap: every
// operation that can carry a text across that line (built up a byte at a
// time, cut down, moved, swapped by move assignment, assigned from a part of
// itself) gives what std::string gives, at every length around it.
TEST(StringStorage, TextsOfEveryLengthAroundTheInlineLimitBehaveAlike) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (size_t n = 0; n <= 30; ++n) {
    SCOPED_TRACE("length " + std::to_string(n));
    const std::string model = alphabet.substr(0, n);
    String grown;
    // Appending one byte at a time makes some append cross the inline limit for every n above it.
    for (char c : model) grown += c;
    EXPECT_EQ(text(grown), model);
    // The terminator must sit right after the n bytes at every length.
    EXPECT_EQ(grown.c_str()[n], '\0');

    String copy(grown);
    // Changing the copy must leave grown untouched, so the copy cannot share its buffer.
    copy.replace('a', 'A');
    EXPECT_EQ(text(grown), model);
    // Uppercasing the copy after its 'a' became 'A' must equal uppercasing the untouched model.
    EXPECT_EQ(text(copy.toUpperCase()), text(String(model.c_str()).toUpperCase()));

    String moved(std::move(copy));
    EXPECT_EQ(copy.length(), 0);  // NOLINT: reading a moved-from string on purpose
    String other("a text longer than any inline one");
    // Move assignment into a string that holds a long text is expected to hand that text back to
    // the source, as the check two lines down shows.
    other = std::move(moved);
    EXPECT_EQ(text(other).size(), n);
    EXPECT_EQ(text(moved), "a text longer than any inline one");  // NOLINT: swapped on purpose

    // Down from a long text and up from a short one, through parts of itself.
    String cut(alphabet.c_str());
    // The source of the assignment is a part of the target itself; substring's end is exclusive,
    // so n = 3 keeps "bcd" from the 36-byte alphabet.
    cut = cut.substring(1, static_cast<int>(n) + 1);
    EXPECT_EQ(text(cut), alphabet.substr(1, n));
    String part(model.c_str());
    // Assigning half of itself cuts a short or long text down to n / 2 bytes; for n = 5 that keeps
    // "ab".
    part = part.substring(0, static_cast<int>(n) / 2);
    EXPECT_EQ(text(part), model.substr(0, n / 2));
    part += grown;
    EXPECT_EQ(text(part), model.substr(0, n / 2) + model);
    // Repeating twice the half-plus-whole text must match the same string spelled out with
    // std::string.
    EXPECT_TRUE((part * 2).isEqual(
        (model.substr(0, n / 2) + model + model.substr(0, n / 2) + model).c_str()));
    // isLessThan must agree with std::string's < even though one operand is a prefix of the other.
    EXPECT_EQ(grown.isLessThan(part), model < model.substr(0, n / 2) + model);
  }
}

TEST(StringConcatenation, AppendsTextsAndBytes) {
  String s("ab");
  s += String("cd");
  s += "ef";
  s += 'g';
  s += "";
  s += String();
  EXPECT_EQ(text(s), "abcdefg");
  // Appending a string to itself must read the original bytes, doubling seven bytes into fourteen.
  s += s;  // appending itself doubles it
  EXPECT_EQ(text(s), "abcdefgabcdefg");
  EXPECT_EQ(text(String("x") + String("y") + "z"), "xyz");
}

// One row per query: the text, the operation, its argument, the start
// position and the expected result.
enum class Query { IndexOfChar, IndexOfString, LastIndexOfChar, LastIndexOfString, StartsWith };

struct QueryCase {
  const char* text;
  Query query;
  const char* argument;  // a char query uses the first byte
  int from;
  int expected;  // for StartsWith: 1 true, 0 false
};

// Each row fixes one rule. indexOf returns the length when nothing is found, clamps a negative
// from to 0, and clamps from for a string argument to length minus its length. lastIndexOf for a
// char searches down from from and returns -1 when nothing is found. lastIndexOf for a string
// finds the last match at or after from; a miss gives from - 1, or -1 when from plus the argument
// length passes the end. startsWith tests the argument at position from, and is false outside
// 0..length.
const QueryCase kQueryCases[] = {
    {"abc", Query::IndexOfChar, "x", 0, 3},
    {"abcabc", Query::IndexOfChar, "b", 2, 4},
    {"abc", Query::IndexOfChar, "a", -5, 0},
    {"abc", Query::IndexOfChar, "a", 3, 3},
    {"abc", Query::IndexOfChar, "c", 99, 3},
    {"", Query::IndexOfChar, "a", 0, 0},
    {"abcabc", Query::IndexOfString, "bc", 2, 4},
    {"abcabc", Query::IndexOfString, "bc", 0, 1},
    {"abcabc", Query::IndexOfString, "bc", 10, 4},  // from clamped to 4
    {"abcabc", Query::IndexOfString, "ab", 10, 6},  // clamped to 4, not found
    {"abcabc", Query::IndexOfString, "ab", -3, 0},
    {"abc", Query::IndexOfString, "", 10, 3},
    {"abc", Query::IndexOfString, "", -2, 0},
    {"abc", Query::IndexOfString, "", 1, 1},
    {"ab", Query::IndexOfString, "abc", 0, 2},
    {"abc", Query::IndexOfString, "x", 0, 3},
    {"abc", Query::LastIndexOfChar, "x", 10, -1},
    {"abca", Query::LastIndexOfChar, "a", 10, 3},
    {"abca", Query::LastIndexOfChar, "a", 2, 0},
    {"abca", Query::LastIndexOfChar, "a", 3, 3},
    {"abc", Query::LastIndexOfChar, "a", -1, -1},
    {"", Query::LastIndexOfChar, "a", 0, -1},
    {"abcabc", Query::LastIndexOfString, "bc", 0, 4},
    {"abcabc", Query::LastIndexOfString, "bc", 4, 4},
    {"abcabc", Query::LastIndexOfString, "bc", 5, -1},  // 5 + 2 runs past the end
    {"abcabc", Query::LastIndexOfString, "ab", 1, 3},
    {"abcabc", Query::LastIndexOfString, "bc", -3, 4},
    {"abcabc", Query::LastIndexOfString, "x", 2, 1},  // not found: from - 1
    {"abcabc", Query::LastIndexOfString, "zz", 0, -1},
    {"abcabc", Query::LastIndexOfString, "", 3, 6},
    {"abc", Query::LastIndexOfString, "", 4, -1},
    {"abc", Query::StartsWith, "bc", 1, 1},
    {"abc", Query::StartsWith, "bc", 2, 0},
    {"abc", Query::StartsWith, "ab", 0, 1},
    {"abc", Query::StartsWith, "abcd", 0, 0},
    {"abc", Query::StartsWith, "", 3, 1},
    {"abc", Query::StartsWith, "", 0, 1},
    {"abc", Query::StartsWith, "", 4, 0},
    {"abc", Query::StartsWith, "a", -1, 0},
};

// The message names the row, so one failing row is easy to find among the rest of the table.
TEST(StringQueries, PositionsFollowTheClampingRules) {
  for (const QueryCase& c : kQueryCases) {
    String s(c.text);
    String argument(c.argument);
    int actual = 0;
    switch (c.query) {
      case Query::IndexOfChar:
        actual = s.indexOf(c.argument[0], c.from);
        break;
      case Query::IndexOfString:
        actual = s.indexOf(argument, c.from);
        break;
      case Query::LastIndexOfChar:
        actual = s.lastIndexOf(c.argument[0], c.from);
        break;
      case Query::LastIndexOfString:
        actual = s.lastIndexOf(argument, c.from);
        break;
      case Query::StartsWith:
        actual = s.startsWith(argument, c.from) ? 1 : 0;
        break;
    }
    EXPECT_EQ(actual, c.expected) << "text '" << c.text << "', query " << static_cast<int>(c.query)
                                  << ", argument '" << c.argument << "', from " << c.from;
  }
}

struct OrderCase {
  const char* a;
  const char* b;
  bool aLessThanB;
};

// Russian literals become KOI8-R bytes (0xC0..0xFF), which are negative as
// signed bytes and so order before ASCII and before the terminator.
const OrderCase kOrderCases[] = {
    {"a", "b", true},          {"b", "a", false},          {"ab", "abc", true},
    {"abc", "ab", false},      {"ab", "ab", false},        {"", "a", true},
    {"", "", false},           {"B", "a", true},  // no case folding
    {"яблоко", "apple", true}, {"apple", "яблоко", false}, {"ab", "abя", false},
    {"abя", "ab", true},       {"а", "б", true},
};

// The String, char pointer and Sortable overloads must all give the same answer for each pair.
TEST(StringOrder, ComparesSignedBytes) {
  for (const OrderCase& c : kOrderCases) {
    String a(c.a);
    String b(c.b);
    EXPECT_EQ(a.isLessThan(b), c.aLessThanB) << "'" << c.a << "' < '" << c.b << "'";
    EXPECT_EQ(a.isLessThan(c.b), c.aLessThanB) << "'" << c.a << "' < text '" << c.b << "'";
    EXPECT_EQ(a.isLessThan(static_cast<const Sortable&>(b)), c.aLessThanB);
  }
}

// The derived comparisons follow isLessThan: b > a holds, and a is not greater than itself.
TEST(StringOrder, DerivedComparisons) {
  String a("a");
  String b("b");
  EXPECT_TRUE(b.isGraiterThan(a));
  EXPECT_FALSE(a.isGraiterThan(b));
  EXPECT_TRUE(b.isNotLessThan(a));
  EXPECT_TRUE(a.isNotGraiterThan(a));
}

TEST(StringEquality, ExactBytesAndSameClass) {
  String abc("abc");
  EXPECT_TRUE(abc.isEqual(String("abc")));
  EXPECT_TRUE(abc.isEqual("abc"));
  EXPECT_FALSE(abc.isEqual("abC"));
  EXPECT_FALSE(abc.isEqual("ab"));
  EXPECT_FALSE(abc.isEqual("abcd"));
  // An empty String equals a null pointer, which is read as empty text.
  EXPECT_TRUE(String().isEqual(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(abc.isEqual(static_cast<const Object&>(String("abc"))));

  ClArray array;
  array.add(abc);
  // Equality needs the same class, so a String and an array holding that very String are unequal
  // both ways round.
  EXPECT_FALSE(abc.isEqual(static_cast<const Object&>(array)));
  EXPECT_FALSE(array.isEqual(abc));

  // Never ordered against another class, whatever the values.
  int live = 0;
  // Key 1 and tag 0; live counts the element's copies, so it must outlive the element.
  TrackedElement other(1, 0, &live);
  EXPECT_FALSE(abc.isLessThan(static_cast<const Sortable&>(other)));
}

TEST(StringBlanks, TrimAndIsBlank) {
  EXPECT_EQ(text(String(" \ta b \n").trim()), "a b");
  // trim strips spaces, tabs and newlines but not a carriage return, so "\rab " keeps its leading
  // "\r".
  EXPECT_EQ(text(String("\rab ").trim()), "\rab");
  EXPECT_EQ(text(String(" \n\t ").trim()), "");
  EXPECT_EQ(text(String("").trim()), "");
  EXPECT_EQ(text(String("x").trim()), "x");

  EXPECT_TRUE(String("").isBlank());
  EXPECT_TRUE(String(" \t\n").isBlank());
  // isBlank uses the same set as trim, so a lone carriage return is not blank.
  EXPECT_FALSE(String("\r").isBlank());
  EXPECT_FALSE(String(" a ").isBlank());
}

TEST(StringPieces, SubstringRepeatReplaceCase) {
  String s("abcdef");
  // substring clamps its end to the length and its start to 0, and gives "" whenever start is not
  // below end.
  EXPECT_EQ(text(s.substring(2, 100)), "cdef");
  EXPECT_EQ(text(s.substring(4, 2)), "");
  EXPECT_EQ(text(s.substring(-3, 2)), "ab");
  EXPECT_EQ(text(s.substring(0, -1)), "");

  String ab("ab");
  EXPECT_EQ(text(ab * 3), "ababab");
  // A count of zero or below gives an empty string rather than failing.
  EXPECT_EQ(text(ab * 0), "");
  EXPECT_EQ(text(ab * -2), "");
  EXPECT_EQ(text(String() * 5), "");

  String path("a.b.c");
  // replace returns how many bytes it changed, so a second pass over the changed text returns 0.
  EXPECT_EQ(path.replace('.', '/'), 2);
  EXPECT_EQ(text(path), "a/b/c");
  EXPECT_EQ(path.replace('.', '/'), 0);

  // Only ASCII letters change case; KOI8-R bytes stay as they are.
  EXPECT_EQ(text(String("abC1я").toUpperCase()), text(String("ABC1я")));
  EXPECT_EQ(text(String("AbC1Я").toLowerCase()), text(String("abc1Я")));
}

TEST(StringObject, IdentityAndPrinting) {
  String s("gene");
  EXPECT_EQ(s.isA(), 0);
  EXPECT_STREQ(s.nameOf(), "String");
  EXPECT_TRUE(s.isClonable());
  EXPECT_TRUE(s.isSortable());
  std::ostringstream out;
  out << s << '|' << String();
  // Printing writes only the text, so an empty String adds nothing between the separator and the
  // end.
  EXPECT_EQ(out.str(), "gene|");
}

}  // namespace
