#!/usr/bin/env bash
# The private installation's setup of the SQL console's account (the functions scripts/run calls) on
# the test server: SELECT on every table of the program's databases, every column of the users' table
# but their password digests, nothing else; a second run follows the schema and takes back what an
# older setup gave.
set -uo pipefail
sorgenti=${ZUX_SOURCE_DIR:-$(cd "$(dirname "$0")/../.." && pwd)}
: "${ZUX_TEST_DB_SOCKET:?no test server: run it through scripts/test}"
. "$sorgenti/scripts/lib/mariadb.sh"
. "$sorgenti/scripts/lib/console-account.sh"
socket=$ZUX_TEST_DB_SOCKET
main=zt_console_main_$$
sede=zt_console_sede_$$
utente=zt_console_$$
password=$(python3 -c 'import secrets; print(secrets.token_urlsafe(12))')
pulisci() {
    zux_db_sql "$socket" <<SQL >/dev/null 2>&1
DROP USER IF EXISTS '$utente'@'127.0.0.1';
DROP DATABASE IF EXISTS \`$main\`;
DROP DATABASE IF EXISTS \`$sede\`;
SQL
}
trap pulisci EXIT
zux_db_sql "$socket" <<SQL || exit 1
CREATE DATABASE \`$main\` CHARACTER SET latin1;
CREATE DATABASE \`$sede\` CHARACTER SET latin1;
SQL
mariadb --no-defaults --socket="$socket" -u "$(id -un)" "$main" <"$sorgenti/db/main.sql" || exit 1
mariadb --no-defaults --socket="$socket" -u "$(id -un)" "$sede" <"$sorgenti/db/site.sql" || exit 1
zux_db_sql "$socket" <<SQL || exit 1
INSERT INTO \`$main\`.utilizzatori (nome, password) VALUES ('ROSSI', md5('segreta'));
-- what an older setup gave: the whole main database
CREATE USER '$utente'@'127.0.0.1' IDENTIFIED BY 'vecchia';
GRANT SELECT ON \`$main\`.* TO '$utente'@'127.0.0.1';
SQL

fallite=0
# come NOME ESITO(0 riuscita | 1 rifiutata) SQL: the statement as the console's account
come() {
    local nome=$1 atteso=$2 sql=$3 out esito=0
    out=$(mariadb --no-defaults -h 127.0.0.1 -P "$ZUX_TEST_DB_PORT" -u "$utente" -p"$password" --batch \
        --skip-column-names -e "$sql" 2>&1) || esito=1
    if [ "$esito" != "$atteso" ]; then
        echo "FAIL $nome: \"$sql\" answered [$out]"
        fallite=$((fallite + 1))
    else
        echo "ok   $nome"
    fi
}

zux_console_account "$socket" "$main" "$sede" "$utente" "$password" || { echo "FAIL: setup"; exit 1; }
come password_utenti 1 "SELECT password FROM \`$main\`.utilizzatori"
come tutto_utenti 1 "SELECT * FROM \`$main\`.utilizzatori"
come nomi_utenti 0 "SELECT id, nome, amministratore, Enti FROM \`$main\`.utilizzatori"
come altra_tabella 0 "SELECT * FROM \`$main\`.utilizzatori_logs"
come sede 0 "SELECT count(*) FROM \`$sede\`.letture"
come account_del_server 1 "SELECT user FROM mysql.user"
come scrittura 1 "DELETE FROM \`$sede\`.letture"
grants=$(zux_db_sql "$socket" <<<"SHOW GRANTS FOR '$utente'@'127.0.0.1'")
if grep -q "ON \`$main\`\.\*\|ON \*\.\*.*SELECT\|SELECT.*ON \*\.\*\|\`password\`" <<<"$grants"; then
    echo "FAIL grants: $grants"
    fallite=$((fallite + 1))
fi

# A table added later is granted by the next run; the password still not.
zux_db_sql "$socket" <<<"CREATE TABLE \`$main\`.nuova (a int); ALTER TABLE \`$main\`.utilizzatori ADD nota varchar(10);"
come nuova_prima 1 "SELECT * FROM \`$main\`.nuova"
zux_console_grants "$socket" "$main" "$sede" "$utente" || { echo "FAIL: second setup"; exit 1; }
come nuova_dopo 0 "SELECT * FROM \`$main\`.nuova"
come nuova_colonna 0 "SELECT nota FROM \`$main\`.utilizzatori"
come password_dopo 1 "SELECT password FROM \`$main\`.utilizzatori"
exit $((fallite > 0))
