/*
 * Turns the SpeciesFromLeafName setting text into a rule and a separator, derives species from
 * leaf names with them, and builds a genes table from the gene trees' leaves. parse() must run
 * first, because speciesOf(), ruleText() and buildTable() all read the rule and separator it
 * stores.
 */
#include "input/LeafNameSpecies.h"

#include <iostream>
#include <map>
#include <vector>

#include "foundation/Texts.h"
#include "settings/GlobalSettings.h"
#include "trees/Tree.h"
#include "trees/TreeWalk.h"

bool LeafNameSpecies::parse(const String& settingText) {
  const std::string text(settingText.c_str(), settingText.length());
  // Reset first, so a rejected text leaves the rule None and the separator empty.
  rule_ = Rule::None;
  separator_.clear();
  if (text.empty())
    return true;
  if (text == "whole") {
    rule_ = Rule::Whole;
    return true;
  }
  for (auto [prefix, rule] : {std::pair{"prefix:", Rule::Prefix}, {"suffix:", Rule::Suffix}}) {
    const std::string start(prefix);
    // The strict size test needs at least one character after the colon, so "prefix:" with no
    // separator is rejected.
    if (text.size() > start.size() && text.compare(0, start.size(), start) == 0) {
      rule_ = rule;
      separator_ = text.substr(start.size());
      return true;
    }
  }
  return false;
}

std::string LeafNameSpecies::ruleText() const {
  switch (rule_) {
    case Rule::Whole:
      return "whole";
    case Rule::Prefix:
      return "prefix:" + separator_;
    case Rule::Suffix:
      return "suffix:" + separator_;
    case Rule::None:
      break;
  }
  return std::string();
}

std::string LeafNameSpecies::speciesOf(const std::string& leafName) const {
  switch (rule_) {
    case Rule::None:
      return std::string();
    case Rule::Whole:
      return leafName;
    case Rule::Prefix: {
      // E.g. with separator "_", "HUMAN_a_b" gives "HUMAN", and a name that starts with "_" gives
      // an empty species.
      const size_t at = leafName.find(separator_);
      return at == std::string::npos ? std::string() : leafName.substr(0, at);
    }
    case Rule::Suffix: {
      // The last occurrence is used: with "_", "a_b_HUMAN" gives "HUMAN", and a name ending in "_"
      // gives an empty species.
      const size_t at = leafName.rfind(separator_);
      return at == std::string::npos ? std::string() : leafName.substr(at + separator_.size());
    }
  }
  return std::string();
}

int LeafNameSpecies::buildTable(ClArray& geneTrees, GenesTable& table) const {
  // The caller has put GenesToExclude into the table.
  const std::string excluded(table.excludedGenes.c_str(), table.excludedGenes.length());
  std::map<std::string, std::vector<std::string>> genesOf;
  std::map<std::string, int> numbered;  // whole mode: genes named so far per species
  for (int i = 0; i < geneTrees.size(); ++i) {
    Tree* tree = geneTrees.at<Tree>(i);
    // Null entries in the array are skipped.
    if (tree == nullptr)
      continue;
    std::vector<Tree*> leaves;
    forEachLeaf(*tree, [&leaves](Tree& leaf) { leaves.push_back(&leaf); });
    for (Tree* leaf : leaves) {
      const std::string name(leaf->name.c_str(), leaf->name.length());
      const std::string species = speciesOf(name);
      // One leaf without a species aborts the build. The table gets no elements, but leaves
      // already renamed in whole mode keep their new names.
      if (species.empty()) {
        std::cerr << textf(TextId::LeafWithoutSpecies, name, i + 1, tree->name, ruleText())
                  << std::endl;
        return -1;
      }
      std::string gene = name;
      if (rule_ == Rule::Whole) {
        // Numbering runs per species across all trees in order, so the second leaf "HUMAN"
        // anywhere becomes HUMAN_2.
        gene = species + "_" + std::to_string(++numbered[species]);
        leaf->name = String(gene.c_str());
      }
      // A gene is left out when its name, in double quotes, appears in the exclusion text; in
      // whole mode the new name is the one tested.
      if (excluded.find('"' + gene + '"') == std::string::npos)
        genesOf[species].push_back(gene);
    }
  }
  // The map yields the species in byte order, each with its genes in file order.
  for (const auto& [species, genes] : genesOf) {
    GenesTable::Element element(256);
    element.species = String(species.c_str());
    for (const std::string& gene : genes) element.genes.add(String(gene.c_str()));
    table.elements.add(element);
  }
  return 0;
}
