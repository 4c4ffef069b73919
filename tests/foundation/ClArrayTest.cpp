/*
 * Tests the slot array ClArray: each test builds an array, changes it, then compares its slots as
 * text or checks the indexes it reports. arrayOf builds an array from words, with "_" marking a
 * blank slot. slots renders an array back into the same word form, so a case reads as words in and
 * words out. After most changes, expectFirstBlankConsistent rechecks the cached first-blank index
 * and the capacity against the slots themselves. TrackedElement carries a shared live counter, so
 * tests can see when elements are copied into the array and when they are destroyed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>

#include "TrackedElement.h"
#include "foundation/ClArray.h"
#include "foundation/SrtArray.h"
#include "foundation/String.h"

namespace {

// Slots as text: names for strings, "_" for blanks, e.g. "a _ c".
std::string slots(const ClArrayBase& array) {
  std::string out;
  // Walks every slot up to size, blanks included, so a trailing blank still shows as "_".
  for (int i = 0; i < array.size(); ++i) {
    if (i > 0)
      out += ' ';
    const String* s = array.at<String>(i);
    // A null result from at<String> is printed as "_".
    out += s ? s->c_str() : "_";
  }
  return out;
}

// Builds a ClArray from words; "_" leaves the slot blank.
ClArray arrayOf(std::initializer_list<const char*> words, int delta = 16) {
  // delta is the step the capacity grows and shrinks by; expectFirstBlankConsistent checks that
  // capacity is a whole number of these steps.
  ClArray array(delta);
  int i = 0;
  for (const char* w : words) {
    // The comparison is made on std::string because w is a pointer. A "_" word adds nothing, but i
    // still advances, so every later word lands at its own position.
    if (std::string(w) != "_")
      array.addAt(String(w), i);
    ++i;
  }
  // A trailing blank needs the size set explicitly.
  array.setSize(i);
  return array;
}

// Checks the first-blank invariant against the slots themselves.
void expectFirstBlankConsistent(const ClArrayBase& array) {
  // Counts up to the first null slot, or to size when none is blank. For "a b c" the expected
  // first blank is therefore 3, one past the end.
  int lowest = 0;
  while (lowest < array.size() && array[lowest] != nullptr) ++lowest;
  EXPECT_EQ(array.firstBlankIndex(), lowest) << slots(array);
  const int delta = array.delta();
  // Capacity is size rounded up to a multiple of delta. With delta 16 and size 3 this gives
  // 16*((3+15)/16) = 16. Size 0 gives 0, so an emptied array must hold no storage.
  EXPECT_EQ(array.capacity(), delta * ((array.size() + delta - 1) / delta)) << slots(array);
}

TEST(ClArrayBasics, AddFillsTheLowestBlank) {
  ClArray array = arrayOf({"a", "b", "c"});
  // removeAt returns 0 on success and leaves slot 1 blank, without shifting c.
  EXPECT_EQ(array.removeAt(1), 0);
  EXPECT_EQ(slots(array), "a _ c");
  // add fills the lowest blank and returns its index. Once no blank is left, the next add appends
  // at size, which is 3 here.
  EXPECT_EQ(array.add(String("x")), 1);
  EXPECT_EQ(slots(array), "a x c");
  EXPECT_EQ(array.add(String("y")), 3);
  EXPECT_EQ(slots(array), "a x c y");
  expectFirstBlankConsistent(array);
}

TEST(ClArrayBasics, AddAtBeyondTheEndLeavesBlanks) {
  ClArray array;
  // Placing an element past the end grows size to 6 and leaves slots 0 to 4 blank.
  EXPECT_EQ(array.addAt(String("e"), 5), 5);
  EXPECT_EQ(slots(array), "_ _ _ _ _ e");
  EXPECT_FALSE(array.hasElement());  // slot 0 is blank
  // The element at slot 5 neither makes hasElement true nor hasNoElements false.
  EXPECT_TRUE(array.hasNoElements());
  EXPECT_EQ(array.firstElementIndex(), 5);
  EXPECT_EQ(array.lastElementIndex(), 5);
  // A negative index is refused with -1 and changes nothing.
  EXPECT_EQ(array.addAt(String("x"), -1), -1);
  expectFirstBlankConsistent(array);

  // Filling the first blank moves it to the next blank, not to the end.
  array.addAt(String("a"), 0);
  array.addAt(String("c"), 2);
  // Slots 0 and 2 are filled and 1 is blank, so the first blank drops back from 3 to 1.
  EXPECT_EQ(array.firstBlankIndex(), 1);
  array.addAt(String("b"), 1);
  // Filling slot 1 makes slot 3 the lowest blank, not slot 6 at the end.
  EXPECT_EQ(array.firstBlankIndex(), 3);
  expectFirstBlankConsistent(array);
}

TEST(ClArrayBasics, ElementIndexesOfEmptyAndBlankArrays) {
  ClArray empty;
  // When nothing is found, the two searches answer from opposite ends: firstElementIndex returns
  // size and lastElementIndex returns -1.
  EXPECT_EQ(empty.firstElementIndex(), 0);
  EXPECT_EQ(empty.lastElementIndex(), -1);
  EXPECT_EQ(empty.firstElement(), nullptr);
  EXPECT_EQ(empty.lastElement(), nullptr);

  ClArray blanks = arrayOf({"_", "_", "_"});
  EXPECT_EQ(blanks.size(), 3);
  // An all-blank array of size 3 reports 3 as its first element index.
  EXPECT_EQ(blanks.firstElementIndex(), 3);
  EXPECT_EQ(blanks.lastElementIndex(), -1);
  EXPECT_EQ(blanks.firstElement(), nullptr);

  ClArray some = arrayOf({"_", "b", "c", "_"});
  // Leading and trailing blanks are skipped when the first and last elements are looked up.
  EXPECT_TRUE(some.firstElement()->isEqual(String("b")));
  EXPECT_TRUE(some.lastElement()->isEqual(String("c")));
}

TEST(ClArrayBasics, RemoveAtBlanksTheSlotAndKeepsTheSize) {
  ClArray array = arrayOf({"a", "b", "c"});
  // Indexes at size or below 0 give -1.
  EXPECT_EQ(array.removeAt(3), -1);
  EXPECT_EQ(array.removeAt(-1), -1);
  EXPECT_EQ(array.removeAt(2), 0);
  EXPECT_EQ(array.removeAt(2), 0);  // already blank: still fine
  EXPECT_EQ(array.size(), 3);
  // Blanking slot 2 of a full array lowers the first blank from 3 to 2. Blanking slot 0 then
  // lowers it to 0.
  EXPECT_EQ(array.firstBlankIndex(), 2);
  EXPECT_EQ(array.removeAt(0), 0);
  EXPECT_EQ(array.firstBlankIndex(), 0);
  EXPECT_EQ(slots(array), "_ b _");
}

TEST(ClArrayBasics, FindRemoveContainsReplace) {
  ClArray array = arrayOf({"a", "b", "a", "c"});
  // Not found returns size, which is 4 here. A start of 1 skips slot 0, and a start of -4 searches
  // from slot 0.
  EXPECT_EQ(array.firstIndexOf(String("a")), 0);
  EXPECT_EQ(array.firstIndexOf(String("a"), 1), 2);
  EXPECT_EQ(array.firstIndexOf(String("a"), -4), 0);
  EXPECT_EQ(array.firstIndexOf(String("z")), 4);
  // Passing an element stored in the array finds its own slot.
  EXPECT_EQ(array.firstIndexOf(*array[3]), 3);  // the very element
  EXPECT_TRUE(array.contains(String("c")));
  EXPECT_FALSE(array.contains(String("z")));

  // Only the first equal slot is blanked; the later "a" at slot 2 stays.
  EXPECT_EQ(array.remove(String("a")), 0);
  EXPECT_EQ(slots(array), "_ b a c");
  EXPECT_EQ(array.remove(String("z")), -1);

  // replace returns the index it wrote to, which is the slot of the first equal element.
  EXPECT_EQ(array.replace(String("b"), String("B")), 1);
  EXPECT_EQ(slots(array), "_ B a c");
  // Nothing equals the old element: the copy goes to the end, not into the
  // blank slot 0.
  EXPECT_EQ(array.replace(String("z"), String("Z")), 4);
  EXPECT_EQ(slots(array), "_ B a c Z");
  expectFirstBlankConsistent(array);
}

TEST(ClArrayBasics, ReplaceAnElementByItself) {
  ClArray array = arrayOf({"a", "b"});
  // The element passed in is destroyed by the replacement; its copy must
  // be made first.
  const Clonable& b = *array[1];
  // Replacing b by itself still returns slot 1, and the slot still reads "b".
  EXPECT_EQ(array.replace(b, b), 1);
  EXPECT_EQ(slots(array), "a b");
}

TEST(ClArrayBasics, OtherClassesAreNeverEqual) {
  int live = 0;
  ClArray array;
  array.add(TrackedElement(1, 0, &live));
  // A String whose text matches how this TrackedElement prints is still not equal to it, so the
  // search returns size, 1.
  EXPECT_EQ(array.firstIndexOf(String("1.0")), 1);
  EXPECT_EQ(array.firstIndexOf(TrackedElement(1, 0, &live)), 0);
}

// One row of the capacity table: the capacity expected after the array reaches size with the given
// delta.
struct CapacityCase {
  int delta;
  int size;
  int capacity;
};

TEST(ClArraySetSize, CapacityIsAWholeNumberOfSteps) {
  // For example {4, 5, 8}: 4*((5+3)/4) = 8. {4, 0, 0} means an empty array keeps no storage.
  const CapacityCase cases[] = {{4, 1, 4},    {4, 4, 4}, {4, 5, 8}, {4, 9, 12}, {4, 0, 0},
                                {16, 17, 32}, {1, 3, 3}, {3, 7, 9}, {4, 2, 4}};
  for (const CapacityCase& c : cases) {
    // The same final size is reached three ways: one slot at a time, in a single step, and by
    // shrinking from 40. All three must land on the same capacity, so capacity depends only on the
    // final size.
    ClArray grownByOne(c.delta);
    for (int n = 1; n <= c.size; ++n) ASSERT_EQ(grownByOne.setSize(n), n);
    EXPECT_EQ(grownByOne.capacity(), c.capacity) << "delta " << c.delta << " size " << c.size;

    ClArray grownAtOnce(c.delta);
    EXPECT_EQ(grownAtOnce.setSize(c.size), c.size);
    EXPECT_EQ(grownAtOnce.capacity(), c.capacity) << "delta " << c.delta << " size " << c.size;

    ClArray shrunk(c.delta);
    shrunk.setSize(40);
    EXPECT_EQ(shrunk.setSize(c.size), c.size);
    EXPECT_EQ(shrunk.capacity(), c.capacity) << "delta " << c.delta << " size " << c.size;
  }
}

TEST(ClArraySetSize, ShrinkingOverAnElementIsRefused) {
  ClArray array(4);
  array.addAt(String("a"), 0);
  array.addAt(String("h"), 7);
  array.setSize(10);
  // Shrinking to 3 would drop the element in slot 7, so it is refused. Size 10 and capacity 12
  // stay as they were.
  EXPECT_EQ(array.setSize(3), -1);
  EXPECT_EQ(array.size(), 10);
  EXPECT_EQ(array.capacity(), 12);
  EXPECT_TRUE(array[7]->isEqual(String("h")));

  array.removeAt(7);
  // With slot 7 blank, the shrink succeeds and capacity falls from 12 to 4.
  EXPECT_EQ(array.setSize(3), 3);
  EXPECT_EQ(array.capacity(), 4);
  EXPECT_EQ(slots(array), "a _ _");
  expectFirstBlankConsistent(array);

  // A negative size is refused, and size stays at 3.
  EXPECT_EQ(array.setSize(-1), -1);
  EXPECT_EQ(array.size(), 3);
}

// A list length read from the settings can be anything up to INT_MAX; its
// storage must be refused, not computed with a wrapped-round capacity.
TEST(ClArraySetSize, SizesWhoseStorageOverflowsAreRefused) {
  ClArray array;
  array.addAt(String("a"), 0);
  // Each of these needs storage for about INT_MAX slots. Each call returns -1 and leaves size 1,
  // capacity 16 and the contents untouched.
  EXPECT_EQ(array.setSize(INT_MAX), -1);
  EXPECT_EQ(array.setSize(INT_MAX - 1), -1);
  // addAt at INT_MAX would need size INT_MAX + 1.
  EXPECT_EQ(array.addAt(String("x"), INT_MAX), -1);
  EXPECT_EQ(array.insertBefore(String("x"), INT_MAX), -1);
  EXPECT_EQ(array.size(), 1);
  EXPECT_EQ(array.capacity(), 16);
  EXPECT_EQ(slots(array), "a");

  SrtArray sorted;
  // SrtArray refuses such a size the same way.
  EXPECT_EQ(sorted.setSize(INT_MAX), -1);
  EXPECT_EQ(sorted.size(), 0);
}

TEST(ClArraySetSize, ZeroFlushesEvenOverElements) {
  int live = 0;
  ClArray array;
  array.add(TrackedElement(1, 0, &live));
  array.add(TrackedElement(2, 0, &live));
  EXPECT_EQ(live, 2);
  // Size 0 destroys the elements (live drops from 2 to 0) and frees storage. A nonzero shrink over
  // elements is refused instead.
  EXPECT_EQ(array.setSize(0), 0);
  EXPECT_EQ(live, 0);
  EXPECT_EQ(array.capacity(), 0);
  EXPECT_EQ(array.firstBlankIndex(), 0);
}

TEST(ClArrayInsert, InsertBeforeShiftsUp) {
  ClArray array = arrayOf({"a", "b", "c"});
  // x takes slot 1, b and c move up one slot, and size grows from 3 to 4.
  EXPECT_EQ(array.insertBefore(String("x"), 1), 1);
  EXPECT_EQ(slots(array), "a x b c");
  expectFirstBlankConsistent(array);

  ClArray withBlank = arrayOf({"a", "_", "c"});
  EXPECT_EQ(withBlank.insertBefore(String("x"), 0), 0);
  EXPECT_EQ(slots(withBlank), "x a _ c");
  // The blank moves up with a, so the first blank goes from 1 to 2.
  EXPECT_EQ(withBlank.firstBlankIndex(), 2);
  // Inserting at 3 moves only c, from 3 to 4; the blank at 2 stays.
  EXPECT_EQ(withBlank.insertBefore(String("y"), 3), 3);
  EXPECT_EQ(slots(withBlank), "x a _ y c");
  expectFirstBlankConsistent(withBlank);

  // An index past size 5 shifts nothing: slots 5 and 6 become blank and z lands at 7.
  EXPECT_EQ(withBlank.insertBefore(String("z"), 7), 7);
  EXPECT_EQ(slots(withBlank), "x a _ y c _ _ z");
  EXPECT_EQ(withBlank.insertBefore(String("z"), -1), -1);
  expectFirstBlankConsistent(withBlank);
}

TEST(ClArrayInsert, LockSizeDropsTheLastSlot) {
  int live = 0;
  ClArray array;
  for (int k = 0; k < 3; ++k) array.add(TrackedElement(k, 0, &live));
  // Size stays 3. Elements from index 1 move up one slot, and the element in the last slot is
  // destroyed.
  EXPECT_EQ(array.insertBefore_LockSize(TrackedElement(9, 0, &live), 1), 1);
  EXPECT_EQ(array.size(), 3);
  EXPECT_EQ(live, 3);  // element 2 was destroyed
  EXPECT_EQ(array.at<TrackedElement>(0)->key(), 0);
  EXPECT_EQ(array.at<TrackedElement>(1)->key(), 9);
  EXPECT_EQ(array.at<TrackedElement>(2)->key(), 1);
  // Index 3 equals size and is refused, whereas insertBefore accepts indexes past the end.
  EXPECT_EQ(array.insertBefore_LockSize(TrackedElement(9, 0, &live), 3), -1);
  EXPECT_EQ(array.insertBefore_LockSize(TrackedElement(9, 0, &live), -1), -1);

  // The element to insert may be the one that falls off the end.
  EXPECT_EQ(array.insertBefore_LockSize(*array[2], 0), 0);
  // Key 1 from slot 2 is copied to slot 0 before slot 2 is destroyed. The live count stays 3.
  EXPECT_EQ(array.at<TrackedElement>(0)->key(), 1);
  EXPECT_EQ(live, 3);
}

TEST(ClArrayInsert, LockSizeKeepsFirstBlankRight) {
  // Four layouts after a locked insert: a blank inside is pushed to the last slot, a blank at the
  // end drops off, a full array drops c, and a blank before the index stays. In each, the first
  // blank must be recomputed; for "x a b" it is 3.
  ClArray blankInside = arrayOf({"a", "_", "c"});
  blankInside.insertBefore_LockSize(String("x"), 0);
  EXPECT_EQ(slots(blankInside), "x a _");
  expectFirstBlankConsistent(blankInside);

  ClArray blankLast = arrayOf({"a", "b", "_"});
  blankLast.insertBefore_LockSize(String("x"), 0);
  EXPECT_EQ(slots(blankLast), "x a b");
  expectFirstBlankConsistent(blankLast);

  ClArray full = arrayOf({"a", "b", "c"});
  full.insertBefore_LockSize(String("x"), 1);
  EXPECT_EQ(slots(full), "a x b");
  expectFirstBlankConsistent(full);

  ClArray blankBefore = arrayOf({"_", "b", "c"});
  blankBefore.insertBefore_LockSize(String("x"), 2);
  EXPECT_EQ(slots(blankBefore), "_ b x");
  expectFirstBlankConsistent(blankBefore);
}

TEST(ClArrayRemove, RemoveAtWithShiftClosesTheGap) {
  ClArray array = arrayOf({"a", "_", "c", "d"});
  // The slot is removed and later slots move down, so size drops by one.
  EXPECT_EQ(array.removeAtWithShift(0), 0);
  EXPECT_EQ(slots(array), "_ c d");
  expectFirstBlankConsistent(array);
  // A blank slot can be removed with a shift too.
  EXPECT_EQ(array.removeAtWithShift(0), 0);
  EXPECT_EQ(slots(array), "c d");
  expectFirstBlankConsistent(array);
  // Index 2 equals size and is refused.
  EXPECT_EQ(array.removeAtWithShift(2), -1);
  EXPECT_EQ(array.removeAtWithShift(1), 0);
  EXPECT_EQ(array.removeAtWithShift(0), 0);
  EXPECT_EQ(array.size(), 0);
  // Removing the last slot leaves size 0 and capacity 0.
  EXPECT_EQ(array.capacity(), 0);
}

TEST(ClArrayRemove, MinimizeSizeCompactsWithoutOrder) {
  ClArray array = arrayOf({"_", "b", "_", "d", "e", "_"});
  // Trailing blanks are dropped, then the last element fills the lowest blank, repeatedly. e moves
  // from 4 to 0, then d from 3 to 2, leaving size 3.
  array.minimizeSize();
  EXPECT_EQ(slots(array), "e b d");
  expectFirstBlankConsistent(array);

  // No blank below the last element: nothing happens, not even trimming.
  ClArray tail = arrayOf({"a", "b", "_"});
  tail.minimizeSize();
  EXPECT_EQ(slots(tail), "a b _");

  // An all-blank array has no element to trim below, and its size stays 2.
  ClArray blanks = arrayOf({"_", "_"});
  blanks.minimizeSize();
  EXPECT_EQ(blanks.size(), 2);
}

TEST(ClArrayCopy, CloneAndAssignmentAreDeep) {
  ClArray array = arrayOf({"a", "_", "c"}, 4);
  std::unique_ptr<ClArray> copy(array.clone());
  EXPECT_EQ(slots(*copy), "a _ c");
  // The clone keeps the delta of 4 and the first blank at 1.
  EXPECT_EQ(copy->delta(), 4);
  EXPECT_EQ(copy->firstBlankIndex(), 1);
  EXPECT_TRUE(copy->isEqual(array));
  // The slots point to separate objects.
  EXPECT_NE((*copy)[0], array[0]);

  ClArray assigned(8);
  assigned.add(String("old"));
  assigned = array;
  EXPECT_EQ(slots(assigned), "a _ c");
  EXPECT_EQ(assigned.delta(), 8);  // keeps its own step
  // Size 3 with delta 8 gives capacity 8.
  EXPECT_EQ(assigned.capacity(), 8);
  EXPECT_EQ(assigned.firstBlankIndex(), 1);

  // Changing the source afterwards leaves the clone untouched.
  array.removeAt(0);
  EXPECT_EQ(slots(*copy), "a _ c");

  const ClArray& self = assigned;
  // Assigning to itself keeps the contents.
  assigned = self;
  EXPECT_EQ(slots(assigned), "a _ c");
}

TEST(ClArrayCopy, AddElementsSkipsBlanksAndAcceptsItself) {
  ClArray array = arrayOf({"a", "_", "c"});
  ClArray other = arrayOf({"x", "_"});
  // Each non-blank element goes in through add, so a fills the blank at 1 and c is appended.
  other.addElements(array);
  EXPECT_EQ(slots(other), "x a c");
  // Adding the array to itself copies each of its three elements once.
  other.addElements(other);
  EXPECT_EQ(slots(other), "x a c x a c");
}

TEST(ClArrayCopy, DestructionAndFlushDestroyElements) {
  int live = 0;
  {
    ClArray array;
    array.add(TrackedElement(1, 0, &live));
    array.addAt(TrackedElement(2, 0, &live), 5);
    EXPECT_EQ(live, 2);
    // Placing at an occupied slot destroys the old element, so live stays 2.
    array.addAt(TrackedElement(3, 0, &live), 5);  // replaces element 2
    EXPECT_EQ(live, 2);
    array.flush();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(array.size(), 0);
    // This element is left for the destructor, which the final check requires to destroy it.
    array.add(TrackedElement(4, 0, &live));
  }
  EXPECT_EQ(live, 0);
}

TEST(ClArrayEquality, SlotBySlot) {
  ClArray a = arrayOf({"a", "_", "c"});
  // Slots are compared one by one, and a blank equals only a blank.
  EXPECT_TRUE(a.isEqual(arrayOf({"a", "_", "c"})));
  EXPECT_FALSE(a.isEqual(arrayOf({"a", "b", "c"})));
  EXPECT_FALSE(a.isEqual(arrayOf({"a", "_", "C"})));
  // Slots past the other array's end count as blank.
  ClArray longer = arrayOf({"a", "_", "_", "_"});
  EXPECT_TRUE(longer.isEqual(arrayOf({"a"})));
  EXPECT_TRUE(arrayOf({"a"}).isEqual(longer));
  // An element past the end is a difference, whichever side it is on.
  EXPECT_FALSE(arrayOf({"a"}).isEqual(a));
  EXPECT_FALSE(a.isEqual(arrayOf({"a"})));

  // An empty ClArray is not equal to an empty SrtArray, so the class counts in equality.
  SrtArray sorted;
  EXPECT_FALSE(ClArray().isEqual(sorted));
  EXPECT_TRUE(ClArray().isEqual(ClArray()));
}

TEST(ClArrayPrinting, BracesAndAngles) {
  std::ostringstream one;
  // Slots are printed as "  <x>" with ",\n" between them, and a blank slot prints nothing. For "x
  // _" this gives "{\n", "  <x>", ",\n", "" and "\n}".
  one << arrayOf({"x", "_"});
  EXPECT_EQ(one.str(), "{\n  <x>,\n\n}");

  std::ostringstream three;
  three << arrayOf({"a", "b", "c"});
  EXPECT_EQ(three.str(), "{\n  <a>,\n  <b>,\n  <c>\n}");

  std::ostringstream empty;
  empty << ClArray();
  EXPECT_EQ(empty.str(), "{\n\n}");

  ClArray array;
  // The class number and name are fixed by this test.
  EXPECT_EQ(array.isA(), 1);
  EXPECT_STREQ(array.nameOf(), "ClArray");
}

}  // namespace
