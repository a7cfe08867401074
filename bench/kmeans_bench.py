# Peer of kmeans_bench: scikit-learn's KMeans with Lloyd's algorithm, 8
# clusters from the rows 1, 5, ..., 29 (n_init 1, tol 0: it stops when no row
# changes its cluster, as the k-means window does) on 20000 and 80000 rows of
# 10 columns (blobpoints.py), and silhouette_samples of that partition on 5000
# and 20000 rows. Median of 5 (of 3 for the silhouettes). Run with
# /usr/bin/python3 and OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1.
from sklearn.cluster import KMeans
from sklearn.metrics import silhouette_samples

from blobpoints import blobpoints
from peertiming import median_ms

K = 8


def partition(x):
    return KMeans(n_clusters=K, init=x[0:4 * K:4], n_init=1, max_iter=10**6, tol=0, algorithm="lloyd").fit(x)


for n in (20000, 80000):
    x = blobpoints(n, 10, K, 100.0, 4.0)
    fit = partition(x)
    ms = median_ms(lambda: partition(x))
    print(f"KMeans lloyd {n} x 10, {K} clusters: {ms:8.1f} ms ({fit.n_iter_} passes, wgss {fit.inertia_:.6f})")
for n in (5000, 20000):
    x = blobpoints(n, 10, K, 100.0, 4.0)
    labels = partition(x).labels_
    ms = median_ms(lambda: silhouette_samples(x, labels), repeats=3)
    print(f"silhouette_samples {n} x 10: {ms:8.1f} ms (average {silhouette_samples(x, labels).mean():.6f})")
