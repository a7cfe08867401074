# The peer figures for twosample_bench: SciPy on samples of the same shapes.
# permutation_test of the difference of means over all C(26, 13) splits
# (n_resamples = inf) and with 9999 resamples; the same for the Mann-Whitney
# U; anderson_ksamp, ks_2samp and brunnermunzel on 2000 + 2000 values.
# Best of 3 (one run over all splits, which takes minutes), milliseconds.
# Run with /usr/bin/python3.
import time

import numpy as np
from scipy import stats


def samples(n):
    k = np.arange(1, n + 1)
    return 10.0 + np.sin(k * 0.7) * 3.0 + (k % 7) * 0.25, 10.8 + np.cos(k * 1.3) * 2.0 + (k % 5) * 0.3


def best(f, repeats=3):
    times = []
    for _ in range(repeats):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return min(times) * 1000


def meandiff(x, y, axis):
    return np.mean(x, axis=axis) - np.mean(y, axis=axis)


def ustat(x, y, axis):
    return stats.mannwhitneyu(x, y, axis=axis).statistic


x, y = samples(13)
for name, stat in (("mean difference", meandiff), ("Mann-Whitney U", ustat)):
    for n in (np.inf, 9999):
        ms = best(lambda: stats.permutation_test((x, y), stat, n_resamples=n, vectorized=True, random_state=1),
                  1 if n == np.inf else 3)
        print(f"permutation_test 13 + 13, {name}, n_resamples = {n}: {ms:8.0f} ms")
x, y = samples(2000)
print(f"anderson_ksamp 2000 + 2000: {best(lambda: stats.anderson_ksamp([x, y], midrank=False)):8.1f} ms")
print(f"ks_2samp 2000 + 2000: {best(lambda: stats.ks_2samp(x, y)):8.1f} ms")
print(f"brunnermunzel 2000 + 2000: {best(lambda: stats.brunnermunzel(x, y)):8.1f} ms")
print(f"permutation_test of the mean difference 2000 + 2000, 9999: "
      f"{best(lambda: stats.permutation_test((x, y), meandiff, n_resamples=9999, vectorized=True, random_state=1)):8.0f} ms")
