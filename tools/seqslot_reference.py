#!/usr/bin/python3
"""Reference slottings for the sequence-slotting tests: every merge of A and
B that keeps both orders is enumerated, its path length summed with the
Euclidean distance, and every merge passing a forbidden state rejected (a
prefix holding A_1..A_i and B_1..B_j that ends with A_i when EA(i, j) is
forbidden, or with B_j when EB(i, j) is). Prints the smallest length and the
best merge (a/b and index) for each case."""
import itertools
import math

A = [(1, 2), (2, 3), (4, 4), (6, 5)]
B = [(1.5, 2.2), (3, 3.5), (5.5, 5)]


def forbidden_cells(code, i, j, M, N):
    EA, EB = set(), set()
    if code in (1, 2):
        EA |= {(i, jj) for jj in range(j + 1, N + 1)}
        EB |= {(ii, j) for ii in range(i + 1, M + 1)}
        if code == 2:
            EA.add((i - 1, j)); EB.add((i, j - 1))
    elif code == 3: EA |= {(i, jj) for jj in range(j, N + 1)}
    elif code == 4: EB |= {(ii, j) for ii in range(i, M + 1)}
    elif code == 7: EA |= {(1, jj) for jj in range(1, N + 1)}
    elif code == 8: EB |= {(ii, 1) for ii in range(1, M + 1)}
    elif code == 9: EB.add((M, N))
    elif code == 10: EA.add((M, N))
    elif code == 11: EB |= {(i, jj) for jj in range(1, N + 1)}
    elif code == 12: EA |= {(ii, j) for ii in range(1, M + 1)}
    return EA, EB


def best(A, B, constraints):
    M, N = len(A), len(B)
    EA, EB = set(), set()
    for c in constraints:
        a, b = forbidden_cells(*c, M, N)
        EA |= a; EB |= b
    result = None
    for pos in itertools.combinations(range(M + N), M):
        seq, i, j, ok = [], 0, 0, True
        for k in range(M + N):
            if k in pos:
                i += 1; seq.append(("a", i)); ok &= (i, j) not in EA
            else:
                j += 1; seq.append(("b", j)); ok &= (i, j) not in EB
        if not ok:
            continue
        pts = [A[k - 1] if s == "a" else B[k - 1] for s, k in seq]
        L = sum(math.dist(p, q) for p, q in zip(pts, pts[1:]))
        if result is None or L < result[0] - 1e-12:
            result = (L, seq)
    return result


cases = {"free": [], "code4": [(4, 2, 2)], "code8": [(8, 0, 0)], "code10": [(10, 0, 0)],
         "code11": [(11, 2, 0)], "inconsistent": [(7, 0, 0), (8, 0, 0)]}
for name, cons in cases.items():
    r = best(A, B, cons)
    print(name, "none" if r is None else "%.12g %s" % (r[0], "".join(s + str(k) for s, k in r[1])))
own = sum(math.dist(p, q) for p, q in zip(A, A[1:])) + sum(math.dist(p, q) for p, q in zip(B, B[1:]))
print("own", "%.12g" % own)
far = best([(1,), (1.1,), (1.2,)], [(10,), (10.1,), (10.2,)], [])
print("far", "%.12g %s" % (far[0], "".join(s + str(k) for s, k in far[1])))
