# Peer of cluster_bench: scipy.cluster.hierarchy.linkage on the Euclidean
# distances of uniform random rows, 4000 x 10 and 8000 x 20 (the window's
# largest row count), for average, single, Ward and complete linkage. As
# with hclust in cluster_bench.R, the distances are made before the clock
# starts.
from peertiming import median_ms
import numpy as np
from scipy.cluster.hierarchy import linkage
from scipy.spatial.distance import pdist

rng = np.random.default_rng(3)
for m, n in ((4000, 10), (8000, 20)):
    d = pdist(rng.random((m, n)))
    for method in ("average", "single", "ward", "complete"):
        t = median_ms(lambda: linkage(d, method), repeats=3)
        print(f"scipy linkage {method}, {m} x {n}: {t:.0f} ms")
