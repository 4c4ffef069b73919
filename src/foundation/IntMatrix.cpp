/*
 * A fixed-size integer matrix stored row-major in one heap block of rows * columns elements. Every
 * element-wise operation walks this matrix's own dimensions and reads the other operand through
 * get, which answers 0 outside that operand, so operands of another shape act zero-padded or
 * cropped. Sums, differences and products are taken in 64 bits and cut back to 32 by wrap.
 * Creation with no elements, failed allocation and division by zero end the process through
 * fatalExit.
 */
#include "foundation/IntMatrix.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <ostream>
#include <utility>

#include "foundation/Fatal.h"

namespace {

const char* const kNoElements = "Attempt to create a matrix with 0 elements! Exiting.";
const char* const kDivideByZero = "Attempt to devide matrix by ZERO! Exiting.";
const char* const kNoMemory = "Not enough memory to allocate a matrix. Exiting.";

// Arithmetic is done in 64 bits and wrapped back to 32, so an overflowing
// element gives the two's-complement result instead of undefined behaviour.
int32_t wrap(int64_t value) {
  // Going through uint32_t keeps the low 32 bits, e.g. 2147483647 * 2 = 4294967294 becomes -2.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

IntMatrix::IntMatrix(unsigned rows, unsigned columns) : rows_(rows), columns_(columns) {
  const std::size_t count = static_cast<std::size_t>(rows) * columns;
  if (count == 0)
    fatalExit(kNoElements);
  // The nothrow form of new gives null on failure, which becomes a fatal exit instead of an
  // exception.
  elements_.reset(new (std::nothrow) int32_t[count]);
  if (!elements_)
    fatalExit(kNoMemory);
}

IntMatrix::IntMatrix(const IntMatrix& other) : IntMatrix(other.rows_, other.columns_) {
  std::copy(other.elements_.get(), other.elements_.get() + std::size_t(rows_) * columns_,
            elements_.get());
}

void IntMatrix::initialize() {
  std::fill(elements_.get(), elements_.get() + std::size_t(rows_) * columns_, 0);
}

int32_t IntMatrix::get(long i, long j) const {
  // Indices are checked as signed first, so negative values never reach the unsigned comparison.
  if (i < 0 || j < 0 || static_cast<unsigned long>(i) >= rows_ ||
      static_cast<unsigned long>(j) >= columns_) {
    return 0;
  }
  // Row-major: (i, j) sits at i * columns + j, e.g. (1, 2) in a 3-column matrix is element 5.
  return elements_[static_cast<std::size_t>(i) * columns_ + j];
}

bool IntMatrix::set(long i, long j, int32_t value) {
  if (i < 0 || j < 0 || static_cast<unsigned long>(i) >= rows_ ||
      static_cast<unsigned long>(j) >= columns_) {
    return false;
  }
  elements_[static_cast<std::size_t>(i) * columns_ + j] = value;
  return true;
}

IntMatrix& IntMatrix::operator=(const IntMatrix& m) {
  if (this == &m)
    return *this;
  // Dimensions never change: only this matrix's cells are written, cells that m lacks become 0 and
  // m's extra cells are ignored.
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) set(i, j, m.get(i, j));
  }
  return *this;
}

IntMatrix& IntMatrix::operator+=(const IntMatrix& m) {
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) {
      set(i, j, wrap(int64_t(get(i, j)) + m.get(i, j)));
    }
  }
  return *this;
}

IntMatrix& IntMatrix::operator-=(const IntMatrix& m) {
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) {
      set(i, j, wrap(int64_t(get(i, j)) - m.get(i, j)));
    }
  }
  return *this;
}

IntMatrix& IntMatrix::operator*=(int k) {
  const std::size_t count = std::size_t(rows_) * columns_;
  for (std::size_t n = 0; n < count; ++n) elements_[n] = wrap(int64_t(elements_[n]) * k);
  return *this;
}

IntMatrix& IntMatrix::operator/=(int k) {
  if (k == 0)
    fatalExit(kDivideByZero);
  // Example: -7 / 2 gives -3, and INT32_MIN / -1 gives 2147483648, which wrap turns back into
  // INT32_MIN.
  const std::size_t count = std::size_t(rows_) * columns_;
  // 64-bit division truncates toward zero like the 32-bit one, and keeps
  // INT32_MIN / -1 defined.
  for (std::size_t n = 0; n < count; ++n) elements_[n] = wrap(int64_t(elements_[n]) / k);
  return *this;
}

IntMatrix IntMatrix::operator+(const IntMatrix& m) const {
  IntMatrix result(*this);
  result += m;
  return result;
}

IntMatrix IntMatrix::operator-(const IntMatrix& m) const {
  IntMatrix result(*this);
  result -= m;
  return result;
}

IntMatrix IntMatrix::operator+(int k) const {
  IntMatrix result(*this);
  // Only the main diagonal changes, min(rows, columns) cells long, e.g. 2 cells in a 2x3 matrix.
  const unsigned diagonal = std::min(rows_, columns_);
  for (unsigned i = 0; i < diagonal; ++i) result.set(i, i, wrap(int64_t(get(i, i)) + k));
  return result;
}

IntMatrix IntMatrix::operator-(int k) const {
  IntMatrix result(*this);
  const unsigned diagonal = std::min(rows_, columns_);
  for (unsigned i = 0; i < diagonal; ++i) result.set(i, i, wrap(int64_t(get(i, i)) - k));
  return result;
}

IntMatrix IntMatrix::operator*(int k) const {
  IntMatrix result(*this);
  result *= k;
  return result;
}

IntMatrix IntMatrix::operator/(int k) const {
  // Checked before the copy, so no matrix is allocated for a division that will exit.
  if (k == 0)
    fatalExit(kDivideByZero);
  IntMatrix result(*this);
  result /= k;
  return result;
}

bool IntMatrix::operator==(const IntMatrix& m) const {
  // Only this matrix's cells are compared, with m read zero-padded, so cells of m outside this
  // shape are not looked at.
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) {
      if (get(i, j) != m.get(i, j))
        return false;
    }
  }
  return true;
}

bool IntMatrix::operator==(int k) const {
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) {
      // Non-square matrices are compared too: the diagonal must hold k and every other cell 0.
      if (get(i, j) != (i == j ? k : 0))
        return false;
    }
  }
  return true;
}

bool IntMatrix::isSymmetric() const {
  if (rows_ != columns_)
    return false;
  for (unsigned i = 0; i < rows_; ++i) {
    // Only the upper triangle is walked, so each pair is compared once.
    for (unsigned j = i + 1; j < columns_; ++j) {
      if (get(i, j) != get(j, i))
        return false;
    }
  }
  return true;
}

bool IntMatrix::isDiagonal() const {
  if (rows_ != columns_)
    return false;
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) {
      if (i != j && get(i, j) != 0)
        return false;
    }
  }
  return true;
}

void IntMatrix::swapLines(int a, int b) {
  // Out-of-range or equal indices leave the matrix unchanged.
  if (a < 0 || b < 0 || unsigned(a) >= rows_ || unsigned(b) >= rows_ || a == b)
    return;
  for (unsigned j = 0; j < columns_; ++j) {
    std::swap(elements_[std::size_t(a) * columns_ + j], elements_[std::size_t(b) * columns_ + j]);
  }
}

void IntMatrix::swapColumns(int a, int b) {
  if (a < 0 || b < 0 || unsigned(a) >= columns_ || unsigned(b) >= columns_ || a == b)
    return;
  for (unsigned i = 0; i < rows_; ++i) {
    std::swap(elements_[std::size_t(i) * columns_ + a], elements_[std::size_t(i) * columns_ + b]);
  }
}

IntMatrix IntMatrix::transp() const {
  IntMatrix result(columns_, rows_);
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) result.set(j, i, get(i, j));
  }
  return result;
}

IntMatrix IntMatrix::subMatrix(int r1, int c1, int r2, int c2) const {
  // Corners may come in any order and are sorted so that r1 <= r2 and c1 <= c2, e.g. (2, 3, 0, 1)
  // gives the 3x3 block of rows 0 to 2 and columns 1 to 3.
  if (r1 > r2)
    std::swap(r1, r2);
  if (c1 > c2)
    std::swap(c1, c2);
  // Corners outside the matrix read as zeros instead of reaching past it.
  const long height = long(r2) - r1 + 1;
  const long width = long(c2) - c1 + 1;
  IntMatrix result(static_cast<unsigned>(height), static_cast<unsigned>(width));
  for (long i = 0; i < height; ++i) {
    for (long j = 0; j < width; ++j) result.set(i, j, get(r1 + i, c1 + j));
  }
  return result;
}

void IntMatrix::printOn(std::ostream& os) const {
  for (unsigned i = 0; i < rows_; ++i) {
    for (unsigned j = 0; j < columns_; ++j) {
      // Cells are separated by tabs with none at the line end, and each row ends with a newline.
      if (j > 0)
        os << '\t';
      os << get(i, j);
    }
    os << '\n';
  }
}
