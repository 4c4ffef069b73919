/*
 * Default printing writes the class name; operator<< forwards to the virtual printOn, so
 * overriding printOn changes what << writes.
 */
#include "foundation/Object.h"

#include <ostream>

void Object::printOn(std::ostream& os) const {
  os << nameOf();
}

std::ostream& operator<<(std::ostream& os, const Object& object) {
  object.printOn(os);
  return os;
}
