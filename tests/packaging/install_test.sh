#!/usr/bin/env bash
# The viewer installed as Linux programs are: `cmake --install` into a
# scratch prefix gives the executable, the manual page and the docs, and the
# installed executable runs. The manual page renders without a warning and
# names every key of the dispatch tables.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for f in bin/morlanta share/man/man1/morlanta.1.gz share/doc/morlanta/README.md share/doc/morlanta/copyright share/doc/morlanta/samples/tour.txt; do
    [ -e "$scratch/prefix/$f" ] || fail "cmake --install did not install $f"
done
[ -x "$scratch/prefix/bin/morlanta" ] || fail "the installed morlanta is not executable"
version=$("$scratch/prefix/bin/morlanta" --version | tr -d '\r')
case "$version" in
    "morlanta "[0-9]*.[0-9]*.[0-9]*) ;;
    *) fail "the installed morlanta --version printed: $version" ;;
esac

# man -l with every warning on (groff -ww): nothing on standard error.
page="$scratch/prefix/share/man/man1/morlanta.1.gz"
warnings=$(MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null || true)
[ -z "$warnings" ] || fail "man -l warns: $warnings"
text=$(MANWIDTH=200 man -l "$page" 2>/dev/null)
for key in F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 F11 F12 Alt-F1 Ctrl-F8 Shift-F7 Ctrl-PgDn Alt-Del Backspace Tab Ctrl-O Ctrl-N Ctrl-W Alt-W Ctrl-Z; do
    grep -q -- "$key" <<<"$text" || fail "the manual page does not name $key"
done
for section in "STANDARD INPUT AND PIPES" "KEYS OF THE TEXT VIEW" "KEYS OF THE HEX VIEW" "EXIT STATUS" "FILES" "ENVIRONMENT"; do
    grep -q "$section" <<<"$text" || fail "the manual page has no $section"
done
echo "installed and rendered"
