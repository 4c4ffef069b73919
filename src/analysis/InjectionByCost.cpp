/*
 * Lets InjectionByCost records sort by their injections' own comparison, and counts two as equal
 * only when they refer to the same injection object.
 */
#include "analysis/InjectionByCost.h"

#include <cstring>

#include "injection/TreeInjection.h"

namespace {

const InjectionByCost* asInjectionByCost(const Object& other) {
  if (std::strcmp(other.nameOf(), "InjectionByCost") != 0)
    return nullptr;
  return dynamic_cast<const InjectionByCost*>(&other);
}

}  // namespace

bool InjectionByCost::isEqual(const Object& other) const {
  const InjectionByCost* o = asInjectionByCost(other);
  // This is an identity test, so records of two equal-cost injections still differ.
  return o != nullptr && &o->injection() == injection_;
}

bool InjectionByCost::isLessThan(const Sortable& other) const {
  const InjectionByCost* o = asInjectionByCost(other);
  return o != nullptr && injection_->isLessThan(o->injection());
}
