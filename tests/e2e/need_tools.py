"""A journey whose tool is missing exits 77, which ctest reports as a skip, naming the
tool and its Debian package. Under test.sh (GLIMMET_REQUIRE_TOOLS=1), which installs them
all, a missing tool fails instead."""

import importlib.util
import os
import shutil
import sys

SKIP = 77


def _missing(what):
    if os.environ.get("GLIMMET_REQUIRE_TOOLS") == "1":
        sys.exit(f"FAIL: missing {what}")
    print(f"SKIP: missing {what}")
    sys.exit(SKIP)


def need_tools(*wanted):
    """Each of wanted is 'tool:package'."""
    missing = [f"{t} (Debian package {p})" for t, p in (w.split(":") for w in wanted) if shutil.which(t) is None]
    if missing:
        _missing(", ".join(missing))


def need_module(module, package):
    if importlib.util.find_spec(module) is None:
        _missing(f"the Python module {module} (Debian package {package})")
