#!/usr/bin/python3
# The peer figures of script_bench: python3 on the same three programs, the
# median of 5 runs. Run by hand (/usr/bin/python3 bench/script_bench.py); CI
# never runs it.

from peertiming import median_ms


def loop():
    s = 0
    for i in range(1, 10000001):
        s = (s + i * 3) % 1000003
    return s


def array():
    a = [[0.0] * 1000 for _ in range(1000)]
    for i in range(1, 1001):
        for j in range(1, 1001):
            a[i - 1][j - 1] = i + j
    s = 0.0
    for i in range(1, 1001):
        for j in range(1, 1001):
            s += a[i - 1][j - 1]
    return s


def fib(n):
    return n if n < 2 else fib(n - 1) + fib(n - 2)


assert loop() == 1305 and array() == 1001000000.0 and fib(27) == 196418
for name, f in [("loop 10^7", loop), ("array 1000 x 1000", array), ("fib(27)", lambda: fib(27))]:
    print("python3 %s: %.1f ms" % (name, median_ms(f)))
