#pragma once

#include <iosfwd>

#include "foundation/String.h"

// A named value defined inside one tree file ("name$ = ...;").
class TVariable {
 public:
  TVariable(const String& name, int type) : name(name), type(type) {}
  virtual ~TVariable() = default;
  TVariable(const TVariable&) = delete;
  TVariable& operator=(const TVariable&) = delete;

  virtual void printon(std::ostream& os) const = 0;

  String name;                // the variable's text, final "$" included
  int type;                   // token kind the scanner returns for it
  TVariable* next = nullptr;  // non-owning: the TVariableList owns every variable
};
