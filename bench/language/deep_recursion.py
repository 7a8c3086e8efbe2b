# Deep recursion: a function that calls itself 300 levels deep, nine million calls in all.
import time
start = time.perf_counter()
def depth(n):
    if n == 0:
        return 0
    return depth(n - 1) + 1
total = 0
for i in range(1, 30001):
    total = total + depth(300)
print(time.perf_counter() - start)
