/*
 * Tests the integer matrix IntMatrix. A zero dimension or division by zero ends the process. Reads
 * outside the matrix give zero. Printing puts tabs between elements and a newline after each row.
 * Arithmetic pads the smaller operand with zeros and keeps the receiver's dimensions, and a scalar
 * goes onto the diagonal. Overflow wraps. Assignment, comparison, shape tests, swaps, transpose
 * and sub-matrices are covered too. matrixOf fills a matrix in row-major order, and printed
 * returns its text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/IntMatrix.h"

namespace {

// Builds a rows x columns matrix from its elements in row-major order.
IntMatrix matrixOf(unsigned rows, unsigned columns, std::initializer_list<int32_t> elements) {
  IntMatrix m(rows, columns);
  // initialize is called before any set. The zero test below shows it leaves every element 0.
  m.initialize();
  int n = 0;
  for (int32_t value : elements) {
    // n / columns gives the row and n % columns the column. With 3 columns, n = 4 lands at (1, 1).
    m.set(n / columns, n % columns, value);
    ++n;
  }
  return m;
}

std::string printed(const IntMatrix& m) {
  std::ostringstream out;
  out << m;
  return out.str();
}

TEST(IntMatrixFatal, NoElementsEndsTheProcess) {
  // EXPECT_EXIT runs the statement in a child process. The anchors require the message to be the
  // whole of stderr.
  EXPECT_EXIT(IntMatrix(0, 5), testing::ExitedWithCode(1),
              "^Attempt to create a matrix with 0 elements! Exiting\\.\n$");
  EXPECT_EXIT(IntMatrix(5, 0), testing::ExitedWithCode(1),
              "Attempt to create a matrix with 0 elements! Exiting\\.");
}

TEST(IntMatrixFatal, DivisionByZeroEndsTheProcess) {
  IntMatrix m = matrixOf(1, 2, {4, 6});
  EXPECT_EXIT(m /= 0, testing::ExitedWithCode(1),
              "^Attempt to devide matrix by ZERO! Exiting\\.\n$");
  EXPECT_EXIT(m / 0, testing::ExitedWithCode(1), "Attempt to devide matrix by ZERO! Exiting\\.");
}

TEST(IntMatrixAccess, OutsideReadsZeroAndIsNotWritten) {
  IntMatrix m = matrixOf(2, 3, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(m.rows(), 2u);
  EXPECT_EQ(m.columns(), 3u);
  EXPECT_EQ(m.get(1, 2), 6);
  // Any index outside, negative included, reads 0.
  EXPECT_EQ(m.get(2, 0), 0);
  EXPECT_EQ(m.get(0, 3), 0);
  EXPECT_EQ(m.get(-1, 0), 0);
  EXPECT_EQ(m.get(0, -1), 0);
  EXPECT_TRUE(m.set(0, 0, 9));
  // set refuses outside indexes by returning false and writes nothing.
  EXPECT_FALSE(m.set(2, 0, 9));
  EXPECT_FALSE(m.set(0, -1, 9));
  EXPECT_EQ(printed(m), "9\t2\t3\n4\t5\t6\n");
}

TEST(IntMatrixPrinting, TabsBetweenLineEndsAfter) {
  EXPECT_EQ(printed(matrixOf(2, 2, {1, 2, 3, 4})), "1\t2\n3\t4\n");
  EXPECT_EQ(printed(matrixOf(1, 1, {-5})), "-5\n");
  EXPECT_EQ(printed(matrixOf(3, 1, {1, 2, 3})), "1\n2\n3\n");
}

TEST(IntMatrixArithmetic, SmallerOperandIsZeroPadded) {
  IntMatrix m = matrixOf(2, 2, {0, 0, 0, 0});
  // Only the top-left element gets 5. In the next step, the 3x3 operand contributes only its 2x2
  // corner.
  m += matrixOf(1, 1, {5});
  EXPECT_EQ(printed(m), "5\t0\n0\t0\n");
  m -= matrixOf(3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1});
  EXPECT_EQ(printed(m), "4\t-1\n-1\t-1\n");

  IntMatrix sum = matrixOf(2, 2, {1, 2, 3, 4}) + matrixOf(1, 2, {10, 20});
  EXPECT_EQ(printed(sum), "11\t22\n3\t4\n");
  IntMatrix difference = matrixOf(1, 2, {10, 20}) - matrixOf(2, 2, {1, 2, 3, 4});
  EXPECT_EQ(printed(difference), "9\t18\n");  // the receiver's dimensions
}

TEST(IntMatrixArithmetic, ScalarAddsToTheDiagonalOnly) {
  IntMatrix m = matrixOf(2, 3, {1, 1, 1, 1, 1, 1});
  // In a 2x3 matrix only (0,0) and (1,1) get 7. The operator returns a new matrix and leaves m as
  // it was.
  EXPECT_EQ(printed(m + 7), "8\t1\t1\n1\t8\t1\n");
  EXPECT_EQ(printed(m - 1), "0\t1\t1\n1\t0\t1\n");
  EXPECT_EQ(printed(m), "1\t1\t1\n1\t1\t1\n");  // unchanged
}

TEST(IntMatrixArithmetic, MultiplyAndDivideEveryElement) {
  IntMatrix m = matrixOf(1, 3, {-7, 7, 3});
  // -7 / 2 gives -3 and 7 / 2 gives 3.
  EXPECT_EQ(printed(m / 2), "-3\t3\t1\n");  // truncates toward zero
  EXPECT_EQ(printed(m * -2), "14\t-14\t-6\n");
  m *= 3;
  EXPECT_EQ(printed(m), "-21\t21\t9\n");
  m /= -4;
  EXPECT_EQ(printed(m), "5\t-5\t-2\n");

  // Overflow wraps instead of being undefined.
  IntMatrix extreme = matrixOf(1, 2, {INT32_MIN, INT32_MAX});
  // INT32_MIN / -1 stays INT32_MIN.
  extreme /= -1;
  EXPECT_EQ(printed(extreme), std::to_string(INT32_MIN) + "\t" + std::to_string(-INT32_MAX) + "\n");
  extreme += matrixOf(1, 2, {-1, 0});
  // INT32_MIN + -1 wraps round to INT32_MAX.
  EXPECT_EQ(extreme.get(0, 0), INT32_MAX);
}

TEST(IntMatrixAssignment, KeepsTheReceiversDimensions) {
  IntMatrix small = matrixOf(2, 2, {0, 0, 0, 0});
  // Only the top-left 2x2 of the 3x3 source is kept.
  small = matrixOf(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(printed(small), "1\t2\n4\t5\n");

  IntMatrix large = matrixOf(3, 3, {9, 9, 9, 9, 9, 9, 9, 9, 9});
  large = matrixOf(2, 2, {1, 2, 3, 4});
  // Cells outside the smaller source become 0.
  EXPECT_EQ(printed(large), "1\t2\t0\n3\t4\t0\n0\t0\t0\n");

  std::unique_ptr<IntMatrix> copy(large.clone());
  // The clone keeps its own elements and dimensions.
  large.set(0, 0, 100);
  EXPECT_EQ(copy->get(0, 0), 1);
  EXPECT_EQ(copy->rows(), 3u);
  EXPECT_EQ(large.isA(), 16);
  EXPECT_STREQ(large.nameOf(), "IntMatrix");
  EXPECT_FALSE(large.isSortable());
}

TEST(IntMatrixComparison, WithMatricesAndMultiplesOfIdentity) {
  IntMatrix zero(3, 3);
  zero.initialize();
  // m == k holds when every diagonal element is k and all others are 0, for non-square shapes as
  // well.
  EXPECT_TRUE(zero == 0);
  EXPECT_FALSE(zero == 1);
  EXPECT_TRUE(matrixOf(2, 2, {1, 0, 0, 1}) == 1);
  EXPECT_FALSE(matrixOf(2, 2, {1, 0, 1, 1}) == 1);
  EXPECT_TRUE(matrixOf(2, 3, {4, 0, 0, 0, 4, 0}) == 4);
  EXPECT_FALSE(matrixOf(2, 3, {4, 0, 1, 0, 4, 0}) == 4);

  IntMatrix a = matrixOf(2, 2, {1, 0, 0, 0});
  // The smaller side is padded with zeros. Elements of the right operand outside the left one are
  // ignored, yet a left element outside the right one counts against it.
  EXPECT_TRUE(a == matrixOf(1, 1, {1}));                 // padded with zeros
  EXPECT_TRUE(a == matrixOf(2, 3, {1, 0, 7, 0, 0, 7}));  // beyond a: ignored
  EXPECT_FALSE(a == matrixOf(1, 1, {2}));
  EXPECT_FALSE(matrixOf(1, 2, {1, 5}) == matrixOf(1, 1, {1}));
}

TEST(IntMatrixShape, SymmetricAndDiagonal) {
  EXPECT_TRUE(matrixOf(2, 2, {1, 2, 2, 1}).isSymmetric());
  EXPECT_FALSE(matrixOf(2, 2, {1, 2, 3, 1}).isSymmetric());
  // A non-square matrix is never symmetric, and the zero 1x2 matrix is not diagonal either.
  EXPECT_FALSE(matrixOf(1, 2, {1, 1}).isSymmetric());
  EXPECT_TRUE(matrixOf(2, 2, {5, 0, 0, 7}).isDiagonal());
  EXPECT_FALSE(matrixOf(2, 2, {5, 1, 0, 7}).isDiagonal());
  IntMatrix wide(1, 2);
  wide.initialize();
  EXPECT_FALSE(wide.isDiagonal());
}

TEST(IntMatrixShape, SwapsIgnoreBadNumbers) {
  IntMatrix m = matrixOf(2, 3, {1, 2, 3, 4, 5, 6});
  m.swapLines(0, 1);
  EXPECT_EQ(printed(m), "4\t5\t6\n1\t2\t3\n");
  m.swapColumns(0, 2);
  EXPECT_EQ(printed(m), "6\t5\t4\n3\t2\t1\n");
  // Indexes out of range or equal to each other leave the matrix unchanged.
  m.swapLines(0, 2);
  m.swapLines(-1, 0);
  m.swapColumns(1, 3);
  m.swapColumns(1, 1);
  EXPECT_EQ(printed(m), "6\t5\t4\n3\t2\t1\n");
}

TEST(IntMatrixShape, TransposeAndSubMatrix) {
  IntMatrix m = matrixOf(2, 3, {1, 2, 3, 4, 5, 6});
  IntMatrix t = m.transp();
  EXPECT_EQ(t.rows(), 3u);
  EXPECT_EQ(printed(t), "1\t4\n2\t5\n3\t6\n");

  IntMatrix big = matrixOf(3, 4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  // The arguments are the row and column of one corner, then of the other, inclusive. (0,1) to
  // (1,3) covers rows 0 to 1 and columns 1 to 3.
  EXPECT_EQ(printed(big.subMatrix(0, 1, 1, 3)), "2\t3\t4\n6\t7\t8\n");
  // Corners in either order give the same block.
  EXPECT_EQ(printed(big.subMatrix(2, 2, 1, 0)), "5\t6\t7\n9\t10\t11\n");
}

}  // namespace
