# Shared by scripts/run, scripts/test and scripts/bench: installs the Debian
# packages that are missing (and only then runs apt-get) and builds one
# configuration of the project.
set -euo pipefail

GD_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What the program needs to build and run. libjack-jackd2-dev stands beside
# librtmidi-dev so apt does not pick an older JACK that jackd2 later removes.
GD_BUILD_PACKAGES=(
  cmake g++ ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-translations-l10n
  qt6-l10n-tools qt6-tools-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  nlohmann-json3-dev libmbedtls-dev librtmidi-dev libjack-jackd2-dev libasound2-dev
  libftdi1-dev zlib1g-dev fonts-liberation fonts-wqy-zenhei
)

gd_sudo() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

gd_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # tshark asks whether normal users may capture; answer before it is asked.
  echo 'wireshark-common wireshark-common/install-setuid boolean false' | gd_sudo debconf-set-selections 2>/dev/null || true
  gd_sudo apt-get -o DPkg::Lock::Timeout=300 update -q
  gd_sudo apt-get -o DPkg::Lock::Timeout=300 install -y -q --no-install-recommends "${missing[@]}"
}

# gd_build DIR BUILD_TYPE [cmake options...]
gd_build() {
  local dir=$1 type=$2
  shift 2
  local generator=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    generator=(-G Ninja)
  fi
  # Room for the test and the release configuration in the compiler cache;
  # its counters start at zero so the summary below speaks of this build.
  if command -v ccache >/dev/null 2>&1; then
    ccache --max-size=12G >/dev/null
    ccache --zero-stats >/dev/null
  fi
  cmake -S "$GD_ROOT" -B "$dir" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" "$@"
  # Sources are globbed: when a header with Q_OBJECT is added, the moc step
  # of its target must look again, and its stamp does not know that.
  find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  cmake --build "$dir" --parallel "${GD_JOBS:-$(nproc)}"
  if command -v ccache >/dev/null 2>&1; then
    echo "Compiler cache of this build:"
    ccache --show-stats | grep -E '^(Cacheable calls|  Hits|  Misses)' || true
  fi
}
