/*
 * Keeps a file's variables in an owning singly linked list, newest first, with a name map for
 * lookup. add, remove and the destructor keep the chain and the map in step.
 */
#include "input/TVariableList.h"

#include <ostream>

TVariableList::~TVariableList() {
  while (head_ != nullptr) {
    TVariable* next = head_->next;
    delete head_;
    head_ = next;
  }
}

TVariable* TVariableList::add(std::unique_ptr<TVariable> variable) {
  // Removing a variable of the same name first keeps names unique, so the map and the chain stay
  // one to one.
  remove(variable->name.c_str());
  TVariable* added = variable.release();
  added->next = head_;
  head_ = added;
  byName_[added->name.c_str()] = added;
  return added;
}

TVariable* TVariableList::find(const char* name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

int TVariableList::remove(const char* name) {
  auto found = byName_.find(name);
  if (found == byName_.end())
    return 1;
  TVariable* victim = found->second;
  byName_.erase(found);
  TVariable** link = &head_;
  while (*link != victim) link = &(*link)->next;
  *link = victim->next;
  delete victim;
  return 0;
}

void TVariableList::printon(std::ostream& os) const {
  for (TVariable* v = head_; v != nullptr; v = v->next) v->printon(os);
}
