# The peer figures for correlation_bench: SciPy permutation_test with
# permutation_type = "pairings" and n_resamples = 9999 for each of the 190
# pairs of 20 columns of 1000 rows, with Pearson's r, Spearman's rs and
# Kendall's tau as the statistic (vectorized where the statistic allows).
# Seconds per statistic for all pairs; Spearman and Kendall timed on the
# first 10 pairs and scaled to 190. Run with /usr/bin/python3.
import time

import numpy as np
from scipy import stats

rows, cols = 1000, 20
i = np.arange(1, rows + 1)[:, None]
j = np.arange(1, cols + 1)[None, :]
data = np.sin(i * 0.37 + j) * 5.0 + np.cos(i * (j + 1) * 0.011) + (i * j % 13) * 0.1
pairs = [(u, v) for u in range(cols) for v in range(u)]
rng = np.random.default_rng(1)


def pearson(x, y, axis):
    xm = x - x.mean(axis=axis, keepdims=True)
    ym = y - y.mean(axis=axis, keepdims=True)
    return (xm * ym).sum(axis=axis) / np.sqrt((xm * xm).sum(axis=axis) * (ym * ym).sum(axis=axis))


def spearman(x, y, axis):
    # Spearman's rs as Pearson's r of the mid-ranks.
    return pearson(stats.rankdata(x, axis=axis), stats.rankdata(y, axis=axis), axis)


def kendall(x, y):
    return stats.kendalltau(x, y).statistic


def run(statistic, vectorized, npairs):
    t = time.perf_counter()
    for u, v in pairs[:npairs]:
        stats.permutation_test((data[:, u], data[:, v]), statistic, permutation_type="pairings",
                               n_resamples=9999, vectorized=vectorized, random_state=rng)
    return (time.perf_counter() - t) * len(pairs) / npairs


print("pearson  %.1f s" % run(pearson, True, len(pairs)), flush=True)
print("spearman %.1f s" % run(spearman, True, 10), flush=True)
print("kendall  %.1f s" % run(kendall, False, 10), flush=True)
