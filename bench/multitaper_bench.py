# The peer figures for multitaper_bench: SciPy dpss tapers (5, NW = 3) with
# NumPy FFTs of the zero-padded tapered series and the adaptive weighting
# vectorized over frequencies, for 16,384, 100,000 and 400,000 points.
# Milliseconds per run.
# Run with /usr/bin/python3.
import time

import numpy as np
from scipy.signal.windows import dpss


def series(n):
    i = np.arange(1, n + 1)
    e = np.sin(i * 0.7 * i) + np.cos(1.3 * i)
    ar = np.zeros(n)
    for k in range(n):
        ar[k] = (0.5 * ar[k - 1] if k else 0.0) + e[k]
    return ar + 2.0 * np.sin(0.4 * np.pi * i)


def multitaper(x, K=5, NW=3):
    n = len(x)
    L = max(1024, 1 << int(np.ceil(np.log2(n))))
    y = x - x.mean()
    tapers, ratios = dpss(n, NW, K, return_ratios=True)
    Y = np.fft.rfft(tapers * np.sqrt(n) * y, L, axis=1)[:, : L // 2]
    P = np.abs(Y) ** 2
    lam = ratios[:, None]
    avar = (y[: min(n, L // 2)] ** 2).sum()
    s = P / avar
    a = (s[0] + s[1]) / 2
    for _ in range(20):
        d = np.sqrt(lam) * a / (lam * a + 1 - lam)
        a = (d * d * s).sum(0) / (d * d).sum(0)
    U = tapers.sum(1)[:, None] * np.sqrt(n)
    mu = (Y * U).sum(0) / (U * U).sum()
    F = (K - 1) * np.abs(mu) ** 2 * (U * U).sum() / (np.abs(Y - mu * U) ** 2).sum(0)
    return a * avar, F


def timed(f, repeats):
    f()
    t = time.perf_counter()
    for _ in range(repeats):
        f()
    return (time.perf_counter() - t) / repeats * 1000


for n in (16384, 100000, 400000):
    x = series(n)
    print(f"multitaper n={n}: {timed(lambda: multitaper(x), 3):.1f} ms")
