# The SQL console's own account on a private server. Source after scripts/lib/mariadb.sh.

# zux_console_names NAME...: each a plain database or account name (letters, digits, "_").
zux_console_names() {
    local n
    for n in "$@"; do
        if [[ ! "$n" =~ ^[A-Za-z0-9_]+$ ]]; then
            echo "console account: name not allowed: $n" >&2
            return 1
        fi
    done
}

# zux_console_grants SOCKET MAIN_DB SITE_DB USER: gives USER@127.0.0.1 SELECT and nothing else: on
# every table of SITE_DB, and on every table of MAIN_DB but the users' password digests
# (utilizzatori.password), where it reads every other column. The list is taken from the server's
# own list of tables and columns, so a run after the schema changed grants what is there now; what
# the account held before goes.
zux_console_grants() {
    local socket=$1 main_db=$2 site_db=$3 user=$4
    zux_console_names "$main_db" "$site_db" "$user" || return 1
    local account="'$user'@'127.0.0.1'" grants
    local letterale="''$user''@''127.0.0.1''" # the account inside a quoted text
    grants=$(zux_db_sql "$socket" <<SQL
SELECT CONCAT('GRANT SELECT ON \`$main_db\`.\`', REPLACE(table_name, '\`', '\`\`'), '\` TO $letterale;')
  FROM information_schema.tables
 WHERE table_schema = '$main_db' AND table_name <> 'utilizzatori'
UNION ALL
SELECT CONCAT('GRANT SELECT (', GROUP_CONCAT(CONCAT('\`', REPLACE(column_name, '\`', '\`\`'), '\`')
                                            ORDER BY ordinal_position SEPARATOR ', '),
              ') ON \`$main_db\`.\`utilizzatori\` TO $letterale;')
  FROM information_schema.columns
 WHERE table_schema = '$main_db' AND table_name = 'utilizzatori' AND column_name <> 'password'
HAVING COUNT(*) > 0;
SQL
) || return 1
    zux_db_sql "$socket" <<SQL
REVOKE ALL PRIVILEGES, GRANT OPTION FROM $account;
GRANT SELECT ON \`$site_db\`.* TO $account;
$grants
SQL
}

# zux_console_account SOCKET MAIN_DB SITE_DB USER PASSWORD: makes the account (or gives it PASSWORD
# again) with the grants above.
zux_console_account() {
    local socket=$1 main_db=$2 site_db=$3 user=$4 password=$5
    zux_console_names "$user" || return 1
    if [[ "$password" == *"'"* || "$password" == *'\'* ]]; then
        echo "console account: the password holds a quote or a backslash" >&2
        return 1
    fi
    zux_db_sql "$socket" <<SQL || return 1
CREATE USER IF NOT EXISTS '$user'@'127.0.0.1' IDENTIFIED BY '$password';
ALTER USER '$user'@'127.0.0.1' IDENTIFIED BY '$password';
SQL
    zux_console_grants "$socket" "$main_db" "$site_db" "$user"
}
