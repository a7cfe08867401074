# Peer of gridding_bench: ordinary kriging of 500 uniform points onto
# 200 x 200 nodes with a spherical model (nugget 0.05, scale 1, range 30),
# and the 500 leave-one-out estimates, with numpy and scipy: the kriging
# matrix is factored once (scipy.linalg.lu_factor) and solved for all nodes
# at once; each leave-one-out system is solved by numpy.linalg.solve.
import time
import numpy as np
from scipy.linalg import lu_factor, lu_solve

rng = np.random.default_rng(1)
n, M, N = 500, 200, 200
x, y = 100 * rng.random(n), 60 * rng.random(n)
z = 0.05 * x + np.sin(x / 9) + np.cos(y / 7)
X = np.c_[np.ones(n), x, y]
b = np.linalg.lstsq(X, z, rcond=None)[0]
r = z - X @ b


def gamma(h):
    q = h / 30.0
    return 0.05 + np.where(q <= 1, 1.5 * q - 0.5 * q ** 3, 1.0)


def system(px, py):
    m = len(px)
    G = np.zeros((m + 1, m + 1))
    G[:m, :m] = gamma(np.hypot(px[:, None] - px[None, :], py[:, None] - py[None, :]))
    np.fill_diagonal(G, 0)
    G[:m, m] = G[m, :m] = 1
    return G


start = time.perf_counter()
side = 1.05 * max(np.ptp(x), np.ptp(y))
cx, cy = (x.max() + x.min()) / 2, (y.max() + y.min()) / 2
gx = cx - side / 2 + np.arange(N) * side / (N - 1)
gy = cy - side / 2 + (M - 1 - np.arange(M)) * side / (M - 1)
NX, NY = np.meshgrid(gx, gy)
g = np.vstack([gamma(np.hypot(x[:, None] - NX.ravel()[None, :], y[:, None] - NY.ravel()[None, :])), np.ones(M * N)])
lam = lu_solve(lu_factor(system(x, y)), g)
value = lam[:n].T @ r + b[0] + b[1] * NX.ravel() + b[2] * NY.ravel()
var = np.einsum("ij,ij->j", lam, g)
se = np.sqrt(np.maximum(var, 0))
grid = time.perf_counter() - start
print(f"grid {grid * 1000:.0f} ms", flush=True)

start = time.perf_counter()
jack = np.empty(n)
for l in range(n):
    keep = np.arange(n) != l
    gl = np.r_[gamma(np.hypot(x[keep] - x[l], y[keep] - y[l])), 1]
    jack[l] = np.linalg.solve(system(x[keep], y[keep]), gl)[: n - 1] @ r[keep]
loo = time.perf_counter() - start
print(f"leave-one-out {loo * 1000:.0f} ms, both {(grid + loo) * 1000:.0f} ms")
