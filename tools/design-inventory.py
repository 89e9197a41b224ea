#!/usr/bin/env python3
"""Inventory and syntax check of form designs written in the object notation.

Reads one or more design files and prints
  (a) every class used, with the property names written for it (and, for properties whose
      values are identifiers or sets, the identifiers used, so that class authors can check
      that they accept every enumeration value);
  (b) every component name with its class, its parent and where it is declared;
  (c) problems: syntax errors (unbalanced object/end, unterminated strings, lists, sets,
      collections or binary values), duplicate component names, `inherited` blocks that do
      not match a component of the base design, references (DataSource, DataSet, Associate,
      ActivePage, ...) to components that do not exist; with --geometry also overlapping
      sibling controls and controls that stick out of their parent.
The exit status is 1 when a problem was found, 0 otherwise.

A derived design (one whose top block is `inherited`) is checked against the base design among
the given files whose components it names; give the base files together with the derived ones.
"""

import argparse
import re
import sys
from dataclasses import dataclass, field

# Properties whose identifier value names another component of the same form.
REFERENCE_PROPERTIES = {
    "DataSource", "DataSet", "Associate", "ActivePage", "FocusControl", "Menu", "PopupMenu",
}


class DesignSyntaxError(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


@dataclass
class Value:
    kind: str  # string, integer, float, identifier, set, list, collection, binary
    text: str = ""
    elements: list = field(default_factory=list)  # set/list elements (Value)
    items: list = field(default_factory=list)  # collection items: list of [(name, Value, line)]


@dataclass
class Block:
    kind: str  # object, inherited, inline
    name: str
    class_name: str
    line: int
    parent: "Block | None" = None
    properties: list = field(default_factory=list)  # (name, Value, line)
    children: list = field(default_factory=list)

    def prop(self, name):
        for prop_name, value, _ in self.properties:
            if prop_name.lower() == name.lower():
                return value
        return None


@dataclass
class Token:
    kind: str  # ident, string, number, symbol, hex
    text: str
    line: int


# ---------------------------------------------------------------------------------------------
# Tokenizer

IDENT_START = re.compile(r"[A-Za-z_]")
IDENT_CHAR = re.compile(r"[A-Za-z0-9_.]")


def tokenize(text):
    """Splits a design into tokens. Binary values ({ ... }) come back as one `hex` token."""
    tokens = []
    i, line, n = 0, 1, len(text)
    while i < n:
        ch = text[i]
        if ch == "\n":
            line += 1
            i += 1
        elif ch in " \t\r":
            i += 1
        elif ch == "'" or ch == "#":
            # A string: quoted runs and #nnn character codes written next to each other.
            start_line = line
            parts = []
            while i < n and text[i] in "'#":
                if text[i] == "'":
                    i += 1
                    run = []
                    while True:
                        if i >= n or text[i] == "\n":
                            raise DesignSyntaxError(start_line, "unterminated string")
                        if text[i] == "'":
                            if i + 1 < n and text[i + 1] == "'":
                                run.append("'")
                                i += 2
                                continue
                            i += 1
                            break
                        run.append(text[i])
                        i += 1
                    parts.append("".join(run))
                else:
                    j = i + 1
                    if j < n and text[j] == "$":
                        j += 1
                        while j < n and text[j] in "0123456789abcdefABCDEF":
                            j += 1
                        digits = text[i + 2:j]
                        base = 16
                    else:
                        while j < n and text[j].isdigit():
                            j += 1
                        digits = text[i + 1:j]
                        base = 10
                    if not digits:
                        raise DesignSyntaxError(line, "'#' without a character code")
                    parts.append(chr(int(digits, base)))
                    i = j
            tokens.append(Token("string", "".join(parts), start_line))
        elif ch == "{":
            start_line = line
            j = text.find("}", i + 1)
            if j < 0:
                raise DesignSyntaxError(start_line, "unterminated binary value '{'")
            body = text[i + 1:j]
            digits = re.sub(r"\s", "", body)
            if re.search(r"[^0-9A-Fa-f]", digits):
                raise DesignSyntaxError(start_line, "binary value holds characters that are not hex digits")
            if len(digits) % 2:
                raise DesignSyntaxError(start_line, "binary value has an odd number of hex digits")
            tokens.append(Token("hex", digits, start_line))
            line += body.count("\n")
            i = j + 1
        elif ch.isdigit() or (ch in "-+" and i + 1 < n and text[i + 1].isdigit()
                              and tokens and tokens[-1].text in ("=", "(", ",", "[")):
            j = i + 1
            while j < n and (text[j].isdigit() or text[j] in ".eE" or
                             (text[j] in "+-" and text[j - 1] in "eE")):
                j += 1
            tokens.append(Token("number", text[i:j], line))
            i = j
        elif ch == "$":
            j = i + 1
            while j < n and text[j] in "0123456789abcdefABCDEF":
                j += 1
            tokens.append(Token("number", text[i:j], line))
            i = j
        elif IDENT_START.match(ch):
            j = i + 1
            while j < n and IDENT_CHAR.match(text[j]):
                j += 1
            tokens.append(Token("ident", text[i:j], line))
            i = j
        elif ch in "=:()[]<>,+-":
            tokens.append(Token("symbol", ch, line))
            i += 1
        elif ch == "/" and i + 1 < n and text[i + 1] == "/":
            raise DesignSyntaxError(line, "comments are not part of the notation")
        else:
            raise DesignSyntaxError(line, f"unexpected character {ch!r}")
    return tokens


# ---------------------------------------------------------------------------------------------
# Parser

BLOCK_WORDS = ("object", "inherited", "inline")


class Parser:
    def __init__(self, tokens):
        self.tokens = tokens
        self.pos = 0

    def peek(self, offset=0):
        index = self.pos + offset
        return self.tokens[index] if index < len(self.tokens) else None

    def take(self):
        token = self.peek()
        if token is None:
            last = self.tokens[-1].line if self.tokens else 1
            raise DesignSyntaxError(last, "unexpected end of the design")
        self.pos += 1
        return token

    def expect(self, text):
        token = self.take()
        if token.text != text:
            raise DesignSyntaxError(token.line, f"expected '{text}', found '{token.text}'")
        return token

    def parse_design(self):
        block = self.parse_block(None)
        extra = self.peek()
        if extra is not None:
            raise DesignSyntaxError(extra.line, f"text after the final 'end': '{extra.text}'")
        return block

    def parse_block(self, parent):
        head = self.take()
        if head.kind != "ident" or head.text.lower() not in BLOCK_WORDS:
            raise DesignSyntaxError(head.line, f"expected 'object', found '{head.text}'")
        first = self.take()
        if first.kind != "ident":
            raise DesignSyntaxError(first.line, "expected a component name")
        name, class_name = "", first.text
        following = self.peek()
        if following is not None and following.text == ":":
            self.take()
            cls = self.take()
            if cls.kind != "ident":
                raise DesignSyntaxError(cls.line, "expected a class name after ':'")
            name, class_name = first.text, cls.text
        block = Block(head.text.lower(), name, class_name, head.line, parent)
        while True:
            token = self.peek()
            if token is None:
                raise DesignSyntaxError(head.line, f"'{head.text} {name}' has no matching 'end'")
            if token.kind == "ident" and token.text.lower() == "end":
                self.take()
                return block
            if token.kind == "ident" and token.text.lower() in BLOCK_WORDS:
                block.children.append(self.parse_block(block))
                continue
            block.properties.append(self.parse_property(block_line=head.line))

    def parse_property(self, block_line):
        name = self.take()
        if name.kind != "ident":
            raise DesignSyntaxError(name.line, f"expected a property name, found '{name.text}'")
        self.expect("=")
        return (name.text, self.parse_value(name.line), name.line)

    def parse_value(self, line):
        token = self.take()
        if token.kind == "string":
            text = token.text
            while self.peek() is not None and self.peek().text == "+":
                self.take()
                part = self.take()
                if part.kind != "string":
                    raise DesignSyntaxError(part.line, "'+' must join two strings")
                text += part.text
            return Value("string", text)
        if token.kind == "number":
            is_float = "." in token.text or ("e" in token.text.lower() and not token.text.startswith("$"))
            return Value("float" if is_float else "integer", token.text)
        if token.kind == "hex":
            return Value("binary", token.text)
        if token.kind == "ident":
            if token.text.lower() in BLOCK_WORDS + ("end", "item"):
                raise DesignSyntaxError(token.line, f"property value missing before '{token.text}'")
            return Value("identifier", token.text)
        if token.text == "[":
            return self.parse_set(token.line)
        if token.text == "(":
            return self.parse_list(token.line)
        if token.text == "<":
            return self.parse_collection(token.line)
        raise DesignSyntaxError(token.line, f"unexpected '{token.text}' as a property value")

    def parse_set(self, line):
        elements = []
        while True:
            token = self.peek()
            if token is None or (token.kind == "ident" and token.text.lower() in BLOCK_WORDS + ("end",)):
                raise DesignSyntaxError(line, "unterminated set '['")
            self.take()
            if token.text == "]":
                return Value("set", elements=elements)
            if token.text == ",":
                continue
            if token.kind != "ident":
                raise DesignSyntaxError(token.line, f"set elements are identifiers, found '{token.text}'")
            elements.append(Value("identifier", token.text))

    def parse_list(self, line):
        elements = []
        while True:
            token = self.peek()
            if token is None or (token.kind == "ident" and token.text.lower() in BLOCK_WORDS + ("end",)):
                raise DesignSyntaxError(line, "unterminated list '('")
            if token.text == ")":
                self.take()
                return Value("list", elements=elements)
            elements.append(self.parse_value(token.line))

    def parse_collection(self, line):
        items = []
        while True:
            token = self.peek()
            if token is None or (token.kind == "ident" and token.text.lower() in BLOCK_WORDS):
                raise DesignSyntaxError(line, "unterminated collection '<'")
            self.take()
            if token.text == ">":
                return Value("collection", items=items)
            if token.kind != "ident" or token.text.lower() != "item":
                raise DesignSyntaxError(token.line, f"expected 'item' in a collection, found '{token.text}'")
            properties = []
            while True:
                inner = self.peek()
                if inner is None or (inner.kind == "ident" and inner.text.lower() in BLOCK_WORDS):
                    raise DesignSyntaxError(token.line, "collection item without 'end'")
                if inner.kind == "ident" and inner.text.lower() == "end":
                    self.take()
                    break
                properties.append(self.parse_property(token.line))
            items.append(properties)


def check_block_balance(text):
    """Reports where object/end pairs go wrong, by counting block words line by line.

    This runs beside the parser so that an unbalanced design names both the block left open
    and the stray `end`, even when the parser stopped at the first error. Collection items
    (`item` ... `end` between `<` and `>`) are counted as blocks of their own."""
    problems = []
    stack = []
    collections = 0
    for number, raw in enumerate(text.splitlines(), start=1):
        line = raw.strip()
        word = re.split(r"[\s>]", line, maxsplit=1)[0].lower() if line else ""
        if word in BLOCK_WORDS or (word == "item" and collections):
            stack.append((line, number))
        elif word == "end":
            if not stack:
                problems.append((number, "'end' without an open block"))
            else:
                stack.pop()
            if line.endswith(">"):
                collections = max(0, collections - 1)
        elif line.endswith("<"):
            collections += 1
        elif line.endswith(">") and not line.endswith("<>") and collections:
            collections -= 1
    for opened, number in stack:
        problems.append((number, f"block '{opened}' is never closed"))
    return problems


# ---------------------------------------------------------------------------------------------
# Analysis


@dataclass
class Design:
    path: str
    root: Block | None
    problems: list  # (line, message)
    blocks: list = field(default_factory=list)  # every block, depth first

    def names(self):
        return {block.name.lower(): block for block in self.blocks if block.name}


def load_design(path):
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    problems = []
    root = None
    try:
        root = Parser(tokenize(text)).parse_design()
    except DesignSyntaxError as error:
        problems.append((error.line, error.message))
        problems.extend(p for p in check_block_balance(text) if p not in problems)
    except UnicodeDecodeError as error:
        problems.append((0, f"not UTF-8: {error}"))
    design = Design(path, root, problems)
    if root is not None:
        def walk(block):
            design.blocks.append(block)
            for child in block.children:
                walk(child)
        walk(root)
    return design


def find_base(design, designs):
    """The given design whose `object` components the derived design's inherited blocks name."""
    if design.root is None or design.root.kind != "inherited":
        return None
    wanted = {b.name.lower() for b in design.blocks[1:] if b.kind == "inherited"}
    best, best_hits = None, 0
    for other in designs:
        if other is design or other.root is None:
            continue
        hits = len(wanted & set(other.names()))
        if hits > best_hits:
            best, best_hits = other, hits
    return best


def family_names(design, base):
    names = dict(design.names())
    if base is not None:
        for key, block in base.names().items():
            names.setdefault(key, block)
    return names


def check_design(design, designs, geometry):
    problems = list(design.problems)
    if design.root is None:
        return problems
    base = find_base(design, designs)
    # Duplicate names within the design.
    seen = {}
    for block in design.blocks:
        if not block.name:
            if block.kind == "object":
                problems.append((block.line, f"component of class {block.class_name} has no name"))
            continue
        key = block.name.lower()
        if key in seen and block.kind == "object":
            problems.append((block.line, f"duplicate component name '{block.name}' (first at line {seen[key]})"))
        seen.setdefault(key, block.line)
    # Inherited blocks against the base.
    if design.root.kind == "inherited":
        if base is None:
            pass  # no base among the inputs: inherited names cannot be checked
        else:
            base_names = base.names()
            for block in design.blocks[1:]:
                key = block.name.lower()
                if block.kind == "inherited":
                    original = base_names.get(key)
                    if original is None:
                        problems.append((block.line, f"inherited '{block.name}' is not a component of {base.path}"))
                        continue
                    if original.class_name.lower() != block.class_name.lower():
                        problems.append((block.line, f"inherited '{block.name}' is {original.class_name} in the base, not {block.class_name}"))
                    base_parent = original.parent.name.lower() if original.parent and original.parent.parent else ""
                    own_parent = block.parent.name.lower() if block.parent and block.parent.parent else ""
                    if base_parent != own_parent:
                        problems.append((block.line, f"inherited '{block.name}' sits in '{original.parent.name if original.parent else ''}' in the base, not in '{block.parent.name if block.parent else ''}'"))
                elif key in base_names:
                    problems.append((block.line, f"'{block.name}' is already a component of the base {base.path}; write it as inherited"))
    # References to other components.
    names = family_names(design, base)
    for block in design.blocks:
        for prop_name, value, line in block.properties:
            if prop_name in REFERENCE_PROPERTIES and value.kind == "identifier":
                if value.text.lower() not in names:
                    problems.append((line, f"{block.name}.{prop_name} names '{value.text}', which is no component of this form"))
    if geometry:
        problems.extend(check_geometry(design))
    return sorted(problems)


def int_prop(block, name):
    value = block.prop(name)
    if value is None or value.kind != "integer":
        return None
    return int(value.text, 16) if value.text.startswith("$") else int(value.text)


def rectangle(block):
    left, top = int_prop(block, "Left"), int_prop(block, "Top")
    width, height = int_prop(block, "Width"), int_prop(block, "Height")
    if None in (left, top, width, height):
        return None
    align = block.prop("Align")
    if align is not None and align.text != "alNone":
        return None
    visible = block.prop("Visible")
    if visible is not None and visible.text == "False":
        return None
    return (left, top, left + width, top + height)


def check_geometry(design):
    problems = []
    for block in design.blocks:
        placed = [(child, rectangle(child)) for child in block.children]
        placed = [(child, rect) for child, rect in placed if rect is not None]
        for index, (first, a) in enumerate(placed):
            for second, b in placed[index + 1:]:
                if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                    problems.append((second.line, f"'{second.name}' overlaps '{first.name}' in '{block.name}'"))
        width, height = int_prop(block, "Width"), int_prop(block, "Height")
        if width is None or height is None:
            continue
        for child, rect in placed:
            if rect[2] > width or rect[3] > height or rect[0] < 0 or rect[1] < 0:
                problems.append((child.line, f"'{child.name}' sticks out of '{block.name}' ({width} x {height})"))
    return problems


def describe_value(value, names):
    """Identifiers a property uses, for the class summary; component references are folded."""
    if value.kind == "identifier":
        if value.text.lower() in names:
            return {"<component>"}
        return {value.text}
    if value.kind == "set":
        return {element.text for element in value.elements} or {"[]"}
    return set()


def class_summary(designs):
    summary = {}
    for design in designs:
        base = find_base(design, designs)
        names = family_names(design, base)
        for block in design.blocks:
            entry = summary.setdefault(block.class_name, {})
            for prop_name, value, _ in block.properties:
                if value.kind == "collection":
                    entry.setdefault(prop_name, set())
                    for item in value.items:
                        for item_name, item_value, _ in item:
                            key = f"{prop_name}[].{item_name}"
                            entry.setdefault(key, set()).update(describe_value(item_value, names))
                else:
                    entry.setdefault(prop_name, set()).update(describe_value(value, names))
    return summary


def main(argv):
    parser = argparse.ArgumentParser(description="Inventory and syntax check of form designs.")
    parser.add_argument("files", nargs="+", help="design files (bases together with derived designs)")
    parser.add_argument("--section", choices=("all", "classes", "components", "problems"), default="all",
                        help="print only one section")
    parser.add_argument("--geometry", action="store_true",
                        help="also report overlapping sibling controls and controls outside their parent")
    args = parser.parse_args(argv)

    designs = [load_design(path) for path in args.files]
    show = lambda section: args.section in ("all", section)

    if show("classes"):
        print("== Classes and their properties")
        for class_name, properties in sorted(class_summary(designs).items(), key=lambda kv: kv[0].lower()):
            print(class_name)
            for prop_name in sorted(properties, key=str.lower):
                used = properties[prop_name]
                suffix = f": {', '.join(sorted(used, key=str.lower))}" if used else ""
                print(f"    {prop_name}{suffix}")
    if show("components"):
        print("== Components")
        for design in designs:
            for block in design.blocks:
                parent = block.parent.name if block.parent else "-"
                print(f"{block.name or '(unnamed)'}: {block.class_name}  [{block.kind}, in {parent}, {design.path}:{block.line}]")
    found = False
    report = []
    for design in designs:
        for line, message in check_design(design, designs, args.geometry):
            found = True
            report.append(f"{design.path}:{line}: {message}")
    if show("problems"):
        print("== Problems")
        print("\n".join(report) if report else "none")
    elif report:
        print("\n".join(report), file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
