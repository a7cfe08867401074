#!/usr/bin/python3
# The SciPy peer of ternary_bench: RBFInterpolator with the linear kernel and
# a linear trend (the same interpolant as the ternary plot's gridded map)
# fitted on 2000 random positions in the triangle and evaluated at the 5520
# cells of the 69 x 80 grid, and the Gaussian kernel sums of the density map
# with NumPy; the median of 5 runs on all cores and on one thread. Run by
# hand (/usr/bin/python3 bench/ternary_bench.py); CI never runs it.

import numpy as np
from scipy.interpolate import RBFInterpolator
from threadpoolctl import threadpool_limits

from peertiming import median_ms

rng = np.random.default_rng(1)
parts = rng.random((2000, 3))
s = parts.sum(axis=1)
points = np.column_stack(((parts[:, 0] / 2 + parts[:, 2]) / s, np.sqrt(3) / 2 * parts[:, 0] / s))
z = 10 * parts[:, 0] + 5 * parts[:, 1] * parts[:, 2] + rng.random(2000)
r, c = np.meshgrid(np.arange(1, 70), np.arange(1, 81), indexing="ij")
cells = np.column_stack((((c - 1) / 79).ravel(), ((69 - r) * (np.sqrt(3) / 2) / 68).ravel()))
fitted = RBFInterpolator(points, z, kernel="linear", degree=1)


def density():
    d2 = ((cells[:, None, :] - points[None, :, :]) ** 2).sum(axis=2)
    return (np.exp(-d2 * 78.125) / 0.02010619298297468).sum(axis=1)


workloads = [
    ("RBFInterpolator fit", lambda: RBFInterpolator(points, z, kernel="linear", degree=1)),
    ("RBFInterpolator evaluation at 5520 cells", lambda: fitted(cells)),
    ("NumPy density at 5520 cells", density),
]

for threads in [None, 1]:
    with threadpool_limits(limits=threads):
        for name, f in workloads:
            f()
            label = "all cores" if threads is None else "1 thread"
            print("SciPy %s, %s: %.1f ms" % (name, label, median_ms(f)))
