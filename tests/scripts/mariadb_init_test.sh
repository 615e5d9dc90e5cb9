#!/usr/bin/env bash
# A new server's data folder made where a firm's paths lead: a blank in every folder's name (a home
# such as "/home/Mario Rossi", a clone in "Zux 4").
set -uo pipefail
sorgenti=${ZUX_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
. "$sorgenti/scripts/lib/mariadb.sh"
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
datadir="$lavoro/Mario Rossi/Zux 4 dati/data"
mkdir -p "$(dirname "$datadir")"
if ! zux_db_init "$datadir"; then
    echo "FAIL: zux_db_init with blanks in the path" >&2
    exit 1
fi
[ -d "$datadir/mysql" ] || { echo "FAIL: no system tables in $datadir" >&2; exit 1; }
echo ok
