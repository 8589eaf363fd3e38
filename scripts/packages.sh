# The Debian packages the viewer needs, sourced by demo.sh and test.sh.
# build_packages: what building the viewer takes (the compiler, and the
# libraries it links: each one's -dev package). test_packages: what the tests
# take besides.
build_packages=(cmake ninja-build g++ pkg-config
                zlib1g-dev libbz2-dev liblzma-dev libzstd-dev liblz4-dev libutf8proc-dev
                libpcre2-dev)
test_packages=(python3 clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libvterm-dev xxd tmux
               xvfb kitty xdotool libgl1-mesa-dri man-db groff-base dpkg-dev lintian file
               gzip bzip2 xz-utils zstd lz4)

# Installs those of the named packages that are missing (apt-get, through
# sudo unless run as root).
install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
}
