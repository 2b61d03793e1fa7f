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
from gi.repository import GLib

LANGUAGES = {"rus": 0, "eng": 1, "heb": 2}

# What a screen reader receives, in order: every focus change, every change of a chosen state
# and of a value, every alert and dialog. Each entry: (seconds, event type, role, name, detail).
EVENTS = []
EVENT_TYPES = [
    "object:state-changed:focused",
    "object:state-changed:selected",
    "object:state-changed:checked",
    "object:property-change:accessible-value",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:announcement",
    "window:activate",
    "object:state-changed:showing",
    "object:selection-changed",
]


def on_event(event):
    try:
        source = event.source
        role = source.getRoleName()
        name = source.name or ""
    except Exception:
        role, name = "?", ""
    detail = event.detail1
    if event.type.startswith("object:property-change:accessible-value"):
        try:
            detail = event.source.queryValue().currentValue
        except Exception:
            detail = event.any_data
    EVENTS.append((time.time(), event.type, role, name, detail))


def listen():
    for kind in EVENT_TYPES:
        pyatspi.Registry.registerEventListener(on_event, kind)


def pump(seconds):
    """Waits `seconds`, handing the reader's events to on_event meanwhile."""
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.time() >= deadline:
            break
        time.sleep(0.02)


def focus_changes(since):
    """The objects that took the focus after `since`, as (role, name)."""
    return [(e[2], e[3]) for e in EVENTS
            if e[0] >= since and e[1] == "object:state-changed:focused" and e[4] == 1]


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


EVENT_LOG = None  # where the events go, written on every exit


def write_events():
    if EVENT_LOG is None:
        return
    start = EVENTS[0][0] if EVENTS else 0
    with open(EVENT_LOG, "w", encoding="utf-8") as log:
        for at, kind, role, name, detail in EVENTS:
            log.write("%.3f\t%s\t%s\t%s\t%s\n" % (at - start, kind, role, name, detail))


def fail(message):
    print("FAILED: " + message)
    write_events()
    sys.exit(1)


def application(name="velmoria", seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(i)
            if candidate is not None and candidate.name == name:
                return candidate
        pump(0.2)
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
        listen()

    def check(self, screen, expect=None):
        """Walks the screen: no showing focusable object without a name; `expect` checks more."""
        # A screen that is still opening gets a few seconds to show what is expected.
        deadline = time.time() + 6
        while True:
            pump(0.8)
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
            pump(0.2)
        fail("no control named %r (%s)" % (name, self.language))

    def press(self, name):
        control = self.find(name)
        action = control.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = next((i for i, n in enumerate(names) if n in ("press", "click", "activate",
                                                               "Press", "SetFocus")), 0)
        action.doAction(index)
        pump(1.0)


KEYS = []  # every key pressed, in order


def keys(window, *names):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=False)
    # One key at a time, the reader's events taken between them: an object that a key removes
    # is still there to be asked what it was.
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        KEYS.append(name)
        pump(0.12)
    pump(0.7)


def main():
    global EVENT_LOG
    texts_path, language, report_path, window = sys.argv[1:5]
    EVENT_LOG = re.sub(r"\.tsv$", "", report_path) + "-events-%s.tsv" % language
    t = catalogue(texts_path, language)
    with open(report_path, "a", encoding="utf-8") as report:
        w = Walk(t, language, report)
        dates = [line.strip() for line in open(report_path + ".dates", encoding="utf-8")]

        def cards(objects):
            texts = [readable_text(o) for o in objects]
            missing = [d for d in dates if not any(d in text for text in texts)]
            return "no Feed card reads %s" % missing if missing else None

        choose_language(w, window, language)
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
        since = time.time()
        w.press(t["PROFILE"])
        w.check("profile")
        if not any(e[0] >= since and e[1] == "object:state-changed:selected" and
                   e[3] == t["PROFILE"] and e[4] == 1 for e in EVENTS):
            fail("profile (%s): the change of tab was not sent" % language)
        w.press(t["SYNC_TITLE"])
        w.check("sync")
        keys(window, "Escape")
        w.check("profile-again")
        w.press(t["DIARY"])
        hidden_languages(w, "home")
        w.press(t["ADD_ENTRY"])
        first_key = len(KEYS)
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
            objects = w.check("chat-" + question.lower().replace("question_", ""), asks)
            hidden_languages(w, question, objects)
            if question in ("QUESTION_QUALITY", "QUESTION_ALERTNESS"):
                nothing_chosen(w, question, objects)
            if question in ("QUESTION_BEDTIME", "QUESTION_FINAL_AWAKENING"):
                reads_as(w, question, objects, "spin button", r"^\D?\d\d:\d\d\D?$")
            if question == "QUESTION_EMOTIONS":
                keys(window, "Return")
                objects = w.check("emotion-page")
                hidden_languages(w, "emotion-page", objects)
                keys(window, *answer[0])  # Space on the first chip: its intensity dialog
                reads_as(w, "intensity", walk(w.app), "slider", r"^\D?\d+\s?%\D?$")
                keys(window, *answer[1][:-1])
                since = time.time()
                keys(window, answer[1][-1])  # "Save"
                one_focus_change(w, "the intensity dialog's Save", since, t["EMOTION_JOY"])
                keys(window, *answer[2])
            else:
                keys(window, *answer[0])
        entry_keys = KEYS[first_key:]
        # Back on the home's calendar, the day's card is today's new entry.
        today = time.strftime("%d.%m.%Y")
        w.check("home-after-entry", lambda objects: None if any(
            today in readable_text(o) for o in objects) else "no card reads " + today)
        report.write("%s\tentry-keys\t%d key presses from \"+\": %s\n" % (
            language, len(entry_keys), " ".join(entry_keys)))
        print("%s: a whole entry in %d key presses" % (language, len(entry_keys)))
        heard_right(w)
    write_events()


LANGUAGE_NAMES = ("עברית", "English", "Русский")
LANGUAGE_ORDER = ["heb", "eng", "rus"]  # the buttons of the first screen, in Tab order


def choose_language(w, window, language):
    """The first screen: its request is in the tree, each button reads its language, and the
    focus goes from the button pressed straight into the home."""
    objects = w.check("language", lambda objects: None if any(
        name_of(o) == "Choose your language" for o in objects) else
        "\"Choose your language\" is not in the tree")
    focused = [name_of(o) for o in objects if o.getState().contains(pyatspi.STATE_FOCUSED)
               and o.getRoleName() == "push button"]
    if focused != [LANGUAGE_NAMES[0]]:
        fail("language screen: the focus is on %s, not on %r" % (focused, LANGUAGE_NAMES[0]))
    keys(window, *(["Tab"] * LANGUAGE_ORDER.index(language)))
    since = time.time()
    keys(window, "Return")
    pump(2.5)
    changes = focus_changes(since)
    if not changes or changes[0][1] in LANGUAGE_NAMES or not changes[0][1].strip() \
            or changes[0][0] == "filler":
        fail("language screen (%s): after Return the reader hears %s" % (language, changes[:3]))


def hidden_languages(w, screen, objects=None):
    """No item of a closed language list is showing (the list that opens is a window of its own)."""
    objects = objects if objects is not None else walk(w.app)
    shown = [describe(o) for o in objects if name_of(o) in LANGUAGE_NAMES
             and o.getRoleName() != "combo box"]
    if shown:
        fail("%s (%s): hidden language items are showing: %s" % (screen, w.language, shown))


def nothing_chosen(w, question, objects):
    """A rating question starts with no face chosen and "Continue" not yet usable."""
    chosen = [describe(o) for o in objects if o.getRoleName() == "radio button"
              and o.getState().contains(pyatspi.STATE_CHECKED)]
    if chosen:
        fail("%s (%s): a face is chosen before any was pressed: %s" % (
            question, w.language, chosen))
    for o in objects:
        if name_of(o) == w.t["CONTINUE"] and o.getState().contains(pyatspi.STATE_SENSITIVE):
            fail("%s (%s): \"Continue\" is usable before a face was chosen" % (
                question, w.language))


def reads_as(w, what, objects, role, pattern):
    """The focused control of `role` reads its value as text matching `pattern`."""
    for o in objects:
        if o.getRoleName() == role and o.getState().contains(pyatspi.STATE_FOCUSED):
            try:
                text = o.queryText()
                words = text.getText(0, text.characterCount)
            except Exception:
                words = ""
            if not re.search(pattern, words):
                fail("%s (%s): the %s reads %r" % (what, w.language, role, words))
            return
    fail("%s (%s): no focused %s" % (what, w.language, role))


def one_focus_change(w, what, since, target):
    pump(0.5)
    changes = focus_changes(since)
    names = [name for role, name in changes]
    if len(changes) != 1 or names[0] != target:
        fail("%s (%s): the focus went %s, not straight to %r" % (what, w.language, names, target))


def heard_right(w):
    """What the reader received through the whole walk: every focus change lands on a named
    control (an object already gone cannot be asked and is left out), and every value of a
    wheel or a slider is a real number."""
    for at, kind, role, name, detail in EVENTS:
        if kind == "object:state-changed:focused" and detail == 1 and role != "?":
            if not name.strip() or role == "filler":
                fail("the focus went to an unnamed %s (%s)" % (role, w.language))
        if kind == "object:property-change:accessible-value" and role in ("spin button", "slider"):
            value = float(detail)
            if not (0 <= value <= 100) or (value != 0 and abs(value) < 1e-6):
                fail("the %s %r reported the value %r (%s)" % (role, name, detail, w.language))
    focus = sum(1 for e in EVENTS if e[1] == "object:state-changed:focused" and e[4] == 1)
    w.report.write("%s\tevents\t%d events, %d focus changes\n" % (w.language, len(EVENTS), focus))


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
    ("QUESTION_EMOTIONS", [["space"], ["Tab", "Tab", "Return"], ["Tab", "Return"]]),
    ("QUESTION_ALERTNESS", [["space", "Tab", "Return"]]),
    ("QUESTION_NOTES", [["O", "k", "Return"]]),
]


if __name__ == "__main__":
    main()
