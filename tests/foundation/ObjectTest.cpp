/*
 * Tests the defaults of the root classes. Plain overrides only class number, name and clone, and
 * shows that printing writes nameOf, that isEqual holds only for the same object (so even a clone
 * differs), and that isSortable is false. TrackedElement shows that the greater-than and not-less,
 * not-greater comparisons follow from isLessThan alone, with tags not counting in the order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "TrackedElement.h"
#include "foundation/Object.h"

namespace {

// Uses every default of the root classes.
class Plain : public Clonable {
 public:
  int isA() const override { return 101; }
  const char* nameOf() const override { return "Plain"; }
  Plain* clone() const override { return new Plain(*this); }
};

TEST(ObjectDefaults, PrintsTheClassNameAndEqualsOnlyItself) {
  Plain a;
  std::unique_ptr<Plain> b(a.clone());
  std::ostringstream out;
  out << a << ' ' << *b;
  EXPECT_EQ(out.str(), "Plain Plain");
  EXPECT_TRUE(a.isEqual(a));
  // A clone is a separate object and is not equal under the default.
  EXPECT_FALSE(a.isEqual(*b));
  EXPECT_TRUE(a.isClonable());
  EXPECT_FALSE(a.isSortable());
}

TEST(ObjectDefaults, DerivedComparisonsComeFromIsLessThan) {
  int live = 0;
  TrackedElement one(1, 0, &live);
  TrackedElement two(2, 0, &live);
  TrackedElement otherOne(1, 5, &live);
  EXPECT_TRUE(two.isGraiterThan(one));
  EXPECT_FALSE(one.isGraiterThan(two));
  // one and otherOne share key 1 with different tags, so neither is less than the other. Both "not
  // less" and "not greater" then hold.
  EXPECT_FALSE(one.isGraiterThan(otherOne));  // equivalent in order
  EXPECT_TRUE(one.isNotLessThan(otherOne));
  EXPECT_TRUE(one.isNotGraiterThan(otherOne));
  EXPECT_FALSE(two.isNotGraiterThan(one));
  EXPECT_FALSE(one.isNotLessThan(two));
}

}  // namespace
