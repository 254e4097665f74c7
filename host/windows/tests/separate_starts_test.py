#!/usr/bin/env python3
"""The program's separate starts under Wine: a second start hands its link to the running one and ends
with 0, a minimised window comes back, a start after the running one was killed becomes the instance, an
engine that is not made ends the start with 1, a window of another executable is handed nothing, and the
program itself hands over and refuses to start without its data folder.

Usage: separate_starts_test.py brindlewick_testhost.exe brindlewick.exe
Needs WINEPREFIX (made), DISPLAY and BRINDLEWICK_WINE64 in the environment."""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

WINE = os.environ.get("BRINDLEWICK_WINE64", "wine64")
TEST_HOST, PROGRAM = sys.argv[1], sys.argv[2]
del sys.argv[1:3]


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Starts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="brindlewick-starts-")
        self.processes = []

    def tearDown(self):
        # Nothing outlives a case: a start still running is killed.
        for process, _ in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def start(self, program, *arguments, **environment):
        """A start of its own log file, which the test host writes line by line."""
        log = os.path.join(self.folder, f"start{len(self.processes)}.log")
        env = dict(os.environ, BRINDLEWICK_TEST_HOST_LOG=windows_path(log))
        env.update({f"BRINDLEWICK_TEST_HOST_{k.upper()}": v for k, v in environment.items()})
        process = subprocess.Popen([WINE, program, *arguments], env=env, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, text=True)
        self.processes.append((process, log))
        return process

    def lines(self, process):
        log = dict(self.processes)[process]
        if not os.path.exists(log):
            return []
        with open(log, encoding="utf-8", errors="replace") as f:
            return [line.rstrip("\n").split(" ", 1)[1] for line in f if " " in line]

    def wait_for(self, process, text, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.lines(process):
                return
            if process.poll() is not None:
                break
            time.sleep(0.05)
        self.fail(f"no {text!r} within {timeout} s; the log: {self.lines(process)}")

    def ended(self, process, timeout=30):
        try:
            return process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the start did not end within {timeout} s; the log: {self.lines(process)}")

    def read_until(self, process, text, timeout=30):
        """Lines of the program's standard output up to one that holds the text."""
        seen = []
        done = threading.Event()

        def read():
            for line in process.stdout:
                seen.append(line.rstrip("\n"))
                if text in line:
                    done.set()
                    return
        reader = threading.Thread(target=read, daemon=True)
        reader.start()
        if not done.wait(timeout):
            self.fail(f"no {text!r} within {timeout} s; the output: {seen}")
        return seen

    def test_a_second_start_hands_its_link_over_and_ends_with_0(self):
        first = self.start(TEST_HOST, close_after_links="1")
        self.wait_for(first, "ready")
        second = self.start(TEST_HOST, "--flag", "brindlewick://recipe/r1")
        self.assertEqual(self.ended(second), 0)
        self.assertEqual(self.ended(first), 0)
        mine = self.lines(first)
        self.assertIn("link brindlewick://recipe/r1", mine)
        self.assertEqual(mine[-3:], ["destroyed", "registrations 12", "exit 0"])
        # The second start opened nothing of its own.
        self.assertEqual(self.lines(second), ["start", "registrations 0", "exit 0"])

    def test_a_minimised_window_is_restored(self):
        first = self.start(TEST_HOST, close_after_links="1", minimize="1")
        self.wait_for(first, "ready minimised")
        second = self.start(TEST_HOST, "brindlewick://recipe/r2")
        self.assertEqual(self.ended(second), 0)
        self.assertEqual(self.ended(first), 0)
        mine = self.lines(first)
        after_link = mine[mine.index("link brindlewick://recipe/r2"):]
        self.assertIn("size 0", after_link, mine)  # SIZE_RESTORED

    def test_after_the_instance_was_killed_a_new_start_is_the_instance(self):
        first = self.start(TEST_HOST)
        self.wait_for(first, "ready")
        os.kill(first.pid, signal.SIGKILL)
        first.wait()
        again = self.start(TEST_HOST, close_after_links="1")
        self.wait_for(again, "ready", timeout=15)
        closer = self.start(TEST_HOST, "brindlewick://recipe/r3")
        self.assertEqual(self.ended(closer), 0)
        self.assertEqual(self.ended(again), 0)
        self.assertIn("link brindlewick://recipe/r3", self.lines(again))

    def test_an_engine_that_is_not_made_ends_the_start_with_1(self):
        start = self.start(TEST_HOST, fail_engine="1")
        self.assertEqual(self.ended(start), 1)
        self.assertEqual(self.lines(start)[-2:], ["registrations 0", "exit 1"])

    def test_a_window_of_another_executable_is_handed_nothing(self):
        # The test host makes a window of the program's class and title, but it is another executable:
        # the program's start sends it nothing, waits out the mutex the test host holds, and opens its own.
        impostor = self.start(TEST_HOST)
        self.wait_for(impostor, "ready")
        program = self.start(PROGRAM, "brindlewick://invite/secret")
        self.read_until(program, "Brindlewick: first frame", timeout=30)
        self.assertFalse([line for line in self.lines(impostor) if line.startswith("link")])

    def test_the_program_hands_over_and_needs_its_data_folder(self):
        first = self.start(PROGRAM)
        self.read_until(first, "Brindlewick: first frame")
        second = self.start(PROGRAM, "brindlewick://recipe/r4")
        self.assertEqual(self.ended(second), 0)
        self.read_until(first, "Brindlewick: launch link brindlewick://recipe/r4")
        first.kill()
        first.wait()

        # A copy without the engine's data folder beside it loads nothing from where it is started.
        elsewhere = os.path.join(self.folder, "elsewhere")
        os.makedirs(elsewhere)
        shutil.copy(PROGRAM, elsewhere)
        lonely = self.start(os.path.join(elsewhere, os.path.basename(PROGRAM)))
        self.assertEqual(self.ended(lonely), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
