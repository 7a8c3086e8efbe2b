# A long text built, then searched and replaced in without regard to case.
# The text is built as Python builds a long one, its pieces joined at the end.
import re
import time
start = time.perf_counter()
pieces = []
for i in range(1, 30001):
    pieces.append("Order " + str(i) + " shipped; ")
text = "".join(pieces)
found = 0
for k in range(1, 201):
    if text.lower().find(("ORDER " + str(k * 149) + " Shipped;").lower()) + 1 > 0:
        found = found + 1
for k in range(1, 9):
    text = re.sub("SHIPPED", "Delivered", text, flags=re.IGNORECASE)
    text = re.sub("delivered", "Shipped", text, flags=re.IGNORECASE)
length = len(text)
print(time.perf_counter() - start)
