#!/usr/bin/python3
# The peer figure of sheet_bench's sort: pandas sorts a frame of the same
# 10,000 rows x 100 columns of texts by the numeric values of column 1
# (a stable sort), the median of 5 runs. Run by hand
# (/usr/bin/python3 bench/sheet_bench.py); CI never runs it.
import statistics
import time

import pandas as pd

cols, rows = 100, 10000
frame = pd.DataFrame({c: ["%.6g" % (((c * 7919 + r) % 100000) / 7.0) for r in range(rows)] for c in range(cols)})


def sort(ascending):
    return frame.sort_values(by=1, key=pd.to_numeric, ascending=ascending, kind="stable")


times = []
for i in range(5):
    t = time.perf_counter()
    sort(i % 2 == 0)
    times.append(time.perf_counter() - t)
print("pandas %s sort_values of 10,000 x 100 texts by a numeric key: %.1f ms" %
      (pd.__version__, statistics.median(times) * 1000))
