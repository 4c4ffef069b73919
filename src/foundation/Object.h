#pragma once

#include <iosfwd>

// Class numbers returned by isA(). Equality and order tests compare these
// before values, so objects of different classes never compare equal.
namespace classid {
constexpr int String = 0;
constexpr int ClArray = 1;
constexpr int SrtArray = 2;
constexpr int Tree = 3;
constexpr int BioTree = 4;
constexpr int GeneTree = 5;
constexpr int SpeciesTree = 6;
constexpr int TreeInjection = 7;
constexpr int DuplicationsTree = 8;
constexpr int Settings = 10;
constexpr int RealSetting = 11;
constexpr int IntegerSetting = 12;
constexpr int StringSetting = 13;
constexpr int BooleanSetting = 14;
constexpr int IntMatrix = 16;
constexpr int SpeciesTreesArray = 18;
constexpr int SpeciesTreesArrayElement = 19;
// Shared by several record classes; their own isEqual/isLessThan tell them apart.
constexpr int Shared = -1;
}  // namespace classid

// Root of every data class: class identity, equality, printing.
class Object {
 public:
  virtual ~Object() = default;
  virtual int isA() const = 0;
  virtual const char* nameOf() const = 0;
  // Default equality is identity.
  virtual bool isEqual(const Object& other) const { return this == &other; }
  virtual void printOn(std::ostream& os) const;
  virtual bool isClonable() const { return false; }
  virtual bool isSortable() const { return false; }
};

std::ostream& operator<<(std::ostream& os, const Object& object);

// An object that can be copied polymorphically; the arrays store such copies.
class Clonable : public Object {
 public:
  bool isClonable() const override { return true; }
  // Returns a new heap object owned by the caller.
  virtual Clonable* clone() const = 0;
};

// An object with a strict order; sorted arrays rely only on isLessThan.
class Sortable : public Clonable {
 public:
  bool isSortable() const override { return true; }
  virtual bool isLessThan(const Sortable& other) const = 0;
  virtual bool isGraiterThan(const Sortable& other) const { return other.isLessThan(*this); }
  virtual bool isNotLessThan(const Sortable& other) const { return !isLessThan(other); }
  virtual bool isNotGraiterThan(const Sortable& other) const { return !isGraiterThan(other); }
};
