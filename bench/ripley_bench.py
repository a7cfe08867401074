# Peer of ripley_bench: the isotropic Ripley K of 400 uniform patterns of
# 2000 points at 100 distances, vectorised per point with numpy (the same
# edge weights as the window, all pairs closer than the largest distance).
import time
import numpy as np

rng = np.random.default_rng(1)
n, bins = 2000, 100
minx, maxx, miny, maxy = 0.0, 100.0, 0.0, 60.0
A = (maxx - minx) * (maxy - miny)
d = np.arange(1, bins + 1) * min(maxx - minx, maxy - miny) / 2 / bins


def halfarcs(e, r, other_lo, other_hi, c_lo, c_hi, pos):
    phi = np.arccos(np.minimum(e / r, 1.0))
    s = r * np.sin(phi)
    return np.where(pos + s > other_hi, c_hi, phi) + np.where(pos - s < other_lo, c_lo, phi)


def kest(x, y):
    k = np.zeros(bins)
    for i in range(n):
        dx, dy = x - x[i], y - y[i]
        r = np.hypot(dx, dy)
        r[i] = np.inf
        r = r[r < d[-1]]
        a = np.full(r.shape, 2 * np.pi)
        xi, yi = x[i], y[i]
        L, R, B, T = xi - minx, maxx - xi, yi - miny, maxy - yi
        m = r > L
        a[m] -= halfarcs(L, r[m], miny, maxy, np.arctan(B / L), np.arctan(T / L), yi)
        m = r > R
        a[m] -= halfarcs(R, r[m], miny, maxy, np.arctan(B / R), np.arctan(T / R), yi)
        m = r > B
        a[m] -= halfarcs(B, r[m], minx, maxx, np.arctan(L / B), np.arctan(R / B), xi)
        m = r > T
        a[m] -= halfarcs(T, r[m], minx, maxx, np.arctan(L / T), np.arctan(R / T), xi)
        w = 2 * np.pi / a
        order = np.argsort(r)
        cum = np.concatenate([[0], np.cumsum(w[order])])
        k += cum[np.searchsorted(r[order], d, side="left")]
    return A * k / n**2


start = time.perf_counter()
for _ in range(400):
    kest(minx + rng.random(n) * (maxx - minx), miny + rng.random(n) * (maxy - miny))
print(f"numpy isotropic K, 400 patterns of {n}: {time.perf_counter() - start:.2f} s")
