#!/usr/bin/env python3
"""Counts the calls of built-in functions in real 1C modules.

Usage: builtin_counts.py [CORPUS] [TOP]
CORPUS defaults to ../shared/corpus beside the project; the module texts
under modules/ and expected/*.module.txt are read (Windows-1251). A call is
a built-in name (translator/BuiltinNames.cpp) followed by "(" and not
preceded by "." (a method of an object is no global built-in).
"""
import collections
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
corpus = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root.parent / "shared" / "corpus"
top = int(sys.argv[2]) if len(sys.argv) > 2 else 60

table = (root / "translator" / "BuiltinNames.cpp").read_text(encoding="utf-8")
english = {ru.upper(): en for ru, en in re.findall(r'\{"([^"]+)"_w, "([^"]+)"_w\}', table)}

files = [p for p in (corpus / "modules").rglob("*") if p.suffix.lower() in (".1s", ".txt")]
files += sorted((corpus / "expected").glob("*.module.txt"))
counts = collections.Counter()
call = re.compile(r"(?<![.\w])([^\W\d]\w*)\s*\(")
for path in files:
    text = path.read_bytes().decode("cp1251")
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r'"[^"\n]*"', '""', text)
    for name in call.findall(text):
        key = name.upper()
        if key in english:
            counts[key] += 1

print(f"{len(files)} module texts")
for name, n in counts.most_common(top):
    print(f"{n:6}  {name.capitalize():28} {english[name]}")
