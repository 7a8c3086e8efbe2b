# A remainder in an if/elif chain, in a tight loop (the script calls its Mod
# builtin where Python has its operator).
import time
start = time.perf_counter()
fizz = 0
buzz = 0
both = 0
other = 0
for i in range(1, 3000001):
    if i % 15 == 0:
        both = both + 1
    elif i % 5 == 0:
        buzz = buzz + 1
    elif i % 3 == 0:
        fizz = fizz + 1
    else:
        other = other + 1
print(time.perf_counter() - start)
