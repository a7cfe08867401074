# The peer figures for smoothing_bench's spline work on the same data, with
# scipy.interpolate.make_smoothing_spline (weights 1/dy^2, dy = 0.3):
# "Optimize smoothing" on 500 points is 401 factors x 498 leave-one-out fits
# of 499 points; the peer times the 498 fits of one factor (lam given, so
# no search for it) and scales by 401. "Bootstrap" on 2000 and 8000 points
# is 1000 fits of scattered y (numpy normal deviates). Median of 3. Run with
# /usr/bin/python3 and OPENBLAS_NUM_THREADS=1 in bench/.
import numpy as np
from scipy.interpolate import make_smoothing_spline

from peertiming import median_ms


def data(n):
    i = np.arange(1, n + 1)
    x = 10.0 * i / n
    return x, np.sin(x) + 0.3 * np.sin(7.3 * i)


def optimize_one_factor():
    x, y = data(500)
    w = np.full(500, 1 / 0.09)
    for i in range(1, 499):
        keep = np.r_[0:i, i + 1:500]
        make_smoothing_spline(x[keep], y[keep], w[keep], lam=0.01)(x[i])


def bootstrap(n):
    x, y = data(n)
    w = np.full(n, 1 / 0.09)
    rng = np.random.default_rng(1)
    grid = np.linspace(x[0], x[-1], 50)
    for _ in range(1000):
        make_smoothing_spline(x, y + 0.3 * rng.standard_normal(n), w, lam=0.01)(grid)


print("make_smoothing_spline optimize (m = 500, 401 x 498 fits): %.0f ms" % (401 * median_ms(optimize_one_factor, repeats=3)))
for n in (2000, 8000):
    print("make_smoothing_spline bootstrap (m = %d, 1000 fits): %.0f ms" % (n, median_ms(lambda: bootstrap(n), repeats=3)))
