#!/usr/bin/python3
# An assistive tool on the desktop's accessibility bus: finds the program's
# window by the program's name, then for each step acts on the control that
# has the given accessible name.
#   toggle NAME        the check box's "Toggle" action
#   text NAME VALUE    the text field's whole text
#   select NAME INDEX  the list's item at INDEX, and only that one
# Exit status: 0 when every step was done, 1 otherwise; 77 without pyatspi.
import sys
import time

try:
    import pyatspi
except ImportError:
    print("SKIPPED: pyatspi is missing (Debian package python3-pyatspi)")
    sys.exit(77)


# The roles each step acts on: a label may carry the name of the field it
# names.
ROLES = {
    "toggle": ("check box",),
    "text": ("text", "entry", "password text"),
    "select": ("list", "list box", "table", "tree table"),
}


def find(node, name, roles, depth=0):
    if node is None or depth > 20:
        return None
    if node.name == name and node.getRoleName() in roles:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), name, roles, depth + 1)
        if found is not None:
            return found
    return None


def application(name, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def main(args):
    app = application(args[0])
    if app is None:
        print("no application named", args[0])
        return 1
    steps = args[1:]
    while steps:
        kind = steps.pop(0)
        name = steps.pop(0)
        control = find(app, name, ROLES.get(kind, ()))
        if control is None:
            print("no control named", name)
            return 1
        if kind == "toggle":
            action = control.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            action.doAction(names.index("Toggle"))
        elif kind == "text":
            control.queryEditableText().setTextContents(steps.pop(0))
        elif kind == "select":
            row = int(steps.pop(0))
            try:
                selection = control.querySelection()
                selection.clearSelection()
                selection.selectChild(row)
            except NotImplementedError:
                table = control.queryTable()
                for selected in table.getSelectedRows():
                    table.removeRowSelection(selected)
                table.addRowSelection(row)
        else:
            print("unknown step", kind)
            return 1
    return 0


sys.exit(main(sys.argv[1:]))
