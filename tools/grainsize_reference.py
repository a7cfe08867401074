#!/usr/bin/python3
"""Reference numbers for the grain-size tests, computed independently with
NumPy: the cumulative curve interpolated linearly on log2(size) for the
gravel (> 2 mm) and mud (< 0.0625 mm) fractions, moments over the class
midpoints, and the Folk and Ward (1957) graphic measures in their published
form, with percentiles counted from the coarse end."""
import numpy as np

sizes = np.array([0, 0.0625, 0.125, 0.25, 0.5, 1, 2, 4])  # mm, the pan first
samples = {"A": [2, 5, 10, 20, 30, 15, 8, 99], "B": [0, 3, 6, 10, 6, 2, 0, 0]}

psi = np.log2(np.where(sizes > 0, sizes, 1.0))
psi[sizes <= 0] = -10
for name, w in samples.items():
    w = np.array(w[:-1], float)                    # the last row has no class
    finer = 100 * np.concatenate([[0], np.cumsum(w)]) / w.sum()  # at each mesh
    gravel = 100 - np.interp(1, psi, finer)
    mud = np.interp(-4, psi, finer)
    mid = -(psi[:-1] + psi[1:]) / 2                 # class midpoints in phi
    mean = (mid * w).sum() / w.sum()
    sort = np.sqrt((w * (mid - mean) ** 2).sum() / w.sum())
    # phi_p: the phi at which p % of the weight is coarser (finer = 100 - p)
    phi = lambda p: -np.interp(100 - p, finer, psi)
    M = (phi(16) + phi(50) + phi(84)) / 3
    S = (phi(84) - phi(16)) / 4 + (phi(95) - phi(5)) / 6.6
    Sk = ((phi(16) + phi(84) - 2 * phi(50)) / (2 * (phi(84) - phi(16)))
          + (phi(5) + phi(95) - 2 * phi(50)) / (2 * (phi(95) - phi(5))))
    print(name, *("%.12g" % v for v in (gravel, 100 - gravel - mud, mud, mean, sort, M, S, Sk)))
