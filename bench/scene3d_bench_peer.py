#!/usr/bin/python3
# The peer figures of scene3d_bench's 3D plot, landmark and surface workloads: the same
# data drawn by matplotlib's Axes3D (Agg) on an 800 x 600 canvas, timed per
# frame (canvas.draw()) from a new azimuth each time, median of 5 frames.
# Run by hand (python3 bench/scene3d_bench_peer.py); CI never runs it.
import math
import statistics
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from mpl_toolkits.mplot3d.art3d import Line3DCollection  # noqa: E402


def plot3d():
    # 2000 points in triplets, two per row, as the benchmark's selection.
    s = np.array([2 * i + t for i in range(1, 1001) for t in range(2)], dtype=float)
    x = 3 * np.sin(s * 0.0031) + 0.2 * np.sin(s * 0.7)
    y = 2 * np.cos(s * 0.0047)
    z = s * 0.001 + 0.3 * np.cos(s * 0.05)
    rows = np.repeat(np.arange(1, 1001), 2)
    colors = np.array(["red", "green", "blue"])[rows % 3]
    markers = ["o", "s", "^", "*"]
    fig = plt.figure(figsize=(8, 6), dpi=100)
    ax = fig.add_subplot(projection="3d")
    for k, m in enumerate(markers):
        sel = rows % 4 == k
        ax.scatter(x[sel], y[sel], z[sel], c=colors[sel], marker=m, s=20, depthshade=True)
    floor = z.min() - 0.05 * (z.max() - z.min())
    sticks = [[(a, b, floor), (a, b, c)] for a, b, c in zip(x, y, z)]
    ax.add_collection3d(Line3DCollection(sticks, colors=colors, linewidths=1))
    ax.plot(x, y, z, color="black", linewidth=1)
    ax.set_xlabel("x")
    ax.set_ylabel("y")
    ax.set_zlabel("z")
    return fig, ax


def surface(n):
    j, k = np.meshgrid(np.arange(1, n + 1), np.arange(1, n + 1), indexing="ij")
    h = np.sin(j * 10.0 / n) * np.cos(k * 14.0 / n) + 0.3 * np.sin((j + k) * 40.0 / n)
    fig = plt.figure(figsize=(8, 6), dpi=100)
    ax = fig.add_subplot(projection="3d")
    ax.plot_surface(j, k, h, rstride=1, cstride=1, cmap="jet", shade=True, linewidth=0, antialiased=False)
    return fig, ax


def landmarks():
    # 1000 landmarks on a closed curve at score 0.1, their vectors from the
    # mean shape with arrow heads, and the 1000 links of the closed outline.
    t = 2 * np.pi * np.arange(1, 1001) / 1000
    mean = np.column_stack((3 * np.cos(t), 2 * np.sin(t), 0.5 * np.sin(3 * t)))
    direction = np.column_stack((np.sin(5 * t), np.cos(2 * t), 0.3 * np.cos(t)))
    target = mean + 0.1 * direction
    fig = plt.figure(figsize=(8, 6), dpi=100)
    ax = fig.add_subplot(projection="3d")
    ax.scatter(target[:, 0], target[:, 1], target[:, 2], c="grey", s=20, depthshade=True)
    d = target - mean
    ax.quiver(mean[:, 0], mean[:, 1], mean[:, 2], d[:, 0], d[:, 1], d[:, 2], color="blue")
    links = [[tuple(target[i]), tuple(target[(i + 1) % 1000])] for i in range(1000)]
    ax.add_collection3d(Line3DCollection(links, colors="red", linewidths=1))
    return fig, ax


def frames(fig, ax, count=5):
    times = []
    for f in range(count + 1):
        ax.view_init(elev=20, azim=-90 + f)
        start = time.perf_counter()
        fig.canvas.draw()
        if f:  # the first frame lays out the figure
            times.append(time.perf_counter() - start)
    plt.close(fig)
    return statistics.median(times) * 1000


print("plot3d 2000 points with sticks and lines: %.1f ms" % frames(*plot3d()))
print("landmarks 1000 with vectors and 1000 links: %.1f ms" % frames(*landmarks()))
for n in (200, 300):
    print("surface %d x %d: %.1f ms" % (n, n, frames(*surface(n))))
