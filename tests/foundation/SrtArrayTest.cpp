/*
 * Tests the sorted array SrtArray. add keeps equivalent elements in insertion order, and indexFor
 * is an upper bound searched from a start. firstIndexOf picks the equal element among equivalents.
 * Removal keeps the array contiguous, while the fixed-size mode evicts the last element.
 * Assignment and addElements take from a ClArray, addInOrder bulk-inserts on one or more threads
 * with the same result as adding one by one, and equality and printing are covered too. The
 * fixture's element helper ties each TrackedElement to live_, so tests can check that nothing
 * leaks or is copied. contents prints elements as "key.tag".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TrackedElement.h"
#include "foundation/ClArray.h"
#include "foundation/IntMatrix.h"
#include "foundation/SrtArray.h"
#include "foundation/String.h"

namespace {

// Elements as "key.tag" words; "_" for a blank slot.
std::string contents(const ClArrayBase& array) {
  std::string out;
  for (int i = 0; i < array.size(); ++i) {
    if (i > 0)
      out += ' ';
    // A blank shows as "_", and any other slot as the element's own printOn text.
    if (array[i] == nullptr) {
      out += "_";
    } else {
      std::ostringstream element;
      array[i]->printOn(element);
      out += element.str();
    }
  }
  return out;
}

class SrtArrayTest : public ::testing::Test {
 protected:
  TrackedElement element(int key, int tag = 0) { return TrackedElement(key, tag, &live_); }

  // Adds elements with tags counting up from 0.
  void addKeys(SrtArray& array, std::initializer_list<int> keys) {
    int tag = 0;
    // Tags count up, so the insertion order stays visible among equal keys.
    for (int key : keys) array.add(element(key, tag++));
  }

  int live_ = 0;
};

TEST_F(SrtArrayTest, EquivalentElementsKeepInsertionOrder) {
  SrtArray strings;
  strings.add(String("c"));
  strings.add(String("b"));
  strings.add(String("b"));
  EXPECT_EQ(contents(strings), "b b c");
  // The new "b" goes after both existing "b"s, at index 2.
  EXPECT_EQ(strings.add(String("b")), 2);

  SrtArray array;
  addKeys(array, {2, 2, 3});
  // Key 2 with tag 9 lands after 2.0 and 2.1, at index 2.
  EXPECT_EQ(array.add(element(2, 9)), 2);
  EXPECT_EQ(contents(array), "2.0 2.1 2.9 3.2");
}

// Every insertion order must give the stable sort of the sequence; this
// drives indexFor through its edges, its bisection and its equivalent runs.
TEST_F(SrtArrayTest, AddingGivesTheStableSortForManySequences) {
  // A fixed seed makes any failure repeatable.
  std::mt19937 random(12345);
  for (int round = 0; round < 300; ++round) {
    // Lengths 1 to 40, key ranges 1 to 7 (many duplicates) and deltas 1 to 5, so growth steps vary
    // too.
    const int length = 1 + round % 40;
    const int keyRange = 1 + round % 7;
    std::vector<std::pair<int, int>> expected;
    SrtArray array(1 + round % 5);
    for (int tag = 0; tag < length; ++tag) {
      const int key = static_cast<int>(random() % keyRange);
      expected.emplace_back(key, tag);
      array.add(element(key, tag));
    }
    // Sorting by key alone keeps equal keys in tag order, which is the insertion order add must
    // keep.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A non-fixed array has no blanks, so count equals size.
    ASSERT_EQ(array.count(), length);
    ASSERT_EQ(array.size(), length);
    for (int i = 0; i < length; ++i) {
      const TrackedElement* e = array.at<TrackedElement>(i);
      ASSERT_EQ(std::make_pair(e->key(), e->tag()), expected[i])
          << "round " << round << ", position " << i << ": " << contents(array);
    }
  }
}

TEST_F(SrtArrayTest, IndexForIsAnUpperBoundFromAStart) {
  SrtArray array;
  addKeys(array, {1, 2, 2, 3, 5});
  struct Case {
    int key;
    int from;
    int expected;
  };
  // The expected index is the first position after every element not greater than the key. Key 2
  // from 0 gives 3, past both 2s. If the start element is already greater, the result is -1.
  const Case cases[] = {
      {2, 0, 3},  {0, 0, 0}, {9, 0, 5},  {5, 0, 5},
      {4, 0, 4},  {1, 0, 1}, {2, -5, 3},  // negative start counts as 0
      {2, 1, 3},                          // start on an equivalent element
      {4, 1, 4},                          // bisection from a smaller start element
      {0, 2, -1},                         // everything from the start on is greater
      {3, 4, -1},                         // start element 5 is greater
      {6, 4, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(array.indexFor(element(c.key), c.from), c.expected)
        << "key " << c.key << " from " << c.from;
  }
  // An empty array gives 0.
  EXPECT_EQ(SrtArray().indexFor(element(1), 0), 0);
}

TEST_F(SrtArrayTest, FirstIndexOfFindsEqualAmongEquivalents) {
  SrtArray array;
  addKeys(array, {1, 2, 2, 2, 3});  // tags 0..4
  // Equal here means same key and tag. element(2, 7) is only equivalent, so not found gives size
  // 5.
  EXPECT_EQ(array.firstIndexOf(element(2, 3)), 3);
  EXPECT_EQ(array.firstIndexOf(element(2, 1)), 1);
  EXPECT_EQ(array.firstIndexOf(element(2, 7)), 5);  // equivalent but not equal
  EXPECT_EQ(array.firstIndexOf(element(3, 4)), 4);
  EXPECT_EQ(array.firstIndexOf(element(1, 0)), 0);
  EXPECT_EQ(array.firstIndexOf(element(2, 1), 2), 5);  // already passed
  EXPECT_EQ(array.firstIndexOf(element(2, 2), -3), 2);
  EXPECT_EQ(array.firstIndexOf(element(0, 0)), 5);  // first element greater
  EXPECT_EQ(array.firstIndexOf(element(9, 0)), 5);
  EXPECT_EQ(array.firstIndexOf(element(3, 4), 9), 5);
  EXPECT_EQ(array.firstIndexOf(*array[2]), 2);  // the very element
  EXPECT_TRUE(array.contains(element(2, 2)));
  EXPECT_FALSE(array.contains(element(2, 9)));
  // An element that is not sortable is never contained.
  EXPECT_FALSE(array.contains(IntMatrix(1, 1)));  // not sortable
}

TEST_F(SrtArrayTest, RemoveKeepsTheArrayContiguous) {
  SrtArray array(2);
  addKeys(array, {1, 2, 3});
  // Later elements move down; with delta 2, size 2 keeps capacity 2.
  EXPECT_EQ(array.remove(element(2, 1)), 0);
  EXPECT_EQ(contents(array), "1.0 3.2");
  EXPECT_EQ(array.capacity(), 2);
  EXPECT_EQ(array.removeAt(1), 0);
  EXPECT_EQ(array.removeAt(0), 0);
  EXPECT_EQ(array.size(), 0);
  // Removing all frees storage and destroys every element.
  EXPECT_EQ(array.capacity(), 0);
  EXPECT_EQ(live_, 0);
}

TEST_F(SrtArrayTest, BadRemovalWritesAnEmptyLine) {
  SrtArray array;
  addKeys(array, {1, 2});
  testing::internal::CaptureStderr();
  // A failed removal returns -1, writes one newline to stderr each time, and leaves the array
  // unchanged.
  EXPECT_EQ(array.remove(element(7)), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(array.removeAt(2), -1);
  EXPECT_EQ(array.removeAt(-1), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\n\n");
  EXPECT_EQ(contents(array), "1.0 2.1");
}

class FixedSrtArrayTest : public SrtArrayTest {
 protected:
  // Holds keys 1, 2, 3 in a list fixed at three slots.
  void SetUp() override {
    // The size is set before the fixed flag and the elements.
    ASSERT_EQ(full_.setSize(3), 3);
    full_.setFixedSize(true);
    addKeys(full_, {1, 2, 3});
  }

  SrtArray full_;
};

TEST_F(FixedSrtArrayTest, InsertingEvictsTheLast) {
  EXPECT_EQ(live_, 3);
  // A smaller element is inserted in order, and the last element is destroyed to keep size 3.
  EXPECT_EQ(full_.add(element(0, 9)), 0);
  EXPECT_EQ(contents(full_), "0.9 1.0 2.1");
  EXPECT_EQ(live_, 3);  // 3 was destroyed
  EXPECT_EQ(full_.size(), 3);
}

TEST_F(FixedSrtArrayTest, NothingFallsOffTheEnd) {
  // An element whose place would be index 3, equal to size, is refused, and nothing is destroyed.
  EXPECT_EQ(full_.add(element(5, 9)), -1);
  EXPECT_EQ(full_.add(element(3, 9)), -1);  // would go after the equivalent 3
  EXPECT_EQ(contents(full_), "1.0 2.1 3.2");
  EXPECT_EQ(live_, 3);
}

TEST_F(FixedSrtArrayTest, SizeStaysWhileCountChanges) {
  EXPECT_EQ(full_.removeAt(0), 0);
  EXPECT_EQ(full_.size(), 3);
  EXPECT_EQ(full_.count(), 2);
  // In fixed mode, removal moves later elements down and leaves a blank at the end. Size stays 3
  // while count is 2.
  EXPECT_EQ(contents(full_), "2.1 3.2 _");
  // With a blank at the end, 9 takes index 2.
  EXPECT_EQ(full_.add(element(9, 9)), 2);  // room again: goes to the end
  EXPECT_EQ(contents(full_), "2.1 3.2 9.9");

  // flush destroys every element and keeps the fixed size of 3.
  full_.flush();
  EXPECT_EQ(full_.size(), 3);
  EXPECT_EQ(full_.count(), 0);
  EXPECT_EQ(full_.capacity(), 16);
  EXPECT_EQ(live_, 0);
  EXPECT_TRUE(full_.hasNoElements());
  EXPECT_EQ(full_.firstElement(), nullptr);
  EXPECT_EQ(full_.lastElement(), nullptr);
  EXPECT_EQ(full_.add(element(4)), 0);
  EXPECT_EQ(contents(full_), "4.0 _ _");
}

TEST_F(FixedSrtArrayTest, ReleasingTheFlagDropsBlankSlots) {
  full_.removeAt(1);
  full_.setFixedSize(false);
  // Clearing the flag drops the trailing blank, so size goes from 3 to 2.
  EXPECT_EQ(full_.size(), 2);
  EXPECT_EQ(full_.add(element(9)), 2);
  EXPECT_EQ(contents(full_), "1.0 3.2 9.0");
}

TEST_F(FixedSrtArrayTest, CloneKeepsTheFlag) {
  std::unique_ptr<SrtArray> copy(full_.clone());
  // The copy keeps the flag and its own elements; adding to it leaves full_ as it was.
  EXPECT_TRUE(copy->isFixedSize());
  EXPECT_EQ(copy->add(element(0)), 0);
  EXPECT_EQ(contents(*copy), "0.0 1.0 2.1");
  EXPECT_EQ(contents(full_), "1.0 2.1 3.2");
}

TEST_F(FixedSrtArrayTest, InsertingAnElementThatIsEvicted) {
  // The copy is made before the last element is destroyed.
  EXPECT_EQ(full_.insertAt(*full_.at<TrackedElement>(2), 0), 0);
  // insertAt puts the element at the given index without regard to order.
  EXPECT_EQ(contents(full_), "3.2 1.0 2.1");
  // Index 4 is past size 3 and is refused, as is -1.
  EXPECT_EQ(full_.insertAt(element(0), 4), -1);
  EXPECT_EQ(full_.insertAt(element(0), -1), -1);
}

TEST_F(SrtArrayTest, AssignmentFromAnyArraySorts) {
  ClArray source;
  source.addAt(String("c"), 0);
  source.addAt(String("a"), 2);
  source.addAt(String("b"), 3);
  source.addAt(IntMatrix(1, 1), 5);  // not sortable: skipped
  SrtArray sorted;
  sorted.add(String("old"));
  // Assigning a ClArray drops the old content and blanks, then sorts the sortable elements.
  sorted = source;
  EXPECT_EQ(contents(sorted), "a b c");

  SrtArray copy;
  copy = sorted;
  EXPECT_TRUE(copy.isEqual(sorted));
  const SrtArray& self = copy;
  // Assigning to itself keeps the contents.
  copy = self;
  EXPECT_EQ(contents(copy), "a b c");
}

TEST_F(SrtArrayTest, AddElementsInsertsInOrder) {
  SrtArray array;
  addKeys(array, {5});
  ClArray more;
  more.add(element(7, 1));
  more.addAt(element(1, 2), 3);
  // The blank in more is skipped, and each element is inserted at its sorted place.
  array.addElements(more);
  EXPECT_EQ(contents(array), "1.2 5.0 7.1");
  // Adding an element that is not sortable returns -1.
  EXPECT_EQ(array.add(static_cast<const Clonable&>(IntMatrix(1, 1))), -1);
}

// Taking elements in bulk must leave the array exactly as adding copies of
// them one by one would: with elements already there, with equivalent runs
// across old and new, with blank slots in the source; and it copies nothing.
TEST_F(SrtArrayTest, AddInOrderPlacesElementsAsAddingOneByOne) {
  std::mt19937 random(777);
  for (int round = 0; round < 200; ++round) {
    const int keyRange = 1 + round % 6;
    SrtArray oneByOne(1 + round % 4);
    SrtArray bulk(1 + round % 4);
    for (int tag = 0; tag < round % 9; ++tag) {
      const int key = static_cast<int>(random() % keyRange);
      oneByOne.add(element(key, tag));
      bulk.add(element(key, tag));
    }
    ClArray source;
    for (int tag = 100; tag < 100 + round % 31; ++tag) {
      const int key = static_cast<int>(random() % keyRange);
      if (random() % 5 == 0)
        source.addAt(element(key, tag), source.size() + 1);  // leaves a blank slot
      else
        source.add(element(key, tag));
    }
    oneByOne.addElements(source);
    const int liveBefore = live_;
    // takeElements hands over ownership and leaves source at size 0.
    std::vector<std::unique_ptr<Clonable>> taken = source.takeElements();
    EXPECT_EQ(source.size(), 0);
    bulk.addInOrder(std::move(taken));
    // An unchanged live count shows the elements were moved in, not copied.
    EXPECT_EQ(live_, liveBefore) << "round " << round;
    ASSERT_EQ(contents(bulk), contents(oneByOne)) << "round " << round;
    // No blank slot survives the bulk insert.
    ASSERT_EQ(bulk.count(), bulk.size());
  }
}

// Sorted on several threads (ranges sorted apart, then merged) the outcome
// is the same as adding one by one, equivalent runs spanning the ranges.
TEST_F(SrtArrayTest, AddInOrderOnThreadsPlacesElementsAsAddingOneByOne) {
  std::mt19937 random(4242);
  for (const int threads : {2, 3}) {
    SrtArray oneByOne;
    SrtArray bulk;
    std::vector<std::unique_ptr<Clonable>> elements;
    for (int tag = 0; tag < 10000; ++tag) {
      const int key = static_cast<int>(random() % 40);
      oneByOne.add(element(key, tag));
      // clone makes an owned copy, and the temporary element is then destroyed.
      elements.emplace_back(element(key, tag).clone());
    }
    bulk.addInOrder(std::move(elements), threads);
    ASSERT_EQ(contents(bulk), contents(oneByOne)) << threads << " threads";
  }
}

// Where the bulk way cannot hold (a fixed size, an element that is not
// sortable) the elements go one by one, with the same outcome as add().
TEST_F(SrtArrayTest, AddInOrderFallsBackToAddingOneByOne) {
  SrtArray fixed;
  // Fixed at two slots, the fallback adds one at a time. 3 goes first, then 1 moves it up, then 2
  // evicts it: "1.1 2.2".
  fixed.setSize(2);
  fixed.setFixedSize(true);
  std::vector<std::unique_ptr<Clonable>> three;
  for (int key : {3, 1, 2}) three.emplace_back(element(key, key).clone());
  fixed.addInOrder(std::move(three));
  EXPECT_EQ(contents(fixed), "1.1 2.2");

  SrtArray array;
  addKeys(array, {4});
  std::vector<std::unique_ptr<Clonable>> mixed;
  // The matrix, which is not sortable, and the null pointer are skipped, and 2.5 lands before 4.0.
  mixed.emplace_back(new IntMatrix(1, 1));
  mixed.emplace_back(element(2, 5).clone());
  mixed.emplace_back(nullptr);
  array.addInOrder(std::move(mixed));
  EXPECT_EQ(contents(array), "2.5 4.0");
}

TEST_F(SrtArrayTest, EqualityComparesCountsAndElements) {
  SrtArray a;
  SrtArray b;
  addKeys(a, {1, 2});
  addKeys(b, {1, 2});
  EXPECT_TRUE(a.isEqual(b));
  // The cast reaches the Object overload of isEqual, which must give the same answer.
  EXPECT_TRUE(a.isEqual(static_cast<const Object&>(b)));
  b.add(element(2, 1));
  EXPECT_FALSE(a.isEqual(b));

  ClArray plain;
  plain.add(element(1, 0));
  plain.add(element(2, 1));
  // A ClArray with the same elements is unequal either way round.
  EXPECT_FALSE(a.isEqual(static_cast<const Object&>(plain)));
  EXPECT_FALSE(plain.isEqual(a));
}

TEST_F(SrtArrayTest, PrintsOneElementPerLine) {
  SrtArray array;
  array.add(String("b"));
  array.add(String("a"));
  std::ostringstream out;
  out << array;
  // Elements are printed one per line, without the braces and angles of ClArray.
  EXPECT_EQ(out.str(), "a\nb\n");
  EXPECT_EQ(array.isA(), 2);
  EXPECT_STREQ(array.nameOf(), "SrtArray");
  EXPECT_TRUE(array.firstElement()->isEqual(String("a")));
  EXPECT_TRUE(array.lastElement()->isEqual(String("b")));
}

}  // namespace
