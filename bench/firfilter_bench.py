# The peer figures for firfilter_bench: scipy.signal.remez for the same
# bandpass (0.1-0.2 cycles, transition 0.02, weights 5, 1, 5) with the same
# grid density, 255 and 509 taps. Milliseconds per run (median of 5).
# Run with /usr/bin/python3, OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1.
from scipy.signal import remez

from peertiming import median_ms

BANDS = [0, 0.08, 0.1, 0.2, 0.22, 0.5]
for taps in (255, 509):
    design = lambda: remez(taps, BANDS, [0, 1, 0], weight=[5, 1, 5], fs=1.0, grid_density=16, maxiter=80)
    print(f"remez {taps} bandpass: {median_ms(design):.1f} ms")
