"""Reads a prefab or scene file and edits one value in place in its text, so a generated mesh is
wired in by a one-line change that merges cleanly with other edits to the same file."""
import json
import re

_ws = re.compile(r"\s*")
_num = re.compile(r"-?(0|[1-9]\d*)(\.\d+)?([eE][+-]?\d+)?")


class Spanned:
    """A JSON value with the character span of its text."""

    def __init__(self, value, start, end):
        self.value, self.start, self.end = value, start, end


def parse(text):
    def skip(i):
        return _ws.match(text, i).end()

    def value(i):
        i = skip(i)
        c = text[i]
        if c == "{":
            out, i = {}, skip(i + 1)
            start = i - 1
            if text[i] == "}":
                return Spanned(out, start, i + 1), i + 1
            while True:
                k, i = value(i)
                i = skip(i)
                assert text[i] == ":"
                v, i = value(i + 1)
                out[k.value] = v
                i = skip(i)
                if text[i] == "}":
                    return Spanned(out, start, i + 1), i + 1
                i += 1
        if c == "[":
            out, start, i = [], i, skip(i + 1)
            if text[i] == "]":
                return Spanned(out, start, i + 1), i + 1
            while True:
                v, i = value(i)
                out.append(v)
                i = skip(i)
                if text[i] == "]":
                    return Spanned(out, start, i + 1), i + 1
                i += 1
        if c == '"':
            end = i + 1
            while text[end] != '"':
                end += 2 if text[end] == "\\" else 1
            return Spanned(json.loads(text[i:end + 1]), i, end + 1), end + 1
        for word, v in (("true", True), ("false", False), ("null", None)):
            if text.startswith(word, i):
                return Spanned(v, i, i + len(word)), i + len(word)
        m = _num.match(text, i)
        return Spanned(json.loads(m.group(0)), i, m.end()), m.end()

    return value(0)[0]


def plain(s):
    if isinstance(s.value, dict):
        return {k: plain(v) for k, v in s.value.items()}
    if isinstance(s.value, list):
        return [plain(v) for v in s.value]
    return s.value


def find(root, path):
    """The object at `path` ("" for the root, "Body/Cab" below it)."""
    node = root
    for name in [p for p in path.split("/") if p]:
        kids = node.value.get("children")
        node = next(c for c in (kids.value if kids else []) if c.value["name"].value == name)
    return node


def renderer(obj):
    comps = obj.value.get("components")
    for c in comps.value if comps else []:
        if c.value["type"].value == "MeshRenderer":
            return c
    return None


def box_collider_size(obj):
    """The size of the object's own box collider, or None when it has none."""
    comps = obj.value.get("components")
    for c in comps.value if comps else []:
        if c.value["type"].value == "BoxCollider" and "size" in c.value:
            return tuple(plain(c.value["size"]))
    return None


def walk(root, prefix=""):
    """(path, object) for every object below the root, depth first."""
    for c in root.value.get("children", Spanned([], 0, 0)).value:
        path = prefix + c.value["name"].value
        yield path, c
        yield from walk(c, path + "/")


def replace(text, span, new_json):
    return text[:span.start] + new_json + text[span.end:]
