"""The command line every generator shares.

Without options a generator writes into the repository's data/ folder. With --check it writes into
a temporary copy instead and compares what it made, byte for byte, with the files in data/: it
names every file that differs, that it made but data/ lacks, or that data/ holds among its outputs
but it no longer makes, and exits 1 when there is any. The comparison is with the working tree, so
a check after editing a generator tells whether its committed output is still what it makes."""
import argparse
import contextlib
import fnmatch
import os
import shutil
import sys
import tempfile

DATA = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "data"))


class Outputs:
    """What a generator touches under data/, as glob patterns relative to it ("**" spans folders).

    `makes`: the files it writes in full; a committed file that matches one and was not made is
    reported. `reads`: files it reads back (a scene it edits in place, its own earlier output), so
    the check copies them into the temporary folder before it runs."""

    def __init__(self, makes=(), reads=()):
        self.makes = list(makes)
        self.reads = list(reads)


def files_under(root):
    for folder, _, names in os.walk(root):
        for name in names:
            yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def matches(rel, patterns):
    return any(segments_match(rel.split("/"), p.split("/")) for p in patterns)


def segments_match(parts, pattern):
    """A "*" stays inside one folder name; "**" stands for any number of folders."""
    if not pattern:
        return not parts
    if pattern[0] == "**":
        return any(segments_match(parts[i:], pattern[1:]) for i in range(len(parts) + 1))
    return bool(parts) and fnmatch.fnmatchcase(parts[0], pattern[0]) and segments_match(parts[1:], pattern[1:])


def same_bytes(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def differences(made, committed, outputs):
    """(file, how it differs) for every difference between the folder `made` and `committed`."""
    out = []
    for rel in sorted(files_under(made)):
        theirs = os.path.join(committed, rel)
        if not os.path.isfile(theirs):
            out.append((rel, "made but not in data/"))
        elif not same_bytes(os.path.join(made, rel), theirs):
            out.append((rel, "differs"))
    for rel in sorted(files_under(committed)):
        if matches(rel, outputs.makes) and not os.path.exists(os.path.join(made, rel)):
            out.append((rel, "in data/ but no longer made"))
    return out


def copy_reads(outputs, target):
    for rel in files_under(DATA):
        if matches(rel, outputs.reads):
            os.makedirs(os.path.dirname(os.path.join(target, rel)), exist_ok=True)
            shutil.copy2(os.path.join(DATA, rel), os.path.join(target, rel))


def check(name, outputs, generate):
    """Runs `generate(data_folder)` into a temporary folder; 0 when it made what data/ holds."""
    with tempfile.TemporaryDirectory(prefix="gen-check-") as tmp:
        made = os.path.join(tmp, "data")
        os.makedirs(made)
        copy_reads(outputs, made)
        with open(os.devnull, "w") as quiet, contextlib.redirect_stdout(quiet):
            generate(made)
        found = differences(made, DATA, outputs)
    for rel, how in found:
        print("%s: data/%s %s" % (name, rel, how))
    if found:
        print("%s: %d file(s) out of step; run python3 -m tools.gen.%s and commit the result"
              % (name, len(found), name))
        return 1
    print("%s: in step with data/" % name)
    return 0


def parser(name, description):
    """The arguments every generator takes; a generator may add its own."""
    p = argparse.ArgumentParser(prog="python3 -m tools.gen" + ("." + name if name else ""), description=description,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--check", action="store_true",
                   help="make the files in a temporary folder and compare them with data/")
    return p


def run(name, outputs, generate, check_only):
    """Runs `generate(data_folder)` into data/, or with `check_only` its check (and exits with its status)."""
    if check_only:
        sys.exit(check(name, outputs, generate))
    generate(DATA)


def main(name, outputs, generate, description):
    run(name, outputs, generate, parser(name, description).parse_args().check)
