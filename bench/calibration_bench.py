# The peer figures for calibration_bench: WA-PLS with 3 components on the same
# 150 modern samples of 60 taxa and 50 downcore samples in numpy (the fit,
# leave-one-out, then 2000 bootstrap cycles drawn with numpy's generator),
# and the squared chord dissimilarities among 1000 modern samples of 100 taxa
# by scipy.spatial.distance.cdist('sqeuclidean') of the square roots. Best of 3.
# Run with /usr/bin/python3 and OPENBLAS_NUM_THREADS=1.
import time

import numpy as np
from scipy.spatial.distance import cdist


def abundance(r, i, n, m):
    x = r / n
    optimum = i / m
    return 1 + 40 * np.exp(-(x - optimum) ** 2 / 0.02) + 2 * np.sin(0.7 * r + 1.3 * i) + 2


def wapls(Y, x, p):
    R = Y.sum(1); T = R.sum(); C = Y.sum(0)
    xbar = (R * x).sum() / T; xc = x - xbar; r = xc.copy()
    allu = []; allr = []
    for _ in range(p):
        u = (Y * r[:, None]).sum(0) / C
        r = (Y @ u) / R
        for re in allr:
            r = r - (R * r * re).sum() / T * re
        allu.append(u); allr.append(r.copy())
        Z = np.column_stack([np.ones(len(r))] + allr)
        beta = np.linalg.solve(Z.T @ (R[:, None] * Z) / T, Z.T @ (R * xc) / T)
        r = xc - Z @ beta
    uhat = beta[0] + sum(beta[c + 1] * allu[c] for c in range(p))
    return uhat, xbar


def estimate(uhat, xbar, Y):
    return (Y @ uhat) / Y.sum(1) + xbar


def waplsrun():
    nmod, npal, ntax = 150, 50, 60
    rows = list(range(1, nmod + 1)) + [(j * 3 - 1) for j in range(1, npal + 1)]
    Y = np.array([[abundance(r, i, nmod, ntax) for i in range(1, ntax + 1)] for r in rows])
    x = 2 + 25.0 * np.arange(1, nmod + 1) / nmod
    M, P = Y[:nmod], Y[nmod:]
    for k in range(nmod):
        keep = np.arange(nmod) != k
        uhat, xbar = wapls(M[keep], x[keep], 3)
        estimate(uhat, xbar, M[k:k + 1])
    rng = np.random.default_rng(1)
    for _ in range(2000):
        d = rng.integers(0, nmod, nmod)
        uhat, xbar = wapls(M[d], x[d], 3)
        estimate(uhat, xbar, P)
        out = np.setdiff1d(np.arange(nmod), d)
        estimate(uhat, xbar, M[out])


def chordrun():
    n, m = 1000, 100
    A = np.array([[abundance(r, i, n, m) for i in range(1, m + 1)] for r in range(1, n + 1)])
    A /= A.sum(1, keepdims=True)
    start = time.perf_counter()
    S = np.sqrt(A)
    cdist(S, S, 'sqeuclidean')
    return time.perf_counter() - start


def best(run):
    times = []
    for _ in range(3):
        start = time.perf_counter()
        run()
        times.append(time.perf_counter() - start)
    return min(times)


print("WA-PLS leave-one-out and bootstrap: %.0f ms" % (1000 * best(waplsrun)))
print("squared chord 1000 x 1000: %.1f ms" % (1000 * min(chordrun() for _ in range(3))))
