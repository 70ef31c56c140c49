#!/usr/bin/env python3
"""Feeds the game broken data files, input scripts and command lines, and sorts what it does with each.

Every case is built to be wrong (or, for a few input scripts and command lines, to be odd but usable), so
the only good outcomes are a clear error (a non-zero exit whose output names the file or argument) and, for
the usable ones, a run that ends well with the game's state intact. Outcomes:

  clean    the error or run the case calls for
  unclear  a non-zero exit whose output does not name the file or argument at fault
  silent   exit 0 where the case calls for an error, or a usable case that logged errors or left
           non-finite transforms behind
  crash    a signal, an abort or a sanitizer report
  hang     no exit within the time limit

The cases come from a seeded generator over the files of data/, so the same seed gives the same cases and
two builds of the game can be compared: run it on each and compare the tables.

Usage: scripts/mutation-survey.py [--game build/app/spider-game] [--data data] [--seed 16] [--jobs 3]
                                  [--per-file 9] [--details FILE]
(--data names the folder whose files are mutated, so two builds can be compared on the same files.)
"""
import argparse
import collections
import concurrent.futures
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
TIMEOUT_SECONDS = 30
FRAMES = 30
CRASH_MARKERS = ("AddressSanitizer", "runtime error:", "LeakSanitizer", "terminate called", "Segmentation fault",
                 "Aborted", "stack-overflow")
# Fields whose values have a physical floor (sizes, radii, distances, durations, volumes).
PHYSICAL_KEYS = {"_radius", "_size", "_orthographicSize", "volume", "minDistance", "maxDistance", "length",
                 "duration"}
# Keys whose value may be of several kinds, where swapping the kind is no fault.
MULTI_KIND_KEYS = {"argument"}
PLACEHOLDER = "@@MUTATION@@"


class Case:
    def __init__(self, loader, label, expect, target=None, text=None, args=None, script=None, cwd=None,
                 blame=None):
        self.loader = loader      # which loader the case is aimed at, for the table
        self.label = label        # what was done, for the details
        self.expect = expect      # "error" or "run"
        self.target = target      # data file (relative to data/) to replace with `text`
        self.text = text
        self.args = args or []    # extra command-line arguments
        self.script = script      # input script text, written to a file and passed with --input
        self.cwd = cwd            # working folder; the repository root when None
        self.blame = blame        # what the error must name; the target's file name when None


# ---------------------------------------------------------------------------------------------------------
# Data files

def json_files():
    files = []
    for folder, _, names in os.walk(DATA):
        for name in sorted(names):
            if name.endswith(".json"):
                files.append(os.path.relpath(os.path.join(folder, name), DATA))
    return sorted(files)


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)


def scene_for_each_file(files):
    """The first scene (in list order, the cheapest first) whose load reads each file."""
    templates = {f[len("templates/"):-5] for f in files if f.startswith("templates/")}
    animators = {f[len("animators/"):-5] for f in files if f.startswith("animators/")}
    documents = {f: json.load(open(os.path.join(DATA, f))) for f in files}

    def reached(start):
        seen, todo = set(), [start]
        while todo:
            f = todo.pop()
            if f in seen or f not in documents:
                continue
            seen.add(f)
            for s in strings_in(documents[f]):
                if s in templates:
                    todo.append("templates/" + s + ".json")
                if s in animators:
                    seen.add("animators/" + s + ".json")
        return seen

    listed = documents["scenes.json"]
    persistent = reached("scenes/" + listed["persistent"] + ".json") if listed.get("persistent") else set()
    order = ["Lobby", "Meadow", "Thicket", "ChinaShop", "Wilds", "Showcase"]
    owner = {}
    for scene in order:
        for f in reached("scenes/" + scene + ".json") | persistent:
            owner.setdefault(f, scene)
    for f in files:
        owner.setdefault(f, "Lobby")  # scene list, materials, audio: read by every run
    return owner


def nodes(value, path=()):
    """Every (path, value) of the document, the root included."""
    yield path, value
    if isinstance(value, dict):
        for k, v in value.items():
            yield from nodes(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from nodes(v, path + (i,))


def replaced(document, path, raw):
    """The document's text with the value at `path` written as the raw text `raw`."""
    doc = json.loads(json.dumps(document))
    if not path:
        return raw
    parent = doc
    for step in path[:-1]:
        parent = parent[step]
    parent[path[-1]] = PLACEHOLDER
    return json.dumps(doc, indent=1).replace('"' + PLACEHOLDER + '"', raw, 1)


def deep_children(depth):
    return '{"name": "Deep", "children": [' * depth + '{"name": "Leaf"}' + "]}" * depth


def deep_array(depth):
    return "[" * depth + "]" * depth


def mutate(rng, rel, text, kind):
    """(label, new text) for one mutation of `kind`, or None when the file has no place for it."""
    document = json.loads(text)
    everything = list(nodes(document))
    numbers = [(p, v) for p, v in everything
               if isinstance(v, (int, float)) and not isinstance(v, bool) and p and p[-1] not in MULTI_KIND_KEYS]
    ids = [(p, v) for p, v in numbers if p[-1] in ("id", "ref")]
    swappable = [(p, v) for p, v in everything if p and isinstance(v, (int, float, str, bool))
                 and not any(k in MULTI_KIND_KEYS for k in p if isinstance(k, str))]
    objects = [(p, v) for p, v in everything if isinstance(v, dict)]
    physical = [(p, v) for p, v in everything
                if any(isinstance(k, str) and k in PHYSICAL_KEYS for k in p[-2:])
                and isinstance(v, (int, float)) and not isinstance(v, bool)]

    def at(p):
        return "/" + "/".join(str(s) for s in p)

    if kind == "huge-exponent" and numbers:
        p, _ = rng.choice(numbers)
        return f"1e400 at {at(p)}", replaced(document, p, "1e400")
    if kind == "float-overflow" and numbers:
        p, _ = rng.choice(numbers)
        return f"1e39 at {at(p)}", replaced(document, p, "-1e39" if rng.random() < 0.5 else "1e39")
    if kind == "huge-integer" and ids:
        p, _ = rng.choice(ids)
        raw = rng.choice(["18446744073709551615", "1e300", "-9223372036854775809", "2147483648"])
        return f"{raw} at {at(p)}", replaced(document, p, raw)
    if kind == "nan-literal" and numbers:
        p, _ = rng.choice(numbers)
        raw = rng.choice(["NaN", "Infinity", "-Infinity"])
        return f"{raw} at {at(p)}", replaced(document, p, raw)
    if kind == "type-swap" and swappable:
        p, v = rng.choice(swappable)
        raw = '"x"' if isinstance(v, (int, float, bool)) else "12"
        return f"{raw} for {json.dumps(v)[:20]} at {at(p)}", replaced(document, p, raw)
    if kind == "unknown-key" and objects:
        p, v = rng.choice(objects)
        doc = json.loads(json.dumps(document))
        target = doc
        for step in p:
            target = target[step]
        target["_bogus"] = 1
        return f"unknown key at {at(p)}", json.dumps(doc, indent=1)
    if kind == "negative-physical" and physical:
        p, v = rng.choice(physical)
        raw = "0" if p[-1] == "_orthographicSize" and rng.random() < 0.5 else "-2"
        return f"{raw} at {at(p)}", replaced(document, p, raw)
    if kind == "truncate" and len(text) > 2:
        cut = rng.randrange(1, len(text) - 1)
        return f"cut at byte {cut} of {len(text)}", text[:cut]
    if kind == "empty":
        return "empty file", ""
    if kind == "deep-nesting":
        if rel.startswith(("scenes/", "templates/")):
            if rel.startswith("scenes/"):
                doc = json.loads(json.dumps(document))
                doc.setdefault("objects", []).append(PLACEHOLDER)
            else:
                doc = json.loads(json.dumps(document))
                doc.setdefault("children", []).append(PLACEHOLDER)
            return "children 50000 deep", json.dumps(doc, indent=1).replace('"' + PLACEHOLDER + '"',
                                                                            deep_children(50000), 1)
        p, _ = rng.choice([(p, v) for p, v in everything if p] or [((), None)])
        return f"arrays 100000 deep at {at(p)}", replaced(document, p, deep_array(100000))
    return None


KINDS = ["huge-exponent", "float-overflow", "huge-integer", "nan-literal", "type-swap", "unknown-key",
         "negative-physical", "truncate", "empty", "deep-nesting"]


def loader_of(rel):
    if rel == "scenes.json":
        return "scene list"
    if rel.startswith("scenes/"):
        return "scene"
    if rel.startswith("templates/"):
        return "template"
    if rel.startswith("animators/"):
        return "animator"
    if rel == "audio.json":
        return "audio manifest"
    if rel == "materials.json":
        return "materials"
    return "other"


def data_cases(rng, per_file):
    files = json_files()
    owner = scene_for_each_file(files)
    cases = []
    for rel in files:
        text = open(os.path.join(DATA, rel)).read()
        kinds = KINDS[:]
        rng.shuffle(kinds)
        made = 0
        for kind in kinds * 3:
            if made == per_file:
                break
            result = mutate(rng, rel, text, kind)
            if result is None:
                continue
            label, mutated = result
            scene = owner[rel]
            cases.append(Case(loader_of(rel), f"{rel}: {kind}: {label}", "error", target=rel, text=mutated,
                              args=["--headless", "--scene", scene, "--frames", str(FRAMES)]))
            made += 1
    return cases


# ---------------------------------------------------------------------------------------------------------
# Input scripts

def input_cases():
    cases = []
    controls = [("move", "<Gamepad>/leftStick", 2), ("move", "<Gamepad>/rightStick", 2),
                ("move", "<Mouse>/position", 2), ("move", "<Touchscreen>/primaryTouch/position", 2),
                ("set", "<Gamepad>/leftTrigger", 1), ("set", "<Gamepad>/leftStick/x", 1)]
    refused = ["nan", "-nan", "inf", "-inf", "1e39", "1e308", "NAN", "infinity"]
    usable = ["3e38", "-3e38", "1e-400", "1e30"]
    for verb, path, n in controls:
        for value in refused:
            values = " ".join([value] + ["0"] * (n - 1))
            cases.append(Case("input script", f"{verb} {path} {values}", "error",
                              script=f"# walk\n10 down <Keyboard>/d\n20 {verb} {path} {values}\n90 up <Keyboard>/d\n"))
        for value in usable:
            values = " ".join([value] * n)
            cases.append(Case("input script", f"{verb} {path} {values}", "run",
                              script=f"10 down <Keyboard>/d\n20 {verb} {path} {values}\n25 down <Mouse>/leftButton\n"
                                     f"60 {verb} {path} {' '.join(['0'] * n)}\n"))
    odd_lines = [("frame beyond int", "99999999999 down <Keyboard>/w", "error"),
                 ("frame with a sign", "+5 down <Keyboard>/w", "error"),
                 ("hex number", "5 set <Gamepad>/leftTrigger 0x10", "error"),
                 ("number with junk", "5 set <Gamepad>/leftTrigger 0.5f", "error"),
                 ("comma decimal", "5 set <Gamepad>/leftTrigger 0,5", "error"),
                 ("empty path", "5 down <>/w", "error"),
                 ("nul byte", "5 down <Keyboard>/w\0", "error"),
                 ("last frame of int", "2147483647 down <Keyboard>/w", "run"),
                 ("negative zero", "5 move <Gamepad>/leftStick -0 -0", "run"),
                 ("long line", "5 down <Keyboard>/" + "w" * 100000, "error"),
                 ("binary junk", "\x7fELF\x02\x01\x01\x00", "error")]
    for label, line, expect in odd_lines:
        cases.append(Case("input script", label, expect, script=line + "\n"))
    return cases


# ---------------------------------------------------------------------------------------------------------
# Command lines

def command_line_cases(scratch):
    game_frames = ["--frames", "5"]
    a_file = os.path.join(DATA, "scenes.json")
    moved = os.path.join(scratch, "moved-data")
    shutil.copytree(DATA, moved)
    rows = [
        ("negative frames", ["--headless", "--frames", "-3"], "error", "--frames"),
        ("frames not a number", ["--headless", "--frames", "ten"], "error", "--frames"),
        ("frames beyond int", ["--headless", "--frames", "99999999999"], "error", "--frames"),
        ("width too small", ["--headless", "--width", "100"] + game_frames, "error", "--width"),
        ("width not a number", ["--headless", "--width", "wide"] + game_frames, "error", "--width"),
        ("height too large", ["--headless", "--height", "99999"] + game_frames, "error", "--height"),
        ("unknown scene", ["--headless", "--scene", "NoSuchScene"] + game_frames, "error", "NoSuchScene"),
        ("empty scene name", ["--headless", "--scene", ""] + game_frames, "error", "scene"),
        ("scene name with a path", ["--headless", "--scene", "../scenes/Lobby"] + game_frames, "error", "Lobby"),
        ("missing data folder", ["--headless", "--data", "/no/such/folder"] + game_frames, "error", "--data"),
        ("data is a file", ["--headless", "--data", a_file] + game_frames, "error", "--data"),
        ("empty data folder", ["--headless", "--data", scratch + "/empty"] + game_frames, "error", "scenes.json"),
        ("missing input script", ["--headless", "--input", "/no/such/script.txt"] + game_frames, "error", "--input"),
        ("input script is a folder", ["--headless", "--input", scratch] + game_frames, "error", "--input"),
        ("negative seed", ["--headless", "--seed", "-1"] + game_frames, "error", "--seed"),
        ("seed beyond 32 bits", ["--headless", "--seed", "4294967296"] + game_frames, "error", "--seed"),
        ("seed not a number", ["--headless", "--seed", "abc"] + game_frames, "error", "--seed"),
        ("screenshot to a full disk", ["--screenshot", "/dev/full"] + game_frames, "error", "/dev/full"),
        ("screenshot into a missing folder", ["--screenshot", "/no/such/dir/shot.png"] + game_frames, "error",
         "/no/such/dir/shot.png"),
        ("screenshot while headless", ["--headless", "--screenshot", scratch + "/shot.png"] + game_frames,
         "error", "--screenshot"),
        ("dump to a full disk", ["--headless", "--dump", "/dev/full"] + game_frames, "error", "/dev/full"),
        ("dump into a missing folder", ["--headless", "--dump", "/no/such/dir/dump.json"] + game_frames, "error",
         "/no/such/dir/dump.json"),
        ("unknown option", ["--headless", "--speed", "2"] + game_frames, "error", "--speed"),
        ("stray argument", ["--headless", "Meadow"] + game_frames, "error", "Meadow"),
        ("option without its value", ["--headless", "--frames"], "error", "--frames"),
        ("empty screenshot name", ["--screenshot", ""] + game_frames, "error", "--screenshot"),
        ("empty input name", ["--headless", "--input", ""] + game_frames, "error", "--input"),
        # Odd but usable.
        ("empty input script", ["--headless", "--input", "/dev/null"] + game_frames, "run", None),
        ("seed 0", ["--headless", "--seed", "0", "--scene", "Wilds"] + game_frames, "run", None),
        ("largest seed", ["--headless", "--seed", "4294967295", "--scene", "Wilds"] + game_frames, "run", None),
        ("smallest window", ["--width", "320", "--height", "240"] + game_frames, "run", None),
        ("data elsewhere, run from elsewhere", ["--headless", "--data", moved] + game_frames, "run", None),
    ]
    os.makedirs(scratch + "/empty", exist_ok=True)
    # Another working folder that still sees the art, so only the data's paths are on trial.
    elsewhere = os.path.join(scratch, "elsewhere")
    os.makedirs(elsewhere)
    os.symlink(os.path.join(ROOT, "assets"), os.path.join(elsewhere, "assets"))
    cases = []
    for label, args, expect, blame in rows:
        cwd = elsewhere if label.startswith("data elsewhere") else None
        cases.append(Case("command line", label, expect, args=args, cwd=cwd, blame=blame))
    return cases


# ---------------------------------------------------------------------------------------------------------
# Running and sorting

def finite_transforms(dump_file):
    try:
        document = json.load(open(dump_file))
    except (OSError, ValueError):
        return False
    for obj in document.get("objects", []):
        values = list(obj.get("position") or []) + [obj.get("rotation")]
        for v in values:
            if v is None or (isinstance(v, float) and (math.isnan(v) or abs(v) > 1e7)):
                return False
    return True


def run(case, game, scratch):
    work = tempfile.mkdtemp(dir=scratch)
    data = os.path.join(work, "data")
    args = list(case.args)
    if case.target is not None:
        shutil.copytree(DATA, data)
        with open(os.path.join(data, case.target), "w") as f:
            f.write(case.text)
        args = ["--data", data] + args
    if case.script is not None:
        script = os.path.join(work, "case.input")
        with open(script, "w") as f:
            f.write(case.script)
        args = ["--headless", "--scene", "Meadow", "--frames", "120", "--input", script] + args
    dump = None
    if case.expect == "run" and "--dump" not in args:
        dump = os.path.join(work, "dump.json")
        args += ["--dump", dump]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    try:
        done = subprocess.run([game] + args, cwd=case.cwd or ROOT, env=env, capture_output=True,
                              timeout=TIMEOUT_SECONDS)
        output = (done.stdout + done.stderr).decode("utf-8", "replace")
        code = done.returncode
    except subprocess.TimeoutExpired:
        shutil.rmtree(work, ignore_errors=True)
        return "hang", "no exit in %d s" % TIMEOUT_SECONDS
    verdict = sort_outcome(case, code, output, dump)
    shutil.rmtree(work, ignore_errors=True)
    last = output.strip().splitlines()[-1:] if output.strip() else ["(no output)"]
    return verdict, f"exit {code}: {last[0][:300]}"


def sort_outcome(case, code, output, dump):
    if code < 0 or code >= 128 or any(m in output for m in CRASH_MARKERS):
        return "crash"
    if case.expect == "error":
        if code == 0:
            return "silent"
        blame = case.blame
        if blame is None:
            blame = os.path.basename(case.target) if case.target else "case.input:"
        return "clean" if blame in output else "unclear"
    if code != 0:
        return "unclear"
    if "error:" in output or (dump and not finite_transforms(dump)):
        return "silent"
    return "clean"


def main():
    global DATA
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default=os.path.join(ROOT, "build/app/spider-game"))
    parser.add_argument("--data", default=DATA, help="the data folder to mutate")
    parser.add_argument("--seed", type=int, default=16)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--per-file", type=int, default=9, help="mutations per data file")
    parser.add_argument("--details", help="write every case that was not clean to this file")
    options = parser.parse_args()
    game = os.path.abspath(options.game)
    DATA = os.path.abspath(options.data)
    if not os.access(game, os.X_OK):
        sys.exit(f"{game}: no game binary (build it first)")

    rng = random.Random(options.seed)
    scratch = tempfile.mkdtemp(prefix="spider-mutations-")
    try:
        cases = data_cases(rng, options.per_file) + input_cases() + command_line_cases(scratch)
        with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
            outcomes = list(pool.map(lambda c: run(c, game, scratch), cases))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    classes = ["clean", "unclear", "silent", "crash", "hang"]
    table = collections.OrderedDict()
    for case, (verdict, _) in zip(cases, outcomes):
        table.setdefault(case.loader, collections.Counter())[verdict] += 1
    print(f"{'loader':16}" + "".join(f"{c:>9}" for c in classes) + f"{'cases':>9}")
    totals = collections.Counter()
    for loader, counts in table.items():
        totals.update(counts)
        print(f"{loader:16}" + "".join(f"{counts[c]:>9}" for c in classes) + f"{sum(counts.values()):>9}")
    print(f"{'all':16}" + "".join(f"{totals[c]:>9}" for c in classes) + f"{sum(totals.values()):>9}")
    if options.details:
        with open(options.details, "w") as f:
            for case, (verdict, note) in zip(cases, outcomes):
                if verdict != "clean":
                    f.write(f"{verdict:8} [{case.loader}] {case.label}\n         {note}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
