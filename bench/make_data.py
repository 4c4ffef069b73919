#!/usr/bin/env python3
"""make_data.py --species N --families F --seed S --out DIR

Writes a generated data set for the parallel benchmarks: GTable, GTrees.gt and
STree.st (a caterpillar over the species, a poor start for a given-tree run).
A random species history is split at random; every family follows it with
losses, some duplications and some misplaced branches. Standard library only.
"""
import argparse
import os
import random


def history(names, rng):
    if len(names) == 1:
        return names[0]
    cut = rng.randint(1, len(names) - 1)
    return (history(names[:cut], rng), history(names[cut:], rng))


def evolve(node, rng):
    """A gene family along `node`: a nested tuple of species names, or None."""
    if isinstance(node, str):
        return None if rng.random() < 0.15 else node
    kids = [g for g in (evolve(c, rng) for c in node) if g is not None]
    if not kids:
        return None
    gene = kids[0] if len(kids) == 1 else tuple(kids)
    if isinstance(gene, tuple) and isinstance(gene[0], tuple) and rng.random() < 0.15:
        a, b = gene[0]
        gene = ((a, gene[1]), b)  # a misplaced branch
    if rng.random() < 0.03:
        again = evolve(node, rng)
        if again is not None:
            gene = (gene, again)
    return gene


def leaves(gene):
    return [gene] if isinstance(gene, str) else [x for c in gene for x in leaves(c)]


def text(gene, rng, genes):
    if isinstance(gene, str):
        genes.setdefault(gene, []).append("%s_%d" % (gene, len(genes.get(gene, [])) + 1))
        name = genes[gene][-1]
    else:
        name = "(" + ",".join(text(c, rng, genes) for c in gene) + ")"
    return "%s:%.4f" % (name, 0.05 + rng.random())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--species", type=int, required=True)
    ap.add_argument("--families", type=int, required=True)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--out", required=True)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    names = ["SP%03d" % (i + 1) for i in range(a.species)]
    rng.shuffle(names)
    root = history(names, rng)
    genes = {}
    trees = []
    while len(trees) < a.families:
        g = evolve(root, rng)
        if g is None or isinstance(g, str) or len(leaves(g)) < 3:
            continue
        trees.append("%sFAM%05d;" % (text(g, rng, genes).rsplit(":", 1)[0], len(trees) + 1))
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "GTrees.gt"), "w") as f:
        f.write("\n".join(trees) + "\n")
    with open(os.path.join(a.out, "GTable"), "w") as f:
        for s in sorted(genes):
            f.write("%s = {%s};\n" % (s, ", ".join(genes[s])))
    ordered = sorted(names)
    t = ordered[0]
    for n in ordered[1:]:
        t = "(%s,%s)" % (t, n)
    with open(os.path.join(a.out, "STree.st"), "w") as f:
        f.write(t + ";\n")


if __name__ == "__main__":
    main()
