#!/usr/bin/env python3
"""Searches the whole level set from its plan and draws it into levels.txt.

    python3 tools/leveltool/plan.py LEVELTOOL WORKDIR [N ...]

Each level of PLAN below is searched with `leveltool search`; the best block found is kept in
WORKDIR/NN.txt (a level already there is not searched again: delete its file, or name it, to
search it anew). Every run then writes tools/leveltool/levels.txt from the intro and the kept
blocks, and `leveltool build` turns that into assets/levels/.

A plan row: number, idea, reversed, uses, the wall glyphs, the counts per class, the length of
the shortest solution, and the difficulty (dead ends) asked for.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

PLAIN, CORNERS, PIPES = "#", "7FLJ", "-|"

# Dead ends asked of each block of ten from level 21 on; the last block triples the third.
BLOCK_DIFFICULTY = {2: (16, 40), 3: (30, 70), 4: (42, 100), 5: (55, 130), 6: (70, 170),
                    7: (90, 230), 8: (120, 400)}


def row(n, idea, uses, walls=PLAIN, counts="", length="5-5", reversed_=False, min_half=2,
        difficulty=None):
    if difficulty is None:
        difficulty = BLOCK_DIFFICULTY.get((n - 1) // 10, (0, 400))
    return dict(n=n, idea=idea, uses=uses, walls=walls, counts=counts.split(), length=length,
                reversed=reversed_, min_half=min_half, difficulty=difficulty)


R = True
PLAN = [
    # Levels 1 to 10: one piece kind at a time, at most three moves.
    row(1, "A slide: a character slides until the edge stops it", "", counts="#=0-0",
        length="1-1", min_half=1),
    row(2, "Walls: a wall stops a slide in the cell before it", "wall", counts="#=1-2",
        length="2-2", min_half=1),
    row(3, "Walls: three slides, a wall to stop against in each half", "wall", counts="#=1-3",
        length="3-3"),
    row(4, "Corners: a slide ends inside a corner and leaves by its other side", "corner",
        walls=CORNERS, counts="#=1-2", length="2-2", min_half=1),
    row(5, "Corners: in through one opening, out through the other", "corner", walls=CORNERS,
        counts="#=1-3", length="3-3"),
    row(6, "Pipes: a pipe lets a slide through along it and stops one across it", "pipe",
        walls=PIPES, counts="#=1-2", length="2-2", min_half=1),
    row(7, "Pipes and walls", "pipe wall", walls="#-|", counts="#=1-3", length="3-3"),
    row(8, "Reversed: the right character moves the other way", "reversed wall",
        counts="#=1-3", length="3-3", reversed_=R),
    row(9, "Reversed, with corners", "reversed corner", walls="#7FLJ", counts="#=1-3",
        length="3-3", reversed_=R),
    row(10, "Extra moves: one gives a heart back", "extra", counts="#=0-2 +=1-1,0-0",
        length="3-3"),
    # Levels 11 to 30: each of the other kinds two or three times on its own, then in pairs.
    row(11, "Extra moves: two hearts, four turns", "extra wall", counts="#=1-3 +=1,1",
        length="4-4", difficulty=(8, 60)),
    row(12, "Locks: take the trigger and every lock of its half opens", "lock",
        counts="#=0-2,1-3 X=1-2,0 t=1,0", length="3-3", difficulty=(4, 60)),
    row(13, "Locks in both halves", "lock", counts="#=0-3 X=1-2 t=1", length="4-4",
        difficulty=(8, 60)),
    row(14, "Locks: the trigger first, then the way through", "lock wall",
        counts="#=1-3 X=1-3,0 t=1,0", length="4-4", difficulty=(10, 60)),
    row(15, "Portals: a slide that reaches one goes on out of the other", "portal",
        counts="#=0-2 O=2,0", length="3-3", difficulty=(4, 60)),
    row(16, "Portals in both halves", "portal", counts="#=0-2 O=2", length="4-4",
        difficulty=(8, 60)),
    row(17, "Portals: the long way round", "portal wall", counts="#=1-3 O=0,2", length="4-4",
        difficulty=(10, 60)),
    row(18, "Jumpers: end a slide on one and it launches you the way it points", "jumper",
        counts="#=0-2 J=1,0", length="3-3", difficulty=(4, 60)),
    row(19, "Jumpers in both halves", "jumper", counts="#=0-3 J=1", length="4-4",
        difficulty=(8, 60)),
    row(20, "Jumpers and walls", "jumper wall", counts="#=1-3 J=1-2,0-1", length="4-4",
        difficulty=(10, 60)),
    row(21, "Triangles: keep off both cells a triangle moves between", "triangle",
        counts="#=0-2 E=1,0", length="4-4"),
    row(22, "Triangles in both halves", "triangle", counts="#=0-3 E=1", length="4-4"),
    row(23, "Triangles: the short way is barred, so go round", "triangle wall", counts="#=1-3 E=1-2,0-1",
        length="5-5"),
    row(24, "Reversed, with corners and pipes", "reversed corner pipe", walls="7FLJ-|",
        counts="#=1-4", length="4-5", reversed_=R),
    row(25, "Extra moves and corners", "extra corner", walls="#7FLJ", counts="#=1-4 +=1,0-1",
        length="5-6"),
    row(26, "Locks and pipes", "lock pipe", walls="#-|", counts="#=1-4 X=1-2,0 t=1,0"),
    row(27, "Portals and corners", "portal corner", walls="#7FLJ", counts="#=1-4 O=2,0"),
    row(28, "Jumpers and pipes", "jumper pipe", walls="#-|", counts="#=1-4 J=1-2"),
    row(29, "Triangles and corners", "triangle corner", walls="#7FLJ", counts="#=1-4 E=1,0-1"),
    row(30, "Reversed, with locks", "reversed lock", counts="#=1-4 X=1-2 t=1", reversed_=R),
    # Levels 31 to 60: two and three ideas at once.
    row(31, "Portals and locks", "portal lock", counts="#=1-4 X=1-2,0 t=1,0 O=0,2"),
    row(32, "Jumpers and locks", "jumper lock", counts="#=1-4 X=1-2 t=1 J=1,0-1"),
    row(33, "Portals and jumpers", "portal jumper", counts="#=1-4 O=2,0 J=0-1,1"),
    row(34, "Triangles and portals", "triangle portal", counts="#=1-4 O=0,2 E=1,0-1"),
    row(35, "Triangles and jumpers", "triangle jumper", counts="#=1-4 J=1,0-1 E=0-1,1"),
    row(36, "Extra moves and locks", "extra lock", counts="#=1-4 X=1-2,0 t=1,0 +=1,0-1",
        length="6-7"),
    row(37, "Reversed, with portals", "reversed portal", walls="#7FLJ",
        counts="#=1-4 O=2,0", reversed_=R),
    row(38, "Reversed, with jumpers", "reversed jumper", counts="#=1-4 J=1", reversed_=R),
    row(39, "Reversed, with triangles", "reversed triangle", counts="#=1-4 E=1,0-1",
        reversed_=R),
    row(40, "Extra moves, corners and pipes", "extra corner pipe", walls="#7FLJ-|",
        counts="#=2-5 +=1", length="6-7"),
    row(41, "Corners, pipes and locks", "corner pipe lock", walls="7FLJ-|",
        counts="#=2-5 X=1-2,0 t=1,0"),
    row(42, "Portals, corners and an extra move", "portal corner extra", walls="#7FLJ",
        counts="#=1-4 O=2,0 +=0-1,1", length="6-6"),
    row(43, "Jumpers, corners and locks", "jumper corner lock", walls="#7FLJ",
        counts="#=1-4 X=1-2,0 t=1,0 J=0-1,1"),
    row(44, "Triangles, pipes and locks", "triangle pipe lock", walls="#-|",
        counts="#=1-4 X=0,1-2 t=0,1 E=1,0-1"),
    row(45, "Portals, jumpers and corners", "portal jumper corner", walls="#7FLJ",
        counts="#=1-4 O=0,2 J=1,0-1"),
    row(46, "Reversed, with locks and corners", "reversed lock corner", walls="#7FLJ",
        counts="#=1-4 X=1-2 t=1", reversed_=R),
    row(47, "Extra moves and jumpers", "extra jumper", counts="#=1-4 J=1 +=1", length="6-7"),
    row(48, "Triangles, portals and corners", "triangle portal corner", walls="#7FLJ",
        counts="#=1-4 O=2,0 E=0-1,1"),
    row(49, "Reversed, with jumpers and pipes", "reversed jumper pipe", walls="#-|",
        counts="#=1-4 J=1,0-1", reversed_=R),
    row(50, "Extra moves and triangles", "extra triangle", counts="#=1-4 E=1 +=1",
        length="6-7"),
    row(51, "Locks, portals and jumpers", "lock portal jumper",
        counts="#=1-4 X=1-2,0 t=1,0 O=0,2 J=1,0-1"),
    row(52, "Reversed, with portals and an extra move", "reversed portal extra",
        counts="#=1-4 O=2,0 +=0-1,1", length="6-6", reversed_=R),
    row(53, "Triangles, jumpers and locks", "triangle jumper lock",
        counts="#=1-4 X=1-2,0 t=1,0 J=0-1,1 E=1,0-1"),
    row(54, "Corners, pipes, portals and extra moves", "corner pipe portal extra",
        walls="7FLJ-|", counts="#=2-5 O=2,0 +=1", length="7-7"),
    row(55, "Reversed, with triangles and corners", "reversed triangle corner",
        walls="#7FLJ", counts="#=1-4 E=1", reversed_=R),
    row(56, "Locks, jumpers and extra moves", "lock jumper extra",
        counts="#=1-4 X=1-2 t=1 J=1,0-1 +=1,0-1", length="6-7"),
    row(57, "Portals, triangles and pipes", "portal triangle pipe", walls="#-|",
        counts="#=1-4 O=0,2 E=1,0-1"),
    row(58, "Reversed, with locks and portals", "reversed lock portal",
        counts="#=1-4 X=1-2,0 t=1,0 O=0,2", reversed_=R),
    row(59, "Jumpers, triangles, corners and an extra move", "jumper triangle corner extra",
        walls="#7FLJ", counts="#=1-4 J=1,0-1 E=0-1,1 +=1", length="7-7"),
    row(60, "Reversed, with jumpers and locks", "reversed jumper lock",
        counts="#=1-4 X=1-2 t=1 J=0-1,1", reversed_=R),
    # Levels 61 to 90: longer solutions through extra moves, most kinds at once.
    row(61, "Corners, pipes and two extra moves", "corner pipe extra", walls="#7FLJ-|",
        counts="#=2-5 +=1", length="7-7"),
    row(62, "Locks, portals and extra moves", "lock portal extra",
        counts="#=1-4 X=1-2,0 t=1,0 O=2,0 +=1", length="7-7"),
    row(63, "Reversed, with triangles and jumpers", "reversed triangle jumper",
        counts="#=1-4 J=1,0-1 E=0-1,1", reversed_=R),
    row(64, "Jumpers, portals and extra moves", "jumper portal extra",
        counts="#=1-4 O=0,2 J=1,0-1 +=1", length="7-7"),
    row(65, "Reversed, with corners, pipes and locks", "reversed corner pipe lock",
        walls="7FLJ-|", counts="#=2-5 X=1-2 t=1", reversed_=R),
    row(66, "Triangles, locks and extra moves", "triangle lock extra",
        counts="#=1-4 X=1-2,0 t=1,0 E=0-1,1 +=1", length="7-7"),
    row(67, "Reversed, with portals and jumpers", "reversed portal jumper",
        counts="#=1-4 O=2,0 J=0-1,1", reversed_=R),
    row(68, "Jumpers, locks and two extra moves", "jumper lock extra",
        counts="#=1-4 X=1-2 t=1 J=1,0-1 +=1", length="7-7"),
    row(69, "Reversed, with triangles and portals", "reversed triangle portal",
        counts="#=1-4 O=0,2 E=1,0-1", reversed_=R),
    row(70, "Corners, pipes, jumpers and triangles", "corner pipe jumper triangle",
        walls="7FLJ-|", counts="#=2-5 J=1,0-1 E=0-1,1"),
    row(71, "Reversed, with extra moves and locks", "reversed extra lock",
        counts="#=1-4 X=1-2 t=1 +=1", length="7-7", reversed_=R),
    row(72, "Portals, triangles and extra moves", "portal triangle extra",
        counts="#=1-4 O=2,0 E=0-1,1 +=1", length="7-7"),
    row(73, "Reversed, with corners, jumpers and locks", "reversed corner jumper lock",
        walls="#7FLJ", counts="#=1-4 X=1-2,0 t=1,0 J=0-1,1", reversed_=R),
    row(74, "Pipes, portals, jumpers and extra moves", "pipe portal jumper extra",
        walls="#-|", counts="#=1-4 O=0,2 J=1,0-1 +=1", length="7-7"),
    row(75, "Reversed, with triangles and locks", "reversed triangle lock",
        counts="#=1-4 X=1-2 t=1 E=1,0-1", reversed_=R),
    row(76, "Corners, portals, triangles and extra moves", "corner portal triangle extra",
        walls="#7FLJ", counts="#=1-4 O=0,2 E=1,0-1 +=1", length="7-7"),
    row(77, "Reversed, with extra moves and jumpers", "reversed extra jumper",
        counts="#=1-4 J=1 +=1", length="7-7", reversed_=R),
    row(78, "Locks, jumpers, triangles and extra moves", "lock jumper triangle extra",
        counts="#=1-4 X=1-2,0 t=1,0 J=0-1,1 E=1,0-1 +=1", length="7-7"),
    row(79, "Reversed, with portals, pipes and locks", "reversed portal pipe lock",
        walls="#-|", counts="#=1-4 X=1-2,0 t=1,0 O=0,2", reversed_=R),
    row(80, "Corners, pipes, locks and extra moves", "corner pipe lock extra",
        walls="7FLJ-|", counts="#=2-5 X=1-2 t=1 +=1", length="7-7"),
    row(81, "Reversed, with extra moves, corners and triangles",
        "reversed extra corner triangle", walls="#7FLJ", counts="#=1-4 E=1,0-1 +=1",
        length="7-7", reversed_=R),
    row(82, "Portals, jumpers, locks and extra moves", "portal jumper lock extra",
        counts="#=1-4 X=1-2,0 t=1,0 O=2,0 J=0-1,1 +=1", length="7-7"),
    row(83, "Reversed, with portals, jumpers and extra moves", "reversed portal jumper extra",
        counts="#=1-4 O=0,2 J=1,0-1 +=1", length="7-7", reversed_=R),
    row(84, "Triangles, pipes, locks and extra moves", "triangle pipe lock extra",
        walls="#-|", counts="#=1-4 X=1-2 t=1 E=1,0-1 +=1", length="7-7"),
    row(85, "Reversed, with locks, triangles and extra moves", "reversed lock triangle extra",
        counts="#=1-4 X=1-2 t=1 E=0-1,1 +=1", length="7-7", reversed_=R),
    row(86, "Corners, portals, jumpers and extra moves", "corner portal jumper extra",
        walls="#7FLJ", counts="#=1-4 O=2,0 J=0-1,1 +=1", length="7-7"),
    row(87, "Reversed, with pipes, jumpers and extra moves", "reversed pipe jumper extra",
        walls="#-|", counts="#=1-4 J=1-2,0-1 +=1", length="7-7", reversed_=R),
    row(88, "Locks, portals, triangles and extra moves", "lock portal triangle extra",
        counts="#=1-4 X=1-2,0 t=1,0 O=0,2 E=1,0-1 +=1", length="7-7"),
    row(89, "Reversed, with corners, locks, jumpers and extra moves",
        "reversed corner lock jumper extra", walls="#7FLJ",
        counts="#=1-4 X=1-2 t=1 J=1,0-1 +=1", length="7-7", reversed_=R),
    row(90, "Everything at once: reversed, locks, portals, jumpers, triangles, extra moves",
        "reversed lock portal jumper triangle extra",
        counts="#=1-4 X=1-2,0 t=1,0 O=2,0 J=0-1,1 E=0-1,1 +=1", length="7-7",
        reversed_=R),
]


def search(tool, plan, seed, iterations, avoid, extra=()):
    args = [tool, "search", "--number", str(plan["n"]), "--walls", plan["walls"],
            "--length", plan["length"], "--min-half", str(plan["min_half"]),
            "--difficulty", "%d-%d" % plan["difficulty"], "--iterations", str(iterations),
            "--restarts", "3", "--threads", os.environ.get("THREADS", "3"), "--keep", "1",
            "--seed", str(seed), "--avoid", avoid] + list(extra)
    if plan["uses"]:
        args += ["--uses", ",".join(plan["uses"].split())]
    if plan["reversed"]:
        args.append("--reversed")
    for c in plan["counts"]:
        args += ["--count", c]
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    if not lines:
        return None, None
    score = float(lines[0].split()[2].rstrip(":"))
    return score, lines


def block_of(lines, plan):
    """The design block of a search's output, with the level's idea."""
    out = []
    for line in lines[2:]:
        if not line.strip():
            break
        out.append(line)
        if line.startswith("level "):
            out.append("idea " + plan["idea"])
    return out


def solution_of(lines):
    return lines[1][len("; solution "):]


def redraw(tool, work, targets):
    """Searches the named levels anew, one after the other, each avoiding every shortest
    solution of the levels from 21 on (turned and mirrored too), and puts each found block in
    place of the level's block in levels.txt, keeping the others as they are."""
    designs = os.path.join(HERE, "levels.txt")
    os.makedirs(work, exist_ok=True)
    avoid = os.path.join(work, "words")
    for n, insight in targets:
        plan = next(p for p in PLAN if p["n"] == n)
        with open(avoid, "w") as f:
            f.write(subprocess.run([tool, "words", designs, "21", str(n)], capture_output=True,
                                   text=True, check=True).stdout)
        extra = (["--insight", insight] if insight else []) + os.environ.get("EXTRA", "").split()
        best = None
        for attempt in range(3):
            seed = int(os.environ.get("SEED", "31")) + attempt * 101 + n
            score, lines = search(tool, plan, seed, 2000 + 1000 * attempt, avoid, extra)
            if lines and (best is None or score < best[0]):
                best = (score, lines)
            if best and best[1][0].split()[-1] == "ok" and best[0] < 100:
                break
        score, lines = best
        print(lines[0], flush=True)
        block = block_of(lines, plan)
        with open(designs) as f:
            text = f.read().split("\n")
        start = text.index("level %d" % n)
        end = start + 1
        while end < len(text) and text[end].strip():
            end += 1
        text[start:end] = block
        with open(designs, "w") as f:
            f.write("\n".join(text))


def main():
    if len(sys.argv) > 3 and sys.argv[3] == "--redraw":
        # N or N:MIN-MAX, the counter-intuitive moves asked of it.
        targets = []
        for a in sys.argv[4:]:
            n, _, insight = a.partition(":")
            targets.append((int(n), insight))
        redraw(sys.argv[1], sys.argv[2], targets)
        return
    tool, work = sys.argv[1], sys.argv[2]
    only = {int(a) for a in sys.argv[3:]}
    os.makedirs(work, exist_ok=True)
    avoid = os.path.join(work, "solutions")
    # REVERSE=1 walks the plan from the end and START=N begins at level N, so that other runs
    # can share the work.
    order = reversed(PLAN) if os.environ.get("REVERSE") else PLAN
    for plan in order:
        path = os.path.join(work, "%02d.txt" % plan["n"])
        if (only and plan["n"] not in only) or (os.path.exists(path) and not only):
            continue
        if plan["n"] < int(os.environ.get("START", "1")):
            continue
        others = []
        for other in PLAN:
            p = os.path.join(work, "%02d.txt" % other["n"])
            if other["n"] != plan["n"] and os.path.exists(p):
                with open(p) as f:
                    others.append(f.readline().strip())
        with open(avoid, "w") as f:
            f.write("\n".join(others) + "\n")
        best = None
        for attempt in range(2):
            # SEED=S searches with other seeds, for a level whose first search fell short.
            seed = int(os.environ.get("SEED", "17")) + attempt * 101 + plan["n"]
            score, lines = search(tool, plan, seed, 1500 + 1000 * attempt, avoid)
            if lines and (best is None or score < best[0]):
                best = (score, lines)
            if best and "ok" in best[1][0].split()[-1:] and best[0] < 100:
                break
        score, lines = best
        print(lines[0], flush=True)
        with open(path, "w") as f:
            f.write(solution_of(lines) + "\n" + lines[0] + "\n")
            f.write("\n".join(block_of(lines, plan)) + "\n")
    write_designs(work)


def write_designs(work):
    with open(os.path.join(HERE, "levels.txt")) as f:
        head = []
        for line in f:
            if line.startswith("level "):
                break
            head.append(line.rstrip("\n"))
    while head and not head[-1].strip():
        head.pop()
    out = head + [""]
    for plan in PLAN:
        path = os.path.join(work, "%02d.txt" % plan["n"])
        if not os.path.exists(path):
            continue
        with open(path) as f:
            out += f.read().splitlines()[2:] + [""]
    with open(os.path.join(HERE, "levels.txt"), "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
