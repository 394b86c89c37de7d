"""The merge of the translation tables into a language file, on small files of its own."""
import contextlib
import importlib.util
import io
import pathlib
import sys
import tempfile
import types
import unittest
from unittest import mock

TOOL = pathlib.Path(__file__).resolve().parent / "merge_translations.py"
tool_loader = importlib.util.spec_from_file_location("merge_translations", TOOL)
tool = importlib.util.module_from_spec(tool_loader)
tool_loader.loader.exec_module(tool)
CODES = ["CHT", "JPN", "DEU", "ITA", "ESP", "RUS", "FRA"]

LANGUAGE_FILE = """; header
[ENG]
; Buttons
btnConnect.Caption=Connect
sbtnAuto.Caption=Auto\\nMode
btnConnect.Caption=Second one the reader never sees

; Messages
M_DEV_CONNECTED=connected
[DEU]
btnConnect.Caption=hand-made, replaced
[OTHER]
kept=as it is
"""


def block(key, english, **texts):
    lines = [f"[{key}]", f"ENG={english}"]
    lines += [f"{code}={text}" for code, text in texts.items()]
    return "\n".join(lines) + "\n\n"


def every_code(text):
    return {code: f"{code} {text}" for code in CODES}


class MergeTranslations(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.folder.name)
        self.file = root / "ORVAlang.ini"
        self.file.write_text(LANGUAGE_FILE, encoding="utf-8")
        self.tables = root / "tables"
        self.tables.mkdir()

    def tearDown(self):
        self.folder.cleanup()

    def table(self, name, text):
        (self.tables / name).write_text(text, encoding="utf-8")

    def run_tool(self, *flags):
        """The tool's exit code, standard output and error, as a finished process gives them."""
        out, err = io.StringIO(), io.StringIO()
        argv = [str(TOOL), "--file", str(self.file), "--tables", str(self.tables), *flags]
        with mock.patch.object(sys, "argv", argv), contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            try:
                code = tool.main()
            except SystemExit as stop:
                code = stop.code if isinstance(stop.code, int) else 1
                if not isinstance(stop.code, int):
                    err.write(str(stop.code))
        return types.SimpleNamespace(returncode=code, stdout=out.getvalue(), stderr=err.getvalue())

    def section(self, code):
        lines, inside = [], False
        for line in self.file.read_text(encoding="utf-8").splitlines():
            if line.startswith("["):
                inside = line == f"[{code}]"
                continue
            if inside and line:
                lines.append(line)
        return lines

    def complete_tables(self):
        self.table("a.txt", block("btnConnect.Caption", "Connect", **every_code("verbinden")) +
                    block("sbtnAuto.Caption", "Auto\\nMode", ALL="Auto\\nMode"))
        self.table("b.txt", block("M_DEV_CONNECTED", "connected", **every_code("ok")))

    def test_writes_every_section_in_english_order_and_keeps_the_rest(self):
        self.complete_tables()
        result = self.run_tool()
        self.assertEqual(result.returncode, 0, result.stderr)
        for code in CODES:
            self.assertEqual(self.section(code), ["; Buttons", f"btnConnect.Caption={code} verbinden",
                                                  "sbtnAuto.Caption=Auto\\nMode", "; Messages",
                                                  f"M_DEV_CONNECTED={code} ok"])
        text = self.file.read_text(encoding="utf-8")
        self.assertTrue(text.startswith(LANGUAGE_FILE.split("[DEU]")[0]))
        self.assertIn("[OTHER]\nkept=as it is\n", text)
        self.assertNotIn("hand-made", text)
        self.assertEqual(self.run_tool("--check").returncode, 0)
        self.assertEqual(self.run_tool().returncode, 0)
        self.assertEqual(self.file.read_text(encoding="utf-8"), text, "a second merge changes nothing")

    def test_a_key_without_a_block_or_with_a_changed_english_text_is_left_out_and_reported(self):
        self.table("a.txt", block("btnConnect.Caption", "Connect the meter", **every_code("verbinden")) +
                    block("sbtnAuto.Caption", "Auto\\nMode", ALL="Auto\\nMode"))
        result = self.run_tool()
        self.assertEqual(result.returncode, 1)
        self.assertIn("btnConnect.Caption", result.stderr)
        self.assertIn("M_DEV_CONNECTED", result.stderr)
        self.assertEqual(self.section("RUS"), ["; Buttons", "sbtnAuto.Caption=Auto\\nMode", "; Messages"])

        todo = self.run_tool("--todo")
        self.assertIn("[M_DEV_CONNECTED]\nENG=connected\nCHT=\n", todo.stdout)

    def test_check_fails_on_a_hand_edited_translation(self):
        self.complete_tables()
        self.run_tool()
        self.file.write_text(self.file.read_text(encoding="utf-8").replace("FRA ok", "FRA changed"), encoding="utf-8")
        result = self.run_tool("--check")
        self.assertEqual(result.returncode, 1)

    def test_refuses_a_malformed_table(self):
        for text in ["CHT=no key yet\n", "[k]\nXYZ=unknown code\n", "[k]\nENG=a\nENG=b\n",
                     "[k]\nENG=a\n[K]\nENG=a\n"]:
            with self.subTest(text=text):
                self.table("bad.txt", text)
                result = self.run_tool()
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("bad.txt:", result.stderr)
                self.assertEqual(self.file.read_text(encoding="utf-8"), LANGUAGE_FILE, "nothing written")


if __name__ == "__main__":
    unittest.main()
