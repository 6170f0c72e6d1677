#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need, when it is missing.
# Safe to run again: packages that are already installed are skipped, and apt-get update runs
# at most once per call, only when something has to be installed.
#   --list   prints the packages, one a line, and installs nothing (scripts/check-deps.sh reads it)
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config git
  # the formatter the tree follows (.clang-format)
  clang-format
  # libraries linked into the game
  libsdl2-dev libsdl2-ttf-dev libspng-dev libdeflate-dev libfontconfig-dev fonts-noto-cjk xdg-utils
  nlohmann-json3-dev libsqlite3-dev libcurl4-openssl-dev libssl-dev libboost-dev libstb-dev nettle-dev
  # build-time art generation
  libcairo2-dev libpng-dev libfreetype-dev libharfbuzz-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  # test peers (the socket.io server runs on Node.js)
  nodejs npm
)

if [[ "${1:-}" == --list ]]; then
  printf '%s\n' "${PACKAGES[@]}"
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# nodejs and npm may come from another source than Debian (for example NodeSource, whose nodejs
# carries npm itself); a working `npm` on PATH satisfies both.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
  filtered=()
  for p in "${missing[@]}"; do
    [[ "$p" == nodejs || "$p" == npm ]] || filtered+=("$p")
  done
  missing=("${filtered[@]}")
fi

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
