# The SQL console's own account on a private server. Source after scripts/lib/mariadb.sh.

zux_console_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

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

# zux_console_listed KIND: the tables scripts/lib/console-tables lists for KIND ("main" or "site").
zux_console_listed() {
    local tables
    tables=$(awk -v k="$1" '$1 == k { print $2 }' "$zux_console_dir/console-tables") || return 1
    # shellcheck disable=SC2086 # one plain name a word
    zux_console_names $tables || return 1
    printf '%s\n' "$tables"
}

# zux_console_views SOCKET MAIN_DB SITE_DB: for each table with a secret column (the "secret" lines)
# whose view "<table>_console" is listed, the view of its other columns, made again so that it
# follows the table's columns. A column name the server gives reaches the statement only when it is
# a plain name.
zux_console_views() {
    local socket=$1 main_db=$2 site_db=$3 kind db t secrets columns view listed
    for kind in main site; do
        db=$main_db
        [ "$kind" = site ] && db=$site_db
        listed=$(zux_console_listed "$kind") || return 1
        for t in $(awk -v k="$kind" '$1 == "secret" && $2 == k { print $3 }' "$zux_console_dir/console-tables" | sort -u); do
            view=${t}_console
            grep -qxF "$view" <<<"$listed" || continue
            secrets=$(awk -v k="$kind" -v t="$t" '$1 == "secret" && $2 == k && $3 == t { print $4 }' \
                "$zux_console_dir/console-tables")
            # shellcheck disable=SC2086 # one plain name a word
            zux_console_names "$t" $secrets || return 1
            secrets=$(sed "s/.*/'&'/" <<<"$secrets" | paste -sd, -)
            columns=$(zux_db_sql "$socket" <<SQL
SELECT column_name FROM information_schema.columns
 WHERE table_schema = '$db' AND table_name = '$t' AND column_name NOT IN ($secrets) ORDER BY ordinal_position;
SQL
) || return 1
            [ -n "$columns" ] || continue
            # shellcheck disable=SC2086 # one plain name a word
            zux_console_names $columns || return 1
            zux_db_sql "$socket" <<SQL || return 1
CREATE OR REPLACE SQL SECURITY DEFINER VIEW \`$db\`.\`$view\` AS SELECT $(sed 's/.*/`&`/' <<<"$columns" | paste -sd, -) FROM \`$db\`.\`$t\`;
SQL
        done
    done
}

# zux_console_role_grants SOCKET MAIN_DB SITE_DB ROLE: the GRANT statements of ROLE, SELECT on each
# listed table that the server holds now. Only names of the list reach a statement: whatever else
# the server holds, however it is named, is never written into one.
zux_console_role_grants() {
    local socket=$1 main_db=$2 site_db=$3 role=$4 kind db t present listed
    present=$(zux_db_sql "$socket" <<SQL
SELECT CONCAT(table_schema, ' ', table_name) FROM information_schema.tables
 WHERE table_schema IN ('$main_db', '$site_db');
SQL
) || return 1
    for kind in main site; do
        db=$main_db
        [ "$kind" = site ] && db=$site_db
        listed=$(zux_console_listed "$kind") || return 1
        for t in $listed; do
            if grep -qxF "$db $t" <<<"$present"; then
                echo "GRANT SELECT ON \`$db\`.\`$t\` TO '$role';"
            fi
        done
    done
}

# zux_console_grants SOCKET MAIN_DB SITE_DB USER: gives USER@127.0.0.1 SELECT on the listed tables of
# the program's databases that the server holds now, and nothing else. Whole or nothing: the grants
# are made on a role of their own first, which the account takes in one step once it is complete; a
# failure before leaves the account as it was. What the account held before (an older setup's grants
# too) goes.
zux_console_grants() {
    local socket=$1 main_db=$2 site_db=$3 user=$4
    zux_console_names "$main_db" "$site_db" "$user" || return 1
    local account="'$user'@'127.0.0.1'" old new grants
    old=$(zux_db_sql "$socket" <<<"SELECT default_role FROM mysql.user WHERE user = '$user' AND host = '127.0.0.1';") ||
        return 1
    new=${user}_lettura_a
    [ "$old" = "$new" ] && new=${user}_lettura_b
    zux_console_views "$socket" "$main_db" "$site_db" || return 1
    grants=$(zux_console_role_grants "$socket" "$main_db" "$site_db" "$new") || return 1
    if ! zux_db_sql "$socket" <<SQL; then
DROP ROLE IF EXISTS '$new';
CREATE ROLE '$new';
$grants
SQL
        zux_db_sql "$socket" <<<"DROP ROLE IF EXISTS '$new';" >/dev/null 2>&1
        echo "console account: the grants could not be made; $user keeps what it had" >&2
        return 1
    fi
    zux_db_sql "$socket" <<SQL || return 1
REVOKE ALL PRIVILEGES, GRANT OPTION FROM $account;
GRANT '$new' TO $account;
SET DEFAULT ROLE '$new' FOR $account;
SQL
    # Only a role of this setup goes: a role the account was given otherwise is not ours to drop.
    if [ "$old" = "${user}_lettura_a" ] || [ "$old" = "${user}_lettura_b" ]; then
        zux_db_sql "$socket" <<<"DROP ROLE IF EXISTS '$old';"
    fi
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
