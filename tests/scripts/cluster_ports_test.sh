#!/usr/bin/env bash
# A test cluster whose ports were free when chosen, one of them taken by another process before its
# node binds it: the start goes again on other ports instead of failing the tests that wanted it.
set -uo pipefail
sorgenti=${ZUX_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
. "$sorgenti/scripts/lib/mariadb.sh"
. "$sorgenti/scripts/lib/test-server.sh"
. "$sorgenti/scripts/lib/test-cluster.sh"
lavoro=$(mktemp -d /tmp/zux-cluster-porte.XXXXXX)
occupante=
trap 'zux_test_cluster_down "$lavoro/c"; [ -n "$occupante" ] && kill "$occupante"; rm -rf "$lavoro"' EXIT

# Another process holds a port; the first choice gives it to node 3 as its state-transfer listener,
# which it binds only once nodes 1 and 2 are up.
python3 -u -c '
import socket, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen()
print(s.getsockname()[1]); time.sleep(3600)' >"$lavoro/porta" &
occupante=$!
for _ in $(seq 1 50); do [ -s "$lavoro/porta" ] && break; sleep 0.1; done
presa=$(cat "$lavoro/porta")
[ -n "$presa" ] || { echo "FAIL: no port held" >&2; exit 1; }

eval "zux_free_port_vera() $(declare -f zux_free_port | tail -n +2)"
# The ports are chosen in a subshell: the choices are counted in a file.
zux_free_port() {
    echo >>"$lavoro/scelte"
    local porte
    read -r -a porte <<<"$(zux_free_port_vera "$@")"
    [ "$(wc -l <"$lavoro/scelte")" = 1 ] && porte[10]=$presa
    echo "${porte[*]}"
}

if ! zux_test_cluster_up "$lavoro/c" 2>"$lavoro/errori"; then
    cat "$lavoro/errori" >&2
    echo "FAIL: the cluster did not start when one of its first ports was taken" >&2
    exit 1
fi
scelte=$(wc -l <"$lavoro/scelte")
[ "$scelte" -ge 2 ] || { echo "FAIL: the taken port was never met ($scelte choices)" >&2; exit 1; }
if grep -qw "$presa" "$lavoro/c/ports"; then
    echo "FAIL: the cluster still names the taken port $presa" >&2
    exit 1
fi
stato=$(echo "SHOW STATUS LIKE 'wsrep_cluster_size'" | zux_db_sql "$lavoro/c/node1/mysqld.sock" | cut -f2)
[ "$stato" = 3 ] || { echo "FAIL: cluster size $stato, not 3" >&2; exit 1; }
echo ok
