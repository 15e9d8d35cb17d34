#!/usr/bin/env python3
"""Rejects includes that run up or across the layers listed in cmake/Layers.cmake.

Every .h/.cpp file under a layer's folder belongs to that layer (a nested folder named by another layer
belongs to that one). A file may include files of its own layer and of the layers its layer uses, directly
or through them. Source files under a layer's top folder that no layer names are reported too, so a new
folder cannot slip past the table.

Usage: check_layers.py [--root DIR]      exit status 0 when clean, 1 with one line per fault otherwise.
"""
import argparse
import os
import re
import sys

ROW = re.compile(r"^\s*quellbrand_layer\s*\((.*?)\)", re.M | re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")


class TableError(Exception):
    pass


def read_table(path):
    """[(name, folders, uses)] in table order, bottom first."""
    try:
        text = open(path, encoding="utf-8").read()
    except OSError as e:
        raise TableError(f"cannot read the layer table: {e}")
    text = re.sub(r"#[^\n]*", "", text)
    rows, seen = [], set()
    for m in ROW.finditer(text):
        words = m.group(1).split()
        if not words:
            raise TableError("a layer row without a name")
        name, folders, uses, key = words[0], [], [], None
        for w in words[1:]:
            if w in ("FOLDERS", "USES", "TARGET"):
                key = w
            elif key == "FOLDERS":
                folders.append(w.strip("/"))
            elif key == "USES":
                uses.append(w)
            elif key != "TARGET":
                raise TableError(f"layer {name}: unexpected '{w}'")
        if name in seen:
            raise TableError(f"layer {name} is listed twice")
        if not folders:
            raise TableError(f"layer {name} has no folders")
        for u in uses:
            if u not in seen:
                raise TableError(f"layer {name} uses '{u}', which is not a layer listed above it")
        seen.add(name)
        rows.append((name, folders, uses))
    if not rows:
        raise TableError("the layer table has no rows")
    return rows


def allowed_layers(rows):
    """Each layer with the set of layers it may include: itself and everything it uses, transitively."""
    allowed = {}
    for name, _, uses in rows:
        reach = {name}
        for u in uses:
            reach |= allowed[u]
        allowed[name] = reach
    return allowed


def layer_of(path, folder_owner):
    """The layer of a root-relative path: the one naming the longest folder that holds it."""
    best, best_len = None, -1
    for folder, owner in folder_owner.items():
        if (path == folder or path.startswith(folder + "/")) and len(folder) > best_len:
            best, best_len = owner, len(folder)
    return best


def check(root):
    rows = read_table(os.path.join(root, "cmake", "Layers.cmake"))
    allowed = allowed_layers(rows)
    folder_owner = {}
    for name, folders, _ in rows:
        for f in folders:
            if f in folder_owner:
                raise TableError(f"folder {f} is named by both {folder_owner[f]} and {name}")
            folder_owner[f] = name
    tops = sorted({f.split("/")[0] for f in folder_owner})

    faults = []
    for top in tops:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for fn in sorted(filenames):
                if not fn.endswith(SOURCE_SUFFIXES):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, fn), root).replace(os.sep, "/")
                own = layer_of(rel, folder_owner)
                if own is None:
                    faults.append(f"{rel}: in no layer (add its folder to cmake/Layers.cmake)")
                    continue
                with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as src:
                    for lineno, line in enumerate(src, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        other = layer_of(target, folder_owner)
                        if other is None:
                            if target.split("/")[0] in tops:
                                faults.append(f"{rel}:{lineno}: includes {target}, which is in no layer")
                            continue
                        if other not in allowed[own]:
                            faults.append(f"{rel}:{lineno}: layer {own} includes {target} of layer {other}, "
                                          f"which {own} does not use")
    return faults


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = ap.parse_args(argv)
    try:
        faults = check(os.path.abspath(args.root))
    except TableError as e:
        print(f"check_layers: cmake/Layers.cmake: {e}", file=sys.stderr)
        return 1
    for f in faults:
        print(f"check_layers: {f}", file=sys.stderr)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layer table (cmake/Layers.cmake)",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
