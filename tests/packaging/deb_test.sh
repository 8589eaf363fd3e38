#!/usr/bin/env bash
# The Debian package that `cpack -G DEB` makes in a build directory: its
# name, its files and its dependencies as dpkg-shlibdeps computed them.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null || { echo "SKIPPED: dpkg-deb or dpkg-shlibdeps missing"; exit 77; }

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null) || fail "cpack -G DEB failed"
deb=$(ls "$scratch"/out/morlanta_*_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no morlanta_<version>_<arch>.deb made: $(ls "$scratch/out")"
files=$(dpkg-deb -c "$deb")
for f in ./usr/bin/morlanta ./usr/share/man/man1/morlanta.1 ./usr/share/doc/morlanta/README.md; do
    grep -q " $f\$" <<<"$files" || fail "the package lacks $f"
done
info=$(dpkg-deb -I "$deb")
grep -q "^ Package: morlanta$" <<<"$info" || fail "package name: $info"
grep -q "^ Depends: .*libc6" <<<"$info" || fail "no computed dependency on libc6: $info"
echo "packaged: $(basename "$deb")"
