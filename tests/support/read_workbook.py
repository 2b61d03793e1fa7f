#!/usr/bin/env python3
"""Prints a workbook as JSON, as a spreadsheet reads it: per sheet its name, whether it runs
right to left, its frozen cell, and every cell's value, type and number format."""
import datetime
import json
import sys

import openpyxl


def value(cell):
    v = cell.value
    if isinstance(v, datetime.datetime):
        if v.hour or v.minute:
            return v.strftime("%H:%M")
        return v.date().isoformat()
    if isinstance(v, datetime.date):
        return v.isoformat()
    if isinstance(v, datetime.time):
        return v.strftime("%H:%M")
    return v


book = openpyxl.load_workbook(sys.argv[1])
sheets = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        rows.append([{"value": value(c), "type": c.data_type, "format": c.number_format}
                     for c in row])
    sheets.append({"name": sheet.title, "rightToLeft": bool(sheet.sheet_view.rightToLeft),
                   "frozen": sheet.freeze_panes, "rows": rows})
json.dump(sheets, sys.stdout, ensure_ascii=False)
