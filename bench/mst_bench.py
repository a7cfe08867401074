# Peer of mst_bench: 999 uniform patterns of 2000 points, each pattern's
# minimal spanning tree by scipy (distance matrix, minimum_spanning_tree) and
# its edge-length histogram in 10 bins; then the pair-distance histograms
# (pdist, 100 bins) of the same patterns.
import time
import numpy as np
from scipy.sparse.csgraph import minimum_spanning_tree
from scipy.spatial.distance import pdist, squareform

rng = np.random.default_rng(1)
n = 2000
D = np.hypot(100.0, 60.0)
start = time.perf_counter()
for _ in range(999):
    p = rng.random((n, 2)) * [100.0, 60.0]
    lengths = minimum_spanning_tree(squareform(pdist(p))).data
    np.histogram(lengths, bins=10, range=(0, D / 8))
print(f"scipy minimum_spanning_tree, 999 patterns of {n}: {time.perf_counter() - start:.2f} s")
start = time.perf_counter()
for _ in range(999):
    p = rng.random((n, 2)) * [100.0, 60.0]
    np.histogram(pdist(p), bins=100, range=(0, D / 2))
print(f"scipy pdist histogram, 999 patterns of {n}: {time.perf_counter() - start:.2f} s")
