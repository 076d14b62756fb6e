#!/usr/bin/env python3
"""scripts/check-layers on a small configured tree (tests/fixtures/CheckLayers) with
faults planted in a copy of it."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")
FIXTURE = os.path.join(ROOT, "tests", "fixtures", "CheckLayers")


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="check-layers-")
        cls.source = os.path.join(cls.folder, "source")
        cls.build = os.path.join(cls.folder, "build")
        cls.fuzz_build = os.path.join(cls.folder, "fuzz")
        shutil.copytree(FIXTURE, cls.source)
        for build, options in ((cls.build, []), (cls.fuzz_build, ["-DFIXTURE_FUZZ=ON"])):
            subprocess.run(["cmake", "-S", cls.source, "-B", build, "-G", "Ninja"] + options,
                           check=True, stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def run_check(self, planted=None, builds=None):
        """Runs the check on `builds` (the main tree by default) with `planted` (file,
        include line) added to the copy."""
        path = original = None
        if planted:
            path = os.path.join(self.source, planted[0])
            with open(path, encoding="utf-8") as file:
                original = file.read()
            with open(path, "w", encoding="utf-8") as file:
                file.write(f"#include \"{planted[1]}\"\n" + original)
        try:
            return subprocess.run([sys.executable, SCRIPT] + (builds or [self.build]) +
                                  ["--source", self.source], capture_output=True, text=True)
        finally:
            if path:
                with open(path, "w", encoding="utf-8") as file:
                    file.write(original)

    def test_clean_tree_passes_including_what_links_reach_indirectly(self):
        # renderer/Renderer.cpp includes platform/os through engine's link.
        for builds in ([self.build], [self.build, self.fuzz_build]):
            result = self.run_check(builds=builds)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertEqual(result.stdout, "")

    def test_faults_are_reported_with_file_line_and_reason(self):
        cases = [
            ("upward", "engine/Engine.cpp", "renderer/Renderer.h",
             "engine/Engine.cpp:1: includes renderer/Renderer.h: "
             "layer renderer is not below engine"),
            ("upward from a header", "platform/os/Os.h", "engine/Engine.h",
             "platform/os/Os.h:1: includes engine/Engine.h: layer engine is not below platform/os"),
            ("sibling of the same rank", "platform/os/Os.cpp", "platform/math/Math.h",
             "platform/os/Os.cpp:1: includes platform/math/Math.h: "
             "layer platform/math is not below platform/os"),
            ("library not linked", "engine/Engine.cpp", "platform/math/Math.h",
             "engine/Engine.cpp:1: includes platform/math/Math.h of fixture_math, "
             "which fixture_engine does not link"),
            ("header of a library not linked", "renderer/Renderer.h", "platform/math/Math.h",
             "renderer/Renderer.h:1: includes platform/math/Math.h of fixture_math, "
             "which fixture_renderer does not link"),
        ]
        for name, file, include, expected in cases:
            with self.subTest(name):
                result = self.run_check((file, include))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout.splitlines(), [expected])

    def test_a_second_tree_checks_the_programs_only_it_builds(self):
        planted = ("fuzz/Fuzz.cpp", "platform/math/Math.h")
        result = self.run_check(planted, [self.build, self.fuzz_build])
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(),
                         ["fuzz/Fuzz.cpp:1: includes platform/math/Math.h of fixture_math, "
                          "which fixture_fuzz does not link"])

    def test_unconfigured_build_folder_is_an_error(self):
        result = subprocess.run([sys.executable, SCRIPT, self.folder, "--source", self.source],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn("has no compile_commands.json", result.stderr)


if __name__ == "__main__":
    unittest.main()
