/*
 * Checks the list of tree variables: adding hands over ownership and returns the stored pointer,
 * newer entries come first, and re-adding a name replaces the entry and destroys the old one.
 * remove deletes by exact name, and the list's destruction reaches every entry. CountedVariable
 * records each destruction in a counter owned by the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "input/TTreeVariable.h"
#include "input/TVariableList.h"
#include "trees/GeneTree.h"

namespace {

// Prints its name and counts its destruction.
class CountedVariable : public TVariable {
 public:
  CountedVariable(const char* name, int* destroyed) : TVariable(name, 7), destroyed_(destroyed) {}
  // Increments the test's counter, so that counter must outlive every variable.
  ~CountedVariable() override { ++*destroyed_; }
  void printon(std::ostream& os) const override { os << name << ";"; }

 private:
  int* destroyed_;
};

TEST(TVariableList, AddFindRemoveKeepNewestFirst) {
  int destroyed = 0;
  TVariableList list;
  TVariable* a = list.add(std::make_unique<CountedVariable>("a$", &destroyed));
  TVariable* b = list.add(std::make_unique<CountedVariable>("b$", &destroyed));
  TVariable* c = list.add(std::make_unique<CountedVariable>("c$", &destroyed));
  // find matches the whole name: "b" does not find "b$".
  EXPECT_EQ(list.find("a$"), a);
  EXPECT_EQ(list.find("b$"), b);
  EXPECT_EQ(list.find("b"), nullptr);
  std::ostringstream os;
  list.printon(os);
  // printon walks from the head, which holds the most recently added variable.
  EXPECT_EQ(os.str(), "c$;b$;a$;");

  // remove returns 0 and destroys the variable when the name exists, and 1 when it does not.
  EXPECT_EQ(list.remove("b$"), 0);  // from the middle
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(list.remove("b$"), 1);
  EXPECT_EQ(list.remove("c$"), 0);  // the head
  EXPECT_EQ(list.head(), a);
  EXPECT_EQ(destroyed, 2);
  (void)c;
}

TEST(TVariableList, AddingAnExistingNameReplacesAndDestroysTheOldOne) {
  int destroyed = 0;
  TVariableList list;
  list.add(std::make_unique<CountedVariable>("a$", &destroyed));
  list.add(std::make_unique<CountedVariable>("b$", &destroyed));
  TVariable* newer = list.add(std::make_unique<CountedVariable>("a$", &destroyed));
  // Re-adding "a$" destroys the first "a$" and puts the new one at the head, ahead of "b$".
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(list.find("a$"), newer);
  EXPECT_EQ(list.head(), newer);
  std::ostringstream os;
  list.printon(os);
  EXPECT_EQ(os.str(), "a$;b$;");
}

TEST(TVariableList, DestroysEveryVariableEvenInALongChain) {
  int destroyed = 0;
  {
    TVariableList list;
    for (int i = 0; i < 50000; ++i) {
      list.add(std::make_unique<CountedVariable>(String(i).c_str(), &destroyed));
    }
  }
  // All 50,000 entries must be counted once the list has left scope.
  EXPECT_EQ(destroyed, 50000);
}

TEST(TTreeVariable, PrintsItsTreeAndALineEnd) {
  TTreeVariable v("t$", 0);
  std::ostringstream empty;
  v.printon(empty);
  // Without a tree, printon writes only the line end.
  EXPECT_EQ(empty.str(), "\n");

  auto tree = std::make_unique<GeneTree>("");
  tree->addChild(String("a"));
  tree->addChild(String("b"));
  v.tree = std::move(tree);
  std::ostringstream os;
  v.printon(os);
  EXPECT_EQ(os.str(), "(a,b)\n");
}

}  // namespace
