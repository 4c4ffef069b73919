#include "input/TreeParser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Texts.h"
#include "input/LalrTable.h"
#include "input/TTreeVariable.h"
#include "trees/GeneTree.h"
#include "trees/SpeciesTree.h"

namespace {

// Grammar symbols. tOther stands for every byte no rule mentions.
enum Terminal {
  tEnd,
  tOther,
  tSemicolon,
  tEquals,
  tComma,
  tColon,
  tOpen,
  tClose,
  tBar,
  tName,
  tInteger,
  tReal,
  tVariable,
  tSlash,
  kTerminalCount
};
enum Nonterminal {
  nAccept = kTerminalCount,
  nFile,
  nStatement,
  nTree,
  nTreeList,
  nLabel,  // a node name: NAME, or INTEGER as decimal text
  nLength,
  nNameList,
  nInnerLabel,  // after ")": a label, a number, or a support "a/b"
  nNumber,
  kSymbolCount
};

// What reducing a rule builds.
enum class Act {
  None,
  AppendTree,
  AssignVariable,
  VariableTree,
  Leaf,            // leaf named by the first value
  LeafWithLength,  // name ":" length
  Inner,
  InnerNamed,
  InnerWithLength,
  InnerNamedWithLength,
  ListFirst,
  ListNext,
  PassName,       // NAME, or the first name of a "|" list
  IntegerName,    // INTEGER as a name
  KeepFirstName,  // name-list "|" NAME: the further name is dropped
  RealLength,
  IntegerLength,
  NumberText,   // a number as written
  SupportText,  // number "/" number
  LeafDroppingLength,
  InnerDroppingLength,
  InnerNamedDroppingLength,
};

struct RuleSpec {
  Act act;
  int lhs;
  std::vector<int> rhs;
};

std::vector<RuleSpec> commonStatements() {
  return {
      {Act::None, nAccept, {nFile, tEnd}},
      {Act::None, nFile, {}},
      {Act::None, nFile, {nFile, nStatement}},
      {Act::None, nStatement, {tSemicolon}},
      {Act::AppendTree, nStatement, {nTree, tSemicolon}},
      {Act::AssignVariable, nStatement, {tVariable, tEquals, nTree, tSemicolon}},
      {Act::VariableTree, nTree, {tVariable}},
      {Act::ListFirst, nTreeList, {nTree}},
      {Act::ListNext, nTreeList, {nTreeList, tComma, nTree}},
      {Act::PassName, nLabel, {tName}},
      {Act::IntegerName, nLabel, {tInteger}},
      {Act::PassName, nInnerLabel, {nLabel}},
      {Act::NumberText, nInnerLabel, {tReal}},
      {Act::SupportText, nInnerLabel, {nNumber, tSlash, nNumber}},
      {Act::NumberText, nNumber, {tInteger}},
      {Act::NumberText, nNumber, {tReal}},
      {Act::RealLength, nLength, {tReal}},
      {Act::IntegerLength, nLength, {tInteger}},
  };
}

std::vector<RuleSpec> geneTreeGrammar() {
  std::vector<RuleSpec> rules = commonStatements();
  std::vector<RuleSpec> trees = {
      {Act::Leaf, nTree, {nLabel}},
      {Act::LeafWithLength, nTree, {nLabel, tColon, nLength}},
      {Act::Inner, nTree, {tOpen, nTreeList, tClose}},
      {Act::InnerNamed, nTree, {tOpen, nTreeList, tClose, nInnerLabel}},
      {Act::InnerWithLength, nTree, {tOpen, nTreeList, tClose, tColon, nLength}},
      {Act::InnerNamedWithLength, nTree, {tOpen, nTreeList, tClose, nInnerLabel, tColon, nLength}},
  };
  rules.insert(rules.end(), trees.begin(), trees.end());
  return rules;
}

std::vector<RuleSpec> speciesTreeGrammar() {
  std::vector<RuleSpec> rules = commonStatements();
  std::vector<RuleSpec> trees = {
      {Act::Leaf, nTree, {nNameList}},
      {Act::Leaf, nTree, {nLabel, tColon, nNameList}},  // the label names the leaf
      {Act::Inner, nTree, {tOpen, nTreeList, tClose}},
      {Act::InnerNamed, nTree, {tOpen, nTreeList, tClose, nInnerLabel}},
      {Act::LeafDroppingLength, nTree, {nLabel, tColon, nLength}},
      {Act::InnerDroppingLength, nTree, {tOpen, nTreeList, tClose, tColon, nLength}},
      {Act::InnerNamedDroppingLength,
       nTree,
       {tOpen, nTreeList, tClose, nInnerLabel, tColon, nLength}},
      {Act::PassName, nNameList, {tName}},
      {Act::KeepFirstName, nNameList, {nNameList, tBar, tName}},
  };
  rules.insert(rules.end(), trees.begin(), trees.end());
  return rules;
}

int terminalOf(int kind) {
  switch (kind) {
    case treetoken::kEndOfInput:
      return tEnd;
    case treetoken::kName:
      return tName;
    case treetoken::kInteger:
      return tInteger;
    case treetoken::kReal:
      return tReal;
    case treetoken::kVariable:
      return tVariable;
    case ';':
      return tSemicolon;
    case '=':
      return tEquals;
    case ',':
      return tComma;
    case ':':
      return tColon;
    case '(':
      return tOpen;
    case ')':
      return tClose;
    case '|':
      return tBar;
    case '/':
      return tSlash;
    default:
      return tOther;
  }
}

// The nodes of the tree statement being read. A bracketed tree only notes
// which nodes are its children; the links are made once the statement's tree
// is complete, from the root down. Linking bottom-up, as the grammar
// reduces, would renumber the levels of a whole subtree at every level above
// it (quadratic on a caterpillar); top-down, each node adopted is still
// childless, so reading stays linear. Nothing is copied on the way.
class PendingNodes {
 public:
  // Takes `node`, with the numbers of its children in order; returns its number.
  int add(std::unique_ptr<BioTree> node, std::vector<int> children = {}) {
    entries_.push_back(Entry{std::move(node), std::move(children)});
    ++nodeCount_;
    return static_cast<int>(entries_.size()) - 1;
  }
  // Takes a copy of a whole tree of `nodes` nodes as one pending node.
  int addTree(std::unique_ptr<BioTree> tree, std::size_t nodes) {
    const int number = add(std::move(tree));
    nodeCount_ += nodes - 1;
    return number;
  }
  // Nodes of the statement so far, whole trees counted node by node.
  std::size_t nodeCount() const { return nodeCount_; }

  // Links the tree rooted at node `root` and hands it over. A statement
  // holds every pending node, so none is left behind.
  std::unique_ptr<BioTree> assemble(int root) {
    std::unique_ptr<BioTree> tree = std::move(entries_[root].node);
    std::vector<std::pair<BioTree*, int>> pending{{tree.get(), root}};  // node, its number
    while (!pending.empty()) {
      auto [node, number] = pending.back();
      pending.pop_back();
      for (int c : entries_[number].children) {
        BioTree* child = entries_[c].node.get();
        node->adoptChild(std::move(entries_[c].node));
        pending.emplace_back(child, c);
      }
    }
    entries_.clear();
    nodeCount_ = 0;
    return tree;
  }

 private:
  struct Entry {
    std::unique_ptr<BioTree> node;  // a root until assembled
    std::vector<int> children;
  };
  std::vector<Entry> entries_;
  std::size_t nodeCount_ = 0;
};

// Semantic value of one stack entry; which fields are used depends on the symbol.
struct Value {
  int tree = -1;          // number of a pending node
  std::vector<int> list;  // pending nodes of a tree list, in order
  std::unique_ptr<String> name;
  double number = 0.0;  // REAL, or a length
  int integer = 0;
  TTreeVariable* variable = nullptr;  // owned by the scanner's variable list
  int text = -1;                      // a number as written: its place in the statement's texts
  int line = 0;                       // where a token started
  long long column = 0;
};

bool isControlByte(int kind) {
  return (kind >= 0 && kind < 0x20) || kind == 0x7F;
}

std::string byteCode(int byte) {
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", byte);
  return code;
}

// A terminal as the user would write it, for the list of what may come.
std::string terminalText(int terminal) {
  switch (terminal) {
    case tEnd:
      return text(TextId::TreeTokenEnd);
    case tName:
      return text(TextId::TreeTokenName);
    case tInteger:
    case tReal:
      return text(TextId::TreeTokenNumber);
    case tVariable:
      return text(TextId::TreeTokenVariable);
    case tSemicolon:
      return "\";\"";
    case tEquals:
      return "\"=\"";
    case tComma:
      return "\",\"";
    case tColon:
      return "\":\"";
    case tOpen:
      return "\"(\"";
    case tClose:
      return "\")\"";
    case tBar:
      return "\"|\"";
    case tSlash:
      return "\"/\"";
    default:
      return std::string();
  }
}

// The token met, as the user wrote it.
std::string foundText(int kind, const std::string& name, const std::string& number) {
  if (kind == treetoken::kEndOfInput)
    return text(TextId::TreeTokenEnd);
  if (kind == treetoken::kName)
    return textf(TextId::TreeTokenNamed, name);
  if (kind == treetoken::kVariable)
    return textf(TextId::TreeTokenVariableNamed, name);
  if (kind == treetoken::kReal || kind == treetoken::kInteger)
    return textf(TextId::TreeTokenNumberText, number);
  if (isControlByte(kind) || kind > 0x7F)
    return textf(TextId::TreeTokenByte, byteCode(kind));
  return std::string("\"") + static_cast<char>(kind) + "\"";
}

// The terminals the state can take, joined as a list ("a, b or c").
std::string expectedText(const LalrTable& table, int state) {
  std::vector<std::string> words;
  for (int t = 0; t < kTerminalCount; ++t) {
    if (t == tOther || table.action(state, t).kind == LalrTable::ActionKind::Error)
      continue;
    const std::string word = terminalText(t);
    if (std::find(words.begin(), words.end(), word) == words.end())
      words.push_back(word);
  }
  std::string list;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0)
      list += i + 1 == words.size() ? text(TextId::TreeListOr) : ", ";
    list += words[i];
  }
  return list;
}

// The parse stack, states and values side by side: starts with room for
// kInitialStackDepth entries and doubles when full, up to kMaxStackDepth.
class ParseStack {
 public:
  ParseStack() {
    states_.reserve(TreeParser::kInitialStackDepth);
    values_.reserve(TreeParser::kInitialStackDepth);
  }

  // False when the stack is full at its maximum size.
  bool push(int state, Value&& value) {
    if (states_.size() == states_.capacity()) {
      size_t limit = TreeParser::kMaxStackDepth;
      if (states_.capacity() >= limit)
        return false;
      size_t grown = std::min(2 * states_.capacity(), limit);
      states_.reserve(grown);
      values_.reserve(grown);
    }
    states_.push_back(state);
    values_.push_back(std::move(value));
    return true;
  }
  void pop(size_t n) {
    states_.resize(states_.size() - n);
    values_.resize(values_.size() - n);
  }
  int topState() const { return states_.back(); }
  // The values of the top n entries, bottom first.
  Value* top(size_t n) { return values_.data() + (values_.size() - n); }

 private:
  std::vector<int> states_;
  std::vector<Value> values_;
};

std::unique_ptr<BioTree> makeNode(bool species, std::unique_ptr<String>& name, double length) {
  String text = name ? *name : String();
  if (species)
    return std::make_unique<SpeciesTree>(text);
  return std::make_unique<GeneTree>(text, length);
}

}  // namespace

TreeParser::TreeParser(std::istream& in, const String& fileName, ClArray* result)
    : TParser(fileName), TreeScanner(in), result_(result) {}

void TreeParser::explain(int line, long long column, const std::string& what,
                         const std::string& advice) {
  if (!what.empty())
    std::cerr << textf(TextId::TreeErrorPlace, fileName(), line, column, what) << '\n';
  std::cerr << quotedLine(line, column) << advice << std::endl;
}

void TreeParser::lexerError(const char* message) {
  yyerror(message);
  std::exit(2);
}

int TreeParser::yyparse() {
  return parse(false);
}

int TreeParser::xxparse() {
  return parse(true);
}

int TreeParser::parse(bool species) {
  std::vector<RuleSpec> specs = species ? speciesTreeGrammar() : geneTreeGrammar();
  std::vector<LalrTable::Rule> rules;
  for (const RuleSpec& s : specs) rules.push_back(LalrTable::Rule{s.lhs, s.rhs});
  const LalrTable table(kTerminalCount, kSymbolCount, std::move(rules));

  PendingNodes nodes;
  ParseStack stack;
  stack.push(0, Value());
  int lookahead = -1;     // terminal of the token read ahead; -1 when none is pending
  int lookaheadKind = 0;  // its token kind, for messages
  // Numbers as written, kept apart from the stack entries, which they would
  // make heavier to move; emptied after each statement.
  std::vector<std::string> numberTexts;
  Value lookaheadValue;
  // After a statement only the token read ahead can still need its text.
  auto forgetNumberTexts = [&]() {
    if (lookahead >= 0 && lookaheadValue.text >= 0) {
      std::string kept = std::move(numberTexts[lookaheadValue.text]);
      numberTexts.clear();
      numberTexts.push_back(std::move(kept));
      lookaheadValue.text = 0;
    } else {
      numberTexts.clear();
    }
  };
  auto overflow = [&]() {
    yyerror("parser stack overflow");
    explain(lookaheadValue.line, lookaheadValue.column, std::string(),
            textf(TextId::TreeTooDeepAdvice, kMaxStackDepth));
    return 2;
  };
  auto tooLarge = [&]() {
    const std::string message = "tree statement exceeds the limit of " +
                                std::to_string(kMaxTreeNodes) +
                                " nodes (check the uses of tree variables)";
    yyerror(message.c_str());
    explain(tokenLine(), tokenColumn(), std::string(), text(TextId::TreeTooLargeAdvice));
    return 1;
  };

  for (;;) {
    int state = stack.topState();
    if (lookahead < 0 && table.needsLookahead(state)) {
      TreeTokenValue token;
      lookaheadKind = lex(token);
      if (lookaheadKind == treetoken::kBadToken) {
        errorAt(tokenLine(), tokenColumn(), token.name->c_str());
        explain(tokenLine(), tokenColumn(), std::string(), text(TextId::TreeBadTokenAdvice));
        return 1;
      }
      lookahead = terminalOf(lookaheadKind);
      lookaheadValue = Value();
      if (lookaheadKind == treetoken::kReal || lookaheadKind == treetoken::kInteger) {
        lookaheadValue.text = static_cast<int>(numberTexts.size());
        numberTexts.push_back(std::move(token.text));
      }
      lookaheadValue.line = tokenLine();
      lookaheadValue.column = tokenColumn();
      lookaheadValue.name = std::move(token.name);
      lookaheadValue.number = token.real;
      lookaheadValue.integer = token.integer;
      lookaheadValue.variable = token.variable;
    }
    LalrTable::Action action = table.action(state, lookahead);
    switch (action.kind) {
      case LalrTable::ActionKind::Accept:
        return 0;
      case LalrTable::ActionKind::Error:
        if (lookahead == tOther && isControlByte(lookaheadKind)) {
          errorAt(lookaheadValue.line, lookaheadValue.column,
                  "control byte " + byteCode(lookaheadKind) + " in the tree text");
          explain(lookaheadValue.line, lookaheadValue.column, std::string(),
                  text(TextId::TreeControlByteAdvice));
          return 1;
        }
        yyerror("parse error");
        if (lookahead == tEnd) {
          explain(lookaheadValue.line, lookaheadValue.column, text(TextId::TreeEndInsideTree),
                  text(TextId::TreeEndInsideTreeAdvice));
        } else {
          const std::string number =
              lookaheadValue.text >= 0 ? numberTexts[lookaheadValue.text] : std::string();
          const std::string name = lookaheadValue.name       ? lookaheadValue.name->c_str()
                                   : lookaheadValue.variable ? lookaheadValue.variable->name.c_str()
                                                             : "";
          explain(lookaheadValue.line, lookaheadValue.column,
                  textf(TextId::TreeUnexpected, foundText(lookaheadKind, name, number)),
                  textf(TextId::TreeExpectedAdvice, expectedText(table, state)));
        }
        return 1;
      case LalrTable::ActionKind::Shift:
        if (!stack.push(action.target, std::move(lookaheadValue)))
          return overflow();
        lookahead = -1;
        break;
      case LalrTable::ActionKind::Reduce: {
        const RuleSpec& rule = specs[action.target];
        size_t n = rule.rhs.size();
        Value* v = stack.top(n);
        Value out;
        switch (rule.act) {
          case Act::None:
            break;
          case Act::AppendTree: {
            std::unique_ptr<BioTree> tree = nodes.assemble(v[0].tree);
            // The array stores a clone: a species tree's clone has BioTree
            // nodes below its root, as every copy of it must.
            if (result_ != nullptr)
              result_->add(*tree);
            forgetNumberTexts();
            break;
          }
          case Act::AssignVariable:
            v[0].variable->nodeCount = nodes.nodeCount();
            v[0].variable->tree = nodes.assemble(v[2].tree);
            forgetNumberTexts();
            break;
          case Act::VariableTree:
            if (!v[0].variable->tree) {
              std::string message =
                  "Variable '" + std::string(v[0].variable->name.c_str()) + "' hasn't been defined";
              yyerror(message.c_str());
              explain(v[0].line, v[0].column,
                      textf(TextId::TreeUndefinedVariable, v[0].variable->name.c_str()),
                      textf(TextId::TreeUndefinedVariableAdvice, v[0].variable->name.c_str()));
              return 1;
            }
            // Priced before the copy, which is what would fill the memory.
            if (nodes.nodeCount() + v[0].variable->nodeCount > kMaxTreeNodes)
              return tooLarge();
            // Each use stands for a copy of its own; the variable keeps its tree.
            out.tree = nodes.addTree(std::unique_ptr<BioTree>(v[0].variable->tree->clone()),
                                     v[0].variable->nodeCount);
            break;
          case Act::Leaf:
            out.tree = nodes.add(makeNode(species, v[0].name, 1.0));
            break;
          case Act::LeafWithLength:
            out.tree = nodes.add(makeNode(species, v[0].name, v[2].number));
            break;
          case Act::Inner:
            out.tree = nodes.add(makeNode(species, out.name, 1.0), std::move(v[1].list));
            break;
          case Act::InnerNamed:
            out.tree = nodes.add(makeNode(species, v[3].name, 1.0), std::move(v[1].list));
            break;
          case Act::InnerWithLength:
            out.tree = nodes.add(makeNode(species, out.name, v[4].number), std::move(v[1].list));
            break;
          case Act::InnerNamedWithLength:
            out.tree = nodes.add(makeNode(species, v[3].name, v[5].number), std::move(v[1].list));
            break;
          case Act::ListFirst:
            out.list.push_back(v[0].tree);
            break;
          case Act::ListNext:
            out.list = std::move(v[0].list);
            out.list.push_back(v[2].tree);
            break;
          case Act::PassName:
          case Act::KeepFirstName:
            out.name = std::move(v[0].name);
            break;
          case Act::IntegerName:
            out.name = std::make_unique<String>(v[0].integer);
            break;
          case Act::RealLength:
          case Act::IntegerLength:
            out.number = rule.act == Act::RealLength ? v[0].number : v[0].integer;
            if (out.number < 0) {
              errorAt(v[0].line, v[0].column,
                      "negative branch length " + numberTexts[v[0].text] +
                          "; lengths must be 0 or more");
              explain(v[0].line, v[0].column, std::string(),
                      text(TextId::TreeNegativeLengthAdvice));
              return 1;
            }
            out.number += 0.0;  // "-0" is a length of 0
            break;
          case Act::NumberText:
            out.name = std::make_unique<String>(numberTexts[v[0].text].c_str());
            break;
          case Act::SupportText:
            out.name = std::make_unique<String>(
                (std::string(v[0].name->c_str()) + "/" + v[2].name->c_str()).c_str());
            break;
          case Act::LeafDroppingLength:
            ++ignoredLengths_;
            out.tree = nodes.add(makeNode(species, v[0].name, 1.0));
            break;
          case Act::InnerDroppingLength:
            ++ignoredLengths_;
            out.tree = nodes.add(makeNode(species, out.name, 1.0), std::move(v[1].list));
            break;
          case Act::InnerNamedDroppingLength:
            ++ignoredLengths_;
            out.tree = nodes.add(makeNode(species, v[3].name, 1.0), std::move(v[1].list));
            break;
        }
        if (nodes.nodeCount() > kMaxTreeNodes)
          return tooLarge();
        stack.pop(n);
        if (!stack.push(table.goTo(stack.topState(), rule.lhs), std::move(out)))
          return overflow();
        break;
      }
    }
  }
}
