# Peer of kde_bench: scikit-learn's KernelDensity.score_samples of 10^4
# uniform points at 1000 x 1000 nodes, Gaussian and top-hat kernels.
import time
import numpy as np
from sklearn.neighbors import KernelDensity

rng = np.random.default_rng(1)
points = rng.random((10000, 2)) * [100.0, 60.0]
gx, gy = np.meshgrid(np.linspace(-2.5, 102.5, 1000), np.linspace(-22.5, 82.5, 1000))
nodes = np.column_stack([gx.ravel(), gy.ravel()])
for kernel in ("gaussian", "tophat"):
    kd = KernelDensity(kernel=kernel, bandwidth=5.0).fit(points)
    start = time.perf_counter()
    kd.score_samples(nodes)
    print(f"sklearn KernelDensity {kernel}, 10^4 points at 10^6 nodes: {time.perf_counter() - start:.2f} s")
