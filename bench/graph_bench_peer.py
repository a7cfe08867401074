#!/usr/bin/python3
# The peer figure of graph_bench's scatter workload: the same data drawn with
# matplotlib (Agg) on a 1200 x 900 canvas, timed per PNG, SVG and PDF file.
# Run by hand (python3 bench/graph_bench_peer.py); CI never runs it.
import math
import os
import tempfile
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

colors = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd"]
markers = ["o", "s", "^", "o", "D"]
filled = [True, False, False, False, True]


def figure():
    fig = plt.figure(figsize=(12, 9), dpi=100)
    ax = fig.add_axes([80 / 1200, 80 / 900, 1 - 160 / 1200, 1 - 160 / 900])
    for k in range(5):
        i = range(10000 * k, 10000 * (k + 1))
        x = [(j * 7919 % 10007) * 100.0 / 10007 for j in i]
        y = [(j * 104729 % 10009) * 100.0 / 10009 for j in i]
        face = colors[k] if filled[k] else "none"
        ax.scatter(x, y, s=36, marker=markers[k], facecolors=face, edgecolors=colors[k], linewidths=1)
    n = 100000
    ax.plot([i * 0.001 for i in range(n)],
            [50 + 40 * math.sin(i * 0.0005) + 5 * math.sin(i * 0.05) for i in range(n)], color="black", lw=1)
    for i in range(500):
        ax.text((i * 31 % 97) * 100.0 / 97, (i * 17 % 89) * 100.0 / 89, "L%d" % i, fontsize=11, clip_on=True)
    ax.set_xlim(0, 100)
    ax.set_ylim(0, 100)
    ax.set_xlabel("x")
    ax.set_ylabel("y")
    return fig


def best(fig, path, repeats=5):
    times = []
    for _ in range(repeats):
        t = time.perf_counter()
        fig.savefig(path)
        times.append(time.perf_counter() - t)
    return min(times) * 1000, os.path.getsize(path)


fig = figure()
with tempfile.TemporaryDirectory() as d:
    for ext in ["png", "svg", "pdf"]:
        ms, size = best(fig, os.path.join(d, "scatter." + ext))
        print("matplotlib %s %s: %.0f ms, %d bytes" % (matplotlib.__version__, ext.upper(), ms, size))
