#!/usr/bin/env bash
# A joiner whose state transfer fails (as a donor's backup cut short on a loaded machine makes it)
# starts again from an empty folder, instead of failing the tests that wanted the cluster.
set -uo pipefail
sorgenti=${ZUX_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
. "$sorgenti/scripts/lib/mariadb.sh"
. "$sorgenti/scripts/lib/test-server.sh"
. "$sorgenti/scripts/lib/test-cluster.sh"
lavoro=$(mktemp -d /tmp/zux-cluster-joiner.XXXXXX)
trap 'zux_test_cluster_down "$lavoro/c"; rm -rf "$lavoro"' EXIT

# Node 3's first start asks for a state transfer by a method no donor has: it fails for real.
eval "zux_cluster_node_start_vero() $(declare -f zux_cluster_node_start | tail -n +2)"
zux_cluster_node_start() {
    if [ "$2" = 3 ] && [ ! -e "$lavoro/fallito" ]; then
        : >"$lavoro/fallito"
        zux_cluster_node_start_vero "$@" --wsrep-sst-method=zux_nessuno
        return
    fi
    zux_cluster_node_start_vero "$@"
}

if ! zux_test_cluster_up "$lavoro/c" 2>"$lavoro/errori"; then
    cat "$lavoro/errori" >&2
    echo "FAIL: the cluster did not start when a joiner's first state transfer failed" >&2
    exit 1
fi
[ -e "$lavoro/fallito" ] || { echo "FAIL: node 3's failing start never ran" >&2; exit 1; }
grep -q 'cluster node 3: its state transfer failed' "$lavoro/errori" || {
    cat "$lavoro/errori" >&2
    echo "FAIL: node 3 did not fail its first start" >&2
    exit 1
}
stato=$(echo "SHOW STATUS LIKE 'wsrep_cluster_size'" | zux_db_sql "$lavoro/c/node1/mysqld.sock" | cut -f2)
[ "$stato" = 3 ] || { echo "FAIL: cluster size $stato, not 3" >&2; exit 1; }
echo ok
