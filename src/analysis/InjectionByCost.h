#pragma once

#include "foundation/Object.h"

class TreeInjection;

// An injection's place in a sorted array, without a copy of the injection:
// ordered by the injection's cost exactly as TreeInjection orders itself, so
// that a SrtArray of these orders the injections as one of copies would,
// ties included.
class InjectionByCost : public Sortable {
 public:
  explicit InjectionByCost(const TreeInjection& injection) : injection_(&injection) {}

  int isA() const override { return classid::Shared; }
  const char* nameOf() const override { return "InjectionByCost"; }
  // Both stand for the same injection.
  bool isEqual(const Object& other) const override;
  InjectionByCost* clone() const override { return new InjectionByCost(*this); }
  // By the injections' costs; false against other classes.
  bool isLessThan(const Sortable& other) const override;

  const TreeInjection& injection() const { return *injection_; }

 private:
  const TreeInjection* injection_;  // non-owning: the injector's
};
