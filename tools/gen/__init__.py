"""The generators of the committed data: each writes its part of data/ and, with --check, tells
whether data/ still holds what it makes. Run one from the repository's root:

    python3 -m tools.gen.NAME [--check]

and all of the quick ones at once with  python3 -m tools.gen [--check]."""
