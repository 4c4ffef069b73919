#pragma once

#include <vector>

// Parse tables of a small context-free grammar for a deterministic bottom-up
// parser with one token of lookahead (LALR(1)), built when the object is
// constructed. The tree-file grammars are tiny, so building them per parser
// costs next to nothing and keeps each grammar readable as a list of rules.
//
// Symbols are numbered: terminals 0 .. terminalCount - 1, nonterminals after
// them. Rule 0 must be the augmented start rule `$accept: start END`; reducing
// it means the input is accepted.
//
// Like the classic yacc-style parsers, every state that can reduce has a
// default reduction (the rule reduced on the most lookaheads): a token that
// the state cannot shift is reduced by it, and the syntax error surfaces in
// the next state that has to shift. A state whose only action is its
// default reduction needs no lookahead token at all.
class LalrTable {
 public:
  struct Rule {
    int lhs;
    std::vector<int> rhs;
  };

  enum class ActionKind { Error, Shift, Reduce, Accept };
  struct Action {
    ActionKind kind;
    int target;  // new state for Shift, rule for Reduce
  };

  // Throws std::logic_error when the grammar is not LALR(1).
  LalrTable(int terminalCount, int symbolCount, std::vector<Rule> rules);

  int stateCount() const { return static_cast<int>(states_.size()); }
  // False when the state reduces by its default rule whatever comes next.
  bool needsLookahead(int state) const { return states_[state].needsLookahead; }
  // Action for the lookahead terminal; without lookahead pass -1.
  Action action(int state, int terminal) const;
  // State entered after reducing to `nonterminal` on top of `state`; -1 if none.
  int goTo(int state, int nonterminal) const;
  const Rule& rule(int r) const { return rules_[r]; }

 private:
  struct State {
    std::vector<int> next;    // per symbol: target state or -1
    std::vector<int> reduce;  // per terminal: rule reduced explicitly or -1
    int defaultRule = -1;
    bool needsLookahead = true;
  };

  void build();

  int terminalCount_;
  int symbolCount_;
  std::vector<Rule> rules_;
  std::vector<State> states_;
};
