# Sourced by the scripts that run Windows programs under Wine. Sets `wine`
# to the Wine program and `wineserver` to its server; returns 1, setting
# neither, when Wine is not installed.
find_wine() {
  local candidate
  wine=""
  for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null 2>&1; then
      wine=$(command -v "$candidate")
      break
    fi
  done
  [ -n "$wine" ] || return 1
  wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
  [ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver
}
