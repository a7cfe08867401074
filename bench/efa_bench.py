# Peer of efa_bench: the NumPy transcription of Kuhl and Giardina's elliptic
# Fourier coefficients (tools/efa_reference.py), vectorised over 1000 outlines
# of 500 points at 40 harmonics; then the PCA of the 1000 x 160 coefficient
# matrix by SVD and 1000 bootstrap resamples of its rows, each decomposed.
import os
import sys
import time

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import efa_reference  # noqa: E402

M, n, K = 1000, 500, 40
t = 2 * np.pi * np.arange(n) / n
r = np.arange(1, M + 1)[:, None]
radius = 1 + 0.1 * np.cos(3 * t + 0.01 * r) + 0.05 * np.sin(5 * t + 0.037 * r)
xy = np.stack([(1 + 0.001 * r) * 1.5 * radius * np.cos(t), radius * np.sin(t)], axis=2)

start = time.perf_counter()
for _ in range(5):
    sizes, coeffs = efa_reference.table(xy, K, True)
print(f"numpy coefficients, {M} outlines x {n} points, {K} harmonics: {(time.perf_counter() - start) / 5 * 1000:.0f} ms")

rng = np.random.default_rng(1)
start = time.perf_counter()
sizes, coeffs = efa_reference.table(xy, K, True)
X = coeffs - coeffs.mean(axis=0)
d = np.linalg.svd(X, compute_uv=False) ** 2 / (M - 1)
for _ in range(1000):
    B = coeffs[rng.integers(0, M, M)]
    np.linalg.svd(B - B.mean(axis=0), compute_uv=False)
print(f"numpy coefficients + PCA with 1000 bootstrap SVDs: {(time.perf_counter() - start) * 1000:.0f} ms")
