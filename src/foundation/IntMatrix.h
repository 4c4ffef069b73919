#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Object.h"

// Dense row-major matrix of 32-bit integers; dimensions never change.
// Reading outside the matrix yields 0, so smaller operands act zero-padded.
class IntMatrix : public Clonable {
 public:
  // Ends the process (status 1) when rows * columns is 0. Elements are not cleared.
  IntMatrix(unsigned rows, unsigned columns);
  IntMatrix(const IntMatrix& other);

  void initialize();
  unsigned rows() const { return rows_; }
  unsigned columns() const { return columns_; }
  // Element (i, j), 0 outside the matrix.
  int32_t get(long i, long j) const;
  // Writes inside the matrix only; returns false outside.
  bool set(long i, long j, int32_t value);

  IntMatrix& operator=(const IntMatrix& m);
  IntMatrix& operator+=(const IntMatrix& m);
  IntMatrix& operator-=(const IntMatrix& m);
  IntMatrix& operator*=(int k);
  IntMatrix& operator/=(int k);
  IntMatrix operator+(const IntMatrix& m) const;
  IntMatrix operator-(const IntMatrix& m) const;
  IntMatrix operator+(int k) const;  // adds k to the diagonal
  IntMatrix operator-(int k) const;
  IntMatrix operator*(int k) const;
  IntMatrix operator/(int k) const;
  bool operator==(const IntMatrix& m) const;
  bool operator==(int k) const;  // equals k times the identity
  bool isSymmetric() const;
  bool isDiagonal() const;
  void swapLines(int a, int b);
  void swapColumns(int a, int b);
  IntMatrix transp() const;
  IntMatrix subMatrix(int r1, int c1, int r2, int c2) const;

  int isA() const override { return classid::IntMatrix; }
  const char* nameOf() const override { return "IntMatrix"; }
  IntMatrix* clone() const override { return new IntMatrix(*this); }
  void printOn(std::ostream& os) const override;

 private:
  unsigned rows_;
  unsigned columns_;
  std::unique_ptr<int32_t[]> elements_;
};
