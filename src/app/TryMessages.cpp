/*
 * Packs trees, settings, search parameters and try outcomes into byte strings and reads them back,
 * for the messages between the processes of a run. Each put function has a get partner that must
 * read the same fields in the same order. ByteReader's failure is sticky: after one short read,
 * every later read gives zero or an empty text. This lets a get function read all its fields and
 * check failed() once at the end.
 */
#include "app/TryMessages.h"

#include <cstring>
#include <memory>
#include <vector>

#include "settings/BooleanSetting.h"
#include "settings/IntegerSetting.h"
#include "settings/RealSetting.h"
#include "settings/StringSetting.h"
#include "trees/GeneTree.h"

void ByteWriter::putLongDouble(long double v) {
  // Only the value bytes: the padding of a long double is undefined.
  unsigned char raw[sizeof v] = {};
  std::memcpy(raw, &v, sizeof v);
  putRaw(raw, sizeof v);
}

// A 32-bit length and then the bytes, so "ab" takes four bytes of length 2 followed by 'a' and
// 'b'.
void ByteWriter::putText(const std::string& text) {
  putInt(static_cast<int32_t>(text.size()));
  bytes_ += text;
}

bool ByteReader::getRaw(void* p, size_t n) {
  // at_ only ever advances by checked amounts, so size minus at_ is the count of bytes left and
  // cannot wrap. A failed read zero-fills the target, which is why the getters return 0.
  if (failed_ || bytes_.size() - at_ < n) {
    failed_ = true;
    std::memset(p, 0, n);
    return false;
  }
  std::memcpy(p, bytes_.data() + at_, n);
  at_ += n;
  return true;
}

int32_t ByteReader::getInt() {
  int32_t v = 0;
  getRaw(&v, sizeof v);
  return v;
}

double ByteReader::getDouble() {
  double v = 0.0;
  getRaw(&v, sizeof v);
  return v;
}

long double ByteReader::getLongDouble() {
  long double v = 0.0L;
  getRaw(&v, sizeof v);
  return v;
}

std::string ByteReader::getText() {
  const int32_t n = getInt();
  // A negative or too-long length fails without moving at_, and the caller gets an empty text.
  if (n < 0 || bytes_.size() - at_ < static_cast<size_t>(n)) {
    failed_ = true;
    return std::string();
  }
  std::string text = bytes_.substr(at_, static_cast<size_t>(n));
  at_ += static_cast<size_t>(n);
  return text;
}

namespace {

// Pre-order, each node followed by its number of children; `gene` adds the
// species label.
void putTree(ByteWriter& out, const Tree& top, bool gene) {
  // An explicit stack instead of recursion. Children are pushed last-first, so the first child is
  // popped next and the order stays pre-order. For a root with children A and B, the order is
  // root, A, A's subtree, then B.
  std::vector<const Tree*> pending{&top};
  while (!pending.empty()) {
    const Tree& node = *pending.back();
    pending.pop_back();
    out.putText(node.name);
    out.putDouble(BioTree::lengthOf(node));
    if (gene) {
      const auto* g = dynamic_cast<const GeneTree*>(&node);
      // Nodes that are not gene trees still get an empty label, so the reader always finds the
      // field.
      out.putText(g != nullptr ? g->speciesLabel : String());
    }
    out.putInt(static_cast<int32_t>(node.childCount()));
    for (unsigned i = node.childCount(); i-- > 0;) pending.push_back(&node.child(i));
  }
}

// Fills `root` (whose class sets that of every node) from putTree's bytes.
// Children are adopted while still empty, so nothing is copied.
template <class Node>
bool getTree(ByteReader& in, Node& root, bool gene) {
  // A node whose children are still being read, with how many remain.
  struct Open {
    Tree* node;
    int32_t childrenLeft;
  };
  // Reads the fields in putTree's order and returns the node's child count.
  auto readNode = [&](Node& node) {
    node.name = in.getText().c_str();
    node.length = in.getDouble();
    if (gene)
      static_cast<GeneTree&>(static_cast<Tree&>(node)).speciesLabel = in.getText().c_str();
    return in.getInt();
  };
  std::vector<Open> open{{&root, readNode(root)}};
  while (!open.empty() && !in.failed()) {
    Open& top = open.back();
    // All of this node's children are read, so reading goes back to its parent.
    if (top.childrenLeft <= 0) {
      open.pop_back();
      continue;
    }
    --top.childrenLeft;
    auto child = std::make_unique<Node>();
    const int32_t n = readNode(*child);
    // The parent takes ownership; a negative index means adoption failed and the whole read fails.
    const int index = top.node->adoptChild(std::move(child));
    if (index < 0)
      return false;
    open.push_back({&top.node->child(static_cast<unsigned>(index)), n});
  }
  return !in.failed();
}

}  // namespace

void putSpeciesTree(ByteWriter& out, const Tree& tree) {
  putTree(out, tree, false);
}

bool getSpeciesTree(ByteReader& in, SpeciesTree& tree) {
  // Cleared first, so nothing from an earlier tree survives.
  tree = SpeciesTree();
  return getTree(in, tree, false);
}

void putGeneTrees(ByteWriter& out, const ClArray& geneTrees) {
  // The count is followed by a 0 or 1 flag for each slot, so empty slots keep their places.
  out.putInt(geneTrees.size());
  for (int i = 0; i < geneTrees.size(); ++i) {
    const auto* tree = dynamic_cast<const Tree*>(geneTrees[i]);
    out.putInt(tree != nullptr ? 1 : 0);
    if (tree != nullptr)
      putTree(out, *tree, true);
  }
}

bool getGeneTrees(ByteReader& in, ClArray& geneTrees) {
  const int32_t n = in.getInt();
  if (n < 0)
    return false;
  geneTrees = ClArray(n > 0 ? n : 16);
  for (int32_t i = 0; i < n && !in.failed(); ++i) {
    if (in.getInt() == 0)
      continue;
    GeneTree tree;
    if (!getTree(in, tree, true))
      return false;
    // Placed at the sender's index; slots flagged 0 stay empty.
    geneTrees.addAt(tree, i);
  }
  return !in.failed();
}

void putSettings(ByteWriter& out, const Settings& settings) {
  out.putInt(settings.count());
  for (int i = 0; i < settings.count(); ++i) {
    const Setting* s = settings.setting(i);
    out.putText(s->name);
    // The class id travels with the value, so the reader can refuse a setting whose kind differs.
    out.putInt(s->isA());
    if (const auto* real = dynamic_cast<const RealSetting*>(s))
      out.putDouble(real->value);
    else if (const auto* integer = dynamic_cast<const IntegerSetting*>(s))
      out.putInt(integer->value);
    else if (const auto* boolean = dynamic_cast<const BooleanSetting*>(s))
      out.putInt(boolean->value ? 1 : 0);
    else
      out.putText(s->stringValue());
  }
}

bool getSettings(ByteReader& in, Settings& settings) {
  const int32_t n = in.getInt();
  for (int32_t i = 0; i < n && !in.failed(); ++i) {
    const String name = in.getText().c_str();
    const int32_t kind = in.getInt();
    Setting* s = settings.find(name);
    // The receiver must already hold a setting of that name and kind. Settings read before a
    // mismatch keep their new values.
    if (s == nullptr || s->isA() != kind)
      return false;
    if (kind == classid::RealSetting)
      s->setValue(in.getDouble());
    else if (kind == classid::IntegerSetting)
      s->setValue(static_cast<int>(in.getInt()));
    else if (kind == classid::BooleanSetting)
      s->setValue(in.getInt() != 0);
    else
      s->setValue(String(in.getText().c_str()));
  }
  return !in.failed();
}

// Only the optimizer's fields and defineLengths are sent. Counts, the seed and file names stay
// with process 0.
void putSearchParameters(ByteWriter& out, const SearchParameters& p) {
  out.putDouble(p.optimizer.injection.costRatio);
  out.putInt(p.optimizer.visitOrder);
  out.putInt(p.optimizer.showProgress ? 1 : 0);
  out.putInt(p.optimizer.orderBranches ? 1 : 0);
  out.putInt(p.optimizer.warnAmbiguousTransitions ? 1 : 0);
  out.putInt(p.defineLengths ? 1 : 0);
  out.putInt(p.optimizer.sprRadius);
  out.putInt(p.optimizer.lengthsInUse ? 1 : 0);
}

bool getSearchParameters(ByteReader& in, SearchParameters& p) {
  p.optimizer.injection.costRatio = in.getDouble();
  p.optimizer.visitOrder = in.getInt();
  p.optimizer.showProgress = in.getInt() != 0;
  p.optimizer.orderBranches = in.getInt() != 0;
  p.optimizer.warnAmbiguousTransitions = in.getInt() != 0;
  p.defineLengths = in.getInt() != 0;
  p.optimizer.sprRadius = in.getInt();
  p.optimizer.lengthsInUse = in.getInt() != 0;
  return !in.failed();
}

void putOutcome(ByteWriter& out, const TryOutcome& outcome) {
  out.putInt(outcome.index);
  out.putInt(outcome.status);
  // Sent as a long double, so the cost keeps its full width.
  out.putLongDouble(outcome.cost);
  putSpeciesTree(out, outcome.tree);
  out.putText(outcome.console);
  out.putText(outcome.log);
}

// Fields in putOutcome's order; a failed tree read ends the read before the texts.
bool getOutcome(ByteReader& in, TryOutcome& outcome) {
  outcome.index = in.getInt();
  outcome.status = in.getInt();
  outcome.cost = in.getLongDouble();
  if (!getSpeciesTree(in, outcome.tree))
    return false;
  outcome.console = in.getText();
  outcome.log = in.getText();
  return !in.failed();
}
