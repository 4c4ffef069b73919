#include "settings/Setting.h"

#include <ostream>

void Setting::printOn(std::ostream& os) const {
  os << name << "=" << stringValue();
}

bool Setting::isLessThan(const Sortable& other) const {
  if (isA() != other.isA())
    return isA() < other.isA();
  // Same class number: the other object is a setting of the same kind.
  const auto* setting = dynamic_cast<const Setting*>(&other);
  return setting != nullptr && name.isLessThan(setting->name);
}
