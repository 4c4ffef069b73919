// Reading speed of the gene-trees file, in the program's own notation and in
// the style other programs export (quoted names, exponent lengths, supports
// after ")", NHX comments, CR LF line ends).
//
//   morvex_bench_reading [--trees N] [--leaves N] [--rounds N] [--seed N]
//
// Both texts describe the same trees; the parse is timed over `rounds`
// repetitions and reported per byte and per tree.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/ClArray.h"
#include "input/TreeParser.h"

namespace {

struct Options {
  long trees = 5000;
  long leaves = 40;
  long rounds = 5;
  long seed = 1;
};

bool parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; i += 2) {
    long* target = nullptr;
    if (std::strcmp(argv[i], "--trees") == 0)
      target = &o.trees;
    if (std::strcmp(argv[i], "--leaves") == 0)
      target = &o.leaves;
    if (std::strcmp(argv[i], "--rounds") == 0)
      target = &o.rounds;
    if (std::strcmp(argv[i], "--seed") == 0)
      target = &o.seed;
    if (target == nullptr || i + 1 >= argc) {
      std::cerr << "Unknown option or missing value: " << argv[i] << "\n";
      return false;
    }
    *target = std::strtol(argv[i + 1], nullptr, 10);
  }
  return o.trees > 0 && o.leaves > 1 && o.rounds > 0;
}

// One random binary tree per line, in either style.
std::string geneTreesText(const Options& o, bool exported) {
  std::mt19937 random(static_cast<unsigned>(o.seed));
  std::uniform_real_distribution<double> length(0.001, 1.0);
  std::string text;
  long gene = 0;
  for (long t = 0; t < o.trees; ++t) {
    std::vector<std::string> nodes;
    for (long l = 0; l < o.leaves; ++l) {
      const std::string name = "SP" + std::to_string(random() % 50) + "_" + std::to_string(gene++);
      nodes.push_back(exported ? "'" + name + "'" : name);
    }
    auto withLength = [&](const std::string& node) {
      char number[32];
      std::snprintf(number, sizeof number, exported ? "%.6e" : "%.6f", length(random));
      return node + ":" + number;
    };
    while (nodes.size() > 1) {
      const bool root = nodes.size() == 2;  // named after the family instead
      const size_t a = random() % nodes.size();
      std::string left = withLength(nodes[a]);
      nodes.erase(nodes.begin() + static_cast<long>(a));
      const size_t b = random() % nodes.size();
      std::string right = withLength(nodes[b]);
      nodes.erase(nodes.begin() + static_cast<long>(b));
      nodes.push_back("(" + left + "," + right + ")" +
                      (exported && !root ? std::to_string(random() % 101) + "[&&NHX:D=N]" : ""));
    }
    text += nodes[0] + "F" + std::to_string(t) + (exported ? ";\r\n" : ";\n");
  }
  return text;
}

double secondsToParse(const std::string& text, long rounds, int& trees) {
  double best = 1e30;
  for (long r = 0; r < rounds; ++r) {
    std::istringstream in(text);
    ClArray parsed;
    const auto start = std::chrono::steady_clock::now();
    if (TreeParser(in, "bench", &parsed).yyparse() != 0)
      return -1;
    const auto end = std::chrono::steady_clock::now();
    trees = parsed.size();
    best = std::min(best, std::chrono::duration<double>(end - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseOptions(argc, argv, o))
    return 1;
  std::cout << "Reading " << o.trees << " gene trees of " << o.leaves << " leaves; best of "
            << o.rounds << " rounds.\n";
  for (bool exported : {false, true}) {
    const std::string text = geneTreesText(o, exported);
    int trees = 0;
    const double seconds = secondsToParse(text, o.rounds, trees);
    if (seconds < 0 || trees != o.trees) {
      std::cerr << "the generated text did not parse\n";
      return 1;
    }
    std::printf("%-9s %8.1f MB  %7.3f s  %6.1f MB/s  %6.1f ns/byte  %6.1f us/tree\n",
                exported ? "exported" : "own", text.size() / 1e6, seconds,
                text.size() / 1e6 / seconds, seconds * 1e9 / text.size(), seconds * 1e6 / trees);
  }
  return 0;
}
