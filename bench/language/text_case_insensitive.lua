-- A long text built, then searched and replaced in without regard to case.
-- The text is built as Lua builds a long one, its pieces joined at the end;
-- a pattern of both cases of each letter replaces without regard to case.
local start = os.clock()
local function replace_any_case(text, search, replacement)
    local pattern = search:gsub("%a", function(letter)
        return "[" .. letter:lower() .. letter:upper() .. "]"
    end)
    return (text:gsub(pattern, replacement))
end
local pieces = {}
for i = 1, 30000 do
    pieces[#pieces + 1] = "Order " .. i .. " shipped; "
end
local text = table.concat(pieces)
local found = 0
for k = 1, 200 do
    if (string.find(text:lower(), ("ORDER " .. k * 149 .. " Shipped;"):lower(), 1, true) or 0) > 0 then
        found = found + 1
    end
end
for k = 1, 8 do
    text = replace_any_case(text, "SHIPPED", "Delivered")
    text = replace_any_case(text, "delivered", "Shipped")
end
local length = #text
print(os.clock() - start)
