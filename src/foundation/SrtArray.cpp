#include "foundation/SrtArray.h"

#include <algorithm>
#include <iostream>

#include "foundation/WorkerPool.h"

namespace {

// Fewer elements than this per thread sort faster on one.
constexpr size_t kElementsPerSortThread = 4096;

// Slot contents seen as ordered objects. A non-sortable element (only
// possible through addAt/replace) is equivalent to everything.
const Sortable* asSortable(const Clonable* element) {
  if (element == nullptr || !element->isSortable())
    return nullptr;
  return static_cast<const Sortable*>(element);
}

bool lessThan(const Clonable* element, const Sortable& x) {
  const Sortable* s = asSortable(element);
  return s != nullptr && s->isLessThan(x);
}

bool greaterThan(const Clonable* element, const Sortable& x) {
  const Sortable* s = asSortable(element);
  return s != nullptr && s->isGraiterThan(x);
}

bool sameOrEqual(const Clonable* element, const Clonable& x) {
  return element == &x || (element != nullptr && element->isA() == x.isA() && element->isEqual(x));
}

}  // namespace

SrtArray& SrtArray::operator=(const ClArrayBase& other) {
  if (this == &other)
    return *this;  // flushing first would lose everything
  flush();
  for (int i = 0; i < other.size(); ++i) {
    const Clonable* element = other[i];
    if (element != nullptr && element->isSortable())
      add(*element);
  }
  return *this;
}

void SrtArray::setFixedSize(bool fixed) {
  const bool releasing = fixedSize_ && !fixed;
  fixedSize_ = fixed;
  if (releasing)
    setSize(count());
}

void SrtArray::flush() {
  if (!fixedSize_) {
    ClArrayBase::flush();
    return;
  }
  for (int i = count() - 1; i >= 0; --i) delete release(i);
  firstBlank_ = 0;
}

int SrtArray::firstIndexOf(const Clonable& x, int from) const {
  const Sortable* s = asSortable(&x);
  return s != nullptr ? firstIndexOf(*s, from) : count();
}

int SrtArray::firstIndexOf(const Sortable& x, int from) const {
  if (from < 0)
    from = 0;
  const int n = count();
  if (from >= n || greaterThan(slots_[from], x))
    return n;
  if (sameOrEqual(slots_[from], x))
    return from;
  // Equal elements can only sit among the ones equivalent to x, which end
  // just below the insertion position of x.
  int found = n;
  for (int i = indexFor(x, from + 1) - 1; i > from; --i) {
    if (lessThan(slots_[i], x))
      break;
    if (sameOrEqual(slots_[i], x))
      found = i;
  }
  return found;
}

bool SrtArray::contains(const Clonable& x) const {
  return firstIndexOf(x, 0) < count();
}

int SrtArray::add(const Clonable& x) {
  const Sortable* s = asSortable(&x);
  return s != nullptr ? add(*s) : -1;
}

int SrtArray::add(const Sortable& x) {
  return insertAt(x, indexFor(x, 0));
}

void SrtArray::addInOrder(std::vector<std::unique_ptr<Clonable>> elements, int threads) {
  elements.erase(std::remove(elements.begin(), elements.end(), nullptr), elements.end());
  // Adding one by one keeps equal elements in the order they came: a stable
  // sort of the new ones merged after the old ones does the same, when every
  // element is sortable and the size is free. Otherwise they go one by one.
  const auto sortable = [](const Clonable* e) { return e->isSortable(); };
  bool merge = !fixedSize_ && firstBlank_ == size_;
  for (int i = 0; i < count() && merge; ++i) merge = sortable(slots_[i]);
  for (const auto& e : elements) merge = merge && sortable(e.get());
  if (!merge) {
    for (const auto& e : elements) add(*e);
    return;
  }
  const auto before = [](const Clonable* a, const Clonable* b) {
    return static_cast<const Sortable*>(a)->isLessThan(*static_cast<const Sortable*>(b));
  };
  std::vector<Clonable*> fresh;
  fresh.reserve(elements.size());
  for (const auto& e : elements) fresh.push_back(e.get());
  // Sorted in ranges side by side, then merged: a stable merge of stably
  // sorted ranges in order is the stable sort of the whole.
  const int parts =
      std::max(1, std::min(threads, static_cast<int>(fresh.size() / kElementsPerSortThread)));
  std::vector<size_t> ends(static_cast<size_t>(parts) + 1, 0);
  for (int p = 0; p <= parts; ++p) ends[static_cast<size_t>(p)] = fresh.size() * p / parts;
  const auto sortPart = [&](int p) {
    std::stable_sort(fresh.begin() + static_cast<std::ptrdiff_t>(ends[static_cast<size_t>(p)]),
                     fresh.begin() + static_cast<std::ptrdiff_t>(ends[static_cast<size_t>(p) + 1]),
                     before);
  };
  if (parts > 1) {
    WorkerPool pool(parts - 1);
    pool.forEach(parts, sortPart);
  } else {
    sortPart(0);
  }
  for (int p = 1; p < parts; ++p) {
    std::inplace_merge(fresh.begin(),
                       fresh.begin() + static_cast<std::ptrdiff_t>(ends[static_cast<size_t>(p)]),
                       fresh.begin() + static_cast<std::ptrdiff_t>(ends[static_cast<size_t>(p) + 1]),
                       before);
  }
  std::vector<Clonable*> merged(static_cast<size_t>(count()) + fresh.size());
  // On a tie std::merge takes from the first range: the old elements.
  std::merge(slots_.get(), slots_.get() + count(), fresh.begin(), fresh.end(), merged.begin(),
             before);
  const int n = static_cast<int>(merged.size());
  if (setSize(n) != n) {
    for (const auto& e : elements) add(*e);  // refused there with its message
    return;
  }
  for (auto& e : elements) e.release();  // now held by the slots below
  for (int i = 0; i < n; ++i) slots_[i] = merged[static_cast<size_t>(i)];
  firstBlank_ = n;
}

Clonable* SrtArray::firstElement() const {
  return size_ > 0 ? slots_[0] : nullptr;
}

int SrtArray::removeAt(int i) {
  if (i < 0 || i >= count()) {
    std::cerr << std::endl;
    return -1;
  }
  delete release(i);
  const int n = count();
  for (int j = i; j < n - 1; ++j) slots_[j] = slots_[j + 1];
  slots_[n - 1] = nullptr;
  firstBlank_ = n - 1;
  if (!fixedSize_)
    setSize(firstBlank_);
  return 0;
}

int SrtArray::indexFor(const Sortable& x, int from) const {
  if (from < 0)
    from = 0;
  const int n = count();
  if (n == 0)
    return 0;
  if (!greaterThan(slots_[n - 1], x))
    return n;
  // Every element from `from` on is greater than x, yet x belongs before
  // `from`: there is no place for it in the range asked about.
  if (from >= n)
    return -1;
  const int s = from;
  if (!lessThan(slots_[s], x)) {
    if (greaterThan(slots_[s], x))
      return s == 0 ? 0 : -1;
    int i = s + 1;
    while (i < n - 1 && !greaterThan(slots_[i], x)) ++i;
    return i;
  }
  // Bisection keeps slot lo less than x and slot hi greater than x.
  int lo = s;
  int hi = n - 1;
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    if (lessThan(slots_[mid], x)) {
      lo = mid;
    } else if (greaterThan(slots_[mid], x)) {
      hi = mid;
    } else {
      // Equivalent: x goes after the run of its equivalents.
      int i = mid + 1;
      while (i < hi && !greaterThan(slots_[i], x)) ++i;
      return i;
    }
  }
  return hi;
}

int SrtArray::insertAt(const Sortable& x, int i) {
  int n = count();
  if (i < 0 || i > n)
    return -1;
  std::unique_ptr<Clonable> copy(x.clone());
  if (!fixedSize_) {
    setSize(size_ + 1);
  } else if (n == size_) {
    if (i == n)
      return -1;  // the new element would fall off the end
    delete release(n - 1);
    --n;
  }
  for (int j = n; j > i; --j) slots_[j] = slots_[j - 1];
  slots_[i] = nullptr;
  firstBlank_ = n + 1;
  return store(i, std::move(copy));
}

bool SrtArray::isEqual(const SrtArray& other) const {
  if (&other == this)
    return true;
  if (count() != other.count())
    return false;
  for (int i = 0; i < count(); ++i) {
    const Clonable* a = slots_[i];
    const Clonable* b = other.slots_[i];
    if (a == b)
      continue;
    if (a == nullptr || b == nullptr)
      return false;
    if (a->isA() != b->isA() || !a->isEqual(*b))
      return false;
  }
  return true;
}

bool SrtArray::isEqual(const Object& other) const {
  if (&other == this)
    return true;
  if (other.isA() != classid::SrtArray)
    return false;
  const SrtArray* array = dynamic_cast<const SrtArray*>(&other);
  return array != nullptr && isEqual(*array);
}

void SrtArray::printOn(std::ostream& os) const {
  for (int i = 0; i < count(); ++i) {
    if (slots_[i] != nullptr)
      slots_[i]->printOn(os);
    os << "\n";
  }
}
