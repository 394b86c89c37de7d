#!/usr/bin/env python3
"""Writes the seven translated sections of resources/lang/ORVAlang.ini from the tables.

The tables (scripts/lang/translations/*.txt) hold one block per key:

    [btnConnect.Caption]
    ENG=Connect
    CHT=連線
    JPN=接続
    ...

ENG is the English text the block was translated from: when [ENG] of the language file says
something else, the block is stale and is not used. ALL=text gives every language the same
text (symbols, units). A value is written to the language file exactly as the table has it.
Lines starting with '#' are comments.

Everything of the language file but the seven sections stays as it is; the sections are
rebuilt after the rest, with the keys and comment lines of [ENG] in [ENG]'s order.

    merge_translations.py          merge; lists keys without a translation and exits 1 if any
    merge_translations.py --todo   print empty blocks for those keys, to paste into a table
    merge_translations.py --check  change nothing; exit 1 when a merge would change the file
"""
import argparse
import pathlib
import re
import sys

CODES = ["CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"]
ROOT = pathlib.Path(__file__).resolve().parents[2]
LANGUAGE_FILE = ROOT / "resources" / "lang" / "ORVAlang.ini"
TABLES = pathlib.Path(__file__).resolve().parent / "translations"

SECTION = re.compile(r"^\s*\[([^\]]*)\]\s*$")


def read_tables(folder):
    """key -> {code: value}, with 'ENG' the English text it was made from."""
    blocks = {}
    for table in sorted(pathlib.Path(folder).glob("*.txt")):
        key = None
        for number, line in enumerate(table.read_text(encoding="utf-8").splitlines(), 1):
            where = f"{table.name}:{number}"
            if not line.strip() or line.startswith("#"):
                continue
            match = SECTION.match(line)
            if match:
                key = match.group(1).strip()
                if key.lower() in {k.lower() for k in blocks}:
                    sys.exit(f"{where}: key {key} has a second block")
                blocks[key] = {}
                continue
            code, sep, value = line.partition("=")
            if key is None or not sep or code not in CODES + ["ENG", "ALL"]:
                sys.exit(f"{where}: expected [key] or CODE=text, got {line!r}")
            if code in blocks[key]:
                sys.exit(f"{where}: {key} has {code} twice")
            blocks[key][code] = value
    for key, block in blocks.items():
        if "ALL" in block:
            for code in CODES:
                block.setdefault(code, block["ALL"])
    return blocks


def split_language_file(text):
    """(lines outside the seven sections, [(key, value) or (None, comment)] of [ENG])."""
    kept, english = [], []
    section = None
    for line in text.splitlines():
        match = SECTION.match(line)
        if match:
            section = match.group(1).strip().upper()
        if section in CODES:
            continue
        kept.append(line)
        if section == "ENG" and not match:
            stripped = line.strip()
            if not stripped:
                english.append((None, ""))
            elif stripped.startswith(";"):
                english.append((None, line))
            elif "=" in stripped:
                key, _, value = stripped.partition("=")
                english.append((key.strip(), value.strip()))
    while kept and not kept[-1].strip():
        kept.pop()
    return kept, english


def merged(text, blocks):
    """The new file text and, per untranslated key, its English text and the codes it lacks."""
    kept, english = split_language_file(text)
    missing = {}
    out = kept[:]
    for code in CODES:
        out += ["", f"[{code}]"]
        written = set()
        for key, value in english:
            if key is None:
                out.append(value)
                continue
            # The reader takes the first of repeated keys; a translation follows that one.
            if key.lower() in written:
                continue
            written.add(key.lower())
            block = blocks.get(key)
            if block is None or block.get("ENG", "").strip() != value or code not in block:
                missing.setdefault(key, (value, []))[1].append(code)
                continue
            out.append(f"{key}={block[code]}")
        while not out[-1]:
            out.pop()
    return "\n".join(out) + "\n", missing


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--todo", action="store_true", help="print empty blocks for untranslated keys")
    parser.add_argument("--check", action="store_true", help="exit 1 when a merge would change the file")
    parser.add_argument("--file", default=LANGUAGE_FILE, type=pathlib.Path, help=argparse.SUPPRESS)
    parser.add_argument("--tables", default=TABLES, type=pathlib.Path, help=argparse.SUPPRESS)
    args = parser.parse_args()

    text = args.file.read_text(encoding="utf-8")
    new_text, missing = merged(text, read_tables(args.tables))

    if args.todo:
        for key, (value, _) in missing.items():
            print(f"[{key}]\nENG={value}")
            for code in CODES:
                print(f"{code}=")
            print()
        return 0
    if args.check:
        if new_text != text:
            print(f"{args.file} is not what the tables give: run {pathlib.Path(__file__).name}", file=sys.stderr)
            return 1
        return 0

    if new_text != text:
        args.file.write_text(new_text, encoding="utf-8")
    for key, (value, codes) in missing.items():
        print(f"no translation for {key} ({value!r}) in {' '.join(codes)}", file=sys.stderr)
    if missing:
        print("add blocks for them (merge_translations.py --todo prints empty ones) and merge again", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
