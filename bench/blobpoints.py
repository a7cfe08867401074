# The points of bench/blobpoints.h, number for number: K loose blobs with one
# point in ten scattered uniformly, from the same 31-bit linear congruential
# generator.
import numpy as np


class BlobGenerator:
    def __init__(self):
        self.state = 1

    def next(self):
        """A uniform number in [0, 1)."""
        self.state = (self.state * 1103515245 + 12345) % 2147483648
        return self.state / 2147483648.0


def blobpoints(M, N, K, side, spread):
    """M rows of N columns in [0, side], as blobpoints() in blobpoints.h."""
    random = BlobGenerator()
    centres = [side * (0.1 + 0.8 * random.next()) for _ in range(K * N)]
    x = np.empty((M, N))
    for i in range(M):
        for j in range(N):
            if i % 10 == 9:
                x[i, j] = side * random.next()
                continue
            u = random.next()
            u += random.next()
            u += random.next()
            x[i, j] = centres[(i % K) * N + j] + spread * (u - 1.5)
    return x
