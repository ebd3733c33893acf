#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libcairo2-dev libx11-dev libxext-dev libfontconfig-dev fonts-dejavu-core
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
  libcups2-dev libnetcdf-dev zlib1g-dev gmt-gshhg-low
  libgtest-dev libbenchmark-dev proj-bin
  xvfb xdotool x11-apps x11-utils x11-xserver-utils xclip libwmf-bin poppler-utils imagemagick
  libmagickcore-6.q16-6-extra librsvg2-bin
  openbox man-db groff-base
  xdg-utils desktop-file-utils shared-mime-info libglib2.0-bin libfile-mimeinfo-perl
  cups printer-driver-cups-pdf
)
# Optional, for the benchmarks only: bench/compare-plotter.sh's reference
# plotter, bench/startup.sh's timer and fault count. `setup-debian.sh --bench`
# installs these too.
bench_packages=(gmt hyperfine time)
# Optional: the drawing programs that made the pictures in tests/foreign and
# that the tests reading our renderings run where they are installed.
# `setup-debian.sh --others` installs these too.
others_packages=(inkscape libreoffice-draw)
for option in "$@"; do
  case $option in
    --bench) packages+=("${bench_packages[@]}") ;;
    --others) packages+=("${others_packages[@]}") ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Another install may hold the package lock for a while; wait for it.
apt_opts=(-o DPkg::Lock::Timeout=900)
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update -q
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install -y -q --no-install-recommends "${missing[@]}"
