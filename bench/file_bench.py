#!/usr/bin/python3
# The pandas peer of file_bench: read the same 50,000 x 40 table as TSV
# (read_csv), take its numbers as one matrix (to_numpy) and write it again
# (to_csv), the median of 5 runs of each. Run file_bench first (it writes the
# TSV to the temp folder); run by hand, CI never runs it. With --once it does
# open, matrix and save once, for the peak memory under /usr/bin/time -v.
import os
import sys
import tempfile

import pandas as pd

from peertiming import median_ms

folder = os.environ.get("TMPDIR", tempfile.gettempdir())
path = os.path.join(folder, "vemra_file_bench.tsv")
out = os.path.join(folder, "vemra_file_bench_pandas.tsv")


def open_():
    return pd.read_csv(path, sep="\t", index_col=0)


def matrix(frame):
    return frame.to_numpy(dtype=float)


def save(frame):
    frame.to_csv(out, sep="\t")


if "--once" in sys.argv:
    frame = open_()
    matrix(frame)
    save(frame)
    sys.exit(0)


frame = open_()
print("pandas %s read_csv: %.0f ms" % (pd.__version__, median_ms(open_)))
print("pandas to_numpy: %.1f ms" % median_ms(lambda: matrix(frame)))
print("pandas to_csv: %.0f ms" % median_ms(lambda: save(frame)))
