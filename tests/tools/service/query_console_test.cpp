// The SQL console's logic on the real database: which statements pass and why others are refused,
// the saved-query file in both forms, the read-only connection of its own with its time limit and
// stop, the row cap, and the saves that take every row.

#include "platform/ClientReader.h"
#include "platform/Odbc.h"
#include "platform/Spreadsheet.h"
#include "startup/Installazione.h"
#include "startup/Installazione_Privata.h"
#include "startup/MySql.h"
#include "startup/MySql_Diretta.h"
#include "startup/main_prg_Globali.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "tools/service/AccountLimitato.h"
#include "tools/service/Query_Controllo.h"
#include "tools/service/Query_Esecuzione.h"
#include "tools/service/Query_Privilegi.h"
#include "tools/service/Query_Salvataggio.h"
#include "tools/service/Query_Salvate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// The declared lengths of a branch database: a photo and a long text among the short columns.
LunghezzeColonne Colonne()
{
    LunghezzeColonne l;
    l.letti = true;
    l.aggiungi("utente", LunghezzaDelTipo("varchar", 40, 0));
    l.aggiungi("lettura", LunghezzaDelTipo("int", -1, 10));
    l.aggiungi("extra", LunghezzaDelTipo("mediumtext", 16777215, 0));
    l.aggiungi("foto", LunghezzaDelTipo("mediumblob", 16777215, 0));
    l.aggiungi("id", LunghezzaDelTipo("int", -1, 10));
    // A name short in one table and long in another is long.
    l.aggiungi("EXTRA", LunghezzaDelTipo("varchar", 10, 0));
    return l;
}

TEST(ControlloQuery, AccettateERifiutate)
{
    struct Caso {
        const char *testo;
        bool ok;
        const char *messaggio; // part of the refusal
    } casi[] = {
        {"select * from letture", true, ""},
        {"SELECT 1", true, ""},
        {"(select 1) union (select 2)", true, ""},
        {"select ';' as a, '#' as b from letture", true, ""},
        {"select 1 -- commento; delete from letture", true, ""},
        {"select 1 # commento ; drop table x", true, ""},
        {"select /* ; for update */ 1", true, ""},
        {"select @x := 1", true, ""},
        {"select 1;", true, ""},
        {"select 1;  -- fine\n", true, ""},
        {"select 'a'';delete' from t", true, ""},
        {"select \"for update\" from t", true, ""},
        {"select `into` from t", true, ""},
        {"select 'C:\\\\dati\\\\', \"\\\\\" from t", true, ""},
        {"", false, "Inserire prima la query"},
        {"show tables", false, "deve iniziare per SELECT"},
        {"with x as (select 1) select * from x", false, "deve iniziare per SELECT"},
        {"\tselect 1", false, "deve iniziare per SELECT"},
        {"delete from letture", false, "deve iniziare per SELECT"},
        {"select 1; delete from letture", false, "una sola query"},
        {"select 1;select 2", false, "una sola query"},
        {"select * from letture into outfile '/tmp/x'", false, "scrivere file"},
        {"select * into  DUMPFILE '/tmp/x' from letture", false, "scrivere file"},
        {"select * from letture for update", false, "bloccare righe"},
        {"select * from letture LOCK IN SHARE MODE", false, "bloccare righe"},
        // The words that reach a file, wherever they stand.
        {"select load_file('/etc/passwd')", false, "leggere file"},
        {"select LOAD_FILE ('/etc/passwd') as f", false, "leggere file"},
        {"select * from letture where utente = 'outfile'", false, "scrivere file"},
        {"select 1 -- dumpfile", false, "scrivere file"},
        {"select `a outfile` from t", false, "scrivere file"},
        // A comment that a server runs or skips by its version is never read as one or the other.
        {"select 1 into /*!99999 X */ outfile '/tmp/x'", false, "scrivere file"},
        {"select 1 into /*!50700 X */ outfile '/tmp/x'", false, "scrivere file"},
        {"select 1 into /*!999999 X */ dumpfile '/tmp/x'", false, "scrivere file"},
        {"select 1 into /*M!999999 X */ outfile '/tmp/x'", false, "scrivere file"},
        {"select 1 into /*!99999 /* y */ X */ outfile '/tmp/x'", false, "scrivere file"},
        {"select 1 INTO/*!99999X*/OUTFILE '/tmp/x'", false, "scrivere file"},
        {"select sequenza from letture where progressivo = 1 limit 3 into /*!99999 X */ outfile '/tmp/x'", false,
         "scrivere file"},
        {"select 1 union select 2 into /*!99999 X */ outfile '/tmp/x'", false, "scrivere file"},
        {"select 1, 2 into /*!99999 X */ outfile '/tmp/x' fields terminated by ';'", false, "scrivere file"},
        {"select * from letture lock /*!99999 X */ in share mode", false, "commento eseguibile"},
        {"select * from letture for /*!99999 X */ update", false, "commento eseguibile"},
        {"select * from letture for /*M!999999 X */ update", false, "commento eseguibile"},
        {"select * from letture /*!50000 where 1 */", false, "commento eseguibile"},
        {"select 1 /*! 2 */", false, "commento eseguibile"},
        {"select 1 /*m! 2 */", false, "commento eseguibile"},
        {"select 1 /*!50000 ; delete from letture */", false, "commento eseguibile"},
        {"select 1 /*M!", false, "commento eseguibile"},
        {"select '/*!99999' from t", true, ""},
        {"select 1 /*!50000 INTO DUMPFILE '/tmp/x' */", false, "scrivere file"},
        {"select 1 /*M! INTO OUTFILE '/tmp/x' */", false, "scrivere file"},
        {"select 1 /*!99999 ' */ into outfile '/tmp/x' -- '", false, "scrivere file"},
        // Row locks with anything between their words.
        {"select * from letture for x update", false, "bloccare righe"},
        {"select * from letture lock in /* x */ share mode", false, "bloccare righe"},
        {"select * from letture lock in share x mode", false, "bloccare righe"},
        // A backslash in a name between backquotes is a plain character.
        {"select 1 as `a\\` into outfile 'x' -- `", false, "scrivere file"},
        {"select 1 as `a\\` from letture for update -- `", false, "bloccare righe"},
        {"select 1 as `a\\`; select 2 -- `", false, "una sola query"},
        // A backslash before a quote is read otherwise with ANSI_QUOTES or NO_BACKSLASH_ESCAPES.
        {"select 'a\\';delete' from t", false, "barra rovesciata"},
        {"select 'l\\'acqua' from t", false, "barra rovesciata"},
        {"select 'a\\' from letture for update -- '", false, "barra rovesciata"},
        {"select 1 as \"a\\\" from letture for update -- \"", false, "barra rovesciata"},
        {"select \\x", false, "barra rovesciata"},
        // What is left open is not guessed.
        {"select 'abc", false, "non chiuso"},
        {"select \"abc", false, "non chiuso"},
        {"select `abc", false, "non chiuso"},
        {"select 1 /* commento", false, "non chiuso"},
        // "--" opens a comment before an ASCII blank only, as the server reads it.
        {"select 1 --\u00a0 into outfile '/tmp/x' from t", false, "scrivere file"},
        {"select 1 --\u2003 for update", false, "bloccare righe"},
        {"select 1 --\u00a0 ; select 2", false, "una sola query"},
        {"select 1 --\tfor update", true, ""},
        {"select 1 --\rfor update", true, ""},
        {"select 1 --\n", true, ""},
        {"select 1 --", true, ""},
        {"select 1 --for update", false, "bloccare righe"},
        // A number ends where the server ends it, and a word starts after it.
        {"select 1e5into outfile '/tmp/x'", false, "scrivere file"},
        {"select 1e5for update", false, "bloccare righe"},
        {"select 1.5for update", false, "bloccare righe"},
        {"select .5E-3for update", false, "bloccare righe"},
        {"select 0x1finto, 12into, t.1e5into, 0x1ffor, 12for, t.1e5for from t", true, ""},
        {"select t..4for update", false, "bloccare righe"},
        {"select t..x, t.4for from t", true, ""},
        {"select 1.5e+x", false, "numero non valido"},
        {"select \\Nfor update", false, "bloccare righe"},
        // Control characters other than tab and line ends are refused.
        {"select 1 --\x01 '\n into outfile '/tmp/x' -- '", false, "caratteri di controllo"},
        {"select 'a\x7f'", false, "caratteri di controllo"},
        {"select 'a\u0085'", false, "caratteri di controllo"},
        {"select\tsequenza\r\nfrom letture", true, ""},
        // Calls: the server's built-in functions that compute a value, and the syntax around them.
        {"select count(*), sum(a), date_format(now(), '%Y'), concat_ws(';', a, b), ifnull(a, 0) from letture "
         "where a in (select 1) and not exists (select 1) group by a having (count(*) > 1)",
         true, ""},
        {"select cast(a as decimal(10,2)), convert(a, char(5)), cast(b as datetime(3)), substring(a from 2 for 3) "
         "from t",
         true, ""},
        {"select row_number() over (partition by a order by b), round(avg(c), 2) from t use index (x)", true, ""},
        {"select * from (select 1 as a) x join t on (x.a = t.a) where t.b like ('a%')", true, ""},
        {"select 1 as sleep, 'get_lock(1)', `sleep` from t", true, ""},
        // Calls that act beyond the statement's result, in every spelling the server takes.
        {"select GET_LOCK('zux_spedizione_1_7',0), SLEEP(15)", false, "GET_LOCK"},
        {"select get_lock /* x */ ('a', 0)", false, "GET_LOCK"},
        {"select sleep\n(5)", false, "SLEEP"},
        {"select release_all_locks()", false, "RELEASE_ALL_LOCKS"},
        {"select is_used_lock('a')", false, "IS_USED_LOCK"},
        {"select benchmark(100000000, md5('a'))", false, "BENCHMARK"},
        {"select master_pos_wait('log', 4)", false, "MASTER_POS_WAIT"},
        {"select master_gtid_wait('0-1-1')", false, "MASTER_GTID_WAIT"},
        {"select wsrep_sync_wait_upto_gtid('0-1-1')", false, "WSREP_SYNC_WAIT_UPTO_GTID"},
        {"select last_insert_id(5)", false, "LAST_INSERT_ID"},
        {"select des_decrypt(a) from t", false, "DES_DECRYPT"},
        {"select nextval(s)", false, "NEXTVAL"},
        {"select next value for s", false, "sequenza"},
        // Functions the server does not have built in: stored in a database or loaded from a library.
        {"select mia_funzione(1)", false, "MIA_FUNZIONE"},
        {"select zux4.concat('a')", false, "di un database"},
        {"select zux4 . concat('a')", false, "di un database"},
        {"select s.db.f.(1)", false, "di un database"},
        {"select `concat`('a')", false, "tra apici"},
        {"select \"sleep\"(1)", false, "tra apici"},
        {"select datetime(3)", false, "DATETIME"},
        // XML functions run on past the time limit and a KILL over a long text.
        {"select extractvalue(extra, '//a') from letture", false, "EXTRACTVALUE"},
        {"select updatexml('<a/>', '/a', '<b/>')", false, "UPDATEXML"},
        // The texts a statement builds: lengths written in digits, at most 10000 characters in all.
        {"select lpad(sequenza, 10, '0'), rpad(utente, 40, ' '), repeat('-', 20), space(3) from letture", true, ""},
        {"select replace(repeat('a', 10000), 'a', 'bb')", true, ""},
        {"select repeat('ab', 5000), lpad(x, 0, '')", true, ""},
        {"select replace(repeat('a', 10001), 'a', 'bb')", false, "10001 caratteri"},
        {"select repeat('ab', 5001)", false, "10002 caratteri"},
        {"select lpad(a, 5001, '0'), rpad(b, 5000, ' ') from t", false, "10001 caratteri"},
        {"select repeat(repeat('a', 100), 100)", false, "REPEAT con una lunghezza che la query non scrive"},
        {"select regexp_replace(space(1000000), ' ', 'xx')", false, "1000000 caratteri"},
        {"select repeat(extra, 2) from letture", false, "REPEAT con una lunghezza"},
        {"select repeat(\"x\", 2)", false, "REPEAT con una lunghezza"},
        {"select lpad(a, length(b), '0') from t", false, "LPAD con una lunghezza"},
        {"select rpad(a, @n, ' ') from t", false, "RPAD con una lunghezza"},
        {"select space(1e9)", false, "SPACE con una lunghezza"},
        {"select space(0x7fffffff)", false, "SPACE con una lunghezza"},
        {"select space(-1)", false, "SPACE con una lunghezza"},
        {"select space((10))", false, "SPACE con una lunghezza"},
        {"select space(99999999999999999999)", false, "SPACE con una lunghezza"},
        {"select Space /* x */ (20000)", false, "20000 caratteri"},
        {"select 'repeat(''a'', 99999)' as t, `space` from t", true, ""},
        // What REPLACE and REGEXP_REPLACE work on: no text grown by another of them, a function or a
        // nested statement, where each level multiplies what the digits bound.
        {"select replace(l.utente, ' ', ''), regexp_replace(concat_ws('-', `utente`, lpad(seq, 5, '0')), '-+', "
         "'-') from letture l",
         true, ""},
        {"select replace(replace(repeat('a', 10000), 'a', 'aaaaaaaaaa'), 'a', 'aa')", false, "REPLACE su un testo"},
        {"select replace(utente, 'a', regexp_replace(utente, 'b', 'cc')) from letture", false, "REPLACE su un testo"},
        {"select regexp_replace(hex(hex(repeat('a', 10000))), 'a', 'bb')", false, "REGEXP_REPLACE su un testo"},
        {"select replace(s, 'a', 'aa') from (select concat(repeat('a', 5000), repeat('a', 5000)) s) x", false,
         "REPLACE su un testo"},
        {"select replace(, 'a', 'aa')", false, "REPLACE su un testo"},
        // What REPLACE and REGEXP_REPLACE work on, by what it reaches: a column by its declared type,
        // an alias by the expression it names (Colonne below gives the types).
        {"select replace(utente, 'a', 'bb'), regexp_replace(lettura, '[0-9]', utente) from letture", true, ""},
        {"select replace(f.foto, 'a', 'bb') from foto_ripassi f", false, "REPLACE su un testo"},
        {"select replace(`foto`, 'a', 'bb'), replace(`utente`, 'a', 'bb') from foto_ripassi", false,
         "REPLACE su un testo"},
        {"select replace(\"foto\", 'a', 'bb') from foto_ripassi", false, "REPLACE su un testo"},
        {"select replace(`sconosciuta`, 'a', 'bb') from letture", false, "REPLACE su un testo"},
        {"select replace(`utente`, 'a', 'bb') from letture", true, ""},
        {"select regexp_replace(extra, 'a', 'bb') from letture", false, "REGEXP_REPLACE su un testo"},
        {"select replace(sconosciuta, 'a', 'bb') from letture", false, "REPLACE su un testo"},
        {"select replace(seq, 'a', 'bb') from letture", false, "REPLACE su un testo"},
        {"select replace(concat(seq, repeat('a', 9980)), 'a', 'bb') from seq_1_to_10", true, ""},
        {"select upper(utente) as u, concat(utente, lettura) AS `c` from letture having replace(u, 'a', 'b') <> '' "
         "order by replace(c, 'a', 'b')",
         true, ""},
        {"select group_concat(utente) as c from letture having length(replace(c, 'a', 'bb')) > 0", false,
         "REPLACE su un testo"},
        {"select json_arrayagg(utente) as c from letture having length(replace(c, 'a', 'bb')) > 0", false,
         "REPLACE su un testo"},
        {"SELECT GROUP_CONCAT(REPEAT('a',255)) AS x FROM letture HAVING LENGTH(REGEXP_REPLACE(x,'a','bb')) > 0", false,
         "REGEXP_REPLACE su un testo"},
        {"select utente u from letture having replace(u, 'a', 'b') <> ''", true, ""},
        // Every item's name stands for its expression, however it is written, over a column of that
        // name too; and wherever the call stands.
        {"SELECT Foto id FROM foto WHERE id > 0 HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false,
         "REPLACE su un testo"},
        {"SELECT Foto `id` FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false, "REPLACE su un testo"},
        {"SELECT Foto AS 'id' FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false, "REPLACE su un testo"},
        {"SELECT Foto 'id' FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false, "REPLACE su un testo"},
        {"SELECT Foto \"id\" FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false, "REPLACE su un testo"},
        {"SELECT Foto AS ID FROM foto HAVING LENGTH(REPLACE(`id`, 'a', 'bb')) > 0", false, "REPLACE su un testo"},
        {"SELECT Foto AS ' id' FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false, "REPLACE su un testo"},
        {"SELECT Foto AS `ìd` FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false, "REPLACE su un testo"},
        {"SELECT DISTINCT HEX(Foto) id FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false,
         "REPLACE su un testo"},
        {"SELECT CONCAT(Foto, Foto) id FROM foto HAVING LENGTH(REPLACE(id, 'a', 'bb')) > 0", false,
         "REPLACE su un testo"},
        {"SELECT GROUP_CONCAT(REPEAT('a', 255)) id FROM letture_console HAVING LENGTH(REGEXP_REPLACE(id, 'a', 'bb')) > "
         "0",
         false, "REGEXP_REPLACE su un testo"},
        {"select foto id from foto where replace(id, 'a', 'bb') <> ''", false, "REPLACE su un testo"},
        {"select foto id from foto group by replace(id, 'a', 'bb')", false, "REPLACE su un testo"},
        {"select foto id from foto order by replace(id, 'a', 'bb')", false, "REPLACE su un testo"},
        {"select replace(id, 'a', 'bb') from (values ('id'), (1)) t", false, "REPLACE su un testo"},
        {"select utente id, f.id, 'x' as y from letture f having replace(id, 'a', 'bb') <> '' and "
         "replace(y, 'x', 'z') <> ''",
         true, ""},
        {"select extra as c, utente as c from letture having replace(c, 'a', 'b') <> ''", false, "REPLACE su un testo"},
        {"select utente as foto from letture having replace(foto, 'a', 'b') <> ''", false, "REPLACE su un testo"},
        {"select utente as c, group_concat(lettura) as c from letture having replace(c, 'a', 'b') <> ''", false,
         "REPLACE su un testo"},
        // A recursive query builds a text a row at a time, past any bound written in it.
        {"select * from (with recursive r as (select 'a' s union all select concat(s, s) from r) select s from r) x",
         false, "WITH RECURSIVE"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        const ControlloQuery r = ControllaQuery(QString::fromUtf8(c.testo), Colonne);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_TRUE(r.messaggio.contains(c.messaggio)) << r.messaggio.toStdString();
    }
    // A text between quotes by its length; with no types read, no column is taken as short.
    const QString lungo = "select replace('" + QString(TestoMassimoCostruito + 1, 'x') + "', 'x', 'y')";
    EXPECT_TRUE(ControllaQuery(lungo, Colonne).messaggio.contains("REPLACE su un testo"));
    EXPECT_TRUE(ControllaQuery(QString(lungo).remove(20, 1), Colonne).ok);
    // CONCAT by the sum of what it joins.
    const QString meta = "'" + QString(TestoMassimoCostruito / 2, 'x') + "'";
    const QString unione = "select replace(concat(" + meta + ", " + meta + "), 'x', 'y')";
    EXPECT_TRUE(ControllaQuery(unione, Colonne).ok) << ControllaQuery(unione, Colonne).messaggio.toStdString();
    EXPECT_TRUE(ControllaQuery(QString(unione).replace("concat(", "concat('x', "), Colonne)
                    .messaggio.contains("REPLACE su un testo"));
    const ControlloQuery senzaTipi = ControllaQuery("select replace(utente, 'a', 'b') from letture");
    EXPECT_FALSE(senzaTipi.ok);
    EXPECT_TRUE(senzaTipi.messaggio.contains("i tipi delle colonne non si sono potuti leggere"))
        << senzaTipi.messaggio.toStdString();
    EXPECT_EQ(ControllaQuery("query_voby_conteggi_globali").tipo, TipoQuery::ConteggiGlobali);
    EXPECT_EQ(ControllaQuery("QUERY_VOBY_CONTEGGI_GLOBALI_COMPLETO").tipo, TipoQuery::ConteggiGlobaliCompleto);
    EXPECT_EQ(TestoQuery("  \tselect 1\n  "), "\tselect 1\n");
}

TEST(PrivilegiConsole, LeRigheDiShowGrants)
{
    const QString u = " TO `zt`@`%`";
    const QString usage =
        "GRANT USAGE ON *.*" + u + " IDENTIFIED BY PASSWORD '*2470C0C06DEE42FD1618BB99005ADCA2EC9D1E19'";
    struct Caso {
        const char *nome;
        QStringList righe;
        bool file, oltre;
    } casi[] = {
        {"select sui database",
         {usage, "GRANT SELECT ON `zux4`.*" + u, "GRANT SELECT ON `zux4_sede1`.*" + u},
         false,
         false},
        {"select su colonne", {usage, "GRANT SELECT (`a`, `b`) ON `zux4`.`letture`" + u}, false, false},
        {"file", {usage, "GRANT FILE ON *.*" + u, "GRANT SELECT ON `zux4`.*" + u}, true, true},
        {"file tra altri", {"GRANT SELECT, FILE ON *.*" + u}, true, true},
        {"tutto ovunque", {"GRANT ALL PRIVILEGES ON *.*" + u + " WITH GRANT OPTION"}, true, true},
        {"tutto su un database", {usage, "GRANT ALL PRIVILEGES ON `zux4`.*" + u}, false, true},
        {"select e insert", {usage, "GRANT SELECT, INSERT ON `zux4`.*" + u}, false, true},
        {"select ovunque", {"GRANT SELECT ON *.*" + u}, false, true},
        {"select sugli account", {usage, "GRANT SELECT ON `mysql`.`user`" + u}, false, true},
        {"diritto di concedere", {usage, "GRANT SELECT ON `zux4`.*" + u + " WITH GRANT OPTION"}, false, true},
        {"procedura", {usage, "GRANT EXECUTE ON PROCEDURE `zux4`.`p`" + u}, false, true},
        {"proxy", {usage, "GRANT PROXY ON ``@`%`" + u}, false, true},
        {"ruolo con file",
         {"GRANT `r`" + u, usage, "GRANT FILE ON *.* TO `r`", "GRANT SELECT ON `zux4`.* TO `r`",
          "SET DEFAULT ROLE `r` FOR `zt`@`%`"},
         true,
         true},
        {"ruolo di sola lettura", {"GRANT `r`" + u, usage, "GRANT SELECT ON `zux4`.* TO `r`"}, false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const PrivilegiConsole p = ValutaPrivilegi(c.righe);
        EXPECT_TRUE(p.letti);
        EXPECT_EQ(p.file, c.file);
        EXPECT_EQ(p.oltreSelect, c.oltre);
        EXPECT_EQ(AvvisoPrivilegi(p, OpzioniQuery{}).isEmpty(), !c.file && !c.oltre);
    }
    EXPECT_FALSE(ValutaPrivilegi({}).letti);

    OpzioniQuery propria;
    propria.utente = "zt_console";
    PrivilegiConsole file;
    file.letti = file.file = file.oltreSelect = true;
    QString avviso = AvvisoPrivilegi(file, propria);
    EXPECT_TRUE(avviso.contains("l'account zt_console, che ha il privilegio FILE")) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains("\"Using the firm's own database server\""));
    EXPECT_TRUE(avviso.contains("sezione query"));
    avviso = AvvisoPrivilegi(PrivilegiConsole{}, OpzioniQuery{});
    EXPECT_TRUE(avviso.contains("account principale")) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains("non è stato possibile leggere i privilegi"));
    // Everything the account may do beyond reading is named, the secrets it reaches with their columns.
    PrivilegiConsole tutto = file;
    tutto.segreti = QStringList{"utilizzatori.password", "system.token_autorizzativo", "system.google_maps_key"};
    avviso = AvvisoPrivilegi(tutto, OpzioniQuery{});
    EXPECT_TRUE(avviso.contains(
        "l'account principale del programma (" + MySql::Login +
        "), che ha il privilegio FILE (leggere e scrivere i file del server del database) e può leggere le password "
        "degli utenti del programma, il token del servizio delle foto e la chiave del servizio delle mappe "
        "(utilizzatori.password, system.token_autorizzativo e system.google_maps_key)."))
        << avviso.toStdString();
    EXPECT_TRUE(avviso.contains("nessun privilegio sulle tabelle utilizzatori, system, dispositivo, letturista, "
                                "regedit, tracker, letture_appoggio, letture, letture_archivio, "))
        << avviso.toStdString();
    PrivilegiConsole segreto;
    segreto.letti = true;
    segreto.segreti = QStringList{"letturista.pin_sblocco"};
    avviso = AvvisoPrivilegi(segreto, propria);
    EXPECT_TRUE(avviso.contains("l'account zt_console, che può leggere i PIN di sblocco dei terminali "
                                "(letturista.pin_sblocco)."))
        << avviso.toStdString();
}

TEST(QuerySalvate, LeDueFormeEINomi)
{
    struct Caso {
        const char *testo, *riga;
    } casi[] = {
        {"select *\r\nfrom letture", "select *@#from letture"},
        {"select @x := 1", "%%ZUX4%% select @x := 1"},
        {"select '#12', 100%\r\n", "%%ZUX4%% select '#12', 100%25%0D%0A"},
        // Beyond the code page: escaped, never a "?" that would run another statement.
        {"select * from t where nome='Łódź' -- €", "%%ZUX4%% select * from t where nome='%u0141ód%u017A' -- €"},
        {"select '😀'", "%%ZUX4%% select '%uD83D%uDE00'"},
        // A statement that starts with the tag itself.
        {"%%ZUX4%% select 1", "%%ZUX4%% %25%25ZUX4%25%25 select 1"},
        {"%%ZUX4%%", "%%ZUX4%%"},
    };
    for (const Caso &c : casi) {
        const QString testo = QString::fromUtf8(c.testo), riga = QString::fromUtf8(c.riga);
        EXPECT_EQ(CodificaQuery(testo).toStdString(), c.riga);
        EXPECT_EQ(DecodificaQuery(riga).toStdString(), c.testo);
    }
    // A file of the old form that held "@" or "#" comes back with line breaks, as it always did.
    EXPECT_EQ(DecodificaQuery("select @x#from t"), "select \rx\nfrom t");
    for (const char *buono : {"conteggi", "letture di maggio", "a.b", "x*?"})
        EXPECT_TRUE(NomeQueryValido(buono)) << buono;
    for (const char *cattivo : {"", "../x", "a/b", "a\\b", "..", ".", "a\tb", "x..y"})
        EXPECT_FALSE(NomeQueryValido(cattivo)) << cattivo;

    QTemporaryDir d;
    QString errore, letto;
    ASSERT_TRUE(ScriviQuery(d.path(), "prova", "select '#1'\r\nfrom t", errore));
    ASSERT_TRUE(LeggiQuery(d.filePath("prova"), letto, errore));
    EXPECT_EQ(letto, "select '#1'\r\nfrom t");
    const QString lontano = QString::fromUtf8("select * from t where nome='Łódź' and x='€' and y='😀'");
    ASSERT_TRUE(ScriviQuery(d.path(), "lontano", lontano, errore));
    ASSERT_TRUE(LeggiQuery(d.filePath("lontano"), letto, errore));
    EXPECT_EQ(letto, lontano);
    EXPECT_FALSE(ScriviQuery(d.path(), "../fuori", "select 1", errore));
    EXPECT_FALSE(QFile::exists(QDir(d.path()).filePath("../fuori")));
    QFile vecchia(d.filePath("vecchia"));
    ASSERT_TRUE(vecchia.open(QIODevice::WriteOnly));
    vecchia.write("select 1@#from t\r\nseconda riga\r\n");
    vecchia.close();
    ASSERT_TRUE(LeggiQuery(d.filePath("vecchia"), letto, errore));
    EXPECT_EQ(letto, "select 1\r\nfrom t");
    EXPECT_EQ(NomeSalvataggio("/tmp/a..b/griglia..csv"), "/tmp/a..b/griglia.csv");
    EXPECT_EQ(NomeSalvataggio("/tmp/griglia.csv"), "/tmp/griglia.csv");
    // The name says the format the file is written in.
    struct {
        const char *scelto;
        bool excel;
        const char *scritto;
    } nomi[] = {{"/tmp/griglia.xls", true, "/tmp/griglia.xls"},      {"/tmp/griglia.XLSX", true, "/tmp/griglia.XLSX"},
                {"/tmp/griglia", true, "/tmp/griglia.xls"},          {"/tmp/griglia.csv", true, "/tmp/griglia.csv.xls"},
                {"/tmp/griglia.xls", false, "/tmp/griglia.xls.csv"}, {"/tmp/griglia.CSV", false, "/tmp/griglia.CSV"}};
    for (const auto &n : nomi)
        EXPECT_EQ(NomeNelFormato(n.scelto, n.excel), n.scritto) << n.scelto;
}

class QueryConsole : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, sequenza, utente) values (1, 1, 'ROSSI'), (1, 2, NULL), "
                       "(1, 3, 'BIANCHI; E FIGLI')");
    }
};

TEST_F(QueryConsole, LeggeSoloSullaConnessioneSuaEFermaLeRighe)
{
    OpzioniQuery o;
    o.limiteRighe = 2;
    RisultatoQuery r = EseguiQueryLettura("select sequenza, utente from letture order by sequenza", o);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.colonne, (QStringList{"sequenza", "utente"}));
    EXPECT_EQ(r.totale, 3);
    ASSERT_EQ(r.righe.size(), 2);
    EXPECT_EQ(r.righe[1], (QStringList{"2", ""}));

    // Whatever reached it, the connection writes nothing.
    r = EseguiQueryLettura("insert into letture (progressivo) values (9)", o);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.errore.contains("READ ONLY", Qt::CaseInsensitive)) << r.errore.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "3");
    // Its settings stay on it: the shared connection keeps its own.
    ASSERT_TRUE(MySql::Connetti(1));
    MySql::Recordset rs;
    ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select @@session.tx_read_only as r, @@session.sql_big_selects as b"));
    EXPECT_EQ(rs.Txt("r"), "0");
}

TEST_F(QueryConsole, UnaSolaIstruzioneQualunqueSiaLOpzioneDelDriver)
{
    const QString opzione = MySql::Option;
    MySql::Option = QString::number(3 | platform::odbc::MultiStatementsOption);
    // With the option a connection of the program runs a second statement in one call.
    QString errore;
    ASSERT_TRUE(MySql::ConnettiAParte(1, "zt_query_multi", errore)) << errore.toStdString();
    {
        QSqlDatabase db = QSqlDatabase::database("zt_query_multi", false);
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("select 1; delete from letture where sequenza = 1"));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("zt_query_multi");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "2");

    // The console's connection sends the whole text as one statement, which the server refuses.
    const RisultatoQuery r =
        EseguiQueryLettura("select 1; commit; set session transaction read write; delete from letture", OpzioniQuery{});
    MySql::Option = opzione;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.errore.contains("SQL syntax")) << r.errore.toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "2");
}

TEST_F(QueryConsole, LAccountPrincipaleEDettoNelLogUnaVoltaPerSessione)
{
    // An office user's session, whose log keeps only what every log keeps.
    const zt::LogCatturato log(41, "ZT_UFFICIO");
    OpzioniQuery propria;
    propria.utente = "zt_query_sola";
    AvvisaAccountPrincipale(propria);
    EXPECT_FALSE(zt::TestoDelLog().contains("account principale"));
    OpzioniQuery principale;
    AvvisaAccountPrincipale(principale);
    principale.utente = MySql::Login;
    AvvisaAccountPrincipale(principale);
    EXPECT_EQ(zt::TestoDelLog().count("account principale"), 1) << zt::TestoDelLog().toStdString();
    main_prg::IdUtilizzatore = 42;
    main_prg::NomeUtilizzatore = "ZT_ALTRO";
    AvvisaAccountPrincipale(principale);
    EXPECT_EQ(zt::TestoDelLog().count("account principale"), 2);
    ASSERT_FALSE(MySql::Pwd.isEmpty());
    EXPECT_FALSE(zt::TestoDelLog().contains(MySql::Pwd));
}

// A statement that runs longer than a second: ended at a time limit of one second by the program's
// KILL (the server's own limit comes two seconds later, and names itself), and by "Interrompi" once
// it runs; a stop asked before the statement is sent sends nothing.
void siFermaAlTempoEConInterrompi(const QString &sql)
{
    OpzioniQuery o;
    o.tempoMassimoS = 1;
    const RisultatoQuery r = EseguiQueryLettura(sql, o);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.errore.startsWith("la query ha superato il tempo massimo di 1 secondi")) << r.errore.toStdString();
    EXPECT_TRUE(r.errore.contains("interrupted", Qt::CaseInsensitive)) << r.errore.toStdString();
    EXPECT_FALSE(r.errore.contains("max_statement_time", Qt::CaseInsensitive)) << r.errore.toStdString();

    o.tempoMassimoS = 300;
    FermoQuery fermo;
    RisultatoQuery fermata;
    std::thread t([&] { fermata = EseguiQueryLettura(sql, o, {}, &fermo); });
    QThread::msleep(400);
    fermo.ferma();
    t.join();
    EXPECT_FALSE(fermata.ok);
    EXPECT_TRUE(fermata.errore.contains("interrupted", Qt::CaseInsensitive)) << fermata.errore.toStdString();
    EXPECT_FALSE(fermata.errore.contains("tempo massimo")) << fermata.errore.toStdString();
}

TEST_F(QueryConsole, IlTempoMassimoEInterrompiFermanoLaQuery)
{
    siFermaAlTempoEConInterrompi("select sleep(30)");
}

// A stop whose first KILL cannot reach the server (the account's connections all taken) sends it
// again until the statement has ended: a statement waiting on a locked table ends by the second.
TEST_F(QueryConsole, InterrompiRimandaIlKillFinoAllaFineDellaQuery)
{
    const zt::AccountLimitato account("zt_qkill", "qk1", scalar(siteDb(), "select database()"), 2);
    ASSERT_TRUE(account.creato());
    exec(siteDb(), "create table if not exists zt_attesa (a int)");
    OpzioniQuery o;
    o.utente = account.nome();
    o.password = account.password();
    platform::client::Settings s;
    QString errore;
    ASSERT_TRUE(MySql::ImpostazioniDirette(1, s, errore)) << errore.toStdString();
    s.account.user = o.utente;
    s.account.password = o.password;
    auto occupata = std::make_unique<platform::client::Connection>();
    platform::odbc::Failure f;
    ASSERT_TRUE(occupata->open(s, f)) << f.text.toStdString();
    const zt::LogCatturato log;
    QSqlDatabase blocco = dbs()->connection(dbs()->site, "zt_blocco");
    exec(blocco, "lock tables zt_attesa write");
    FermoQuery fermo;
    RisultatoQuery r;
    std::atomic<bool> finita{false};
    std::thread t([&] {
        r = EseguiQueryLettura("select count(*) as zt_attesa_kill from zt_attesa", o, {}, &fermo);
        finita = true;
    });
    const auto sulServer = [this] {
        return scalar(siteDb(), "select count(*) from information_schema.processlist where info like "
                                "'%zt_attesa_kill from%' and info not like '%processlist%'");
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return sulServer() == "1"; }, 10000));
    fermo.ferma();
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.contiene("la query non si è potuta interrompere"); }, 10000))
        << log.testo().toStdString();
    occupata.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return finita.load(); }, 10000));
    exec(blocco, "unlock tables");
    t.join();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.errore.contains("interrupted", Qt::CaseInsensitive)) << r.errore.toStdString();
    exec(siteDb(), "drop table zt_attesa");
}

// REPLACE and REGEXP_REPLACE over the longest texts a statement may build, a row at a time: the server
// stops them at the time limit and at "Interrompi", between two rows (over a longer text it does
// neither, which is why such a text is refused before it starts).
TEST_F(QueryConsole, ITestiAlLimiteSiFermanoAlTempoMassimoEConInterrompi)
{
    struct Testo {
        const char *costruito, *carattere; // a text at the bound, made of one character
    } testi[] = {
        {"repeat('a', 9980)", "a"}, {"lpad('', 9980, 'a')", "a"}, {"rpad('', 9980, 'a')", "a"}, {"space(9980)", " "}};
    for (const Testo &t : testi)
        for (const char *funzione : {"replace", "regexp_replace"}) {
            // The row's number in the text: the server computes it for each row, not once.
            const QString sql = QString("select sum(length(%1(concat(seq, %2), '%3', 'bb'))) from seq_1_to_10000000")
                                    .arg(funzione, t.costruito, t.carattere);
            SCOPED_TRACE(sql.toStdString());
            ASSERT_TRUE(ControllaQuery(sql).ok) << ControllaQuery(sql).messaggio.toStdString();
            siFermaAlTempoEConInterrompi(sql);
        }
}

// The grid keeps the first rows up to its bytes as well as its rows, and says which limit cut them;
// the rows past it are counted.
TEST_F(QueryConsole, LaGrigliaTieneIPrimiMegaByte)
{
    OpzioniQuery o;
    o.limiteByte = 1 << 20;
    RisultatoQuery r = EseguiQueryLettura("select seq, repeat('x', 10000) as t from seq_1_to_100", o);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.totale, 100);
    // Two bytes a character and 32 a cell: 52 rows of 10,002 characters fit in a megabyte, not 53.
    ASSERT_EQ(r.righe.size(), 52);
    EXPECT_EQ(r.righe.last(), (QStringList{"52", QString(10000, 'x')}));
    EXPECT_TRUE(r.oltreByte);
    EXPECT_EQ(RigheMostrate(r, o), "52 righe mostrate di 100 (la griglia tiene al massimo 1 MB di righe; il "
                                   "salvataggio le comprende tutte)");
    o.limiteRighe = 10;
    r = EseguiQueryLettura("select seq, repeat('x', 10000) as t from seq_1_to_100", o);
    EXPECT_EQ(r.righe.size(), 10);
    EXPECT_FALSE(r.oltreByte);
    EXPECT_EQ(RigheMostrate(r, o), "10 righe mostrate di 100 (la griglia tiene al massimo 10 righe; il "
                                   "salvataggio le comprende tutte)");
    // A first row past the bytes: none is kept, every one is counted.
    o.limiteByte = 1000;
    r = EseguiQueryLettura("select repeat('x', 600) from seq_1_to_3", o);
    EXPECT_TRUE(r.righe.isEmpty());
    EXPECT_EQ(r.totale, 3);
    // Empty cells take memory too, under no row limit.
    o.limiteRighe = 100000;
    o.limiteByte = 32 * 100 * 10;
    r = EseguiQueryLettura("select " + QStringList(100, "null").join(", ") + " from seq_1_to_20", o);
    EXPECT_EQ(r.righe.size(), 10);
    EXPECT_EQ(r.totale, 20);
    EXPECT_TRUE(r.oltreByte);
}

// A workstation with no setting of its own: the grid stops at 128 MB, empty cells counted.
TEST_F(QueryConsole, AlValorePredefinitoLaGrigliaTiene128MB)
{
    const OpzioniQuery o = OpzioniQueryImpostate();
    const RisultatoQuery r =
        EseguiQueryLettura("select " + QStringList(100, "null").join(", ") + " from seq_1_to_50000", o);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.totale, 50000);
    EXPECT_EQ(r.righe.size(), (qint64(128) << 20) / (32 * 100));
    EXPECT_TRUE(RigheMostrate(r, o).contains("la griglia tiene al massimo 128 MB di righe"))
        << RigheMostrate(r, o).toStdString();
}

TEST_F(QueryConsole, UnAccountDellaConsoleQuandoLInstallazioneLoNomina)
{
    EXPECT_TRUE(OpzioniQueryImpostate().utente.isEmpty());
    RisultatoQuery r = EseguiQueryLettura("select substring_index(current_user(), '@', 1) as u", OpzioniQuery{});
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.righe.value(0).value(0), MySql::Login);

    const QString db = scalar(siteDb(), "select database()");
    ASSERT_TRUE(zt::runSqlScript({}, "drop user if exists 'zt_query_sola'@'%'; create user 'zt_query_sola'@'%' "
                                     "identified by 'pq1'; grant select on `" +
                                         db + "`.letture to 'zt_query_sola'@'%';"));
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("query", "utente", "zt_query_sola"));
    ASSERT_TRUE(main_prg::SalvaValoreInstallazione("query", "password", "pq1"));
    const OpzioniQuery o = OpzioniQueryImpostate();
    EXPECT_EQ(o.utente, "zt_query_sola");
    r = EseguiQueryLettura("select substring_index(current_user(), '@', 1) as u, count(*) from letture", o);
    ASSERT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.righe.value(0), (QStringList{"zt_query_sola", "3"}));
    // The account reaches only what it was granted, whatever the program's own account may read.
    r = EseguiQueryLettura("select count(*) from caricofile", o);
    EXPECT_FALSE(r.ok);

    OpzioniQuery errata = o;
    errata.password = "sbagliata";
    r = EseguiQueryLettura("select 1", errata);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.errore.contains("sbagliata")) << r.errore.toStdString();
    main_prg::SalvaValoreInstallazione("query", "utente", "");
    main_prg::SalvaValoreInstallazione("query", "password", "");
    zt::runSqlScript({}, "drop user if exists 'zt_query_sola'@'%'");

    // The private installation's setup writes the account where the console reads it, in a file its
    // owner alone reads.
    ASSERT_TRUE(main_prg::ImpostaAccountConsole("zt_query_privata", "pq2"));
    EXPECT_EQ(OpzioniQueryImpostate().utente, "zt_query_privata");
    EXPECT_EQ(OpzioniQueryImpostate().password, "pq2");
    const QFileDevice::Permissions permessi = QFile::permissions(main_prg::FileInstallazione());
    EXPECT_TRUE(permessi & QFileDevice::ReadOwner);
    EXPECT_FALSE(permessi & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
    main_prg::ImpostaAccountConsole("", "");
}

// The privileges as the server gives them, on the console's own account and on the program's: the
// secret columns as a statement reaches them, a join USING a column of a table granted on its other
// columns included.
TEST_F(QueryConsole, IPrivilegiDellAccountDellaConsole)
{
    const QString db = scalar(siteDb(), "select database()");
    const QString main = QString(MySql::DBMain).replace('`', "``");
    exec(mainDb(), "alter table `system` add column if not exists token_autorizzativo mediumtext, add column if not "
                   "exists google_maps_key varchar(255)");
    exec(mainDb(), "alter table dispositivo add column if not exists fcm_token varchar(255)");
    exec(mainDb(), "create table if not exists tracker (id int unsigned primary key, link text not null)");
    const QString file = "zt_qpf_" + QString::number(QCoreApplication::applicationPid());
    const QString sola = "zt_qps_" + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(zt::runSqlScript({}, QString("drop user if exists '%1'@'%'; drop user if exists '%2'@'%';"
                                             "create user '%1'@'%' identified by 'pf1'; create user '%2'@'%' "
                                             "identified by 'ps1'; grant select on `%3`.* to '%1'@'%';"
                                             "grant file on *.* to '%1'@'%'; grant select on `%3`.* to '%2'@'%';")
                                         .arg(file, sola, db)));
    OpzioniQuery o;
    o.utente = file;
    o.password = "pf1";
    PrivilegiConsole p = LeggiPrivilegiConsole(o);
    EXPECT_TRUE(p.letti);
    EXPECT_TRUE(p.file);
    o.utente = sola;
    o.password = "ps1";
    p = LeggiPrivilegiConsole(o);
    EXPECT_TRUE(p.letti);
    EXPECT_FALSE(p.file);
    EXPECT_FALSE(p.oltreSelect);
    // The branch database whole: the meters' decryption keys of its readings' tables.
    QStringList chiavi;
    for (const Segreto &s : SegretiProgramma())
        if (s.sede)
            chiavi << s.tabella + "." + s.colonna;
    ASSERT_TRUE(chiavi.contains("letture.chiave_decriptazione"));
    EXPECT_EQ(p.segreti, chiavi);
    EXPECT_TRUE(AvvisoPrivilegi(p, o).contains("le chiavi di decriptazione dei contatori radio"));
    struct Caso {
        const char *concessione; // on the main database, for the account alone
        QStringList segreti;
    } casi[] = {
        {"select on `%1`.*",
         {"utilizzatori.password", "system.token_autorizzativo", "system.google_maps_key", "dispositivo.fcm_token",
          "letturista.pin_sblocco", "regedit.valore", "tracker.link", "letture_appoggio.chiave_decriptazione"}},
        // Every column of the users' table but the password: a join USING it still compares it.
        {"select (id, nome) on `%1`.utilizzatori", {"utilizzatori.password"}},
        {"select (versione_db_web) on `%1`.`system`", {"system.token_autorizzativo", "system.google_maps_key"}},
        {"select on `%1`.appalto", {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.concessione);
        ASSERT_TRUE(zt::runSqlScript({}, QString("revoke all privileges, grant option from '%2'@'%'; grant select on "
                                                 "`%3`.* to '%2'@'%'; grant " +
                                                 QString(c.concessione) + " to '%2'@'%';")
                                             .arg(main, sola, db)));
        p = LeggiPrivilegiConsole(o);
        EXPECT_EQ(p.segreti, c.segreti + chiavi);
        EXPECT_FALSE(p.oltreSelect);
    }
    o.password = "sbagliata";
    EXPECT_FALSE(LeggiPrivilegiConsole(o).letti);
    // The program's own account may change data, holds FILE here and reads every secret: all is said.
    p = LeggiPrivilegiConsole(OpzioniQuery{});
    EXPECT_TRUE(p.letti);
    EXPECT_TRUE(p.oltreSelect);
    EXPECT_EQ(p.segreti.size(), SegretiProgramma().size());
    const QString avviso = AvvisoPrivilegi(p, OpzioniQuery{});
    EXPECT_TRUE(avviso.contains("il privilegio FILE")) << avviso.toStdString();
    EXPECT_TRUE(avviso.contains("le password degli utenti del programma, il token del servizio delle foto"));
    zt::runSqlScript({}, QString("drop user if exists '%1'@'%'; drop user if exists '%2'@'%';").arg(file, sola));
}

// The account the private installation makes (scripts/lib/console-account.sh) passes the window's
// check: it reaches no secret and holds SELECT alone.
TEST_F(QueryConsole, LAccountDellInstallazionePrivataNonHaNullaDaDire)
{
    exec(mainDb(), "alter table `system` add column if not exists token_autorizzativo mediumtext");
    const QString utente = "zt_qpriv_" + QString::number(QCoreApplication::applicationPid());
    const QString sede = scalar(siteDb(), "select database()");
    QProcess setup;
    setup.setProcessChannelMode(QProcess::MergedChannels);
    setup.setWorkingDirectory(zt::sourcePath("."));
    setup.start("bash", {"-c", QString(". scripts/lib/mariadb.sh && . scripts/lib/console-account.sh && "
                                       "zux_console_account \"$ZUX_TEST_DB_SOCKET\" %1 %2 %3 pq3")
                                   .arg(MySql::DBMain, sede, utente)});
    ASSERT_TRUE(setup.waitForFinished(60000));
    ASSERT_EQ(setup.exitCode(), 0) << setup.readAll().toStdString();
    OpzioniQuery o;
    o.utente = utente;
    o.password = "pq3";
    const PrivilegiConsole p = LeggiPrivilegiConsole(o);
    EXPECT_TRUE(p.letti);
    EXPECT_TRUE(AvvisoPrivilegi(p, o).isEmpty()) << AvvisoPrivilegi(p, o).toStdString();
    // The readings through the view that leaves out the meters' keys; the table itself is out of reach.
    RisultatoQuery r = EseguiQueryLettura("select count(*), max(utente) from letture_console", o);
    EXPECT_TRUE(r.ok) << r.errore.toStdString();
    EXPECT_EQ(r.righe.value(0), (QStringList{"3", "ROSSI"}));
    EXPECT_FALSE(EseguiQueryLettura("select chiave_decriptazione from letture_console", o).ok);
    r = EseguiQueryLettura("select count(*) from letture", o);
    EXPECT_FALSE(r.ok);
    // The server's refusal of the table comes with the name of the view that reads it.
    EXPECT_TRUE(VistaDellaTabella(r.errore).contains("si leggono da letture_console")) << r.errore.toStdString();
    zt::runSqlScript({},
                     QString("drop user if exists '%1'@'127.0.0.1'; drop role if exists %1_lettura_a;").arg(utente));
}

TEST(QueryConsoleVista, SoloUnaTabellaConLaSuaVistaLaNomina)
{
    struct Caso {
        const char *errore, *vista; // "" when nothing is added
    } casi[] = {
        {"SELECT command denied to user 'q'@'localhost' for table `zux4_sede1`.`letture`", "letture_console"},
        {"[1142] SELECT command denied to user 'q'@'127.0.0.1' for table 'letture_archivio'",
         "letture_archivio_console"},
        {"SELECT command denied to user 'q'@'localhost' for table `zux4`.`utilizzatori`", ""}, // no view of it
        {"SELECT command denied to user 'q'@'localhost' for table `zux4`.`appalto`", ""},      // no secret in it
        {"Table 'zux4_sede1.letture' doesn't exist", ""},
        // The program's view of all of a table names the view the console reads.
        {"SELECT command denied to user 'q'@'localhost' for table `zux4_sede1`.`letture_view`", "letture_console"},
        {"[1356] View 'zux4_sede1.letture_view' references invalid table(s) or column(s) or function(s) or "
         "definer/invoker of view lack rights to use them",
         "letture_console"},
        {"SELECT command denied to user 'q'@'localhost' for table `zux4`.`appalto_view`", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.errore);
        const QString v = VistaDellaTabella(QString::fromUtf8(c.errore));
        if (*c.vista)
            EXPECT_TRUE(v.contains(QString(" da ") + c.vista + " ")) << v.toStdString();
        else
            EXPECT_TRUE(v.isEmpty()) << v.toStdString();
    }
}

TEST_F(QueryConsole, IlSalvataggioPrendeTutteLeRighe)
{
    QTemporaryDir d;
    QString errore;
    OpzioniQuery o;
    o.limiteRighe = 1;
    const QString csv = d.filePath("griglia.csv");
    ASSERT_TRUE(SalvaRisultatoQuery("select sequenza, utente from letture order by sequenza", csv, false, o, errore))
        << errore.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "\xEF\xBB\xBFsequenza;utente\r\n1;ROSSI\r\n2;\r\n3;BIANCHI; E FIGLI\r\n");
    // "EXCEL" writes the workbook its name says: Excel 97 for ".xls", Office Open XML for ".xlsx".
    for (const char *nome : {"griglia.xls", "griglia.xlsx"}) {
        SCOPED_TRACE(nome);
        const QString file = d.filePath(nome);
        ASSERT_TRUE(
            SalvaRisultatoQuery("select sequenza, utente from letture order by sequenza", file, true, o, errore))
            << errore.toStdString();
        QFile letto(file);
        ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
        EXPECT_TRUE(letto.read(4) == (QString(nome).endsWith(".xls") ? QByteArray("\xD0\xCF\x11\xE0") : "PK\x03\x04"));
        const auto righe = platform::spreadsheet::readSheet(file, 0, &errore);
        ASSERT_TRUE(righe) << errore.toStdString();
        EXPECT_EQ(righe->value(3), QStringList({"3", "BIANCHI; E FIGLI"}));
        // Numbers as numbers, as the main grid's workbook has them; names and codes as texts.
        ASSERT_TRUE(SalvaRisultatoQuery("select sequenza, utente, concat('00', sequenza) as codice from letture "
                                        "order by sequenza",
                                        file, true, o, errore))
            << errore.toStdString();
        const auto celle = platform::spreadsheet::readCells(file, 0, &errore);
        ASSERT_TRUE(celle) << errore.toStdString();
        ASSERT_EQ(celle->size(), 4);
        using platform::spreadsheet::CellType;
        EXPECT_EQ((*celle)[0].value(0).type, CellType::Text);
        EXPECT_EQ((*celle)[1].value(0).type, CellType::Number);
        EXPECT_EQ((*celle)[3].value(0).text, "3");
        EXPECT_EQ((*celle)[3].value(0).type, CellType::Number);
        EXPECT_EQ((*celle)[1].value(1).type, CellType::Text);
        EXPECT_EQ((*celle)[1].value(2).text, "001");
        EXPECT_EQ((*celle)[1].value(2).type, CellType::Text);
    }
    EXPECT_FALSE(SalvaRisultatoQuery("select nessuna from letture", d.filePath("no.csv"), false, o, errore));
    EXPECT_FALSE(QFile::exists(d.filePath("no.csv")));
}

} // namespace
