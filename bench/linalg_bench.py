#!/usr/bin/python3
# The peer figures of linalg_bench: NumPy (on Debian's OpenBLAS) on matrices
# of the same shapes and kind (uniform values; X^T X for the eigenproblem),
# the median of 5 runs, on all cores and on one thread; the eigenproblem and
# the inverse also at 2000 x 2000 on one thread. Run by hand
# (/usr/bin/python3 bench/linalg_bench.py); CI never runs it.

import numpy as np
from threadpoolctl import threadpool_limits

from peertiming import median_ms

rng = np.random.default_rng(1)
tall = rng.random((5000, 200))
wide = rng.random((200, 2000))
x = rng.random((500, 500))
spd = x.T @ x
square = rng.random((500, 500))
x4 = rng.random((2000, 2000))
spd4 = x4.T @ x4
square4 = rng.random((2000, 2000))

workloads = [
    ("svd 5000 x 200", lambda: np.linalg.svd(tall, full_matrices=False)),
    ("svd 200 x 2000, full V", lambda: np.linalg.svd(wide, full_matrices=True)),
    ("symeigen 500 (eigh)", lambda: np.linalg.eigh(spd)),
    ("gaussinvert 500 (inv)", lambda: np.linalg.inv(square)),
]


for threads in [None, 1]:
    with threadpool_limits(limits=threads):
        for name, f in workloads:
            f()  # warm-up
            label = "all cores" if threads is None else "1 thread"
            print("NumPy %s, %s: %.1f ms" % (name, label, median_ms(f)))

with threadpool_limits(limits=1):
    for name, f in [("symeigen 2000 (eigh)", lambda: np.linalg.eigh(spd4)),
                    ("gaussinvert 2000 (inv)", lambda: np.linalg.inv(square4))]:
        f()  # warm-up
        print("NumPy %s, 1 thread: %.1f ms" % (name, median_ms(f, repeats=3)))
