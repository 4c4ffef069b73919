#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "input/LalrTable.h"

namespace {

using Kind = LalrTable::ActionKind;

// Terminals and nonterminals of the small grammars below.
enum { END, A, PLUS, COLON, BAR, kTerminals, ACCEPT = kTerminals, S, E, L, N, kSymbols };

// Runs the tables over the tokens (END appended): true when accepted.
bool accepts(const LalrTable& t, std::vector<int> tokens) {
  tokens.push_back(END);
  std::vector<int> stack{0};
  size_t next = 0;
  for (;;) {
    int look = t.needsLookahead(stack.back()) ? tokens[next] : -1;
    LalrTable::Action a = t.action(stack.back(), look);
    switch (a.kind) {
      case Kind::Accept:
        return true;
      case Kind::Error:
        return false;
      case Kind::Shift:
        stack.push_back(a.target);
        ++next;
        break;
      case Kind::Reduce:
        stack.resize(stack.size() - t.rule(a.target).rhs.size());
        stack.push_back(t.goTo(stack.back(), t.rule(a.target).lhs));
        break;
    }
  }
}

TEST(LalrTable, RejectsGrammarsWithConflicts) {
  // E: E "+" E | a  (shift/reduce conflict on "+")
  EXPECT_THROW(LalrTable(kTerminals, kSymbols, {{ACCEPT, {E, END}}, {E, {E, PLUS, E}}, {E, {A}}}),
               std::logic_error);
  // S: E | L, both made of a single a  (reduce/reduce conflict)
  EXPECT_THROW(
      LalrTable(kTerminals, kSymbols, {{ACCEPT, {S, END}}, {S, {E}}, {S, {L}}, {E, {A}}, {L, {A}}}),
      std::logic_error);
}

// S: L | N ":" L;  L: a | L "|" a;  N: a.
// After a leading "a" only the next token tells a list from a label.
const std::vector<LalrTable::Rule> kLabelledLists = {
    {ACCEPT, {S, END}}, {S, {L}}, {S, {N, COLON, L}}, {L, {A}}, {L, {L, BAR, A}}, {N, {A}}};
const int kListOfOne = 3;
const int kLabel = 5;

TEST(LalrTable, ChoosesBetweenReductionsByLookahead) {
  LalrTable t(kTerminals, kSymbols, kLabelledLists);
  LalrTable::Action first = t.action(0, A);
  ASSERT_EQ(first.kind, Kind::Shift);
  int afterA = first.target;
  EXPECT_TRUE(t.needsLookahead(afterA));
  EXPECT_EQ(t.action(afterA, COLON).kind, Kind::Reduce);
  EXPECT_EQ(t.action(afterA, COLON).target, kLabel);
  EXPECT_EQ(t.action(afterA, END).target, kListOfOne);
  EXPECT_EQ(t.action(afterA, BAR).target, kListOfOne);
  // Any other token takes the default reduction; the error shows up later.
  EXPECT_EQ(t.action(afterA, PLUS).target, kListOfOne);
}

TEST(LalrTable, AcceptsExactlyTheLanguage) {
  LalrTable t(kTerminals, kSymbols, kLabelledLists);
  EXPECT_TRUE(accepts(t, {A}));
  EXPECT_TRUE(accepts(t, {A, BAR, A, BAR, A}));
  EXPECT_TRUE(accepts(t, {A, COLON, A, BAR, A}));
  EXPECT_FALSE(accepts(t, {}));
  EXPECT_FALSE(accepts(t, {A, COLON}));
  EXPECT_FALSE(accepts(t, {A, A}));
  EXPECT_FALSE(accepts(t, {A, COLON, A, COLON, A}));
  EXPECT_FALSE(accepts(t, {BAR, A}));
  EXPECT_FALSE(accepts(t, {A, PLUS}));
}

TEST(LalrTable, StatesWithOneReductionOnlyNeedNoLookahead) {
  LalrTable t(kTerminals, kSymbols, kLabelledLists);
  // Shifting "a" after "a :" leads to a state that can only reduce L: a.
  int afterA = t.action(0, A).target;
  int afterLabel = t.goTo(0, N);
  int afterColon = t.action(afterLabel, COLON).target;
  int listStart = t.action(afterColon, A).target;
  EXPECT_NE(listStart, afterA);
  EXPECT_FALSE(t.needsLookahead(listStart));
  EXPECT_EQ(t.action(listStart, -1).target, kListOfOne);
}

}  // namespace
