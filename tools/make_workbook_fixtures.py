#!/usr/bin/python3
"""Writes the workbook fixtures of the data-file tests into tests/fixtures/workbooks/.

Run once with /usr/bin/python3 from the repository's top folder; the outputs are committed. Needs Debian's
python3-xlwt and python3-openpyxl.
"""
import os
import struct
import zipfile

import openpyxl
import xlwt

OUT = os.path.join("tests", "fixtures", "workbooks")

# A single-measurement sheet: key cells in column A, values in column B, one empty value.
MEASURE_ROWS = [
    ("Model Name", "ORVA ONE"),
    ("Serial Number", "AB12"),
    ("Time", "2024/01/02_10:11:12"),
    ("Memo", None),
    ("Note", "Caf\u00e9 \u00b5s"),
    ("LambdaPValue(mW/m^2)", 250),
    ("380nm(mW/m^2)", 0.5),
    ("381nm(mW/m^2)", 1),
    ("382nm(mW/m^2)", 0.25),
]

# A sheet whose cells start at B2, with an empty cell inside a row.
OFFSET_CELLS = [(2, 2, "x"), (2, 3, 1.5), (3, 2, "y"), (3, 4, 2)]


# A transmittance table of 758 to 760 nm as a spreadsheet saves it, whole and with the reference's
# 759 nm cell emptied.
TRANSMIT_ROWS = [
    ("Wavelength(nm)", "758nm(mW/m^2)", "759nm(mW/m^2)", "760nm(mW/m^2)"),
    ("A", 2, 4, 1),
    ("B", 1, 0.5, 0.25),
    ("Ratio", 0.5, 0.125, 0.25),
]


def transmit_cells(empty=None):
    return [(r, c, value) for r, row in enumerate(TRANSMIT_ROWS, start=1)
            for c, value in enumerate(row, start=1) if (r, c) != empty]


def write_xls(path, cells):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for row, column, value in cells:
        sheet.write(row - 1, column - 1, value)
    book.save(path)


def write_xlsx(path, cells):
    book = openpyxl.Workbook()
    sheet = book.active
    for row, column, value in cells:
        sheet.cell(row=row, column=column, value=value)
    book.save(path)


def measure_cells():
    cells = []
    for i, (key, value) in enumerate(MEASURE_ROWS, start=1):
        cells.append((i, 1, key))
        if value is not None:
            cells.append((i, 2, value))
    return cells


def password_xls(source, path):
    """The measurement workbook with its write-access record turned into a password record."""
    data = bytearray(open(source, "rb").read())
    at = data.find(struct.pack("<HH", 0x005C, 112))
    assert at > 0, "no write-access record"
    data[at:at + 2] = struct.pack("<H", 0x002F)
    data[at + 4:at + 10] = struct.pack("<HHH", 0, 0x1234, 0x5678)
    open(path, "wb").write(bytes(data))


def zip_bomb(path):
    """An archive whose sheet part inflates to 200 MiB of blanks."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        archive.writestr("[Content_Types].xml", "<Types/>")
        with archive.open("xl/worksheets/sheet1.xml", "w", force_zip64=True) as part:
            part.write(b"<worksheet>")
            block = b" " * (1 << 20)
            for _ in range(200):
                part.write(block)
            part.write(b"</worksheet>")


def main():
    os.makedirs(OUT, exist_ok=True)
    write_xls(os.path.join(OUT, "measure.xls"), measure_cells())
    write_xlsx(os.path.join(OUT, "measure.xlsx"), measure_cells())
    write_xls(os.path.join(OUT, "offset.xls"), OFFSET_CELLS)
    write_xlsx(os.path.join(OUT, "offset.xlsx"), OFFSET_CELLS)
    text = "".join(f"{k}\t{'' if v is None else v}\r\n" for k, v in MEASURE_ROWS)
    open(os.path.join(OUT, "measure_utf16.txt"), "wb").write(b"\xff\xfe" + text.encode("utf-16-le"))
    password_xls(os.path.join(OUT, "measure.xls"), os.path.join(OUT, "password.xls"))
    whole = open(os.path.join(OUT, "measure.xls"), "rb").read()
    open(os.path.join(OUT, "damaged.xls"), "wb").write(whole[:700])
    whole = open(os.path.join(OUT, "measure.xlsx"), "rb").read()
    open(os.path.join(OUT, "damaged.xlsx"), "wb").write(whole[:len(whole) // 2])
    zip_bomb(os.path.join(OUT, "bomb.xlsx"))
    write_transmit_tables()


def write_transmit_tables():
    for write, extension in ((write_xls, "xls"), (write_xlsx, "xlsx")):
        write(os.path.join(OUT, "transmit." + extension), transmit_cells())
        write(os.path.join(OUT, "transmit_gap." + extension), transmit_cells(empty=(2, 3)))


if __name__ == "__main__":
    main()
