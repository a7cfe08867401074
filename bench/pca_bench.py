#!/usr/bin/python3
# The scikit-learn peer of pca_bench: PCA of matrices of the same shapes and
# kind (three latent factors plus noise; 5000 x 200 on the covariance and on
# the correlation matrix, 200 x 2000), with the scores of every row, the
# median of 5 runs on all cores and on one thread. Run by hand
# (/usr/bin/python3 bench/pca_bench.py); CI never runs it.

import numpy as np
from sklearn.decomposition import PCA
from sklearn.preprocessing import StandardScaler
from threadpoolctl import threadpool_limits

from peertiming import median_ms

rng = np.random.default_rng(1)


def make(M, N):
    f = rng.standard_normal((M, 3))
    j = np.arange(1, N + 1)
    return (np.outer(f[:, 0], np.sin(j)) + 0.5 * np.outer(f[:, 1], np.cos(0.3 * j)) + 0.2 * f[:, [2]]
            + rng.standard_normal((M, N)))


x, y = make(5000, 200), make(200, 2000)
workloads = [
    ("5000 x 200", lambda: PCA(svd_solver="full").fit_transform(x)),
    ("5000 x 200, correlation", lambda: PCA(svd_solver="full").fit_transform(StandardScaler().fit_transform(x))),
    ("200 x 2000", lambda: PCA(svd_solver="full").fit_transform(y)),
]


for threads in [None, 1]:
    with threadpool_limits(limits=threads):
        for name, f in workloads:
            f()
            label = "all cores" if threads is None else "1 thread"
            print("scikit-learn PCA %s, %s: %.1f ms" % (name, label, median_ms(f)))
