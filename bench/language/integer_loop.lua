-- Integer arithmetic in a while loop.
local start = os.clock()
local total = 0
local i = 0
while i < 1000000 do
    total = total + i * 3 - i / 2
    i = i + 1
end
print(os.clock() - start)
