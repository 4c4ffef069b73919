/*
 * Builds LALR(1) parse tables from a list of rules when constructed, then answers action and goto
 * queries from them. build() works in stages that must run in order. It first computes the
 * nullable nonterminals and FIRST sets. It then builds the canonical LR(1) collection of item sets
 * by closure and transition. Next it merges item sets that share a core into LALR states and
 * remaps their transitions. Last, it fills each state's explicit reductions, chooses a default
 * rule, and decides whether the state needs a lookahead token.
 */
#include "input/LalrTable.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace {

// An LR(1) item: a rule, the position of the dot in its right side and the
// terminal that may follow once the rule is reduced.
struct Item {
  // rule indexes rules_, dot runs from 0 to that rule's rhs size, and look is a terminal number.
  int rule;
  int dot;
  int look;
  // Orders items by rule, then dot, then lookahead, so item sets kept sorted and unique compare
  // equal exactly when they hold the same items, as the map keys below require.
  bool operator<(const Item& o) const {
    return std::tie(rule, dot, look) < std::tie(o.rule, o.dot, o.look);
  }
  bool operator==(const Item& o) const { return rule == o.rule && dot == o.dot && look == o.look; }
};

using ItemSet = std::vector<Item>;  // sorted, unique
using Core = std::vector<std::pair<int, int>>;

// Items are sorted by rule and dot first, so the lookaheads of one (rule, dot) pair sit together
// and unique collapses them; e.g. (3,1,a), (3,1,b), (4,0,a) give the core (3,1), (4,0).
Core coreOf(const ItemSet& items) {
  Core core;
  for (const Item& i : items) core.emplace_back(i.rule, i.dot);
  core.erase(std::unique(core.begin(), core.end()), core.end());
  return core;
}

}  // namespace

// rules_ is filled in the initializer list before build() reads it.
LalrTable::LalrTable(int terminalCount, int symbolCount, std::vector<Rule> rules)
    : terminalCount_(terminalCount), symbolCount_(symbolCount), rules_(std::move(rules)) {
  build();
}

// A shift and an explicit reduction never share a terminal, because build() throws on that
// conflict. An explicit reduction by rule 0 means accept.
LalrTable::Action LalrTable::action(int state, int terminal) const {
  const State& s = states_[state];
  if (terminal >= 0) {
    if (s.next[terminal] >= 0)
      return {ActionKind::Shift, s.next[terminal]};
    if (s.reduce[terminal] >= 0) {
      int r = s.reduce[terminal];
      return {r == 0 ? ActionKind::Accept : ActionKind::Reduce, r};
    }
  }
  // The default rule answers any terminal without an explicit entry, including the -1 used when no
  // token was read.
  if (s.defaultRule >= 0) {
    return {s.defaultRule == 0 ? ActionKind::Accept : ActionKind::Reduce, s.defaultRule};
  }
  return {ActionKind::Error, -1};
}

// next is indexed by every symbol, so the same row that holds shifts holds the nonterminal
// transitions.
int LalrTable::goTo(int state, int nonterminal) const {
  return states_[state].next[nonterminal];
}

void LalrTable::build() {
  // Relies on the numbering: terminals come first, below terminalCount_.
  const int ruleCount = static_cast<int>(rules_.size());
  auto isTerminal = [&](int symbol) { return symbol < terminalCount_; };

  // Nullable nonterminals and FIRST sets, by fixed-point iteration.
  std::vector<bool> nullable(symbolCount_, false);
  // The FIRST set of a terminal is itself; nonterminal sets start empty and only grow.
  std::vector<std::set<int>> first(symbolCount_);
  for (int t = 0; t < terminalCount_; ++t) first[t].insert(t);
  // Each pass adds to FIRST(lhs) the FIRST sets of the rhs symbols, up to and including the first
  // one that is not nullable. The loop repeats until a pass changes nothing. E.g. for A: B c with
  // B nullable, FIRST(B) and {c} are added.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Rule& r : rules_) {
      bool allNullable = true;
      for (int symbol : r.rhs) {
        size_t before = first[r.lhs].size();
        first[r.lhs].insert(first[symbol].begin(), first[symbol].end());
        changed |= first[r.lhs].size() != before;
        if (!nullable[symbol]) {
          allNullable = false;
          break;
        }
      }
      // An empty rhs skips the inner loop and leaves allNullable true, so such a lhs becomes
      // nullable.
      if (allNullable && !nullable[r.lhs]) {
        nullable[r.lhs] = true;
        changed = true;
      }
    }
  }

  // Starting from the kernel, adds an item [B -> . gamma, b] for each rule of the nonterminal B
  // after the dot. Each b is taken from FIRST of the rest of the rhs, plus the item's own
  // lookahead when that rest can vanish.
  auto closure = [&](ItemSet kernel) {
    std::set<Item> items(kernel.begin(), kernel.end());
    std::vector<Item> work(kernel.begin(), kernel.end());
    while (!work.empty()) {
      Item item = work.back();
      work.pop_back();
      const std::vector<int>& rhs = rules_[item.rule].rhs;
      // Completed items and items with a terminal after the dot add nothing to the closure.
      if (item.dot >= static_cast<int>(rhs.size()) || isTerminal(rhs[item.dot]))
        continue;
      // Terminals that can follow the nonterminal after the dot.
      std::set<int> follow;
      bool restNullable = true;
      for (size_t k = item.dot + 1; k < rhs.size(); ++k) {
        follow.insert(first[rhs[k]].begin(), first[rhs[k]].end());
        if (!nullable[rhs[k]]) {
          restNullable = false;
          break;
        }
      }
      // The lookahead is carried over only when every symbol after the nonterminal is nullable,
      // including when there is none.
      if (restNullable)
        follow.insert(item.look);
      for (int r = 0; r < ruleCount; ++r) {
        if (rules_[r].lhs != rhs[item.dot])
          continue;
        for (int look : follow) {
          Item added{r, 0, look};
          // Only items not seen before are queued, so the work list empties and the loop ends.
          if (items.insert(added).second)
            work.push_back(added);
        }
      }
    }
    // The std::set's order yields the sorted, unique vector that ItemSet comparisons and the map
    // lookups depend on.
    return ItemSet(items.begin(), items.end());
  };

  // Canonical LR(1) collection.
  std::vector<ItemSet> lr1;
  std::vector<std::vector<int>> lr1Next;
  std::map<ItemSet, int> lr1Index;
  // Returns the id of an identical set if one exists. A new set gets the next id and a row of -1
  // transitions, one per symbol.
  auto internLr1 = [&](ItemSet items) {
    auto found = lr1Index.find(items);
    if (found != lr1Index.end())
      return found->second;
    int id = static_cast<int>(lr1.size());
    lr1Index.emplace(items, id);
    lr1.push_back(std::move(items));
    lr1Next.emplace_back(symbolCount_, -1);
    return id;
  };
  // The start item is rule 0 with the dot at 0 and the last rhs symbol of rule 0 as its lookahead;
  // it becomes state 0.
  internLr1(closure({Item{0, 0, rules_[0].rhs.back()}}));
  // An index loop, because internLr1 appends to lr1 while it is being walked; each new state is
  // expanded once when the loop reaches it.
  for (size_t s = 0; s < lr1.size(); ++s) {
    std::map<int, ItemSet> kernels;
    for (const Item& item : lr1[s]) {
      const std::vector<int>& rhs = rules_[item.rule].rhs;
      if (item.dot < static_cast<int>(rhs.size())) {
        // Groups the items by the symbol after the dot and advances the dot by one; each group is
        // the kernel of that symbol's transition.
        kernels[rhs[item.dot]].push_back(Item{item.rule, item.dot + 1, item.look});
      }
    }
    for (auto& [symbol, kernel] : kernels) {
      // closure sorts its result, so equal kernels always reach the same interned state.
      int target = internLr1(closure(std::move(kernel)));
      lr1Next[s][symbol] = target;
    }
  }

  // Merge the states that share a core: this is what makes the tables LALR.
  std::map<Core, int> coreIndex;
  // merged maps each LR(1) state to its LALR id. Ids follow first appearance, so LR(1) state 0
  // stays state 0.
  std::vector<int> merged(lr1.size());
  std::vector<std::set<Item>> lalrItems;
  for (size_t s = 0; s < lr1.size(); ++s) {
    Core core = coreOf(lr1[s]);
    auto found = coreIndex.find(core);
    int id;
    if (found == coreIndex.end()) {
      id = static_cast<int>(lalrItems.size());
      coreIndex.emplace(std::move(core), id);
      lalrItems.emplace_back();
    } else {
      id = found->second;
    }
    merged[s] = id;
    // A merged state holds the union of the lookaheads of all its LR(1) states.
    lalrItems[id].insert(lr1[s].begin(), lr1[s].end());
  }

  states_.assign(lalrItems.size(), State());
  for (State& state : states_) {
    state.next.assign(symbolCount_, -1);
    state.reduce.assign(terminalCount_, -1);
  }
  // States with equal cores move on each symbol to states with equal cores, so every LR(1)
  // transition remapped through merged gives the same target.
  for (size_t s = 0; s < lr1.size(); ++s) {
    for (int symbol = 0; symbol < symbolCount_; ++symbol) {
      if (lr1Next[s][symbol] >= 0)
        states_[merged[s]].next[symbol] = merged[lr1Next[s][symbol]];
    }
  }

  // Only completed items, with the dot at the end of their rule, yield reductions.
  for (size_t id = 0; id < states_.size(); ++id) {
    State& state = states_[id];
    std::map<int, int> lookCount;
    for (const Item& item : lalrItems[id]) {
      if (item.dot != static_cast<int>(rules_[item.rule].rhs.size()))
        continue;
      // A lookahead that also shifts, or that another rule already reduces on, is a conflict, so
      // the grammar is not LALR(1).
      if (state.next[item.look] >= 0 ||
          (state.reduce[item.look] >= 0 && state.reduce[item.look] != item.rule)) {
        throw std::logic_error("grammar conflict in state " + std::to_string(id));
      }
      // The same rule reached again on the same lookahead from another merged item counts once.
      if (state.reduce[item.look] < 0) {
        state.reduce[item.look] = item.rule;
        ++lookCount[item.rule];
      }
    }
    // Picks the rule reduced on the most lookaheads. The map is ascending and the test is strict,
    // so ties go to the lower rule; e.g. rules 5 and 7 on 3 lookaheads each give 5.
    int best = 0;
    for (auto [rule, count] : lookCount) {
      if (count > best) {
        best = count;
        state.defaultRule = rule;
      }
    }
    // Entries of the default rule are cleared so that action() falls back on it. A state without a
    // default rule, or with any remaining shift or reduction on a terminal, still needs a token.
    // E.g. a state whose only item is rule 4 complete on ";" and "," keeps no entries, so its
    // needsLookahead is false.
    bool needs = state.defaultRule < 0;
    for (int t = 0; t < terminalCount_; ++t) {
      if (state.reduce[t] == state.defaultRule)
        state.reduce[t] = -1;
      if (state.reduce[t] >= 0 || state.next[t] >= 0)
        needs = true;
    }
    state.needsLookahead = needs;
  }
}
