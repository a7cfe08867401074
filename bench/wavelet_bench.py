# The peer figures for wavelet_bench: vectorised NumPy transcriptions of the
# same three workloads. The continuous wavelet transform after Torrence and
# Compo (1998): one FFT of the padded series, one inverse FFT per scale. The
# weighted wavelet Z-transform after Foster (1996): per time point, the weighted
# normal equations of all 1001 frequencies at once over the points whose
# weights exceed 1e-9, solved by numpy.linalg.solve. The short-time Fourier
# transform: batched FFTs of the windowed segments padded to 4W; the
# multitaper form with scipy.signal.windows.dpss tapers and Thomson's adaptive
# weights iterated on all frequencies together. Milliseconds.
# Run with /usr/bin/python3.
import numpy as np
from scipy.signal import windows

from peertiming import median_ms


def series(n):
    i = np.arange(1, n + 1, dtype=float)
    return np.sin(i * 0.05 + 1e-5 * i * i) + 0.5 * np.cos(3.1 * i * i)


def cwt(y, J, npad, s0=2.0, dj=0.0625, omega0=6.0):
    n = len(y)
    x = np.zeros(npad)
    x[:n] = y - y.mean()
    k = 2 * np.pi * np.fft.fftfreq(npad)
    f = np.fft.fft(x)
    pos = k > 0
    out = np.empty((J, n), complex)
    for j in range(J):
        s = s0 * 2 ** (j * dj)
        d = np.where(pos, np.sqrt(2 * np.pi * s) * np.pi ** -0.25 * np.exp(-((s * k - omega0) ** 2) / 2), 0.0)
        out[j] = np.fft.ifft(f * d)[:n]
    return out


n = 65536
y = series(n)
print("cwt ms", median_ms(lambda: cwt(y, 224, 262144), repeats=3))


def wwz(t, x, tau, freq, c=1 / 72):
    out = np.zeros((len(tau), len(freq)))
    omega = 2 * np.pi * freq
    for k, tk in enumerate(tau):
        # the points any frequency can weigh: those of the lowest frequency
        z0 = omega[0] * (t - tk)
        keep = np.exp(-c * z0 * z0) > 1e-9
        tt, xx = t[keep], x[keep]
        z = np.outer(omega, tt - tk)
        w = np.exp(-c * z * z)
        w[w <= 1e-9] = 0
        cz, sz = np.cos(z), np.sin(z)
        S = w.sum(1)
        neff = S * S / (w * w).sum(1)
        a01, a02 = (w * cz).sum(1) / S, (w * sz).sum(1) / S
        a11, a12, a22 = (w * cz * cz).sum(1) / S, (w * cz * sz).sum(1) / S, (w * sz * sz).sum(1) / S
        v0, v1, v2 = (w * xx).sum(1) / S, (w * cz * xx).sum(1) / S, (w * sz * xx).sum(1) / S
        V = (w * xx * xx).sum(1) / S - v0 * v0
        A = np.stack([np.stack([np.ones_like(a01), a01, a02], -1), np.stack([a01, a11, a12], -1),
                      np.stack([a02, a12, a22], -1)], -2)
        v = np.stack([v0, v1, v2], -1)
        a = np.linalg.solve(A, v[..., None])[..., 0]
        P = (a * v).sum(1) - v0 * v0
        Z = (neff - 3) * P / (2 * (V - P))
        out[k] = np.where((neff > 3) & (Z >= 1e-9), Z, 0)
    return out


n = 2000
i = np.arange(1, n + 1, dtype=float)
t = np.cumsum(1.0 + 0.5 * np.sin(i * 1.37))
x = np.sin(0.21 * t) + 0.5 * np.cos(3.1 * i * i)
T = t[-1] - t[0]
tau = t[0] + np.arange(401) * T / 400
tau = tau[tau <= t[-1]]
freq = 1 / T + np.arange(1001) * (99 / T) / 1000
print("wwz ms", median_ms(lambda: wwz(t, x, tau, freq), repeats=1))


def segments(y, W):
    n = len(y)
    padded = np.concatenate([np.zeros(W), y, np.zeros(W)])
    idx = np.arange(n)[:, None] - W // 2 + 1 + np.arange(W)[None, :] + W - 1
    return padded[idx]


def stft_rect(y, W, block=2000):
    out = np.empty((len(y), 2 * W))
    for b in range(0, len(y), block):
        seg = segs[b:b + block]
        F = np.fft.fft(seg, 4 * W, axis=1) / (8 * W)
        out[b:b + block] = (np.abs(F[:, :2 * W]) ** 2)
    return out


def stft_multitaper(y, W, K=5, block=1000):
    tapers, ratios = windows.dpss(W, 3, K, return_ratios=True)
    tapers = tapers * np.sqrt(W)
    lam = ratios
    out = np.empty((len(y), 2 * W))
    for b in range(0, len(y), block):
        seg = segs[b:b + block]
        taperpower = np.abs(np.fft.rfft(seg[:, None, :] * tapers[None], 4 * W, axis=2)) ** 2 / W ** 2
        var = seg.var(1)[:, None]
        s = taperpower / np.maximum(var, 1e-300)[..., None]
        a = (s[:, 0] + s[:, 1]) / 2
        for _ in range(20):
            c = np.sqrt(lam)[None, :, None] * a[:, None] / (lam[None, :, None] * a[:, None] + 1 - lam[None, :, None])
            a = (c * c * s).sum(1) / (c * c).sum(1)
        out[b:b + block, :2 * W - 1] = (a * var)[:, :2 * W - 1]
        out[b:b + block, 2 * W - 1] = 0
    return out


n = 20000
y = series(n)
segs = segments(y, 256)
print("stft rectangle ms", median_ms(lambda: stft_rect(y, 256), repeats=3))
print("stft multitaper 5 ms", median_ms(lambda: stft_multitaper(y, 256), repeats=1))
