#!/usr/bin/env python3
"""Writes the example bin set resources/Examples/BIN/ANSI_2011.xls from the published tables in
data/bins/published/, in the bin file's text form. Run it again after a table changes; the data
tests check that the committed file is what the program's own writer makes of the tables."""
import csv
import struct
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TABLES = ROOT / "data" / "bins" / "published"
OUTPUT = ROOT / "resources" / "Examples" / "BIN" / "ANSI_2011.xls"
TITLE = "ANSI C78.377-2008"


def fixed(text, decimals):
    """The value as a 32-bit float would hold it, rounded half away from zero."""
    value = struct.unpack("<f", struct.pack("<f", float(text)))[0]
    rounded = Decimal(value).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    return format(rounded, "f")


def main():
    lines = [TITLE]
    with open(TABLES / "ansi_c78377_2008_quadrangles.csv", newline="") as table:
        for row in csv.DictReader(table):
            lines.append(row["name"] + "\t")
            for k in range(1, 5):
                lines.append(fixed(row[f"x{k}"], 4) + "\t" + fixed(row[f"y{k}"], 4))
    lines.append("\t\t\t\t\t")
    lines.append("CCT\tPoint(cx)\tPoint(cy)\ta\tb\tEllipse Rotation Angle")
    with open(TABLES / "macadam_ellipses.csv", newline="") as table:
        for row in csv.DictReader(table):
            lines.append("\t".join([row["name"], fixed(row["cx"], 3), fixed(row["cy"], 3), fixed(row["a"], 5),
                                    fixed(row["b"], 5), fixed(row["angle_deg"], 2)]))
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    OUTPUT.write_bytes(("\r\n".join(lines) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
