// Fixed layouts of tree printing: numbered gene trees, pseudographics,
// indented PHYLIP form and the combined printout with statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "output/TreePrinter.h"
#include "support/InEnglish.h"
#include "support/InjectionTestData.h"
#include "support/TreeChecks.h"

namespace {

// The template lets the same helper draw Tree, GeneTree or any node passed in, including a
// subtree.
template <class T>
std::string psGraph(const T& tree) {
  std::ostringstream os;
  TreePrinter().psGraphPrint(tree, os);
  return os.str();
}

std::string phylip(const BioTree& tree) {
  std::ostringstream os;
  TreePrinter().phylipPrint(tree, os);
  return os.str();
}

TEST(GeneTreeList, EveryTreeOnANumberedLine) {
  ClArray trees = geneTreesOf({"([H]g1:2,[M]g2,[M]g3)", "((a,b)x,c)"});
  std::ostringstream os;
  TreePrinter().printGeneTrees(trees, os);
  EXPECT_EQ(os.str(), "1-е:\t([H]g1:2,[M]g2,[M]g3);\n2-е:\t((a,b)x,c);\n");
}

// The last child is drawn first, each inner node on a line of its own. Its children follow with
// the column marks of their ancestors, and "+" marks the child drawn last.
TEST(Pseudographics, ChildrenAreDrawnLastToFirst) {
  EXPECT_EQ(psGraph(*treeOf<Tree>("((a,b),c)")), "# \n|----* c\n+# \n |---* b\n +---* a\n");
}

// A lone root is a single "# " line. A gene tree leaf shows its species label in brackets after
// its name.
TEST(Pseudographics, SingleLeafRoot) {
  EXPECT_EQ(psGraph(*treeOf<Tree>("x")), "# x\n");
  EXPECT_EQ(psGraph(*treeOf<GeneTree>("[HUMAN]g")), "# g[HUMAN]\n");
}

// The inner nodes' labels [X] and [Y] are not shown; only the leaves show theirs.
TEST(Pseudographics, OnlyGeneTreeLeavesShowTheirSpecies) {
  EXPECT_EQ(psGraph(*treeOf<GeneTree>("[X]([Y]([H]g1,[M]g2)p,[H]g3)")),
            "# \n|----* g3[H]\n+# p\n |---* g2[M]\n +---* g1[H]\n");
}

// This tree has height 4, with a at the deepest level, so every star must stand at column 7. In
// ((a,b),c), height 2 puts the stars at column 5.
TEST(Pseudographics, LeavesAtAllDepthsEndTheirDashesInOneColumn) {
  auto tree = treeOf<Tree>("((((a,b),c),(d,(e,f))),g)");
  const int height = tree->height();
  std::istringstream lines(psGraph(*tree));
  std::string line;
  int leaves = 0;
  while (std::getline(lines, line)) {
    const size_t star = line.find('*');
    if (star == std::string::npos)
      continue;
    ++leaves;
    // The dashes end height + 3 characters from the line start.
    EXPECT_EQ(star, static_cast<size_t>(height + 3)) << line;
  }
  EXPECT_EQ(leaves, 7);
}

// Drawn alone, y keeps the prefix " |" that its place under x and the root gives it.
TEST(Pseudographics, SubtreeKeepsTheColumnsOfItsAncestors) {
  auto tree = treeOf<Tree>("((a,(b,c)y)x,d)");
  EXPECT_EQ(psGraph(tree->child(0).child(1)), " |# y\n ||---* c\n |+---* b\n");
}

// Each of the 5000 levels adds a leaf and an unnamed inner node. With the root this gives 10001
// lines. A recursive drawing this deep could exhaust the stack.
TEST(Pseudographics, DeepTreeIsDrawnWithoutRecursion) {
  Tree root;
  Tree* bottom = &root;
  for (int k = 0; k < 5000; ++k) {
    bottom->addChild(String("leaf"));
    bottom->addChild(String());
    bottom = &bottom->child(1);
  }
  const std::string text = psGraph(root);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10001);
}

// Each level is indented two more spaces. A missing length prints as 1, the root gets no length,
// and a one-node tree is just its name followed by ";".
TEST(Phylip, IndentedWithEveryLength) {
  EXPECT_EQ(phylip(*treeOf<BioTree>("((a,b),c)")),
            "(\n  (\n    a:1,\n    b:1\n  ):1,\n  c:1\n);\n");
  EXPECT_EQ(phylip(*treeOf<SpeciesTree>("((a:0.5,b)x:2,c,d:0.25)R")),
            "(\n  (\n    a:0.5,\n    b:1\n  )x:2,\n  c:1,\n  d:0.25\n)R;\n");
  EXPECT_EQ(phylip(*treeOf<BioTree>("solo")), "solo;\n");
}

// print takes a non-const tree because printTree_Exp may give names to the unnamed nodes while
// drawing.
class TreeExp : public DefaultSettingsTest {
 protected:
  std::string print(BioTree& tree) {
    std::ostringstream os;
    TreePrinter().printTree_Exp(tree, os);
    return os.str();
  }
};

// The node count of 5 includes the two inner nodes, and the height is 2. Drawing names the root
// Root and the inner node L, which then stay on the tree.
TEST_F(TreeExp, PhylipDrawingAndStatistics) {
  auto tree = treeOf<SpeciesTree>("((A,B),C)");
  EXPECT_EQ(print(*tree),
            "(*) запись в PHYLIP-формате:\n"
            "(\n  (\n    A:1,\n    B:1\n  ):1,\n  C:1\n);\n"
            "(*) изобразение в псевдографическом виде:\n"
            "# Root\n|----* C\n+# L\n |---* B\n +---* A\n"
            "(*) информация:\n"
            " число вершин     :  5,\n"
            " число листьев    :  3,\n"
            " высота (глубина) :  2,\n"
            " макс. степень    :  2,\n"
            " размер в памяти  : ~209 байт.\n\n");
  EXPECT_EQ(treeText(*tree), "((A,B)L,C)Root") << "the drawing names the unnamed nodes";
}

// The InEnglish object switches every heading to English while it lives. The gene tree numbering
// loses its "-е" ending as well.
TEST_F(TreeExp, EnglishHeadingsAndFacts) {
  const InEnglish english;
  auto tree = treeOf<SpeciesTree>("((A,B),C)");
  EXPECT_EQ(print(*tree),
            "(*) in PHYLIP format:\n"
            "(\n  (\n    A:1,\n    B:1\n  ):1,\n  C:1\n);\n"
            "(*) drawn in text:\n"
            "# Root\n|----* C\n+# L\n |---* B\n +---* A\n"
            "(*) facts:\n"
            " nodes            :  5,\n"
            " leaves           :  3,\n"
            " height (depth)   :  2,\n"
            " largest degree   :  2,\n"
            " size in memory   : ~209 bytes.\n\n");
  ClArray trees = geneTreesOf({"((a,b)x,c)"});
  std::ostringstream os;
  TreePrinter().printGeneTrees(trees, os);
  EXPECT_EQ(os.str(), "1:\t((a,b)x,c);\n");
}

// Each part is printed only when its switch is on. With all three off nothing is written, and the
// unnamed nodes keep their empty names.
TEST_F(TreeExp, EachPartHasItsSwitch) {
  auto tree = treeOf<SpeciesTree>("((A,B),C)");
  set("ShowPhylipTrees = false");
  set("ShowTreeInfo = false");
  EXPECT_EQ(
      print(*tree),
      "(*) изобразение в псевдографическом виде:\n# Root\n|----* C\n+# L\n |---* B\n +---* A\n");
  set("ShowPseudographicsTrees = false");
  auto untouched = treeOf<SpeciesTree>("((A,B),C)");
  EXPECT_EQ(print(*untouched), "");
  EXPECT_EQ(treeText(*untouched), "((A,B),C)");
}

}  // namespace
