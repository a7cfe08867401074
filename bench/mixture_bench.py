# The peer figure for mixture_bench: scikit-learn GaussianMixture with four
# components, n_init = 10 and init_params = "random" on the same 100,000
# values (about 2,000 distinct). Seconds per fit. Run with /usr/bin/python3.
import time

import numpy as np
from sklearn.mixture import GaussianMixture

i = np.arange(1, 100001)
centres = np.array([10, 25, 40, 60])[i % 4]
v = np.rint((centres + np.sin(i * 0.7131) * 7 + np.cos(i * 1.913) * 5) * 25) / 25
print("distinct values", len(np.unique(v)))
x = v[:, None]
times = []
for _ in range(3):
    t = time.perf_counter()
    GaussianMixture(4, n_init=10, init_params="random", random_state=1).fit(x)
    times.append(time.perf_counter() - t)
print("GaussianMixture fit: %.1f ms" % (1000 * min(times)))
