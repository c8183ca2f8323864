#!/bin/bash
# Installs the Debian packages that are missing for one purpose:
#   program  build the program: compiler, make, cmake, pkg-config, ncursesw,
#            cairo (PDF output)
#   tests    and run every test: GoogleTest, Google Benchmark, tmux,
#            poppler-utils and qpdf (the PDF tests), groff (the manual page test),
#            locales and the locale de_DE.UTF-8 (the numbers under a locale
#            with a decimal comma)
#   ci       and the rest of .ci/run: clang and libFuzzer, dpkg-dev,
#            man-db, lintian, clang-format
# Needs root for apt-get (through sudo when it is there); installs nothing
# when everything is there.
set -euo pipefail

want=${1:-tests}
packages=(g++ make cmake pkg-config libncurses-dev libcairo2-dev)
case $want in
  program) ;;
  tests | ci)
    packages+=(libgtest-dev libbenchmark-dev tmux poppler-utils qpdf groff-base locales)
    [ "$want" = ci ] && packages+=(clang libclang-rt-14-dev dpkg-dev man-db lintian clang-format)
    ;;
  *)
    echo "usage: $0 [program|tests|ci]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
german=true
[ "$want" = program ] || locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8' || german=false
[ ${#missing[@]} -eq 0 ] && $german && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || {
    echo "not root and no sudo: install these as root: apt-get install ${missing[*]}" \
      "$($german || echo "; and generate de_DE.UTF-8 (locale-gen)")" >&2
    exit 1
  }
  as_root=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
fi
if ! $german; then
  echo "generating the locale de_DE.UTF-8"
  "${as_root[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^de_DE\.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen
fi
