-- String building and searching.
local start = os.clock()
local text = ""
for i = 1, 20000 do
    text = text .. "item" .. i .. ";"
end
local found = 0
for k = 1, 2000 do
    if (string.find(text, "item" .. k * 7 .. ";", 1, true) or 0) > 0 then
        found = found + 1
    end
end
local length = #text
print(os.clock() - start)
