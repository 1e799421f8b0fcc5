#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Checks the README and the pages of docs/ as a newcomer meets them: every link to a
file of the tree, or to a heading of a page, leads somewhere; the keys' table comes
early in the README; the architecture page opens with the source map."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
pages = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
problems = []


def anchors(page):
    """The anchors a page's headings get, as the common Markdown renderers make them."""
    found = set()
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            text = line.lstrip("#").strip().lower()
            text = re.sub(r"[^\w\- ]", "", text)
            found.add(text.replace(" ", "-"))
    return found


for page in pages:
    text = page.read_text(encoding="utf-8")
    # Links inside code are examples, not links.
    text = re.sub(r"```.*?```", "", text, flags=re.S)
    text = re.sub(r"`[^`\n]*`", "", text)
    for target in LINK.findall(text):
        if re.match(r"[a-z]+:", target):
            continue  # an address outside the tree
        path, _, anchor = target.partition("#")
        linked = (page.parent / path).resolve() if path else page
        where = f"{page.relative_to(root)}: {target}"
        if not linked.exists():
            problems.append(f"{where}: no such file")
        elif anchor and linked.suffix == ".md" and anchor not in anchors(linked):
            problems.append(f"{where}: no such heading in {linked.relative_to(root)}")

readme = (root / "README.md").read_text(encoding="utf-8").splitlines()
keys_row = next((i for i, line in enumerate(readme) if line.startswith("| Key |")), None)
if keys_row is None or keys_row >= 100:
    problems.append("README.md: the keys' table is not within the first 100 lines")
architecture = (root / "docs" / "architecture.md").read_text(encoding="utf-8")
headings = [line for line in architecture.splitlines() if line.startswith("## ")]
if not headings or headings[0] != "## Source map":
    problems.append("docs/architecture.md: the source map is not its first section")

for problem in problems:
    print(problem, file=sys.stderr)
print(f"doc links: {len(pages)} pages, {len(problems)} problems")
sys.exit(1 if problems else 0)
