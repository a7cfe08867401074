# The peer figures for lomb_bench: SciPy lombscargle on the same 10,000
# uneven points and 80,000 frequencies, and a vectorised NumPy Rayleigh
# spectrum of 1000 events at 500 periods for 1000 simulated series (NumPy's
# generator; the wrapping correction as in the program). Milliseconds.
# Run with /usr/bin/python3.
import numpy as np
from scipy.signal import lombscargle

from peertiming import median_ms


def uneventimes(n):
    i = np.arange(1, n + 1)
    return np.cumsum(1.0 + 0.5 * np.sin(i * 1.37))


n = 10000
x = uneventimes(n)
i = np.arange(1, n + 1)
y = np.sin(0.21 * x) + 0.5 * np.cos(3.1 * i.astype(float) * i)
y = y - y.mean()
b = ((x - x.mean()) * y).sum() / ((x - x.mean()) ** 2).sum()
y = y - (y.mean() + b * (x - x.mean()))
T = x[-1] - x[0]
freqs = 2 * np.pi * np.arange(1, 8 * n + 1) / (8 * T)
print("lombscargle ms", median_ms(lambda: lombscargle(x, y, freqs) / np.var(y, ddof=1), repeats=1))

t = uneventimes(1000)
N = len(t)
T = t[-1] - t[0]
G = np.diff(t).mean()
P = G + np.arange(1, 501) * (T / 3 - G) / 500
m = np.trunc(T / P)
rho = (T - m * P) * 2 * np.pi / P
rng = np.random.default_rng(1)


def rayleigh(x):
    a = np.outer(2 * np.pi / P, x)  # periods x events
    phi = np.fmod(a, 2 * np.pi)
    e = np.where(phi < rho[:, None], (m / (m + 1))[:, None], 1.0)
    s = (e * np.sin(phi)).sum(axis=1) / e.sum(axis=1)
    c = (e * np.cos(phi)).sum(axis=1) / e.sum(axis=1)
    return np.hypot(s, c)


def spectrum():
    sims = np.empty((1000, 500))
    for r in range(1000):
        sims[r] = rayleigh(rng.uniform(size=N) * T)
    return np.sort(sims, axis=0)[949]


print("rayleigh spectrum ms", median_ms(spectrum, repeats=1))
