# A three-node MariaDB Galera cluster on loopback for the tests and benchmarks, in a folder of its
# own, reached through the same ZUX_TEST_DB_* environment as the single test server (node 1) plus
# ZUX_TEST_DB_NODES ("host:port,host:port,host:port") and ZUX_TEST_DB_NODE_SOCKETS. Source this file
# after scripts/lib/mariadb.sh and scripts/lib/test-server.sh.

zux_cluster_provider=/usr/lib/galera/libgalera_smm.so

# zux_cluster_node_options RUNDIR N: the options of node N into the array zux_cluster_opts. The ports
# were chosen by zux_test_cluster_up and stand in RUNDIR/ports.
zux_cluster_node_options() {
    local run=$1 n=$2
    # shellcheck disable=SC1091
    . "$run/ports"
    local gcomm="gcomm://127.0.0.1:${gmcast[1]},127.0.0.1:${gmcast[2]},127.0.0.1:${gmcast[3]}"
    zux_test_server_options "$run/node$n"
    # The state transfer hands a buffer pool size on the command line to mariadb-backup, which
    # refuses it: the pool is sized once the node runs (zux_cluster_node_start).
    local o
    zux_cluster_opts=()
    for o in "${zux_test_server_opts[@]}"; do
        case $o in --innodb-buffer-pool-size=*) ;; *) zux_cluster_opts+=("$o") ;; esac
    done
    zux_cluster_opts+=(
        # The server may read files (LOAD DATA INFILE) from the cluster's folder, whichever node runs it.
        --secure-file-priv="$run"
        --innodb-log-file-size=128M
        --wsrep-on=ON --wsrep-provider="$zux_cluster_provider" --wsrep-cluster-name="$cluster_name"
        --wsrep-cluster-address="$gcomm" --wsrep-node-name="node$n" --wsrep-node-address=127.0.0.1
        --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:${gmcast[$n]};ist.recv_addr=127.0.0.1:${ist[$n]};gcache.size=256M"
        --wsrep-sst-receive-address="127.0.0.1:${sst[$n]}" --wsrep-sst-method=mariabackup
        --wsrep-slave-threads=4
        # A test reads on one node what a child process just wrote on another, so every read waits
        # for what the cluster certified; a benchmark sets ZUX_CLUSTER_SYNC_WAIT (scripts/bench: the
        # server's default 0), so that what it measures is the program's own setting.
        --wsrep-sync-wait="${ZUX_CLUSTER_SYNC_WAIT:-1}"
        --binlog-format=ROW --innodb-autoinc-lock-mode=2 --default-storage-engine=InnoDB
        # Each changed row by its key and changed columns, as docs/database-server.md recommends for a
        # cluster: a large shipment's write set carries no wide row twice.
        --binlog-row-image=MINIMAL)
}

# zux_cluster_node_start RUNDIR N [--wsrep-new-cluster]: starts node N in the background and waits
# until it is synced with the cluster (a joiner first copies the data of a donor).
zux_cluster_node_start() {
    local run=$1 n=$2
    shift 2
    local dir=$run/node$n
    zux_db_need mariadb-backup socat || return 1
    if [ ! -f "$zux_cluster_provider" ]; then
        echo "$zux_cluster_provider is not installed (Debian package galera-4): run scripts/install-deps" >&2
        return 1
    fi
    mkdir -p "$dir/data"
    chmod 700 "$dir/data"
    zux_cluster_node_options "$run" "$n"
    # shellcheck disable=SC1091
    . "$run/ports"
    # The state transfer's scripts read the node's option file, never the system's: their log
    # goes to the node's error log, not to a syslog this machine may not have.
    printf '[sst]\nsst-syslog=-1\nsst-log-archive=0\n' >"$dir/my.cnf"
    (ZUX_DB_DEFAULTS_FILE=$dir/my.cnf TZ=Europe/Rome zux_db_run "$dir/data" "$dir/mysqld.sock" "${port[$n]}" "$dir/mysqld.pid" \
        "${zux_cluster_opts[@]}" "$@" >>"$dir/stderr.log" 2>&1) &
    local pid=$!
    echo "$pid" >"$dir/mysqld.pid.launcher"
    # Bounded by the clock, not by a count of polls: on a loaded machine each poll takes a while.
    local state deadline=$((SECONDS + 120))
    while [ "$SECONDS" -lt "$deadline" ]; do
        state=$(echo "SHOW STATUS LIKE 'wsrep_local_state_comment'" | zux_db_sql "$dir/mysqld.sock" --connect-timeout=5 2>/dev/null | cut -f2)
        if [ "$state" = Synced ]; then
            echo "SET GLOBAL innodb_buffer_pool_size = 512 * 1024 * 1024" | zux_db_sql "$dir/mysqld.sock"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            tail -30 "$dir/data/error.log" >&2
            echo "cluster node $n exited before it joined" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "cluster node $n did not join within 120 s" >&2
    return 1
}

# zux_cluster_joiner_start RUNDIR N [options]: starts node N from an empty data folder, as a joiner
# that copies its data from a donor. A state transfer can fail on a loaded machine (the donor's
# backup cut short); such a joiner starts again from scratch, twice at most. A port taken meanwhile
# fails at once: the same ports would fail again (zux_test_cluster_up chooses others).
zux_cluster_joiner_start() {
    local run=$1 n=$2 attempt
    shift 2
    for attempt in 1 2 3; do
        zux_cluster_node_start "$run" "$n" "$@" && return 0
        zux_cluster_node_kill "$run" "$n"
        grep -qs 'Address already in use' "$run/node$n/data/error.log" "$run/node$n/stderr.log" && return 1
        [ "$attempt" = 3 ] && return 1
        echo "cluster node $n: its state transfer failed (start $attempt), starting it again" >&2
        mv "$run/node$n" "$run/node$n.failed$attempt"
    done
}

# zux_cluster_node_kill RUNDIR N: kills node N (SIGKILL) and waits until it is gone.
zux_cluster_node_kill() {
    local launcher=$1/node$2/mysqld.pid.launcher pid _
    pid=$(cat "$launcher" 2>/dev/null) || return 0
    kill -9 "$pid" 2>/dev/null
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || { rm -f "$launcher"; return 0; }
        sleep 0.1
    done
    return 1
}

# zux_cluster_node_stop RUNDIR N: stops node N (by its pid), waiting for it to end.
zux_cluster_node_stop() {
    zux_db_stop "$1/node$2/mysqld.pid"
}

# zux_test_cluster_up RUNDIR: starts a fresh three-node cluster with its data in RUNDIR, creates the
# test account and exports the ZUX_TEST_DB_* environment. The caller stops it with
# zux_test_cluster_down RUNDIR (for example from an EXIT trap).
zux_test_cluster_up() {
    local run=$1 attempt
    # Its twelve ports were free when chosen, but a joiner binds its own a while later: another
    # test's server or cluster may have taken one by then. Such a start goes again on fresh ports.
    for attempt in 1 2 3; do
        zux_test_cluster_try_up "$run" && return 0
        # grep reads the logs itself: under pipefail a cat cut short by grep -q (or one log missing)
        # would fail the pipe and end the start on its first try.
        grep -qs 'Address already in use' "$run"/node*/data/error.log "$run"/node*/stderr.log || return 1
        echo "cluster start $attempt: a port was taken meanwhile, starting again on other ports" >&2
    done
    return 1
}

zux_test_cluster_try_up() {
    local run=$1 n
    rm -rf "$run"
    mkdir -p "$run"
    {
        echo "cluster_name=zux_test_$$_$RANDOM"
        local ports
        read -r -a ports <<<"$(zux_free_port 12)"
        for n in 1 2 3; do
            local i=$(((n - 1) * 4))
            echo "port[$n]=${ports[i]} gmcast[$n]=${ports[i + 1]} ist[$n]=${ports[i + 2]} sst[$n]=${ports[i + 3]}"
        done
    } >"$run/ports"
    # Node 1 founds the cluster from a fresh data folder; the others copy it from a donor.
    zux_db_init "$run/node1/data" || return 1
    zux_cluster_node_start "$run" 1 --wsrep-new-cluster || { zux_test_cluster_down "$run"; return 1; }
    for n in 2 3; do
        zux_cluster_joiner_start "$run" "$n" || { zux_test_cluster_down "$run"; return 1; }
    done
    local password
    password=$(python3 -c 'import secrets; print(secrets.token_hex(12))')
    zux_test_server_account "$run/node1/mysqld.sock" "$password" || { zux_test_cluster_down "$run"; return 1; }
    # shellcheck disable=SC1091
    . "$run/ports"
    export ZUX_TEST_DB_HOST=127.0.0.1 ZUX_TEST_DB_PORT=${port[1]} ZUX_TEST_DB_SOCKET=$run/node1/mysqld.sock
    export ZUX_TEST_DB_USER=zux ZUX_TEST_DB_PASSWORD=$password ZUX_TEST_DB_FILES=$run
    export ZUX_TEST_DB_NODES="127.0.0.1:${port[1]},127.0.0.1:${port[2]},127.0.0.1:${port[3]}"
    export ZUX_TEST_DB_NODE_SOCKETS="$run/node1/mysqld.sock,$run/node2/mysqld.sock,$run/node3/mysqld.sock"
    export ZUX_TEST_DB_CLUSTER=$run
}

# zux_test_cluster_down RUNDIR: stops every node still running, the last founder last.
zux_test_cluster_down() {
    local n
    for n in 3 2 1; do
        zux_cluster_node_stop "$1" "$n"
    done
}
