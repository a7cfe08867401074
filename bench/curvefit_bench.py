# The peer figures for curvefit_bench on the same data: 1999 pairs resamples
# of an order-5 numpy.polyfit on 1000 pairs; 1999 resamples of the logistic
# on 500 pairs by scipy.optimize.leastsq (ftol = xtol = gtol = 1e-14,
# epsfcn = 1e-14, factor 100, maxfev 400) from linearised starting values;
# and "Fit periods" of 8 sinusoids on 2000 points: 8 searches of 2000
# numpy.linalg.lstsq fits of the design [1, cos, sin, ...]. Best of 3 (the
# period search once). Run with /usr/bin/python3 and OPENBLAS_NUM_THREADS=1.
import time

import numpy as np
from scipy.optimize import leastsq


def best(f, repeats=3):
    times = []
    for _ in range(repeats):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return min(times) * 1000


def polynomial():
    n = 1000
    i = np.arange(1, n + 1)
    x = 10.0 * i / n
    y = 1 + 0.5 * x - 0.3 * x * x + 0.02 * x ** 3 + np.sin(7.3 * i)
    rng = np.random.default_rng(1)
    grid = np.linspace(x[0], x[-1], 200)
    curves = np.empty((1999, 200))
    for j in range(1999):
        k = rng.integers(0, n, n)
        curves[j] = np.polyval(np.polyfit(x[k], y[k], 5), grid)
    return np.sort(curves, 0)[[49, 1949]]


def logistic():
    n = 500
    i = np.arange(1, n + 1)
    x = 20.0 * i / n
    y = 30 / (1 + 40 * np.exp(-0.6 * x)) + 0.8 * np.sin(5.1 * i) + 1
    A = 1.001 * y.max()
    mx = x.max()
    rng = np.random.default_rng(1)
    out = np.empty((1999, 3))
    for j in range(1999):
        k = rng.integers(0, n, n)
        xs, ys = x[k], y[k]
        slope, intercept = np.polyfit(xs / mx, np.log(A / (ys + 1e-9) - 1), 1)
        p0 = [A, np.exp(intercept), -slope / mx]
        out[j] = leastsq(lambda p: ys - p[0] / (1 + p[1] * np.exp(-p[2] * xs)), p0, ftol=1e-14, xtol=1e-14,
                         gtol=1e-14, epsfcn=1e-14, factor=100, maxfev=400)[0]
    return out


def periods():
    n = 2000
    i = np.arange(1, n + 1)
    x = i - 1.0
    y = 2 * np.cos(x / 40) + np.sin(x / 13) + 0.5 * np.cos(x / 5) + 0.3 * np.sin(2.9 * i)
    R = x.max() - x.min()
    t = 2 * np.pi * (x - x.min()) / R
    pers = [R / k for k in range(1, 9)]
    r = n / 2 - 0.5

    def chisq(ps):
        cols = [np.ones(n)]
        for P in ps:
            cols += [np.cos(t * R / P), np.sin(t * R / P)]
        X = np.column_stack(cols)
        r = y - X @ np.linalg.lstsq(X, y, rcond=None)[0]
        return r @ r

    for h in range(8):
        def trial(P):
            ps = pers[:h] + [P]
            return chisq(ps)
        values = [trial(R / (1 + r * j / 1000)) for j in range(1000)]
        j = int(np.argmin(values))
        lo, hi = R / (1 + r * (j + 1) / 1000), R / (1 + r * (j - 1) / 1000) if j > 0 else R
        fine = [trial(lo + k / 1000 * (hi - lo)) for k in range(1000)]
        pers[h] = lo + int(np.argmin(fine)) / 1000 * (hi - lo)
    return pers


print("polynomial order-5 bootstrap, N = 1000: %.0f ms" % best(polynomial))
print("logistic bootstrap, N = 500: %.0f ms" % best(logistic))
print("fit periods, 8 sinusoids, n = 2000: %.0f ms" % best(periods, 1))
