#!/usr/bin/env python3
"""The layer check on a made-up tree: it passes a tree that keeps the layers and its links, and names
an include into a higher layer and an include of a library that the including target does not link."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "layercheck.py")

# Three libraries, low to high: utils, database (links utils), ui (a screen and a widget below it; links
# what the case says).
FILES = {
    "app/utils/util.h": "#pragma once\n",
    "app/utils/util.cpp": '#include "app/utils/util.h"\n',
    "app/database/db.h": '#pragma once\n#include "app/utils/util.h"\n',
    "app/database/db.cpp": '#include "app/database/db.h"\n',
    "app/ui/screens/view.h": "#pragma once\n",
    "app/ui/widgets/control.h": "#pragma once\n",
    "app/ui/widgets/control.cpp": '#include "app/ui/widgets/control.h"\n',
}


def write_tree(root, view_source, extras, ui_links):
    source, build = os.path.join(root, "src"), os.path.join(root, "build")
    files = dict(FILES, **{"app/ui/screens/view.cpp": view_source})
    for rel, extra in extras.items():
        files[rel] += extra
    for rel, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(source, rel)), exist_ok=True)
        with open(os.path.join(source, rel), "w") as f:
            f.write(text)
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    os.makedirs(reply)
    libraries = {
        "utils": (["app/utils/util.h", "app/utils/util.cpp"], []),
        "database": (["app/database/db.h", "app/database/db.cpp"], ["utils"]),
        "ui": (["app/ui/screens/view.h", "app/ui/screens/view.cpp", "app/ui/widgets/control.h",
                "app/ui/widgets/control.cpp"], ui_links),
    }
    entries = []
    for name, (sources, links) in libraries.items():
        target = {
            "id": name + "::@1", "name": name, "type": "STATIC_LIBRARY",
            "sources": [{"path": s} for s in sources],
            "dependencies": [{"id": d + "::@1"} for d in links],
            "compileGroups": [{"includes": [{"path": source}]}],
        }
        with open(os.path.join(reply, f"target-{name}.json"), "w") as f:
            json.dump(target, f)
        entries.append({"id": target["id"], "name": name, "jsonFile": f"target-{name}.json"})
    with open(os.path.join(reply, "codemodel-v2-1.json"), "w") as f:
        json.dump({"paths": {"source": source, "build": build}, "configurations": [{"targets": entries}]}, f)
    with open(os.path.join(reply, "index-1.json"), "w") as f:
        json.dump({"reply": {"codemodel-v2": {"jsonFile": "codemodel-v2-1.json"}}}, f)
    return build


class LayerCheck(unittest.TestCase):
    def test_cases(self):
        # (what, the screen's source, extra lines of other sources, ui's links, the expected faults)
        cases = [
            ("a tree that keeps its layers", '#include "app/database/db.h"\n', {}, ["database"], []),
            ("a header reached through a linked library's own links", '#include "app/utils/util.h"\n', {},
             ["database"], []),
            ("a quoted include beside the file", '#include "view.h"\n', {}, [], []),
            ("a screen that includes a widget", '#include "app/ui/widgets/control.h"\n', {}, [], []),
            ("an include into a higher layer", "", {"app/utils/util.cpp": '#include "app/ui/screens/view.h"\n'}, [],
             ["app/utils/util.cpp: includes app/ui/screens/view.h of the higher layer app/ui/screens",
              "app/utils/util.cpp: includes app/ui/screens/view.h of ui, which utils does not link"]),
            ("a widget that includes a screen", "",
             {"app/ui/widgets/control.cpp": '#include "app/ui/screens/view.h"\n'}, [],
             ["app/ui/widgets/control.cpp: includes app/ui/screens/view.h of the higher layer app/ui/screens"]),
            ("an include of a library that is not linked", "#include <app/database/db.h>\n", {}, ["utils"],
             ["app/ui/screens/view.cpp: includes app/database/db.h of database, which ui does not link"]),
        ]
        for what, view_source, extras, links, expected in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                build = write_tree(root, view_source, extras, links)
                run = subprocess.run([sys.executable, SCRIPT, build], capture_output=True, text=True)
                self.assertEqual(run.stdout.splitlines(), expected, run.stderr)
                self.assertEqual(run.returncode, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
