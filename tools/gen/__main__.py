"""Runs every generator that needs nothing but Python (all but the level pictures, which need the
built game), or with --check every one's check; exits 1 when any check fails."""
import importlib
import sys

from . import cli

QUICK = ["levels", "meshes", "textures", "sounds", "promo_images", "ad_images", "ui_sprites"]


def main():
    check_only = cli.parser("", __doc__).parse_args().check
    failed = 0
    for name in QUICK:
        module = importlib.import_module("tools.gen." + name)
        if check_only:
            failed += cli.check(name, module.OUTPUTS, module.generate)
        else:
            module.generate(cli.DATA)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
