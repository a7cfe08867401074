#!/usr/bin/python3
"""Peer of redfit_bench: a NumPy transcription of REDFIT's estimator
(Schulz and Mudelsee 2002), vectorised over the frequencies, computing the
same 1001 segment-averaged Lomb-Scargle spectra (the data and 1000 AR(1)
series) as "Compute" with Monte Carlo. Prints seconds per run and the peak
memory. Also serves as the reference of the tests' spectrum values.

Usage: redfit_bench.py [points] [ofac] [segments] [simulations]
(default: 2000 2 2 1000). With fewer simulations the time is also given
scaled to the 1001 spectra.
"""
import resource
import sys
import time

import numpy as np

TWOPI = 6.283185307179586


def layout(t, ofac, hifac, n50):
    n = len(t)
    avgdt = (t[-1] - t[0]) / (n - 1)
    nseg = int(2 * n / (n50 + 1))
    df = 1.0 / (ofac * avgdt * nseg)
    nfreq = int(hifac / (2 * avgdt) / df + 1)
    return avgdt, nseg, df, nfreq, TWOPI * df


def winwgt(t, iwin):
    m = len(t)
    tlen = t[-1] - t[0]
    j = m * (t - t[0]) / tlen
    r = (j - (m / 2.0 - 0.5)) / (m / 2.0 + 0.5)
    if iwin == 0:
        w = np.ones(m)
    elif iwin == 1:
        w = 1.0 - r * r
    elif iwin == 2:
        w = 0.5 * (1.0 - np.cos(TWOPI * j / (m - 1)))
    elif iwin == 3:
        w = 1.0 - np.abs(r)
    else:
        w = (0.4243801 - 0.4973406 * np.cos(TWOPI * j / (m - 1))
             + 0.0782793 * np.cos(2.0 * TWOPI * j / (m - 1)))
    return w * np.sqrt(m / np.sum(w * w))


def trig(ts, wz, nfreq):
    """wtau[k] and the tables cos, sin(w t - wtau) for k = 2..nfreq (rows)."""
    w = (np.arange(2, nfreq + 1) - 1) * wz
    a = 2.0 * w[:, None] * ts[None, :]
    c, s = np.cos(a), np.sin(a)
    csum, ssum = c.sum(1), s.sum(1)
    sumtc, sumts = (ts * c).sum(1), (ts * s).sum(1)
    big = (np.abs(ssum) > 1e-4) | (np.abs(csum) > 1e-4)
    wtau = np.where(big, np.arctan2(ssum, csum), np.arctan2(-sumtc, sumts)) / 2.0
    arg = w[:, None] * ts[None, :] - wtau[:, None]
    return wtau, np.cos(arg), np.sin(arg)


def ftfix(xx, ts, wtau, tcos, tsin, si=1.0):
    nn = len(xx)
    c1 = 1.0 / 1.4142135623730951
    sumx = xx.sum()
    cross = (ts * tcos * tsin).sum(1)
    scos2 = (tcos * tcos).sum(1)
    ssin2 = (tsin * tsin).sum(1)
    sumr = tcos @ xx
    sumi = tsin @ xx
    rd = c1 * sumr / np.sqrt(scos2)
    small = si * c1 * sumx / np.sqrt(nn)
    small = np.where(np.abs(cross) > 1e-8, 0.0, small)
    idd = np.where(ssin2 <= 1e-4, small, si * c1 * sumi / np.sqrt(np.where(ssin2 > 0, ssin2, 1)))
    ftrx = np.concatenate(([sumx / np.sqrt(nn)], rd * np.cos(wtau) - idd * np.sin(wtau)))
    ftix = np.concatenate(([0.0], rd * np.sin(wtau) + idd * np.cos(wtau)))
    return ftrx, ftix


def detrend(t, y):
    mx = t.mean()
    b = np.sum((t - mx) * y) / np.sum((t - mx) ** 2)
    a = (y.sum() - t.sum() * b) / len(t)
    return y - (a + b * t)


class Estimator:
    def __init__(self, t, ofac, hifac, n50, iwin):
        self.avgdt, self.nseg, self.df, self.nfreq, self.wz = layout(t, ofac, hifac, n50)
        self.n50, self.ofac = n50, ofac
        self.segs = []
        for s in range(1, n50 + 1):
            start = (s - 1) * self.nseg // 2
            ts = t[start:start + self.nseg]
            self.segs.append((start, ts, winwgt(ts, iwin)) + trig(ts, self.wz, self.nfreq))

    def spectrum(self, x):
        gxx = np.zeros(self.nfreq)
        for start, ts, ww, wtau, tcos, tsin in self.segs:
            xx = detrend(ts, x[start:start + self.nseg]) * ww
            ftrx, ftix = ftfix(xx, ts, wtau, tcos, tsin)
            gxx += ftrx ** 2 + ftix ** 2
        return gxx * 2.0 / (self.n50 * self.nseg * self.df * self.ofac)


def series(n, seed=1):
    rng = np.random.default_rng(seed)
    t = np.cumsum(rng.uniform(0.5, 1.5, n))
    x = np.sin(t / 7.0) + rng.normal(size=n)
    return t, x - x.mean()


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 2000
    ofac = float(sys.argv[2]) if len(sys.argv) > 2 else 2.0
    n50 = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    nsim = int(sys.argv[4]) if len(sys.argv) > 4 else 1000
    t, x = series(n)
    rng = np.random.default_rng(2)
    start = time.perf_counter()
    est = Estimator(t, ofac, 1.0, n50, 0)
    est.spectrum(x)
    built = time.perf_counter()
    for _ in range(nsim):
        est.spectrum(rng.normal(size=n))
    done = time.perf_counter()
    whole = (built - start) + (done - built) * 1000.0 / nsim
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
    print(f"redfit numpy n={n} ofac={ofac:g} segments={n50} simulations={nsim}: {done - start:.2f} s"
          f" ({whole:.1f} s for 1001 spectra), peak {peak:.0f} MB")


if __name__ == "__main__":
    main()
