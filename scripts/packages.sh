# Shared by scripts/run and scripts/test: installs the Debian packages that
# building, running and testing need, skipping what is installed already.

VENTOLUX_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev zlib1g-dev
  fonts-liberation fonts-dejavu-core fontconfig
)
VENTOLUX_TEST_PACKAGES=(
  python3 poppler-utils xvfb xauth xdotool x11-utils openbox imagemagick
  clang libclang-rt-14-dev clang-format
)
# Only for the printing test, which installs them itself when it runs as root:
# a print server and its PDF printer (the backend's PDFs are read back with
# poppler-utils' pdftotext and pdfinfo).
VENTOLUX_PRINT_TEST_PACKAGES=(
  cups printer-driver-cups-pdf poppler-utils
)

ventolux_install_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
