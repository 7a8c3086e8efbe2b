-- Nested for loops over a two-dimensional array: fill it, then add it up.
local start = os.clock()
local grid = {}
for r = 1, 400 do
    local row = {}
    for c = 1, 400 do
        row[c] = 0
    end
    grid[r] = row
end
for r = 0, 399 do
    for c = 0, 399 do
        grid[r + 1][c + 1] = r * c
    end
end
local total = 0
for r = 0, 399 do
    for c = 0, 399 do
        total = total + grid[r + 1][c + 1]
    end
end
print(os.clock() - start)
