# Shared set-up for scripts/test and scripts/demo. Source it; it defines functions only.

KORVA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Debian packages the build, the tests and the demo need.
KORVA_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libsqlite3-dev libcurl4-openssl-dev libpng-dev zlib1g-dev libcups2-dev
  libcpp-httplib-dev libssl-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  cups cups-client cups-bsd poppler-utils ccache clang libclang-rt-dev sqlite3
)

korva_log() { printf '[korva] %s\n' "$*" >&2; }

# Installs the missing packages with apt-get; does nothing when all are present.
korva_ensure_packages() {
  local missing=() p
  for p in "${KORVA_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    korva_log "missing Debian packages: ${missing[*]}"
    korva_log "run this script as root, or install them first: apt-get install ${missing[*]}"
    return 1
  fi
  korva_log "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || return 1
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || return 1
}

# Starts the CUPS scheduler and a default raw queue that appends every job to a file.
# Sets KORVA_CUPS_OUTPUT to that file. Needs root; elsewhere it says so and returns 1.
korva_start_cups() {
  local queue=korva-test backend=/usr/lib/cups/backend/korvafile
  export KORVA_CUPS_OUTPUT=/var/tmp/korva-cups/jobs.out
  if [ "$(id -u)" -ne 0 ]; then
    korva_log "not root: no CUPS test queue set up (the CUPS tests will say so)"
    return 1
  fi
  mkdir -p /var/tmp/korva-cups && chmod 0777 /var/tmp/korva-cups
  cat > "$backend" <<'SH'
#!/bin/sh
[ $# -eq 0 ] && { echo 'file korvafile "Unknown" "Korva test file"'; exit 0; }
out="${DEVICE_URI#korvafile:}"
if [ -n "$6" ]; then cat "$6" >> "$out"; else cat >> "$out"; fi
SH
  chmod 0700 "$backend"
  if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
    cupsd || { korva_log "cupsd did not start"; return 1; }
    local i
    for i in $(seq 1 50); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.2; done
  fi
  lpadmin -p "$queue" -E -v "korvafile:$KORVA_CUPS_OUTPUT" -m raw 2>/dev/null || { korva_log "lpadmin failed"; return 1; }
  lpadmin -d "$queue" || return 1
  cupsenable "$queue" 2>/dev/null; cupsaccept "$queue" 2>/dev/null
  : > "$KORVA_CUPS_OUTPUT"; chmod 0666 "$KORVA_CUPS_OUTPUT"
  export KORVA_CUPS_QUEUE="$queue"
  korva_log "CUPS default queue $queue writes to $KORVA_CUPS_OUTPUT"
}

# Configures and builds one preset.
korva_build() {
  local preset="$1"
  cmake --preset "$preset" -S "$KORVA_ROOT" >/dev/null || return 1
  cmake --build --preset "$preset" -j "$(nproc)" || return 1
}
