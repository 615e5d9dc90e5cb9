#!/usr/bin/env bash
# The private installation's setup of the SQL console's account (the functions scripts/run calls) on
# the test server: SELECT on the tables of scripts/lib/console-tables and nothing else, so that no
# secret of the program's tables is within its reach, not even through a join that compares a
# column; a second run follows the schema and takes back what an older setup gave; a setup cut in the
# middle leaves the account as it was.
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
lavoro=$(mktemp -d)
pulisci() {
    zux_db_sql "$socket" <<SQL >/dev/null 2>&1
DROP USER IF EXISTS '$utente'@'127.0.0.1';
DROP ROLE IF EXISTS '${utente}_lettura_a';
DROP ROLE IF EXISTS '${utente}_lettura_b';
DROP DATABASE IF EXISTS \`$main\`;
DROP DATABASE IF EXISTS \`$sede\`;
SQL
    rm -rf "$lavoro"
}
trap pulisci EXIT
zux_db_sql "$socket" <<SQL || exit 1
CREATE DATABASE \`$main\` CHARACTER SET latin1;
CREATE DATABASE \`$sede\` CHARACTER SET latin1;
SQL
mariadb --no-defaults --socket="$socket" -u "$(id -un)" "$main" <"$sorgenti/db/main.sql" || exit 1
mariadb --no-defaults --socket="$socket" -u "$(id -un)" "$sede" <"$sorgenti/db/site.sql" || exit 1
zux_db_sql "$socket" <<SQL || exit 1
INSERT INTO \`$main\`.utilizzatori (nome, password) VALUES ('ROSSI', md5('abc'));
ALTER TABLE \`$main\`.\`system\` ADD token_autorizzativo MEDIUMTEXT, ADD google_maps_key varchar(255);
ALTER TABLE \`$main\`.dispositivo ADD fcm_token varchar(255);
INSERT INTO \`$main\`.\`system\` (token_autorizzativo) VALUES ('segreto');
-- names no statement of the setup may carry
CREATE TABLE \`$main\`.\`a\\b\` (a int);
CREATE TABLE \`$main\`.\`a\`\`b\` (a int);
CREATE TABLE \`$main\`.\`a'b\` (a int);
-- a listed table made after the first run
DROP TABLE \`$main\`.tracciato;
-- what an older setup gave: the whole main database
CREATE USER '$utente'@'127.0.0.1' IDENTIFIED BY 'vecchia';
GRANT SELECT ON \`$main\`.* TO '$utente'@'127.0.0.1';
SQL

fallite=0
male() {
    echo "FAIL $*"
    fallite=$((fallite + 1))
}
# come NOME ESITO(0 riuscita | 1 rifiutata) SQL: the statement as the console's account
come() {
    local nome=$1 atteso=$2 sql=$3 out esito=0
    out=$(mariadb --no-defaults -h 127.0.0.1 -P "$ZUX_TEST_DB_PORT" -u "$utente" -p"$password" --batch \
        --skip-column-names -e "$sql" 2>&1) || esito=1
    if [ "$esito" != "$atteso" ]; then
        male "$nome: \"$sql\" answered [$out]"
    else
        echo "ok   $nome"
    fi
}
concessioni() { zux_db_sql "$socket" <<<"SHOW GRANTS FOR '$utente'@'127.0.0.1'" | sort; }

# Every table of the base schema is listed, or left out for the secrets it holds; every table that
# holds the meters' decryption keys is named among the secrets.
elenco=$sorgenti/scripts/lib/console-tables
for tipo in main site; do
    for t in $(grep -oE "CREATE TABLE \`[a-z0-9_]+\`" "$sorgenti/db/$tipo.sql" | sed -E 's/.*`(.*)`/\1/'); do
        if grep -q "^secret $tipo $t " "$elenco"; then
            ! grep -qxF "$tipo $t" "$elenco" || male "listed with a secret: $tipo $t"
        else
            grep -qxF "$tipo $t" "$elenco" || male "not listed: $tipo $t"
        fi
    done
    for c in chiave_decriptazione; do
        for t in $(awk -v c="\`$c\`" '/^CREATE TABLE/ { t = $3 } $1 == c { gsub("`", "", t); print t }' "$sorgenti/db/$tipo.sql"); do
            grep -q "^secret $tipo $t $c " "$elenco" || male "secret column not named: $tipo $t $c"
        done
    done
done

zux_console_account "$socket" "$main" "$sede" "$utente" "$password" || { echo "FAIL: setup"; exit 1; }
using="JOIN (SELECT CONVERT(MD5('abc') USING latin1) AS password) x USING (password)"
come password_utenti 1 "SELECT password FROM \`$main\`.utilizzatori"
come password_per_join 1 "SELECT nome FROM \`$main\`.utilizzatori $using"
come password_natural 1 "SELECT nome FROM \`$main\`.utilizzatori NATURAL JOIN (SELECT 'ROSSI' AS nome) x"
come nomi_utenti 1 "SELECT id, nome FROM \`$main\`.utilizzatori"
come token 1 "SELECT 1 FROM \`$main\`.\`system\` JOIN (SELECT 'segreto' AS token_autorizzativo) x USING (token_autorizzativo)"
come dispositivi 1 "SELECT 1 FROM \`$main\`.dispositivo LIMIT 0"
come pin 1 "SELECT 1 FROM \`$main\`.letturista LIMIT 0"
come impostazioni 1 "SELECT 1 FROM \`$main\`.regedit LIMIT 0"
come altra_tabella 0 "SELECT * FROM \`$main\`.utilizzatori_logs"
come sede 1 "SELECT count(*) FROM \`$sede\`.letture"
come letture 0 "SELECT count(*), max(matricola) FROM \`$sede\`.letture_console"
come chiavi 1 "SELECT chiave_decriptazione FROM \`$sede\`.letture_console"
come chiavi_per_join 1 "SELECT 1 FROM \`$sede\`.letture JOIN (SELECT '' AS chiave_decriptazione) x USING (chiave_decriptazione)"
come chiavi_archivio 1 "SELECT 1 FROM \`$sede\`.letture_archivio LIMIT 0"
come tracker 1 "SELECT 1 FROM \`$main\`.tracker LIMIT 0"
come non_elencata 1 "SELECT * FROM \`$main\`.\`a\`\`b\`"
come account_del_server 1 "SELECT user FROM mysql.user"
come scrittura 1 "DELETE FROM \`$sede\`.letture"
# Every table and view granted reads for the account: none is granted on which each statement fails.
for tipo in main site; do
    db=$main
    [ "$tipo" = site ] && db=$sede
    for t in $(awk -v k="$tipo" '$1 == k { print $2 }' "$elenco"); do
        zux_db_sql "$socket" <<<"SELECT 1 FROM information_schema.tables WHERE table_schema = '$db' AND table_name = '$t'" |
            grep -q 1 || continue
        come "legge_$t" 0 "SELECT * FROM \`$db\`.\`$t\` LIMIT 0"
    done
done
grants=$(zux_db_sql "$socket" <<<"SHOW GRANTS FOR '${utente}_lettura_a'; SHOW GRANTS FOR '$utente'@'127.0.0.1'")
if grep -q "ON \`$main\`\.\*\|ON \`$sede\`\.\*\|ON \*\.\*.*SELECT\|SELECT.*ON \*\.\*\|\`utilizzatori\`\|(\`" <<<"$grants"; then
    male "grants: $grants"
fi

# A listed table made later is granted by the next run, on the other role; the first role goes.
zux_db_sql "$socket" <<<"CREATE TABLE \`$main\`.tracciato (a int);"
come tracciato_prima 1 "SELECT * FROM \`$main\`.tracciato"
zux_console_grants "$socket" "$main" "$sede" "$utente" || { echo "FAIL: second setup"; exit 1; }
come tracciato_dopo 0 "SELECT * FROM \`$main\`.tracciato"
come password_dopo 1 "SELECT nome FROM \`$main\`.utilizzatori $using"
ruoli=$(zux_db_sql "$socket" <<<"SELECT user FROM mysql.user WHERE is_role = 'Y' AND user LIKE '${utente}\_%'")
[ "$ruoli" = "${utente}_lettura_b" ] || male "roles after the second run: [$ruoli]"

# A setup cut while it makes its grants (the link lost after the first ones) leaves the account as
# it was, and no half-made role.
prima=$(concessioni)
mkdir -p "$lavoro/bin"
cat >"$lavoro/bin/mariadb" <<SH
#!/usr/bin/env bash
testo=\$(cat)
if grep -q "CREATE ROLE" <<<"\$testo"; then
    sed -n '1,/GRANT SELECT/p' <<<"\$testo" | $(command -v mariadb) "\$@"
    echo "ERROR 2013 (HY000): Lost connection to server during query" >&2
    exit 1
fi
$(command -v mariadb) "\$@" <<<"\$testo"
SH
chmod +x "$lavoro/bin/mariadb"
if PATH=$lavoro/bin:$PATH zux_console_grants "$socket" "$main" "$sede" "$utente" 2>"$lavoro/err"; then
    male "a setup cut in the middle reported success"
fi
grep -q "keeps what it had" "$lavoro/err" || male "no message for the cut setup: $(cat "$lavoro/err")"
[ "$(concessioni)" = "$prima" ] || male "the cut setup changed the account: $(concessioni)"
ruoli=$(zux_db_sql "$socket" <<<"SELECT user FROM mysql.user WHERE is_role = 'Y' AND user LIKE '${utente}\_%'")
[ "$ruoli" = "${utente}_lettura_b" ] || male "roles after the cut setup: [$ruoli]"
come dopo_il_taglio 0 "SELECT count(*) FROM \`$sede\`.letture_console"
exit $((fallite > 0))
