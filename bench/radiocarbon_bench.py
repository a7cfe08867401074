# The peer figure for radiocarbon_bench: the same 1000 samples (ages 300 to
# 45,000, errors 30) calibrated against IntCal20 in numpy over every calendar
# year 1..54950 (densities, mode, median, 2.5 and 97.5 % points, the 95 %
# highest-density years). Median of 3 runs. Run with /usr/bin/python3.
import os

import numpy as np

from peertiming import median_ms

HERE = os.path.dirname(os.path.abspath(__file__))
rows = np.loadtxt(os.path.join(HERE, "..", "analyses", "stratigraphy", "calcurves", "intcal20.14c"),
                  delimiter=",", comments="#", usecols=(0, 1, 2))[::-1]
years = np.arange(1, 54951, dtype=float)
mu = np.interp(years, rows[:, 0], rows[:, 1])
sc = np.interp(years, rows[:, 0], rows[:, 2])


def calibrate(t, s):
    v = s * s + sc * sc
    p = np.exp(-0.5 * (mu - t) ** 2 / v) / np.sqrt(2 * np.pi * v)
    p /= p.sum()
    cum = np.cumsum(p)
    median = years[np.searchsorted(cum, 0.5)]
    low, high = years[np.searchsorted(cum, [0.025, 0.975])]
    order = np.argsort(-p)
    cut = np.searchsorted(np.cumsum(p[order]), 0.95)
    return years[np.argmax(p)], median, low, high, order[: cut + 1]


def all_samples():
    for k in range(1000):
        calibrate(300 + (45000 - 300) * k / 999, 30)


print("numpy, 1000 samples: %.0f ms" % median_ms(all_samples, repeats=3))
