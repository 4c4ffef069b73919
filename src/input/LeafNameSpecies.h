#pragma once

#include <string>

#include "foundation/ClArray.h"
#include "foundation/String.h"
#include "input/GenesTable.h"

// Species taken from the gene trees' leaf names instead of a genes table
// (setting SpeciesFromLeafName), for data whose leaves already say it:
//   ""              not used: the genes table is read;
//   "whole"         the leaf name is its species; leaves are renamed
//                   SPECIES_1, SPECIES_2, ... in file order so that every
//                   gene has a name of its own;
//   "prefix:<sep>"  the species is the text before the first <sep>;
//   "suffix:<sep>"  the species is the text after the last <sep>.
class LeafNameSpecies {
 public:
  enum class Rule { None, Whole, Prefix, Suffix };

  // False when the text is none of the forms above (the rule is then None).
  bool parse(const String& settingText);
  Rule rule() const { return rule_; }
  bool used() const { return rule_ != Rule::None; }
  // The rule as the setting writes it.
  std::string ruleText() const;

  // Species of a leaf name; empty when the name holds no separator or
  // leaves an empty species.
  std::string speciesOf(const std::string& leafName) const;

  // Fills `table` with one record per species from the leaves of all gene
  // trees (GenesToExclude applies); in "whole" mode renames the leaves
  // first. A leaf that gives no species is reported on the error stream
  // with its tree and name: -1. Otherwise 0.
  int buildTable(ClArray& geneTrees, GenesTable& table) const;

 private:
  Rule rule_ = Rule::None;
  std::string separator_;
};
