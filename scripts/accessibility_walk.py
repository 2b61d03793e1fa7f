"""Walks the real program's accessibility tree over AT-SPI, as a screen reader sees it.

    accessibility_walk.py <app_texts.cpp> <eng|heb|rus> <report file> <X window id>

The program runs already, with accessibility on and a seeded diary. The walk visits the home
(Feed and calendar), the charts tab, the report screen, the profile, the sync screen and the
conversation at each kind of question, pressing controls through their accessible actions as a
screen reader would, and checks on each screen that no showing focusable object lacks a name.
Each screen's count of objects goes to the report file. Exit code 1 on the first failure.
"""
import re
import subprocess
import sys
import time

import pyatspi

LANGUAGES = {"rus": 0, "eng": 1, "heb": 2}


def unescape(literal):
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), literal)


def catalogue(path, language):
    """The catalogue's texts in `language`, by key, read from the C++ source."""
    source = open(path, encoding="utf-8").read()
    column = LANGUAGES[language]
    texts = {}
    for block in re.finditer(r'AppText\{(.*?)\}', source, re.S):
        fields, current, rest = [], None, block.group(1)
        for token in re.finditer(r'"((?:[^"\\]|\\.)*)"|,', rest):
            if token.group(0) == ",":
                if current is not None:
                    fields.append(current)
                current = None
            else:
                current = (current or "") + unescape(token.group(1))
        if current is not None:
            fields.append(current)
        if len(fields) == 4:
            texts[fields[0]] = fields[1 + column]
    return texts


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def application(name="velmoria", seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(i)
            if candidate is not None and candidate.name == name:
                return candidate
        time.sleep(0.2)
    fail("the program did not appear on the accessibility bus")


def showing(accessible):
    try:
        states = accessible.getState()
        return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)
    except Exception:
        return False


def walk(root):
    """Every showing object below `root`, depth first."""
    found = []

    def visit(node, depth):
        if depth > 60 or not showing(node):
            return
        found.append(node)
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                visit(child, depth + 1)

    for i in range(root.childCount):
        visit(root.getChildAtIndex(i), 0)
    return found


def name_of(accessible):
    try:
        return accessible.name or ""
    except Exception:
        return ""


def describe(accessible):
    try:
        role = accessible.getRoleName()
    except Exception:
        role = "?"
    return "[%s] %r" % (role, name_of(accessible))


def focusable(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_FOCUSABLE)
    except Exception:
        return False


def readable_text(accessible):
    """Name, description and value of an object, as a reader speaks them."""
    parts = [name_of(accessible)]
    try:
        parts.append(accessible.description or "")
    except Exception:
        pass
    try:
        text = accessible.queryText()
        parts.append(text.getText(0, text.characterCount))
    except Exception:
        pass
    try:
        parts.append(str(accessible.queryValue().currentValue))
    except Exception:
        pass
    return " ".join(p for p in parts if p)


class Walk:
    def __init__(self, texts, language, report):
        self.t = texts
        self.language = language
        self.report = report
        self.app = application()

    def check(self, screen, expect=None):
        """Walks the screen: no showing focusable object without a name; `expect` checks more."""
        # A screen that is still opening gets a few seconds to show what is expected.
        deadline = time.time() + 6
        while True:
            time.sleep(0.8)
            objects = walk(self.app)
            if expect is None or not expect(objects) or time.time() > deadline:
                break
        unnamed = [o for o in objects if focusable(o) and not name_of(o).strip()]
        if unnamed:
            fail("%s (%s): focusable objects without a name: %s" % (
                screen, self.language, ", ".join(describe(o) for o in unnamed[:8])))
        if expect is not None:
            problem = expect(objects)
            if problem:
                fail("%s (%s): %s" % (screen, self.language, problem))
        self.report.write("%s\t%s\t%d objects, %d focusable\n" % (
            self.language, screen, len(objects), sum(1 for o in objects if focusable(o))))
        print("%s %s: %d objects" % (self.language, screen, len(objects)))
        return objects

    def find(self, name, seconds=5):
        deadline = time.time() + seconds
        while time.time() < deadline:
            for o in walk(self.app):
                if name_of(o) == name:
                    try:
                        o.queryAction()
                        return o
                    except NotImplementedError:
                        continue
            time.sleep(0.2)
        fail("no control named %r (%s)" % (name, self.language))

    def press(self, name):
        control = self.find(name)
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = next((i for i, n in enumerate(names) if n in ("press", "click", "activate",
                                                               "Press", "SetFocus")), 0)
        action.doAction(index)
        time.sleep(1.0)


def keys(window, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    subprocess.run(["xdotool", "key", "--delay", "120"] + list(names), check=True)
    time.sleep(0.8)


def main():
    texts_path, language, report_path, window = sys.argv[1:5]
    t = catalogue(texts_path, language)
    with open(report_path, "a", encoding="utf-8") as report:
        w = Walk(t, language, report)
        dates = [line.strip() for line in open(report_path + ".dates", encoding="utf-8")]

        def cards(objects):
            texts = [readable_text(o) for o in objects]
            missing = [d for d in dates if not any(d in text for text in texts)]
            return "no Feed card reads %s" % missing if missing else None

        w.check("home-feed", cards)
        w.press(t["CALENDAR"])

        def days(objects):
            day_objects = [o for o in objects if re.search(r"\b\d{1,2}\b", name_of(o))
                           and o.getRoleName() not in ("label", "filler")]
            return None if len(day_objects) >= 28 else "only %d calendar days" % len(day_objects)

        w.check("home-calendar", days)
        w.press(t["CHARTS"])

        def values(objects):
            # A chart's values: some object reads a duration or a percentage per night.
            texts = " ".join(readable_text(o) for o in objects)
            return None if re.search(r"\d+\s*%|\d+:\d\d|\d+ ?(h|ч|שע)", texts) else \
                "no chart value is readable"

        w.check("charts", values)
        w.press(t["PDF"] if "PDF" in t else "PDF")
        w.check("report")
        w.press(t["PROFILE"])
        w.check("profile")
        w.press(t["SYNC_TITLE"])
        w.check("sync")
        keys(window, "Escape")
        w.check("profile-again")
        w.press(t["DIARY"])
        w.press(t["ADD_ENTRY"])
        # The conversation: at each question the focused control reads the question, and the
        # screen is walked; then the answer is given from the keyboard.
        for question, answer in QUESTIONS:
            def asks(objects, question=question):
                # The focused control, or the group around it (the rating faces), reads it.
                focused = [o for o in objects if o.getState().contains(pyatspi.STATE_FOCUSED)]
                spoken = " ".join(readable_text(o) + " " + readable_text(o.parent)
                                  for o in focused if o.parent is not None)
                wanted = t[question][:24]
                return None if wanted in spoken else "the focused control reads %r, not %r" % (
                    spoken[:120], wanted)
            w.check("chat-" + question.lower().replace("question_", ""), asks)
            if question == "QUESTION_EMOTIONS":
                keys(window, "Return")
                w.check("emotion-page")
                for step in answer:
                    keys(window, *step)
            else:
                keys(window, *answer[0])
        # Back on the home's calendar, the day's card is today's new entry.
        today = time.strftime("%d.%m.%Y")
        w.check("home-after-entry", lambda objects: None if any(
            today in readable_text(o) for o in objects) else "no card reads " + today)


# The questions in order and the keys that answer each (the emotions: open the page, pick the
# first emotion, keep its intensity, leave the page).
QUESTIONS = [
    ("QUESTION_BEDTIME", [["Down", "Return"]]),
    ("QUESTION_LATENCY", [["2", "0", "Return"]]),
    ("QUESTION_AWAKENINGS", [["1", "Return"]]),
    ("QUESTION_FINAL_AWAKENING", [["Down", "Return"]]),
    ("QUESTION_AWAKE_MINUTES", [["3", "0", "Return"]]),
    ("QUESTION_RISE_DELAY", [["1", "5", "Return"]]),
    ("QUESTION_QUALITY", [["space", "Tab", "Return"]]),
    ("QUESTION_EMOTIONS", [["space"], ["Tab", "Tab", "Return"], ["shift+Tab", "shift+Tab", "Return"]]),
    ("QUESTION_ALERTNESS", [["space", "Tab", "Return"]]),
    ("QUESTION_NOTES", [["O", "k", "Return"]]),
]


if __name__ == "__main__":
    main()
