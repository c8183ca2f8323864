#!/usr/bin/env python3
"""Lists the longest functions in the C++ sources, longest first.

    tools/longest_functions.py [--top N] [--over LINES] [--tables] [DIR...]

A function's length is its lines from the line of its name to its closing
brace, both counted. Without DIR: src/. --over LINES lists only those longer
than LINES and exits 1 when there is one (the house rule is 120, data tables
excepted). --tables also lists initialised variables (data tables), marked
"data". A scan that matches braces, skipping comments, strings, character
literals and preprocessor lines: good enough for this tree's code, not a
C++ parser.
"""

import argparse
import bisect
import os
import re
import sys

RAW_STRING = re.compile(r'(?:u8|[uUL])?R"([^(\s]{0,16})\(')


def strip(text):
    """The text with comments, literals and preprocessor lines blanked out
    (newlines kept, so that line numbers stay)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A preprocessor line, with its continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append("\n")
                    i += 2
                    continue
                i += 1
            continue
        if c == "/" and text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
            continue
        if c == "/" and text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append("\n" * text.count("\n", i, end))
            i = end
            continue
        raw = RAW_STRING.match(text, i) if c in 'uULR' else None
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, raw.end())
            end = n if end < 0 else end + len(close)
            out.append('""' + "\n" * text.count("\n", i, end))
            i = end
            continue
        if c in "\"'":
            # A digit separator (1'000) is not a character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
            line_start = False
            continue
        out.append(c)
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return "".join(out)


ACCESS = re.compile(r"^\s*(?:(?:public|private|protected)\s*:(?!:)\s*)+")
TEMPLATE = re.compile(r"^\s*template\s*<")
TYPE_KEYWORD = re.compile(r"^\s*(?:typedef\s+)?(?:class|struct|union|enum)\b")
NAMESPACE = re.compile(r'^\s*(?:inline\s+)?(?:namespace\b|extern\s*""\s*$)')
OPERATOR = re.compile(r"\boperator\s*(?:\(\)|[^\s(]+)")
NAME_BEFORE_PAREN = re.compile(r"((?:~?[A-Za-z_]\w*\s*(?:<[^;{}()]*>)?\s*::\s*)*~?[A-Za-z_]\w*|\boperator\b\S*)\s*$")


def skip_template(header):
    """The header without its leading template <...> clauses."""
    while True:
        m = TEMPLATE.match(header)
        if not m:
            return header
        depth, i = 1, m.end()
        while i < len(header) and depth:
            depth += {"<": 1, ">": -1}.get(header[i], 0)
            i += 1
        header = header[i:]


def depth0_index(header, chars):
    """Index of the first of chars outside parentheses, brackets and angle-less scans, or -1."""
    depth = 0
    for i, c in enumerate(header):
        if c in "([":
            depth += 1
        elif c in ")]":
            depth -= 1
        elif depth == 0 and c in chars:
            return i
    return -1


def classify(header):
    """('namespace'|'type'|'function'|'data'|'block', name) for the text before a '{'."""
    h = ACCESS.sub("", skip_template(header))
    if not h.strip() or NAMESPACE.match(h):
        return "namespace", ""
    if TYPE_KEYWORD.match(h) and depth0_index(h, "=") < 0:
        m = re.match(r"^\s*(?:typedef\s+)?(?:class|struct|union|enum)(?:\s+(?:class|struct))?\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)?", h)
        return "type", (m.group(1) or "") if m else ""
    plain = OPERATOR.sub("operatorX", h)
    if depth0_index(plain, "=") >= 0:
        return "data", re.sub(r"\s+", " ", h.strip())[:60]
    paren = plain.find("(")
    if paren < 0:
        return "block", ""
    m = NAME_BEFORE_PAREN.search(h[: h.find("(")] if "operator" not in h else h[: h.find("(", h.find("operator") + 9)])
    return "function", re.sub(r"\s+", "", m.group(1)) if m else "?"


def member_init_brace(header):
    """True when the '{' continues a constructor's initialiser list (x_{1})."""
    close = header.rfind(")")
    if close < 0:
        return False
    after = header[close + 1 :]
    if not re.search(r"(?<!:):(?!:)", after):
        return False
    return bool(re.search(r"[\w>]\s*$", header)) and not re.search(
        r"\b(?:const|override|final|noexcept|mutable|try)\s*$", header
    )


def scan(path):
    """(length, first line, name, kind) of each function and data table in path."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    found = []
    # Each open brace: (kind, name, first line).
    stack = []
    header_start = 0
    i = 0
    line = 1
    line_at = [0]
    for idx, c in enumerate(text):
        if c == "\n":
            line_at.append(idx + 1)

    def line_of(index):
        return bisect.bisect_right(line_at, index)

    inside = lambda: any(k in ("function", "data", "block") for k, _, _ in stack)
    while i < len(text):
        c = text[i]
        if c == "{":
            if inside():
                stack.append(("block", "", 0))
            else:
                header = text[header_start:i]
                if header.count("(") > header.count(")") or member_init_brace(header):
                    # A brace initialiser (of a member, or a default argument
                    # = {}) is skipped; the header goes on.
                    depth, j = 1, i + 1
                    while j < len(text) and depth:
                        depth += {"{": 1, "}": -1}.get(text[j], 0)
                        j += 1
                    i = j
                    continue
                kind, name = classify(header)
                stripped = skip_template(ACCESS.sub("", header))
                offset = len(header) - len(stripped.lstrip())
                first = line_of(header_start + max(0, offset))
                if kind == "function":
                    # The line of the name, not of a return type on the line before.
                    pos = header.find(name.split("::")[-1]) if name and name != "?" else -1
                    if pos >= 0:
                        first = line_of(header_start + pos)
                    scopes = [n for k, n, _ in stack if k == "type" and n]
                    if scopes and "::" not in name:
                        name = "::".join(scopes) + "::" + name
                stack.append((kind, name, first))
            header_start = i + 1
        elif c == "}":
            if stack:
                kind, name, first = stack.pop()
                if kind in ("function", "data") and not inside():
                    found.append((line_of(i) - first + 1, first, name, kind))
            header_start = i + 1
        elif c == ";" and not inside():
            header_start = i + 1
        i += 1
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("dirs", nargs="*", default=None)
    parser.add_argument("--top", type=int, default=15)
    parser.add_argument("--over", type=int, default=None)
    parser.add_argument("--tables", action="store_true")
    args = parser.parse_args()
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    dirs = args.dirs or [os.path.join(root, "src")]
    rows = []
    for d in dirs:
        for base, _, names in os.walk(d):
            for name in sorted(names):
                if name.endswith((".cpp", ".h", ".hpp", ".cc")):
                    path = os.path.join(base, name)
                    for length, first, fn, kind in scan(path):
                        if kind == "data" and not args.tables:
                            continue
                        rows.append((length, os.path.relpath(path, root), first, fn, kind))
    rows.sort(key=lambda r: (-r[0], r[1], r[2]))
    if args.over is not None:
        rows = [r for r in rows if r[0] > args.over]
    else:
        rows = rows[: args.top]
    for length, path, first, fn, kind in rows:
        print(f"{length:5d}  {path}:{first}  {fn}" + ("  (data)" if kind == "data" else ""))
    return 1 if args.over is not None and rows else 0


if __name__ == "__main__":
    sys.exit(main())
