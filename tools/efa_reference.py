#!/usr/bin/python3
"""Elliptic Fourier coefficients of closed polygons, transcribed with NumPy
from Kuhl and Giardina (1982), Computer Graphics and Image Processing 18:
236-258: the closed form for a polygon (their eqs. 6-7), the constant terms
measured from the mean of the points, and the normalisation of their section
4 (the first harmonic's semi-major axis: its phase theta, its angle psi and
its length E; every harmonic rotated by -psi, shifted by k theta and divided
by E). Vectorised over outlines: `xy` is outlines x points x 2.

Run as a script it prints the reference numbers of the coefficient tests
(analyses/morphometrics/efaoutlines_test.cpp) and the eigenvalues that R's
prcomp gives for the PCA test's coefficients (through Rscript)."""
import subprocess
import numpy as np


def coefficients(xy, nharm, twopi=2 * np.pi):
    d = np.roll(xy, -1, axis=1) - xy                  # edges, the closing one last
    dt = np.hypot(d[..., 0], d[..., 1])
    t = np.cumsum(dt, axis=1)
    T = t[:, -1:]
    tprev = t - dt
    k = np.arange(1, nharm + 1)[:, None, None]        # harmonics x outlines x points
    phi = twopi * k * t[None] / T[None]
    phiprev = twopi * k * tprev[None] / T[None]
    dcos, dsin = np.cos(phi) - np.cos(phiprev), np.sin(phi) - np.sin(phiprev)
    rx, ry = d[..., 0] / dt, d[..., 1] / dt
    f = T[None, :, 0] / (2 * np.pi ** 2 * k[:, :, 0] ** 2)
    a = f * (rx[None] * dcos).sum(-1)
    b = f * (rx[None] * dsin).sum(-1)
    c = f * (ry[None] * dcos).sum(-1)
    dd = f * (ry[None] * dsin).sum(-1)
    return a.T, b.T, c.T, dd.T                         # outlines x harmonics


def normalise(a, b, c, d, rotinv):
    theta = 0.5 * np.arctan2(2 * (a[:, 0] * b[:, 0] + c[:, 0] * d[:, 0]),
                             a[:, 0] ** 2 + c[:, 0] ** 2 - b[:, 0] ** 2 - d[:, 0] ** 2)
    astar = a[:, 0] * np.cos(theta) + b[:, 0] * np.sin(theta)
    cstar = c[:, 0] * np.cos(theta) + d[:, 0] * np.sin(theta)
    psi = np.arctan2(cstar, astar)
    E = np.hypot(astar, cstar)
    if not rotinv:
        theta, psi = 0 * theta, 0 * psi
    k = np.arange(1, a.shape[1] + 1)[None]
    cp, sp = np.cos(psi)[:, None], np.sin(psi)[:, None]
    g, h = a * cp + c * sp, b * cp + d * sp
    cc, f = c * cp - a * sp, d * cp - b * sp
    ck, sk = np.cos(k * theta[:, None]), np.sin(k * theta[:, None])
    E1 = E[:, None]
    return E, (ck * g + sk * h) / E1, (ck * h - sk * g) / E1, (ck * cc + sk * f) / E1, (ck * f - sk * cc) / E1


def table(xy, nharm, rotinv, twopi=6.283185):
    """Size and the coefficients a1 b1 c1 d1 a2 ... of each outline."""
    E, a, b, c, d = normalise(*coefficients(xy, nharm, twopi), rotinv)
    return E, np.stack([a, b, c, d], axis=2).reshape(len(E), -1)


# The test outline: 12 irregular points (x y x y ...).
OUTLINE = np.array([[3, 0], [4, 1.5], [3.5, 3], [2, 4.2], [0.5, 3.8], [-1, 4.5],
                    [-2.5, 3], [-3, 1], [-2.2, -0.8], [-1, -2.5], [0.8, -2], [2.2, -1.5]])


def pcaoutlines():
    """Six outlines of 12 points: the test outline stretched, sheared and turned."""
    out = []
    for i in range(6):
        s, sh, ang = 1 + 0.15 * i, 0.1 * ((i * 7) % 5), 0.3 * i
        m = np.array([[s, sh], [0, 1 / s]])
        r = np.array([[np.cos(ang), -np.sin(ang)], [np.sin(ang), np.cos(ang)]])
        p = OUTLINE @ m.T @ r.T
        p[(i * 5) % 12] += [0.3 * (i % 3), -0.2 * (i % 2)]
        out.append(p)
    return np.array(out)


if __name__ == "__main__":
    np.set_printoptions(precision=17)
    for rotinv in (False, True):
        E, co = table(OUTLINE[None], 3, rotinv)
        print("rotinv", rotinv, "size", repr(E[0]))
        print(", ".join(repr(v) for v in co[0]))
    for rotinv in (False, True):
        E, co = table(pcaoutlines(), 4, rotinv)
        np.savetxt("/tmp/efa_pca.csv", co, delimiter=",")
        r = subprocess.run(["Rscript", "-e", "x <- as.matrix(read.csv('/tmp/efa_pca.csv', header=FALSE));"
                            "p <- prcomp(x); cat(sprintf('%.15g', p$sdev^2), sep=', ')"],
                           capture_output=True, text=True)
        print("pca rotinv", rotinv, "prcomp sdev^2:", r.stdout)
