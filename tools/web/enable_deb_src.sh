#!/usr/bin/env bash
# Lets `apt-get source` work on a machine whose apt only lists binary packages: every Debian
# repository entry of this release that apt already reads gets a source twin in a file of our own,
# so the mirror is whichever the machine was set up with and no host is written here.
# Usage: tools/web/enable_deb_src.sh   (as root, or through sudo)
set -euo pipefail

codename=$(. /etc/os-release && echo "${VERSION_CODENAME:?no release codename in /etc/os-release}")
out822=/etc/apt/sources.list.d/groundworks-deb-src.sources
outlist=/etc/apt/sources.list.d/groundworks-deb-src.list

# An entry belongs to this release when one of its suites is the codename or one of its pockets.
release_suite="^${codename}(-updates|-security|-backports)?$"

# deb822 files: one paragraph per entry; copy those of type deb (without deb-src) as deb-src.
shopt -s nullglob
tmp822=$(mktemp)
for f in /etc/apt/sources.list.d/*.sources; do
  [ "$f" = "$out822" ] && continue
  awk -v RS= -v ORS='\n\n' -v suite="$release_suite" '
    {
      types = ""; suites = ""; enabled = 1
      n = split($0, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (lines[i] ~ /^Types:/) types = lines[i]
        if (lines[i] ~ /^Suites:/) suites = lines[i]
        if (lines[i] ~ /^Enabled:[ \t]*no/) enabled = 0
      }
      if (!enabled || types !~ /[ \t]deb([ \t]|$)/ || types ~ /deb-src/) next
      split(suites, s, /[ \t]+/); ours = 0
      for (j in s) if (s[j] ~ suite) ours = 1
      if (!ours) next
      out = ""
      for (i = 1; i <= n; i++) {
        if (lines[i] ~ /^#/) continue
        if (lines[i] ~ /^Types:/) lines[i] = "Types: deb-src"
        out = out lines[i] "\n"
      }
      printf "%s", out; printf "\n"
    }' "$f" >>"$tmp822"
done

# One-line files: "deb [options] URI SUITE COMPONENTS..." becomes the same line as deb-src.
tmplist=$(mktemp)
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && [ "$f" != "$outlist" ] || continue
  awk -v suite="$release_suite" '
    $1 == "deb" {
      i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
      if ($(i + 1) ~ suite) { sub(/^deb/, "deb-src"); print }
    }' "$f" >>"$tmplist"
done

# Entries that already have a source twin elsewhere would only be listed twice; apt warns but works.
changed=0
for pair in "$tmp822:$out822" "$tmplist:$outlist"; do
  src=${pair%%:*} dst=${pair#*:}
  if [ -s "$src" ]; then
    if ! cmp -s "$src" "$dst" 2>/dev/null; then install -m 644 "$src" "$dst"; changed=1; fi
  fi
  rm -f "$src"
done
if [ ! -e "$out822" ] && [ ! -e "$outlist" ]; then
  echo "enable_deb_src: no Debian $codename entry found in apt's sources" >&2
  exit 1
fi
[ "$changed" = 1 ] && apt-get update -qq
exit 0
