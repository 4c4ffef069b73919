#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>

#include "input/TVariable.h"

// The variables of one file, newest first. Owns them all.
class TVariableList {
 public:
  TVariableList() = default;
  // Destroys every variable (iteratively: a file may define very many).
  virtual ~TVariableList();
  TVariableList(const TVariableList&) = delete;
  TVariableList& operator=(const TVariableList&) = delete;

  // Puts the variable at the head, destroying one of the same name first.
  virtual TVariable* add(std::unique_ptr<TVariable> variable);
  // Exact byte comparison of names; null when absent.
  virtual TVariable* find(const char* name) const;
  // Destroys the variable of that name: 0, or 1 when there is none.
  virtual int remove(const char* name);
  // Each variable's printon, newest first.
  virtual void printon(std::ostream& os) const;

  TVariable* head() const { return head_; }

 private:
  TVariable* head_ = nullptr;  // owning; the chain through `next` is owned too
  // Name lookup without walking the chain, so files with thousands of
  // variables do not read in quadratic time.
  std::unordered_map<std::string, TVariable*> byName_;
};
