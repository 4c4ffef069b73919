#pragma once

#include <cstdint>
#include <string>

#include "foundation/ClArray.h"
#include "search/RemoteTries.h"
#include "search/SearchParameters.h"
#include "settings/Settings.h"
#include "trees/SpeciesTree.h"

// The bytes sent between the processes of an MPI run. Numbers go as their
// machine bytes, so a try priced elsewhere comes back bit for bit as it would
// be here (the processes run the same build on the same kind of machine).

class ByteWriter {
 public:
  void putInt(int32_t v) { putRaw(&v, sizeof v); }
  void putDouble(double v) { putRaw(&v, sizeof v); }
  void putLongDouble(long double v);
  void putText(const std::string& text);
  void putText(const String& text) { putText(std::string(text.c_str(), text.length())); }
  const std::string& bytes() const { return bytes_; }

 private:
  void putRaw(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
  std::string bytes_;
};

// Reads what a ByteWriter wrote; a short message sets failed() instead of
// reading past its end.
class ByteReader {
 public:
  explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
  int32_t getInt();
  double getDouble();
  long double getLongDouble();
  std::string getText();
  bool failed() const { return failed_; }

 private:
  bool getRaw(void* p, size_t n);
  const std::string& bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

// Trees: names, lengths and (gene trees) species labels, node by node in pre-order.
void putSpeciesTree(ByteWriter& out, const Tree& tree);
bool getSpeciesTree(ByteReader& in, SpeciesTree& tree);
void putGeneTrees(ByteWriter& out, const ClArray& geneTrees);
bool getGeneTrees(ByteReader& in, ClArray& geneTrees);

// Every setting with its exact value, and the parameters of a try.
void putSettings(ByteWriter& out, const Settings& settings);
bool getSettings(ByteReader& in, Settings& settings);
void putSearchParameters(ByteWriter& out, const SearchParameters& p);
bool getSearchParameters(ByteReader& in, SearchParameters& p);

void putOutcome(ByteWriter& out, const TryOutcome& outcome);
bool getOutcome(ByteReader& in, TryOutcome& outcome);
