"""Writes scene JSON in the repository's layout: a value stays on one line when it fits."""
import json

WIDTH = 110


def _inline(value):
    return json.dumps(value, ensure_ascii=True, separators=(", ", ": "))


def dumps(value, indent=0):
    text = _inline(value)
    if len(text) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return text
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 2)
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
