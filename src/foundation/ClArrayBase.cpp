/*
 * Slot storage and bookkeeping for the owning arrays. setSize grows or shrinks the row in steps of
 * delta through reallocate. store is the one place that puts an element into a slot and advances
 * the first-blank index, and removeAt pulls that index back down. Copying, assignment and
 * addElements clone every element, so two arrays never share an object. Lookups match by identity
 * first, then by class number and isEqual, and report a miss as size rather than -1.
 */
#include "foundation/ClArrayBase.h"

#include <algorithm>
#include <climits>
#include <ostream>

namespace {

// Computed in 64 bits: a size near INT_MAX (a huge list length from the
// settings) must not wrap round into a negative capacity.
long long capacityFor(long long size, int delta) {
  // Rounds size up to a whole number of steps, e.g. size 17 with delta 16 gives 16 * 2 = 32.
  return delta * ((size + delta - 1) / delta);
}

}  // namespace

// A zero or negative step would make the capacity rule divide by zero.
ClArrayBase::ClArrayBase(int delta) : delta_(delta > 0 ? delta : 1) {}

ClArrayBase::ClArrayBase(const ClArrayBase& other) : Clonable(other), delta_(other.delta_) {
  // capacity_ starts at 0 here, so reallocate only builds a nulled row of the other array's
  // capacity.
  reallocate(other.capacity_);
  for (int i = 0; i < other.size_; ++i) {
    if (other.slots_[i] != nullptr)
      slots_[i] = other.slots_[i]->clone();
  }
  size_ = other.size_;
  firstBlank_ = other.firstBlank_;
}

ClArrayBase::~ClArrayBase() {
  ClArrayBase::flush();
}

std::vector<std::unique_ptr<Clonable>> ClArrayBase::takeElements() {
  std::vector<std::unique_ptr<Clonable>> taken;
  for (int i = 0; i < size_; ++i) {
    if (slots_[i] != nullptr)
      taken.emplace_back(release(i));
  }
  // Every slot is null by now, so flush only frees the row and zeroes the counters.
  flush();
  return taken;
}

ClArrayBase& ClArrayBase::operator=(const ClArrayBase& other) {
  if (this == &other)
    return *this;  // flushing first would lose everything
  flush();
  setSize(other.size_);
  for (int i = 0; i < other.size_; ++i) {
    if (other.slots_[i] != nullptr)
      slots_[i] = other.slots_[i]->clone();
  }
  firstBlank_ = other.firstBlank_;
  return *this;
}

void ClArrayBase::reallocate(int newCapacity) {
  if (newCapacity == capacity_)
    return;
  std::unique_ptr<Clonable*[]> fresh;
  if (newCapacity > 0) {
    fresh.reset(new Clonable*[newCapacity]);
    // Pointers past the new capacity are dropped without being destroyed; setSize shrinks only
    // after checking that those slots are blank.
    int kept = std::min(capacity_, newCapacity);
    for (int i = 0; i < kept; ++i) fresh[i] = slots_[i];
    for (int i = kept; i < newCapacity; ++i) fresh[i] = nullptr;
  }
  slots_ = std::move(fresh);
  capacity_ = newCapacity;
}

Clonable* ClArrayBase::release(int i) {
  Clonable* element = slots_[i];
  slots_[i] = nullptr;
  return element;
}

void ClArrayBase::recountFirstBlank() {
  firstBlank_ = 0;
  while (firstBlank_ < size_ && slots_[firstBlank_] != nullptr) ++firstBlank_;
}

void ClArrayBase::flush() {
  for (int i = size_ - 1; i >= 0; --i) {
    delete slots_[i];
    slots_[i] = nullptr;
  }
  slots_.reset();
  capacity_ = 0;
  size_ = 0;
  firstBlank_ = 0;
}

int ClArrayBase::firstIndexOf(const Clonable& x, int from) const {
  if (from < 0)
    from = 0;
  for (int i = from; i < size_; ++i) {
    const Clonable* element = slots_[i];
    if (element == &x)
      return i;
    if (element != nullptr && element->isA() == x.isA() && element->isEqual(x))
      return i;
  }
  // A miss is reported as size, which contains compares against and removeAt rejects.
  return size_;
}

int ClArrayBase::firstBlankIndex() const {
  return firstBlank_;
}

int ClArrayBase::firstElementIndex() const {
  int i = 0;
  while (i < size_ && slots_[i] == nullptr) ++i;
  return i;
}

int ClArrayBase::lastElementIndex() const {
  int i = size_ - 1;
  while (i >= 0 && slots_[i] == nullptr) --i;
  return i;
}

bool ClArrayBase::hasElement() const {
  return firstBlank_ > 0;
}

bool ClArrayBase::hasNoElements() const {
  return !hasElement();
}

bool ClArrayBase::contains(const Clonable& x) const {
  return firstIndexOf(x, 0) < size_;
}

int ClArrayBase::add(const Clonable& x) {
  return addAt(x, firstBlankIndex());
}

void ClArrayBase::addElements(const ClArrayBase& other) {
  if (&other == this) {
    // Adding to itself would meet its own new elements on the way.
    std::unique_ptr<Clonable> snapshot(other.clone());
    addElements(static_cast<const ClArrayBase&>(*snapshot));
    return;
  }
  for (int i = 0; i < other.size_; ++i) {
    if (other.slots_[i] != nullptr)
      add(*other.slots_[i]);
  }
}

int ClArrayBase::remove(const Clonable& x) {
  return removeAt(firstIndexOf(x, 0));
}

int ClArrayBase::replace(const Clonable& old, const Clonable& x) {
  // When old is absent the index is size, so x is stored in a new slot at the end.
  return addAt(x, firstIndexOf(old, 0));
}

Clonable* ClArrayBase::firstElement() const {
  // firstElementIndex gives size when every slot is blank, and operator[] turns that into null.
  return (*this)[firstElementIndex()];
}

Clonable* ClArrayBase::lastElement() const {
  return (*this)[lastElementIndex()];
}

int ClArrayBase::addAt(const Clonable& x, int i) {
  if (i < 0)
    return -1;
  return store(i, std::unique_ptr<Clonable>(x.clone()));
}

int ClArrayBase::store(int i, std::unique_ptr<Clonable> element) {
  // INT_MAX is refused because the size i + 1 would overflow int.
  if (i < 0 || i == INT_MAX)
    return -1;
  if (i >= size_ && setSize(i + 1) < 0)
    return -1;
  // Replacing destroys the old element; the new one was cloned by the caller beforehand.
  delete slots_[i];
  slots_[i] = element.release();
  // Filling the first blank moves the index on to the next blank, e.g. {a,b,_,c} stored at 2 gives
  // 4, which equals size.
  if (i == firstBlank_) {
    ++firstBlank_;
    while (firstBlank_ < size_ && slots_[firstBlank_] != nullptr) ++firstBlank_;
  }
  return i;
}

int ClArrayBase::removeAt(int i) {
  if (i < 0 || i >= size_)
    return -1;
  delete release(i);
  // Removing below the first blank makes i the new lowest blank.
  if (i < firstBlank_)
    firstBlank_ = i;
  return 0;
}

int ClArrayBase::setSize(int n) {
  if (n < 0)
    return -1;
  if (n == size_)
    return n;
  if (n == 0) {
    flush();
    return 0;
  }
  // Slots are counted in int: a size whose storage would not fit is refused.
  if (capacityFor(n, delta_) > INT_MAX)
    return -1;
  // Growing by one reallocates only when the row is full: with delta 16, size 16 moves to capacity
  // 32, and size 0 gets 16.
  if (n - 1 == size_) {
    if (size_ % delta_ == 0)
      reallocate(size_ + delta_);
  } else if (n > size_) {
    reallocate(static_cast<int>(capacityFor(n, delta_)));
  } else {
    // A shrink that would drop an element is refused with -1 and changes nothing.
    for (int i = n; i < size_; ++i) {
      if (slots_[i] != nullptr)
        return -1;
    }
    reallocate(static_cast<int>(capacityFor(n, delta_)));
  }
  // firstBlank_ needs no change: after growth an old value equal to size points at the first new
  // blank, and a shrink drops only blanks above it.
  size_ = n;
  return n;
}

bool ClArrayBase::isEqual(const Object& other) const {
  if (&other == this)
    return true;
  if (other.isA() != isA())
    return false;
  const ClArrayBase* array = dynamic_cast<const ClArrayBase*>(&other);
  if (array == nullptr)
    return false;
  for (int i = 0; i < size_; ++i) {
    const Clonable* a = slots_[i];
    // operator[] gives null past the other array's end, so trailing blanks here still match.
    const Clonable* b = (*array)[i];
    if (a == b)
      continue;
    if (a == nullptr || b == nullptr)
      return false;
    if (a->isA() != b->isA() || !a->isEqual(*b))
      return false;
  }
  // Elements past this array's end would otherwise be ignored, making
  // {a} equal to {a, _, c} but not the other way round.
  for (int i = size_; i < array->size_; ++i) {
    if ((*array)[i] != nullptr)
      return false;
  }
  return true;
}

void ClArrayBase::printOn(std::ostream& os) const {
  // Blank slots are skipped; each element is written inside angle brackets on its own line.
  os << "{\n";
  for (int i = 0; i < size_; ++i) {
    if (slots_[i] == nullptr)
      continue;
    os << "  <";
    slots_[i]->printOn(os);
    os << ">";
    if (i < size_ - 1)
      os << ",\n";
  }
  os << "\n}";
}
