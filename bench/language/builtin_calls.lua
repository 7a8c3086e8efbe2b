-- A remainder in an if/elseif chain, in a tight loop (the script calls its Mod
-- builtin where Lua has its operator).
local start = os.clock()
local fizz = 0
local buzz = 0
local both = 0
local other = 0
for i = 1, 3000000 do
    if i % 15 == 0 then
        both = both + 1
    elseif i % 5 == 0 then
        buzz = buzz + 1
    elseif i % 3 == 0 then
        fizz = fizz + 1
    else
        other = other + 1
    end
end
print(os.clock() - start)
