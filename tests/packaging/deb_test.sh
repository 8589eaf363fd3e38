#!/usr/bin/env bash
# The Debian package that `cpack -G DEB` makes in a build directory: its
# name, its files and its dependencies as dpkg-shlibdeps computed them, a
# stripped binary, and lintian's verdict: no error, and no warning but the one
# only an upload to the archive settles (the bug that the first upload closes).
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
for f in ./usr/bin/morlanta ./usr/share/man/man1/morlanta.1.gz ./usr/share/doc/morlanta/README.md \
         ./usr/share/doc/morlanta/copyright ./usr/share/doc/morlanta/changelog.Debian.gz; do
    grep -q " $f\$" <<<"$files" || fail "the package lacks $f"
done
info=$(dpkg-deb -I "$deb")
grep -q "^ Package: morlanta$" <<<"$info" || fail "package name: $info"
grep -q "^ Depends: .*libc6" <<<"$info" || fail "no computed dependency on libc6: $info"
grep -q "^ Maintainer: .*@" <<<"$info" || fail "no maintainer address: $info"
if grep -q "^ Maintainer: .*@localhost" <<<"$info"; then fail "the maintainer address is on the local host"; fi
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
    <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/morlanta/copyright) || fail "the copyright file is not machine-readable"

dpkg-deb -x "$deb" "$scratch/root"
command -v file >/dev/null || { echo "SKIPPED: file missing"; exit 77; }
file "$scratch/root/usr/bin/morlanta" | grep -q ", stripped" || fail "the binary is not stripped: $(file "$scratch/root/usr/bin/morlanta")"
gzip -t "$scratch/root/usr/share/man/man1/morlanta.1.gz" || fail "the manual page is not gzipped"

command -v lintian >/dev/null || { echo "SKIPPED: lintian missing"; exit 77; }
report=$(lintian --no-tag-display-limit "$deb" 2>/dev/null || true)
unexpected=$(grep -E "^[EW]: " <<<"$report" | grep -v "^W: morlanta: initial-upload-closes-no-bugs" || true)
[ -z "$unexpected" ] || fail "lintian reports: $unexpected"
echo "packaged: $(basename "$deb")"
