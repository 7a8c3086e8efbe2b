-- if/elseif chains on a value that cycles through 0..6.
local start = os.clock()
local a = 0
local b = 0
local c = 0
local d = 0
local k = 0
for i = 1, 100000 do
    k = k + 1
    if k == 7 then
        k = 0
    end
    if k == 0 then
        a = a + 1
    elseif k == 1 or k == 2 then
        b = b + 1
    elseif k < 5 then
        c = c + 1
    else
        d = d + 1
    end
    if k == 0 then
        a = a + 1
    elseif k == 3 then
        b = b + 1
    elseif k == 5 then
        c = c + 1
    else
        d = d + 1
    end
end
print(os.clock() - start)
