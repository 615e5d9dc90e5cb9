# The private MariaDB server of the tests and benchmarks: started in a folder of the build, reached
# through the ZUX_TEST_DB_* environment. Source this file after scripts/lib/mariadb.sh.

# zux_test_server_options RUNDIR: the server options of a test server with its data in RUNDIR, into
# the array zux_test_server_opts.
zux_test_server_options() {
    local run=$1
    # Its own folder for temporary tables: a cleaner of /tmp, or the server of another run reusing a
    # temporary file's name, must not pull them from under a query.
    mkdir -p "$run/tmp"
    zux_test_server_opts=(--tmpdir="$run/tmp" --max-connections=500 --local-infile=1 --secure-file-priv="$run")
    # ZUX_TEST_SERVER_DEFAULTS=1: the server as MariaDB ships it (a benchmark run as a firm runs it);
    # otherwise a larger pool and redo log, and no waiting for the disk at each commit.
    [ "${ZUX_TEST_SERVER_DEFAULTS:-0}" = 1 ] && return
    zux_test_server_opts+=(--innodb-buffer-pool-size=512M --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0
        --sync-binlog=0 --innodb-log-file-size=256M)
}

# zux_test_server_account SOCKET PASSWORD: the tests' account "zux" with that password.
zux_test_server_account() {
    zux_db_sql "$1" <<SQL
CREATE USER 'zux'@'127.0.0.1' IDENTIFIED BY '$2';
CREATE USER 'zux'@'localhost' IDENTIFIED BY '$2';
GRANT ALL PRIVILEGES ON *.* TO 'zux'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'zux'@'localhost' WITH GRANT OPTION;
SQL
}

# zux_test_server_up RUNDIR: starts a fresh server with its data in RUNDIR, creates the test account
# and exports ZUX_TEST_DB_HOST, _PORT, _SOCKET, _USER and _PASSWORD. The caller stops it with
# zux_test_server_down RUNDIR (for example from an EXIT trap).
zux_test_server_up() {
    local run=$1
    rm -rf "$run"
    mkdir -p "$run"
    local datadir=$run/data socket=$run/mysqld.sock pidfile=$run/mysqld.pid port
    port=$(zux_free_port)
    zux_db_init "$datadir" || return 1
    zux_test_server_options "$run"
    # The tests run in the office's time zone (tests/CMakeLists.txt); the server keeps the same
    # clock, or dates taken on each side part near midnight.
    TZ=Europe/Rome zux_db_start "$datadir" "$socket" "$port" "$pidfile" "${zux_test_server_opts[@]}" || return 1
    local password
    password=$(python3 -c 'import secrets; print(secrets.token_hex(12))')
    zux_test_server_account "$socket" "$password" || return 1
    export ZUX_TEST_DB_HOST=127.0.0.1 ZUX_TEST_DB_PORT=$port ZUX_TEST_DB_SOCKET=$socket
    export ZUX_TEST_DB_USER=zux ZUX_TEST_DB_PASSWORD=$password
    # Files the server itself may read (LOAD DATA INFILE) go here.
    export ZUX_TEST_DB_FILES=$run
}

zux_test_server_down() {
    zux_db_stop "$1/mysqld.pid"
}
