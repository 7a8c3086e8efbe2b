-- Deep recursion: a function that calls itself 300 levels deep, nine million calls in all.
local start = os.clock()
local function depth(n)
    if n == 0 then
        return 0
    end
    return depth(n - 1) + 1
end
local total = 0
for i = 1, 30000 do
    total = total + depth(300)
end
print(os.clock() - start)
