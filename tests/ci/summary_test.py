#!/usr/bin/env python3
"""The CI summary names each test that passed only on its second try, with the cases that failed the first time, and
none that passed at once or failed both times; and each statement that the plans of the walks found listed as walking
and planned without a walk, once however often it was found."""
import pathlib
import subprocess
import sys
import tempfile


def attempt(number, name, output, passed):
    return (f"{number}/3 Testing: {name}\n{number}/3 Test: {name}\nCommand: \"{name}\"\nOutput:\n"
            f"----------------------------------------------------------\n{output}<end of output>\n"
            f"Test time =   1.00 sec\n----------------------------------------------------------\n"
            + ("Test Passed.\n" if passed else "Test Failed.\n")
            + "----------------------------------------------------------\n\n")


LOG = "".join([
    attempt(1, "money.2", "[  FAILED  ] CashBook.KeepsItsOrder (12 ms)\n[  FAILED  ] Dates/Week.Ends/1, where GetParam() = 7\n"
            "[  FAILED  ] 2 tests, listed below:\n[  FAILED  ] CashBook.KeepsItsOrder\n", False),
    attempt(2, "money.1", "", True),
    attempt(3, "walks.KillWalk.Receipt", "Segmentation fault\n", False),
    attempt(1, "money.2", "", True),
    attempt(3, "walks.KillWalk.Receipt", "", True),
    attempt(3, "data.4", "[  FAILED  ] Jobs.AreClaimedOnce (3 ms)\n", False),
    attempt(3, "data.4", "[  FAILED  ] Jobs.AreClaimedOnce (3 ms)\n", False),
])

# A case's properties as GoogleTest writes them; the plans ran twice.
PLANS = """<?xml version="1.0" encoding="UTF-8"?>
<testsuites><testsuite name="PlansOfTheWalks">
<testcase name="NoStatementOfTheWalksWalksAGrowingTable/Server" classname="PlansOfTheWalks" status="run" time="9.5">
<properties><property name="planned_without_a_walk" value="SELECT 1 FROM &quot;lager&quot;&#x0A;SELECT 2"/></properties>
</testcase></testsuite></testsuites>
"""

with tempfile.TemporaryDirectory() as folder:
    (pathlib.Path(folder) / "server").mkdir()
    (pathlib.Path(folder) / "server" / "LastTest.log").write_text(LOG)
    for process in (1, 2):
        (pathlib.Path(folder) / "server" / f"bench-{process}.xml").write_text(PLANS)
    summary = pathlib.Path(__file__).resolve().parents[2] / ".ci" / "summary"
    printed = subprocess.run([sys.executable, summary, folder], check=True, capture_output=True, text=True).stdout
    expected = ("Passed only on the second try, 2 (run, test: cases that failed the first time); mend them:\n"
                "  server   money.2: CashBook.KeepsItsOrder, Dates/Week.Ends/1\n"
                "  server   walks.KillWalk.Receipt: its process ended before it named a case\n")
    if not printed.endswith(expected):
        sys.exit(f"The summary printed:\n{printed}\nnot ending in:\n{expected}")
    listed = ("Listed in tests/bench/statements_that_walk.txt and planned without a walk, 2 (case: statement); take "
              "them out once they no longer walk:\n"
              "  PlansOfTheWalks.NoStatementOfTheWalksWalksAGrowingTable/Server: SELECT 1 FROM \"lager\"\n"
              "  PlansOfTheWalks.NoStatementOfTheWalksWalksAGrowingTable/Server: SELECT 2\n")
    if listed not in printed:
        sys.exit(f"The summary printed:\n{printed}\nnot:\n{listed}")
