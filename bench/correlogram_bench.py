# The peer of correlogram_bench's exact autoassociation at n = 12: every
# distinct ordering of the sequence's states enumerated recursively, those
# without a state next to itself judged at every lag against the observed
# association. Seconds for one run. Run with /usr/bin/python3.
import time

seq = [1, 2, 3, 4, 2, 1, 4, 3, 3, 4, 1, 2]
n = len(seq)
lags = n // 2


def association(s, lag):
    pairs = len(s) - lag
    return sum(s[j] == s[j + lag] for j in range(pairs)) / pairs


observed = [association(seq, lag) for lag in range(lags)]


def orderings(counts, prefix):
    if len(prefix) == n:
        yield prefix
        return
    for state in counts:
        if counts[state] == 0 or (prefix and prefix[-1] == state):
            continue
        counts[state] -= 1
        yield from orderings(counts, prefix + [state])
        counts[state] += 1


start = time.perf_counter()
counts = {s: seq.count(s) for s in sorted(set(seq))}
total, hits = 0, [0] * lags
for o in orderings(counts, []):
    total += 1
    for lag in range(lags):
        if association(o, lag) >= observed[lag]:
            hits[lag] += 1
elapsed = time.perf_counter() - start
print(f"orderings {total}, p {[h / total for h in hits]}")
print(f"exact autoassociation n = 12: {elapsed:.3f} s")
