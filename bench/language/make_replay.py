"""Writes the replay program of the language benchmark into a folder:
replay.txt, a macro file of recorded-style script lines (mouse moves and
clicks, keys, typed text and short waits, bound to recorded windows, some
marked for removal at the faster speed), and replay.py and replay.lua, the
same steps as Python and Lua calls of functions that stand in for the
builtins. 10,000 lines unless told otherwise; the memory figure of the
benchmark loads a much larger one.

    python3 make_replay.py <folder> [lines]
"""
import os
import sys

LINES = 10000  # the replay program's; the memory figure asks for more


def step(i):
    """The i-th step: (script line, Python statement or None when the faster
    speed drops it). The Lua statement is the Python one."""
    window = (i // 40) % 3
    kind = i % 10
    if kind == 0:
        return ("MouseMove(%d, %d)-> At Win [%d]=> [remove on faster speed]" % (100 + i % 700, 80 + i % 500, window),
                None)
    if kind == 1:
        return ("WAIT(%d)=> [remove on faster speed]" % (16 + i % 180), None)
    if kind == 2:
        x, y = 120 + i % 640, 90 + i % 480
        return ("MouseMove(%d, %d)-> At Win [%d]" % (x, y, window), "mouse_move(%d, %d)" % (x, y))
    if kind == 3:
        return ('MouseClick("left", 1)-> At Win [%d]' % window, 'mouse_click("left", 1)')
    if kind == 4:
        ms = 20 + i % 180
        return ("WAIT(%d)" % ms, "wait(%d)" % ms)
    if kind == 5:
        return ('KeyDown("","","","Shift", 1)-> At Win [%d]' % window, 'key_down("", "", "", "Shift", 1)')
    if kind == 6:
        key = chr(ord("A") + i % 26)
        return ('KeySend("","","","%s", 1)-> At Win [%d]' % (key, window), 'key_send("", "", "", "%s", 1)' % key)
    if kind == 7:
        return ('KeyUp("","","","Shift", 1)-> At Win [%d]' % window, 'key_up("", "", "", "Shift", 1)')
    if kind == 8:
        return ('Send("Order %d shipped", 1)-> At Win [%d]' % (i, window), 'send("Order %d shipped", 1)' % i)
    if i % 20 == 9:
        return ("Comment: ==== step %d ====" % i, None)
    ms = 50 + i % 150
    return ("WAIT(%d)" % ms, "wait(%d)" % ms)


PYTHON_HEAD = '''# The replay program: the recorded steps that the faster speed keeps, each a
# call of a function standing in for the builtin (argument checks only).
import time
start = time.perf_counter()
state = {"x": 0, "y": 0, "keys": 0, "typed": 0}
def mouse_move(x, y, speed=10):
    state["x"], state["y"] = int(x), int(y)
def mouse_click(button, clicks=1):
    if button not in ("left", "right", "middle"):
        raise ValueError(button)
def wait(ms):
    if ms > 200:
        time.sleep(ms / 1000)
def key_send(a, b, c, key, count=1):
    state["keys"] += int(count)
key_down = key_send
key_up = key_send
def send(text, raw=0):
    state["typed"] += len(str(text))
'''

LUA_HEAD = '''-- The replay program: the recorded steps that the faster speed keeps, each a
-- call of a function standing in for the builtin (argument checks only).
local start = os.clock()
local state = {x = 0, y = 0, keys = 0, typed = 0}
local function mouse_move(x, y, speed)
    state.x, state.y = x // 1, y // 1
end
local function mouse_click(button, clicks)
    if button ~= "left" and button ~= "right" and button ~= "middle" then
        error(button)
    end
end
local function wait(ms)
    if ms > 200 then
        os.execute("sleep " .. ms / 1000)
    end
end
local function key_send(a, b, c, key, count)
    state.keys = state.keys + (count or 1) // 1
end
local key_down = key_send
local key_up = key_send
local function send(text, raw)
    state.typed = state.typed + #tostring(text)
end
'''


def write_program(path, head, steps, tail):
    with open(path, "w") as program:
        program.write(head)
        for _, statement in steps:
            if statement:
                program.write(statement + "\n")
        program.write(tail)


def main():
    folder = sys.argv[1]
    lines = int(sys.argv[2]) if len(sys.argv) > 2 else LINES
    steps = [step(i) for i in range(lines)]
    with open(os.path.join(folder, "replay.txt"), "w", newline="\r\n") as macro:
        macro.write("[General]\nName=replay\nStartKey=None\nEndKey=None\nDescription=\nEnable=0\n"
                    "RepeatOption=0\nRepeatTimes=1\nOriginalSpeed=1\nUseSimilarWin=0\nUseHalvane=0\n"
                    "TriggerRobot=\n[Script]\n")
        for line, _ in steps:
            macro.write(line + "\n")
        macro.write("[HalvaneInfo]\n")
        for window in range(3):
            macro.write("WinIndex=%d\nWinTitle=Window %d\nWinPath=C:\\windows\\notepad.exe\n"
                        "WinParentLevel=0\nWinRect=0,0,400,300\n" % (window, window))
    # The steps' Python calls read the same in Lua.
    write_program(os.path.join(folder, "replay.py"), PYTHON_HEAD, steps, "print(time.perf_counter() - start)\n")
    write_program(os.path.join(folder, "replay.lua"), LUA_HEAD, steps, "print(os.clock() - start)\n")

main()
