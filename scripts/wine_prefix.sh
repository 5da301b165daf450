# Sourced by the scripts that run the Windows edition under Wine: a Wine
# prefix of their own in a new temporary folder, $work, removed when the
# script ends, with Wine's server and its desktop process, which belong to
# the prefix.
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
end_wine_prefix() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$work"
}
trap end_wine_prefix EXIT
