# Sourced by the scripts that run Windows programs under Wine. Makes a
# throwaway Wine prefix for this run (removed on exit), boots it without the
# .NET and HTML installers (which would wait for a download), silences
# Wine's debug output and keeps one wineserver running for the whole run.
# The Unix locale is C.UTF-8: Windows programs see code page 1252, so only
# their UTF-16 calls reach a Chinese file name, and Wine passes UTF-8
# arguments through unharmed.

wine_cmd=(wine)
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vemo-wine.XXXXXX")
export WINEPREFIX

stop_wine_prefix() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
trap stop_wine_prefix EXIT
wineserver -p

# A first boot of a prefix takes half a minute; it never needs more than a few.
if ! timeout 300 wineboot --init >"$WINEPREFIX.boot.log" 2>&1; then
  echo "wineboot failed or hung:" >&2
  cat "$WINEPREFIX.boot.log" >&2
  exit 1
fi
rm -f "$WINEPREFIX.boot.log"
