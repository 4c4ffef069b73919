#include "output/PlainOutputs.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "trees/TreeWalk.h"
#include "output/LogFile.h"
#include "settings/GlobalSettings.h"
#include "trees/BioTree.h"

String siblingFileName(const String& name, const char* suffix) {
  const std::string text(name.c_str(), name.length());
  const size_t dot = text.rfind('.');
  const size_t slash = text.rfind('/');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string sibling = (hasExtension ? text.substr(0, dot) : text) + suffix;
  return String(sibling.c_str());
}

namespace {

std::string newickName(const String& name) {
  const std::string text(name.c_str(), name.length());
  if (text.find_first_of(" \t()[]':;,") == std::string::npos)
    return text;
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::string newickLine(const Tree& tree) {
  std::ostringstream os;
  walkSubtree(
      tree,
      [&os](const Tree& n) {
        if (!n.isLeaf())
          os << "(";
      },
      [&os](const Tree&, unsigned) { os << ","; },
      [&os](const Tree& n) {
        if (!n.isLeaf())
          os << ")";
        os << newickName(n.name);
        const auto* bio = dynamic_cast<const BioTree*>(&n);
        if (n.parent() != nullptr && bio != nullptr && bio->length != 1.0)
          os << ":" << bio->length;
      });
  os << ";";
  return os.str();
}

bool writeSiblingFile(const String& name, const String& source, const std::string& text) {
  if (name == source) {
    std::cerr << " ! Файл '" << name << "' не записан: его имя совпадает с именем исходного "
              << "файла. Задайте имя с другим расширением." << std::endl;
    return true;
  }
  std::ofstream file(name.c_str(), std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::cerr << "Не удаётся записать файл '" << name << "'. Проверьте, что папка существует "
              << "и доступна для записи." << std::endl;
    return false;
  }
  if (logAllowed())
    tlog << " * Записан файл '" << name << "'." << std::endl;
  return true;
}

std::string tableNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}
