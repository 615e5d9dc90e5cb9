# Shared helpers for the private MariaDB servers of scripts/test and scripts/run.
# Source this file; it defines functions and puts the server's folders on PATH.

# Debian installs mariadbd in /usr/sbin, which is not on the PATH of a user who is not root; the
# programs the server starts itself (a cluster node's state transfer) look for theirs on PATH too.
zux_db_path() {
    local dir
    for dir in /usr/sbin /usr/bin /sbin /bin; do
        case ":$PATH:" in
        *":$dir:"*) ;;
        *) PATH=${PATH:+$PATH:}$dir ;;
        esac
    done
    export PATH
}
zux_db_path

# zux_db_need PROGRAM...: fails, naming each program that is not installed and its Debian package.
zux_db_need() {
    local program package missing=0
    for program in "$@"; do
        command -v "$program" >/dev/null 2>&1 && continue
        case $program in
        mariadbd | mariadb-install-db) package=mariadb-server ;;
        mariadb | mariadb-admin) package=mariadb-client ;;
        *) package=$program ;;
        esac
        echo "$program is not installed (Debian package $package): run scripts/install-deps" >&2
        missing=1
    done
    return "$missing"
}

# zux_free_port [N]: N (default 1) distinct ports free now. They are taken below the kernel's range of
# ephemeral ports: a port from that range can be given to some outgoing connection (the tests' own
# connections to the servers) before the server that was meant to listen on it binds it.
zux_free_port() {
    python3 - "${1:-1}" <<'PY'
import random, socket, sys
low = 32768
try:
    low = int(open("/proc/sys/net/ipv4/ip_local_port_range").read().split()[0])
except (OSError, ValueError, IndexError):
    pass
wanted, found = int(sys.argv[1]), []
while len(found) < wanted:
    port = random.randint(10000, max(10001, low - 1))
    if port in found:
        continue
    s = socket.socket()
    try:
        s.bind(("127.0.0.1", port))
    except OSError:
        continue
    finally:
        s.close()
    found.append(port)
print(" ".join(map(str, found)))
PY
}

# zux_db_init DATADIR: creates the data folder of a new server (once).
zux_db_init() {
    local datadir=$1
    [ -d "$datadir/mysql" ] && return 0
    zux_db_need mariadb-install-db mariadbd || return 1
    # The bootstrap server keeps its temporary tables in a folder of its own: in the shared /tmp a
    # neighbour's clean-up (or a process of another namespace with the same id) once took one away.
    # A failed first run is retried once, on a folder this function made itself.
    local tmp="$datadir.install-tmp" attempt tries=2
    [ -e "$datadir" ] && tries=1
    for attempt in $(seq "$tries"); do
        [ "$attempt" -gt 1 ] && rm -rf "$datadir"
        rm -rf "$tmp"
        mkdir -p "$datadir" "$tmp"
        chmod 700 "$datadir"
        # mariadb-install-db splits its folders' names at blanks (its chown): it is given them
        # through links whose names have none.
        local links
        links=$(mktemp -d /tmp/zux-db-init.XXXXXX) || return 1
        ln -s "$datadir" "$links/data"
        ln -s "$tmp" "$links/tmp"
        if mariadb-install-db --no-defaults --datadir="$links/data" --user="$(id -un)" \
                --auth-root-authentication-method=socket --skip-test-db --tmpdir="$links/tmp" \
                >"$datadir.install.log" 2>&1; then
            rm -rf "$tmp" "$links"
            return 0
        fi
        rm -rf "$links"
    done
    cat "$datadir.install.log" >&2
    echo "mariadb-install-db failed for $datadir" >&2
    return 1
}

# zux_db_run DATADIR SOCKET PORT PIDFILE [extra mariadbd options...]: runs the server in the
# foreground; the calling process becomes the server (exec), so its id is the server's. It reads no
# option file, unless ZUX_DB_DEFAULTS_FILE names one (the helpers a cluster node starts read it too).
zux_db_run() {
    local datadir=$1 socket=$2 port=$3 pidfile=$4
    shift 4
    local defaults=--no-defaults
    zux_db_need mariadbd || return 1
    [ -n "${ZUX_DB_DEFAULTS_FILE:-}" ] && defaults=--defaults-file=$ZUX_DB_DEFAULTS_FILE
    exec mariadbd "$defaults" --user="$(id -un)" --datadir="$datadir" --socket="$socket" --port="$port" \
        --bind-address=127.0.0.1 --pid-file="$pidfile" --log-error="$datadir/error.log" \
        --character-set-server=latin1 --collation-server=latin1_swedish_ci \
        --skip-log-bin --max-connections=500 --max-allowed-packet=256M "$@"
}

# zux_db_start DATADIR SOCKET PORT PIDFILE [extra mariadbd options...]: starts the server, waits until it answers.
zux_db_start() {
    local datadir=$1 socket=$2 port=$3 pidfile=$4
    shift 4
    zux_db_need mariadbd mariadb-admin || return 1
    zux_db_run "$datadir" "$socket" "$port" "$pidfile" "$@" &
    local pid=$!
    local i
    for i in $(seq 1 300); do
        if mariadb-admin --no-defaults --socket="$socket" -u "$(id -un)" ping >/dev/null 2>&1; then
            echo "$pid" >"$pidfile.launcher"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            tail -20 "$datadir/error.log" >&2
            echo "mariadbd exited before it answered" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "mariadbd did not answer within 30 s" >&2
    kill "$pid" 2>/dev/null
    return 1
}

# zux_db_stop PIDFILE: stops the server started with that pid file, waiting for it to end. A server
# that has just written much (a cluster node after a large benchmark) can take minutes to write it
# out; it is killed only when it has not ended after ZUX_DB_STOP_WAIT seconds (300).
zux_db_stop() {
    local pidfile=$1 pid
    pid=$(cat "$pidfile.launcher" 2>/dev/null || cat "$pidfile" 2>/dev/null) || return 0
    [ -n "$pid" ] || return 0
    kill "$pid" 2>/dev/null || return 0
    local i
    for i in $(seq 1 $((${ZUX_DB_STOP_WAIT:-300} * 10))); do
        kill -0 "$pid" 2>/dev/null || { rm -f "$pidfile.launcher"; return 0; }
        [ "$i" = 300 ] && echo "waiting for the database server $pid (${pidfile%/*}) to finish its shutdown" >&2
        sleep 0.1
    done
    echo "the database server $pid (${pidfile%/*}) did not end: killed" >&2
    kill -9 "$pid" 2>/dev/null
    rm -f "$pidfile.launcher"
}

# zux_db_sql SOCKET [client options]: runs SQL from stdin as the server's administrator.
zux_db_sql() {
    mariadb --no-defaults --socket="$1" -u "$(id -un)" --batch --skip-column-names "${@:2}"
}
