#!/usr/bin/python3
"""Independent reference values for the radiocarbon calibration tests.

Calibrates over the whole curve, without any calendar window: every whole
calendar year 1..54950 cal BP gets the normal density of the measured age t
at the curve's 14C age there (numpy.interp between the rows of the published
.14c file), with variance s^2 + sigma_curve^2; the densities are normalised.
Prints, per case, the mode (youngest of equal maxima), the median and the
2.5 and 97.5 % percentiles (first year whose cumulative share reaches them),
and the 95 % highest-density region as runs of years (young end, old end,
percent), largest first: once with the exact threshold (the years of
greatest density until 95 % is reached) and once with the level the
program uses, found by bisection on [0, 1] to 0.0001 of the peak density,
whose runs end at the first year below it. The two differ by a few years
where the density is flat at the threshold.

    /usr/bin/python3 tools/radiocarbon_reference.py
"""
import os
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
CURVES = os.path.join(HERE, "..", "analyses", "stratigraphy", "calcurves")


def curve(name):
    rows = np.loadtxt(os.path.join(CURVES, name), delimiter=",", comments="#", usecols=(0, 1, 2))
    return rows[::-1]  # calendar ages ascending for numpy.interp


def calibrate(rows, t, s):
    years = np.arange(1, 54951, dtype=float)
    mu = np.interp(years, rows[:, 0], rows[:, 1])
    sc = np.interp(years, rows[:, 0], rows[:, 2])
    v = s * s + sc * sc
    p = np.exp(-0.5 * (mu - t) ** 2 / v) / np.sqrt(2 * np.pi * v)
    p /= p.sum()
    mode = years[np.argmax(p)]
    cum = np.cumsum(p)
    median = years[np.searchsorted(cum, 0.5)]
    low = years[np.searchsorted(cum, 0.025)]
    high = years[np.searchsorted(cum, 0.975)]
    order = np.argsort(-p, kind="stable")
    cut = np.searchsorted(np.cumsum(p[order]), 0.95)
    inside = np.zeros(p.size, dtype=bool)
    inside[order[: cut + 1]] = True
    runs = []
    k = 0
    while k < p.size:
        if inside[k]:
            j = k
            while j < p.size and inside[j]:
                j += 1
            runs.append((int(years[k]), int(years[j - 1]), 100 * p[k:j].sum()))
            k = j
        else:
            k += 1
    runs.sort(key=lambda r: -r[2])
    return int(mode), int(median), int(low), int(high), runs, levelruns(p / p.max(), years)


def bisectedlevel(q):
    """The level at which 0.95 sum(q) - sum(q > level) changes sign, by
    bisection from the side where it is negative, halving [0, 1] until the
    step is below 0.0001."""
    area = 0.95 * q.sum()
    f = lambda level: area - q[q > level].sum()
    r, dx = (0.0, 1.0) if f(0.0) < 0 else (1.0, -1.0)
    for _ in range(100):
        dx /= 2
        fm = f(r + dx)
        if fm < 0:
            r += dx
        if abs(dx) < 0.0001 or fm == 0:
            break
    return r


def levelruns(q, years):
    level = bisectedlevel(q)
    above = q >= level
    runs = []
    k = 0
    while k < q.size:
        if above[k]:
            j = k
            while j < q.size and above[j]:
                j += 1
            runs.append((int(years[k]), int(years[j]), 100 * q[k:j].sum() / q.sum()))
            k = j
        else:
            k += 1
    runs.sort(key=lambda r: -r[2])
    return runs


CASES = [
    ("intcal20.14c", 3000, 30),
    ("intcal20.14c", 19570, 20),
    ("intcal20.14c", 2450, 20),
    ("intcal20.14c", 10000, 50),
    ("marine20.14c", 5000, 40),
    ("shcal20.14c", 1500, 25),
]

if __name__ == "__main__":
    for name, t, s in CASES:
        mode, median, low, high, runs, level = calibrate(curve(name), t, s)
        shown = ", ".join("{%d, %d, %.4f}" % r for r in runs[:3])
        print("%s t=%g s=%g: mode %d median %d low %d high %d" % (name, t, s, mode, median, low, high))
        print("  exact region, %d runs: %s" % (len(runs), shown))
        print("  bisected level, %d runs: %s" % (len(level), ", ".join("{%d, %d, %.4f}" % r for r in level[:3])))
