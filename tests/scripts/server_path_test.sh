#!/usr/bin/env bash
# The private server started with the PATH of a user who is not root (Debian 12's: no /usr/sbin,
# where mariadbd is), and a program that is not installed named with its package.
set -uo pipefail
sorgenti=${ZUX_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
lavoro=$(mktemp -d)
trap 'rm -rf "$lavoro"' EXIT
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
export ZUX_SOURCE=$sorgenti LAVORO=$lavoro

bash -c '
    . "$ZUX_SOURCE/scripts/lib/mariadb.sh"
    zux_db_init "$LAVORO/data" || exit 1
    zux_db_start "$LAVORO/data" "$LAVORO/mysqld.sock" "$(zux_free_port)" "$LAVORO/mysqld.pid" \
        --innodb-buffer-pool-size=64M || exit 1
    risposta=$(echo "SELECT 1" | zux_db_sql "$LAVORO/mysqld.sock")
    zux_db_stop "$LAVORO/mysqld.pid"
    [ "$risposta" = 1 ]
' || { echo "FAIL: the server did not start with a user's PATH" >&2; exit 1; }

messaggio=$(bash -c '. "$ZUX_SOURCE/scripts/lib/mariadb.sh"; zux_db_need mariadb-admin zux-programma-assente' 2>&1)
stato=$?
[ "$stato" -ne 0 ] || { echo "FAIL: a missing program was not a failure" >&2; exit 1; }
[ "$messaggio" = "zux-programma-assente is not installed (Debian package zux-programma-assente): run scripts/install-deps" ] ||
    { echo "FAIL: unexpected message: $messaggio" >&2; exit 1; }
echo ok
