# Peer of dbscan_bench: scikit-learn's DBSCAN (kd-tree, eps 1, min_samples 4)
# on the same points (blobpoints.py: 5000, 8000 and 20000 points in two
# columns), alone and followed by the sorted k-distances of the DBSCAN
# window's graph (NearestNeighbors, kd-tree, the third nearest point counting
# the point itself). Median of 5. Run with /usr/bin/python3 and
# OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1; with a size as argument it runs
# that size once (for a peak memory measurement).
import sys

import numpy as np
from sklearn.cluster import DBSCAN
from sklearn.neighbors import NearestNeighbors

from blobpoints import blobpoints
from peertiming import median_ms


def clusters(x):
    return DBSCAN(eps=1.0, min_samples=4, algorithm="kd_tree").fit(x).labels_


def kdistances(x):
    near, _ = NearestNeighbors(n_neighbors=3, algorithm="kd_tree").fit(x).kneighbors(x)
    return np.sort(near[:, 2])


if len(sys.argv) > 1:
    x = blobpoints(int(sys.argv[1]), 2, 8, 100.0, 4.0)
    clusters(x)
    kdistances(x)
    sys.exit()
for M in (5000, 8000, 20000):
    x = blobpoints(M, 2, 8, 100.0, 4.0)
    labels = clusters(x)
    found = labels.max() + 1, (labels == -1).sum()
    alone = median_ms(lambda: clusters(x))
    both = median_ms(lambda: (clusters(x), kdistances(x)))
    print(f"DBSCAN {M}: {alone:8.1f} ms; with k-distances {both:8.1f} ms"
          f" ({found[0]} clusters, {found[1]} noise)")
