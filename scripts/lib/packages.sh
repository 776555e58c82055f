# Sourced by the scripts.

# find_missing PKG...: MISSING becomes the packages dpkg does not know as installed, SUDO the
# prefix for commands that need root.
find_missing() {
  MISSING=()
  local p
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || MISSING+=("$p")
  done
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
}

# install_missing PKG... installs, through apt-get, the packages dpkg does not know as installed
# (with sudo when not root).
install_missing() {
  find_missing "$@"
  ((${#MISSING[@]})) || return 0
  local missing=("${MISSING[@]}") sudo="$SUDO"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}"
}

# install_without_services PKG...: as install_missing, but the services the packages bring are
# neither started by the installation nor enabled afterwards (tests run their own instances).
install_without_services() {
  find_missing "$@"
  ((${#MISSING[@]})) || return 0
  local missing=("${MISSING[@]}") sudo="$SUDO" p
  local policy=/usr/sbin/policy-rc.d own_policy=0
  if [ ! -e "$policy" ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
    $sudo chmod 755 "$policy"
    own_policy=1
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq "${missing[@]}" || { ((own_policy)) && $sudo rm -f "$policy"; return 1; }
  ((own_policy)) && $sudo rm -f "$policy"
  if command -v systemctl >/dev/null 2>&1; then
    for p in "${missing[@]}"; do
      local unit
      for unit in $(dpkg -L "$p" 2>/dev/null | grep -E '^/lib/systemd/system/[^/]+\.service$' | xargs -rn1 basename); do
        $sudo systemctl disable --now "$unit" >/dev/null 2>&1 || true
      done
    done
  fi
  return 0
}
