# Peer of network_bench: 400 rows x 30 columns, Euclidean similarity
# rescaled to 0..100, cut-off 50; a force-directed layout of 200 iterations
# written with numpy (all pairs at once, the same forces and cooling), then
# scipy.sparse.csgraph.floyd_warshall and the cluster coefficient.
import numpy as np
from scipy.sparse.csgraph import floyd_warshall
from scipy.spatial.distance import pdist, squareform

from peertiming import median_ms

rng = np.random.default_rng(1)
X = rng.uniform(size=(400, 30))


def layout(A):
    n = A.shape[0]
    k = np.sqrt(100.0 / n)
    pos = rng.uniform(size=(n, 2)) - 0.5
    t = 0.5
    for it in range(1, 201):
        delta = pos[:, None, :] - pos[None, :, :]
        d = np.sqrt((delta ** 2).sum(-1))
        np.fill_diagonal(d, 1.0)
        d = np.maximum(d, 1e-9)
        fr = np.where(d > k, 0.0, 0.5 * k * k / d)
        np.fill_diagonal(fr, 0.0)
        disp = (delta / d[..., None] * fr[..., None]).sum(1)
        if it % 5:
            fa = 0.5 * d * d / k * A
            disp -= (delta / d[..., None] * fa[..., None]).sum(1)
        D = np.sqrt((disp ** 2).sum(1))
        step = np.where(D[:, None] > t, t * disp / np.maximum(D[:, None], 1e-300), disp)
        pos = np.clip(pos + step, -5, 5)
        t *= 0.99
    return pos


def work():
    d = squareform(pdist(X))
    s = -d
    s = (s - s.min()) * 100 / (s.max() - s.min())
    A = (s >= 50).astype(float)
    np.fill_diagonal(A, 0)
    layout(A)
    floyd_warshall(A, directed=False, unweighted=True)
    deg = A.sum(1)
    tri = np.einsum('ij,jk,ki->i', A, A, A)
    cc = np.where(deg < 2, 1.0, tri / np.maximum(deg * (deg - 1), 1))
    return cc.mean()


print(f"network_bench peer: {median_ms(work, 3):.1f} ms")
