# The timing the Python peer scripts share: the median of a few runs.
import statistics
import time


def median_ms(f, repeats=5):
    """The median wall time of repeats calls of f, in milliseconds."""
    times = []
    for _ in range(repeats):
        t = time.perf_counter()
        f()
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1000
