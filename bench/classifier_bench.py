# The peer figure for classifier_bench's random forest: scikit-learn's
# RandomForestClassifier with 500 trees, 4 variables per split, splits down to
# two rows, on data of the same shape (three normal groups, means g in the odd
# variables, sd 1.5, 1000 training rows of 20 variables), fitted and voting on
# 20 rows, on one and on two threads. Median of 3. Run with /usr/bin/python3.
import time

import numpy as np
from sklearn.ensemble import RandomForestClassifier

rng = np.random.default_rng(1)
n, d = 1000, 20
g = np.arange(n) % 3 + 1
X = np.where(np.arange(1, d + 1) % 2 == 1, g[:, None], 0) + rng.normal(0, 1.5, (n, d))
U = rng.normal(0, 1.5, (20, d))


def run(jobs):
    clf = RandomForestClassifier(n_estimators=500, max_features=4, min_samples_split=2, n_jobs=jobs)
    clf.fit(X, g)
    clf.predict_proba(U)


for jobs in (1, 2):
    times = []
    for _ in range(3):
        t = time.perf_counter()
        run(jobs)
        times.append((time.perf_counter() - t) * 1000)
    print(f"RandomForestClassifier 1000 x 20, 500 trees, n_jobs = {jobs}: {sorted(times)[1]:8.0f} ms")
