#!/usr/bin/env python3
"""The layer check passes on the tree as it is and fails on planted faults, each in a fresh copy."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
CHECK = os.path.join(ROOT, "tools", "check_layers.py")
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_layers  # noqa: E402

TOP_FOLDERS = sorted({f.split("/")[0] for _, folders, _ in check_layers.read_table(
    os.path.join(ROOT, "cmake", "Layers.cmake")) for f in folders})


def copy_tree(dest):
    """The table and every layer folder's sources (nothing else is read by the check)."""
    os.makedirs(os.path.join(dest, "cmake"))
    shutil.copy(os.path.join(ROOT, "cmake", "Layers.cmake"), os.path.join(dest, "cmake"))
    for top in TOP_FOLDERS:
        src = os.path.join(ROOT, top)
        if os.path.isdir(src):
            shutil.copytree(src, os.path.join(dest, top),
                            ignore=lambda d, names: [n for n in names
                                                     if os.path.isfile(os.path.join(d, n))
                                                     and not n.endswith((".h", ".cpp"))])


def run_check(root):
    p = subprocess.run([sys.executable, CHECK, "--root", root], capture_output=True, text=True)
    return p.returncode, p.stderr


def append(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "a", encoding="utf-8") as f:
        f.write(text)


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="check_layers_")
        copy_tree(self.tmp)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_tree_is_clean(self):
        code, err = run_check(self.tmp)
        self.assertEqual(code, 0, err)

    def test_planted_faults_are_reported(self):
        # (what is planted, file, text appended, words the report must hold)
        cases = [
            ("engine includes the game", "engine/io/Json.h", '#include "core/GameTypes.h"\n',
             ["engine/io/Json.h", "layer engine includes core/GameTypes.h of layer core"]),
            ("core includes a screen", "core/PopupManager.cpp", '#include "menus/main/MainScene.h"\n',
             ["core/PopupManager.cpp", "layer core includes menus/main/MainScene.h of layer menus"]),
            ("menus include the play screen", "menus/startup/LoadingScene.cpp",
             '  #  include "gameplay/scene/GameScene.h"\n', ["layer menus includes gameplay/scene/GameScene.h"]),
            ("a piece includes the turn cycle", "gameplay/items/ItemSlot.cpp",
             '#include "gameplay/control/PlayController.h"\n',
             ["layer gameplay_pieces includes gameplay/control/PlayController.h of layer gameplay_turn"]),
            ("the kit includes a shared window", "ui/Widgets.h", '#include <ui/shared/BuyPopup.h>\n',
             ["layer ui includes ui/shared/BuyPopup.h of layer ui_shared"]),
            ("a folder no layer names", "gameplay/stray/Stray.cpp", "int stray;\n",
             ["gameplay/stray/Stray.cpp: in no layer"]),
            ("an include of a folder no layer names", "gameplay/hud/HudLayout.h", '#include "gameplay/stray/X.h"\n',
             ["includes gameplay/stray/X.h, which is in no layer"]),
        ]
        for what, rel, text, words in cases:
            with self.subTest(what):
                shutil.rmtree(self.tmp)
                copy_tree(self.tmp)
                append(self.tmp, rel, text)
                code, err = run_check(self.tmp)
                self.assertEqual(code, 1, what)
                for w in words:
                    self.assertIn(w, err, what)

    def test_commented_include_and_allowed_include_pass(self):
        append(self.tmp, "core/PopupManager.cpp", '// #include "menus/main/MainScene.h"\n')
        append(self.tmp, "menus/startup/LoadingScene.cpp", '#include "run/StageSaveManager.h"\n')
        code, err = run_check(self.tmp)
        self.assertEqual(code, 0, err)

    def test_broken_tables_are_refused(self):
        table = os.path.join(self.tmp, "cmake", "Layers.cmake")
        with open(table, encoding="utf-8") as f:
            base = f.read()
        # (what, row pattern, replacement, words the report must hold)
        cases = [
            ("a layer used before it is listed", r"(quellbrand_layer\(core\s+FOLDERS\s+core\s+USES\s+engine)\)",
             r"\1 menus)", "uses 'menus', which is not a layer listed above"),
            ("a layer listed twice", r"quellbrand_layer\(run\b", "quellbrand_layer(core", "listed twice"),
            ("a folder named twice", r"(quellbrand_layer\(run\s+FOLDERS\s+run)\b", r"\1 core", "named by both"),
        ]
        for what, pattern, replacement, words in cases:
            with self.subTest(what):
                broken, n = re.subn(pattern, replacement, base, count=1)
                self.assertEqual(n, 1, what)
                with open(table, "w", encoding="utf-8") as f:
                    f.write(broken)
                code, err = run_check(self.tmp)
                self.assertEqual(code, 1, what)
                self.assertIn(words, err, what)

if __name__ == "__main__":
    unittest.main()
