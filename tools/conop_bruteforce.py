#!/usr/bin/env python3
"""Least penalty of a composite sequence by enumeration, for small test data.

Every ordering of the 2 x taxa appearance events is tried; an ordering is
admissible when each FAD lies below its own LAD and no LAD lies below the FAD
of a taxon it coexists with. The penalty places the events of the ordering in
each section greedily from the top (observed events at their own rows, others
steered by the highest FAD or lowest LAD row), charging an extended range its
length and a shortened observed range 77 times as much. The minimum over all
admissible orderings is printed for the data sets that
tests/analyses/stratigraphy/conop_test.cpp checks the annealing against.

Run: /usr/bin/python3 tools/conop_bruteforce.py
"""
import itertools

LARGE = 77


def shellsort(key, n):
    """Index order 1..n by key (key[0] unused), the window's Shell sort."""
    L = list(range(n + 1))
    if n < 2:
        return L
    g = 1
    while g * 2 <= n:
        g *= 2
    g -= 1
    while g > 0:
        for i in range(1, n - g + 1):
            if key[L[i]] > key[L[i + g]]:
                t = L[i + g]
                L[i + g] = L[i]
                j = i - g
                while j >= 1 and key[L[j]] >= key[t]:
                    L[j + g] = L[j]
                    j -= g
                L[j + g] = t
        g //= 2
    return L


def tables(rows):
    nsct, nspc = len(rows), len(rows[0]) // 2
    A = [[0] + [rows[s][2 * t] for s in range(nsct)] for t in range(nspc)]
    B = [[0] + [rows[s][2 * t + 1] for s in range(nsct)] for t in range(nspc)]
    sections = []
    for s in range(1, nsct + 1):
        key = [0] + [A[t][s] for t in range(nspc)] + [B[t][s] for t in range(nspc)]
        order = shellsort(key, 2 * nspc)
        sect = [(e - 1) % nspc for e in order[1:] if key[e] != 0]
        kinds = [1 if e <= nspc else 2 for e in order[1:] if key[e] != 0]
        levels = [key[e] for e in order[1:] if key[e] != 0]
        rows_ = list(zip(sect, kinds, levels))
        lol = next((r for r in range(len(rows_)) if rows_[r][1] == 2), 0)
        hof = next((r for r in reversed(range(len(rows_))) if rows_[r][1] == 1), len(rows_) - 1)
        target = {}
        for t in range(nspc):
            target[(t, 1)] = hof
            target[(t, 2)] = lol
        for r, (t, k, _) in enumerate(rows_):
            target[(t, k)] = r
        sections.append((s, [lv for _, _, lv in rows_], target))
    co = [[False] * nspc for _ in range(nspc)]
    for s in range(1, nsct + 1):
        for j in range(nspc):
            for k in range(nspc):
                aj, bj, ak, bk = A[j][s], B[j][s], A[k][s], B[k][s]
                w = False
                if aj > 0:
                    w = aj == ak or aj == bk or aj < ak <= bj or aj < bk <= bj or (bj == 0 and (ak > aj or bk > aj))
                if not w and bj > 0:
                    w = bj == bk or (aj == 0 and ((0 < bk < bj) or (0 < ak < bj)))
                if w:
                    co[j][k] = co[k][j] = True

    def below(j, k):
        return any(B[j][s] > 0 and A[k][s] > B[j][s] for s in range(1, nsct + 1))
    for j in range(nspc):
        for k in range(j + 1, nspc):
            if not co[j][k] and below(j, k) and below(k, j):
                co[j][k] = co[k][j] = True
    return nspc, A, B, sections, co


def penalty(top_down, A, B, sections):
    """top_down: list of (taxon, kind) from the top of the sequence."""
    total = 0.0
    for s, levels, target in sections:
        def epen(ev, L):
            t, k = ev
            T = levels[target[ev]]
            w = 1 if (A[t][s] if k == 1 else B[t][s]) != 0 else 0
            if T >= L:
                return w * (T - L) if k == 1 else w * LARGE * (T - L)
            return w * LARGE * (L - T) if k == 1 else w * (L - T)
        acc = [0.0] * len(levels)
        placed = []
        cur = len(levels) - 1
        for r, ev in enumerate(top_down):
            f = target[ev]
            if f <= cur:
                placed.append(f)
                cur = f
                continue
            placed.append(cur)
            acc[cur] += epen(ev, levels[cur])
            while cur + 1 < len(levels):
                group = []
                e = r
                while e >= 0 and placed[e] == cur:
                    group.append(e)
                    e -= 1
                m = sum(epen(top_down[i], levels[cur + 1]) for i in group)
                if acc[cur] < m:
                    break
                for i in group:
                    placed[i] = cur + 1
                acc[cur + 1] += m
                acc[cur] = 0
                cur += 1
        total += sum(acc)
    return total


def least(rows):
    nspc, A, B, sections, co = tables(rows)
    events = [(t, 1) for t in range(nspc)] + [(t, 2) for t in range(nspc)]
    best = None
    for order in itertools.permutations(events):  # bottom first
        pos = {ev: i for i, ev in enumerate(order)}
        if any(pos[(t, 1)] > pos[(t, 2)] for t in range(nspc)):
            continue
        if any(t != u and co[t][u] and pos[(t, 2)] < pos[(u, 1)] for t in range(nspc) for u in range(nspc)):
            continue
        p = penalty(list(reversed(order)), A, B, sections)
        if best is None or p < best:
            best = p
    return best


DATA = {
    "two taxa, two sections": [[1, 5, 3, 8], [2, 6, 1, 4]],
    "three taxa, three sections": [[1, 4, 2, 6, 5, 7], [3, 5, 1, 2, 4, 8], [2, 3, 0, 5, 1, 6]],
    "three taxa, one absent from a section": [[1, 3, 2, 5, 4, 6], [2, 6, 1, 3, 0, 0]],
    "two taxa, three sections in conflict": [[1, 2, 3, 4], [3, 4, 1, 2], [1, 4, 2, 3]],
}

# Penalties of single sequences (positions of FAD 1..n, then LAD 1..n).
SEQUENCES = [
    ("one section", [[1, 5, 3, 7]], [1, 2, 3, 4]),
    ("one section", [[1, 5, 3, 7]], [2, 1, 3, 4]),
    ("one section", [[1, 5, 3, 7]], [1, 2, 4, 3]),
    ("one section", [[1, 5, 3, 7]], [1, 3, 2, 4]),
    ("agreeing sections", [[1, 3, 2, 4], [10, 30, 20, 40]], [1, 2, 3, 4]),
    ("taxon 3 absent from section 1", [[1, 5, 3, 7, 0, 0], [0, 0, 0, 0, 1, 2]], [1, 2, 5, 3, 4, 6]),
    ("taxon 3 absent from section 1", [[1, 5, 3, 7, 0, 0], [0, 0, 0, 0, 1, 2]], [1, 2, 3, 4, 5, 6]),
    ("taxon 3 absent from section 1", [[1, 5, 3, 7, 0, 0], [0, 0, 0, 0, 1, 2]], [1, 3, 2, 4, 5, 6]),
    ("three taxa, three sections", DATA["three taxa, three sections"], [1, 2, 3, 4, 5, 6]),
    ("three taxa, three sections", DATA["three taxa, three sections"], [3, 1, 2, 6, 4, 5]),
]


def sequence_penalty(rows, positions):
    nspc, A, B, sections, _ = tables(rows)
    events = [(t, 1) for t in range(nspc)] + [(t, 2) for t in range(nspc)]
    top_down = sorted(events, key=lambda ev: -positions[events.index(ev)])
    return penalty(top_down, A, B, sections)


if __name__ == "__main__":
    for name, rows in DATA.items():
        print(f"{name}: {least(rows)}")
    for name, rows, positions in SEQUENCES:
        print(f"{name} {positions}: {sequence_penalty(rows, positions)}")
