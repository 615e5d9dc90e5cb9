#include "tools/service/Query_Funzioni.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace servizio {

namespace {

// By help category. Only names that every MariaDB server from 10.6 on has built in: on a server
// without it, a name would reach a loadable function of that name instead.
const char *const Numeriche = "ABS ACOS ASIN ATAN ATAN2 CEIL CEILING CONV COS COT CRC32 DEGREES DIV EXP FLOOR LN LOG "
                              "LOG10 LOG2 MOD OCT PI POW POWER RADIANS RAND ROUND SIGN SIN SQRT TAN TRUNCATE";
// LOAD_FILE reads the server's files; the console refuses its word anywhere. EXTRACTVALUE and
// UPDATEXML are left out: over a long text they run on past the time limit and a KILL, which the
// server checks only between rows. REPEAT, LPAD, RPAD and SPACE pass with the bound of RifiutoTesti.
const char *const Testo = "ASCII BIN BINARY BIT_LENGTH CAST CHAR CHAR_LENGTH CHARACTER_LENGTH CHR CONCAT CONCAT_WS "
                          "CONVERT ELT EXPORT_SET FIELD FIND_IN_SET FORMAT FROM_BASE64 HEX INSERT "
                          "INSTR LCASE LEFT LENGTH LENGTHB LIKE LOCATE LOWER LPAD LTRIM MAKE_SET MATCH AGAINST MID "
                          "OCTET_LENGTH ORD POSITION QUOTE REGEXP REGEXP_INSTR REGEXP_REPLACE REGEXP_SUBSTR RLIKE "
                          "REPEAT REPLACE REVERSE RIGHT RPAD RTRIM SOUNDEX SPACE STRCMP SUBSTR SUBSTRING "
                          "SUBSTRING_INDEX TO_BASE64 TO_CHAR TRIM TRIM_ORACLE UCASE UNHEX UPPER "
                          "WEIGHT_STRING";
const char *const DateEOre = "ADD_MONTHS ADDDATE ADDTIME CONVERT_TZ CURDATE CURRENT_DATE CURRENT_TIME "
                             "CURRENT_TIMESTAMP CURTIME DATE DATE_ADD DATE_FORMAT DATE_SUB DATEDIFF DAY DAYNAME "
                             "DAYOFMONTH DAYOFWEEK DAYOFYEAR EXTRACT FROM_DAYS FROM_UNIXTIME GET_FORMAT HOUR LAST_DAY "
                             "LOCALTIME LOCALTIMESTAMP MAKEDATE MAKETIME MICROSECOND MINUTE MONTH MONTHNAME NOW "
                             "PERIOD_ADD PERIOD_DIFF QUARTER SEC_TO_TIME SECOND STR_TO_DATE SUBDATE SUBTIME SYSDATE "
                             "TIME TIME_FORMAT TIME_TO_SEC TIMEDIFF TIMESTAMP TIMESTAMPADD TIMESTAMPDIFF TO_DAYS "
                             "TO_SECONDS UNIX_TIMESTAMP UTC_DATE UTC_TIME UTC_TIMESTAMP WEEK WEEKDAY WEEKOFYEAR YEAR "
                             "YEARWEEK";
// Control flow, and the comparison operators written as functions.
const char *const Condizioni = "IF IFNULL NULLIF NVL NVL2 DECODE_ORACLE COALESCE GREATEST LEAST INTERVAL ISNULL";
const char *const Bit = "BIT_COUNT";
const char *const Raggruppamento =
    "AVG BIT_AND BIT_OR BIT_XOR COUNT GROUP_CONCAT MAX MIN STD STDDEV STDDEV_POP STDDEV_SAMP "
    "SUM VAR_POP VAR_SAMP VARIANCE";
const char *const Finestra = "CUME_DIST DENSE_RANK FIRST_VALUE LAG LEAD MEDIAN NTH_VALUE NTILE PERCENT_RANK "
                             "PERCENTILE_CONT PERCENTILE_DISC RANK ROW_NUMBER";
// JSON_TABLE is left out: its COLUMNS ( ... ) would be a name the check cannot tell from a call.
const char *const Json = "JSON_ARRAY JSON_ARRAY_APPEND JSON_ARRAY_INSERT JSON_ARRAYAGG JSON_COMPACT JSON_CONTAINS "
                         "JSON_CONTAINS_PATH JSON_DEPTH JSON_DETAILED JSON_EXISTS JSON_EXTRACT JSON_INSERT "
                         "JSON_KEYS JSON_LENGTH JSON_LOOSE JSON_MERGE JSON_MERGE_PATCH JSON_MERGE_PRESERVE "
                         "JSON_OBJECT JSON_OBJECTAGG JSON_PRETTY JSON_QUERY JSON_QUOTE JSON_REMOVE JSON_REPLACE "
                         "JSON_SEARCH JSON_SET JSON_TYPE JSON_UNQUOTE JSON_VALID JSON_VALUE";
// DES_ENCRYPT and DES_DECRYPT are left out: they use the server's key file.
const char *const Cifratura = "AES_DECRYPT AES_ENCRYPT COMPRESS DECODE ENCODE ENCRYPT MD5 OLD_PASSWORD PASSWORD SHA "
                              "SHA1 SHA2 UNCOMPRESS UNCOMPRESSED_LENGTH";
const char *const ColonneDinamiche =
    "COLUMN_ADD COLUMN_CHECK COLUMN_CREATE COLUMN_DELETE COLUMN_EXISTS COLUMN_GET COLUMN_JSON "
    "COLUMN_LIST";
// BENCHMARK (runs an expression for as long as asked), BINLOG_GTID_POS (the binary log) and
// LAST_INSERT_ID (with an argument it sets the session's value) are left out.
const char *const Informazioni =
    "CHARSET COERCIBILITY COLLATION CONNECTION_ID CURRENT_ROLE CURRENT_USER DATABASE SCHEMA "
    "SESSION_USER SYSTEM_USER USER VERSION FOUND_ROWS ROW_COUNT DEFAULT ROWNUM LAST_VALUE "
    "DECODE_HISTOGRAM";
// Miscellaneous: GET_LOCK, IS_FREE_LOCK, IS_USED_LOCK, RELEASE_LOCK, RELEASE_ALL_LOCKS (named locks),
// SLEEP, MASTER_POS_WAIT, MASTER_GTID_WAIT (waits) and UUID_SHORT (a counter of the server) are left
// out, as are the categories of the cluster (WSREP_*), geometry and sequences (NEXTVAL, SETVAL).
const char *const Varie = "INET6_ATON INET6_NTOA INET_ATON INET_NTOA IS_IPV4 IS_IPV4_COMPAT IS_IPV4_MAPPED IS_IPV6 "
                          "UUID NAME_CONST VALUES VALUE";

// Words of the statement's own syntax that a "(" may follow. Each is a reserved word of the server:
// unquoted, it never names a stored or loadable function.
const char *const Sintassi = "AND OR NOT XOR IN EXISTS ALL SELECT FROM JOIN STRAIGHT_JOIN WHERE ON USING HAVING BY "
                             "GROUP AS WHEN THEN ELSE CASE IS BETWEEN DISTINCT DISTINCTROW UNION EXCEPT INTERSECT OVER "
                             "PARTITION INDEX KEY";
// The types of CAST(x AS DECIMAL(10,2)): after AS only.
const char *const Tipi = "DECIMAL DEC NUMERIC FLOAT DOUBLE CHAR VARCHAR NCHAR BINARY VARBINARY DATETIME TIME";

void aggiungi(QSet<QString> &s, const char *nomi)
{
    for (const QString &n : QString::fromLatin1(nomi).split(' ', Qt::SkipEmptyParts))
        s.insert(n);
}

const QSet<QString> &incorporate()
{
    static const QSet<QString> s = [] {
        QSet<QString> r;
        aggiungi(r, Numeriche);
        aggiungi(r, Testo);
        aggiungi(r, DateEOre);
        aggiungi(r, Condizioni);
        aggiungi(r, Bit);
        aggiungi(r, Raggruppamento);
        aggiungi(r, Finestra);
        aggiungi(r, Json);
        aggiungi(r, Cifratura);
        aggiungi(r, ColonneDinamiche);
        aggiungi(r, Informazioni);
        aggiungi(r, Varie);
        aggiungi(r, Sintassi);
        return r;
    }();
    return s;
}

const QSet<QString> &tipi()
{
    static const QSet<QString> s = [] {
        QSet<QString> r;
        aggiungi(r, Tipi);
        return r;
    }();
    return s;
}

using Argomento = QList<Elemento>;

// The tokens from `da` on, split at their commas up to the ")" that closes them (or to the end).
QList<Argomento> divisi(const QList<Elemento> &elementi, qsizetype da)
{
    QList<Argomento> r{{}};
    int livello = 0;
    for (qsizetype i = da; i < elementi.size(); ++i) {
        const Elemento &e = elementi[i];
        const bool simbolo = e.tipo == Elemento::Tipo::Simbolo;
        if (simbolo && e.testo == u")" && livello == 0)
            break;
        if (simbolo && e.testo == u"," && livello == 0) {
            r << Argomento{};
            continue;
        }
        if (simbolo)
            livello += e.testo == u"(" ? 1 : e.testo == u")" ? -1 : 0;
        r.last() << e;
    }
    return r;
}

// The arguments of the call, each the tokens between its commas; a call left open ends with the text.
QList<Argomento> argomenti(const LessicoQuery &p, const Chiamata &k)
{
    return divisi(p.elementi, k.apertura + 1);
}

bool costruttore(const QString &nome)
{
    return QStringList{"REPEAT", "LPAD", "RPAD", "SPACE"}.contains(nome);
}

// A text whose length the statement bounds: a value or a column as written, or the texts of the
// bounded builders and CONCAT made of such texts alone.
bool testoLimitato(const Argomento &a)
{
    if (a.isEmpty())
        return false;
    if (a.size() == 1)
        return a[0].tipo != Elemento::Tipo::Simbolo;
    // A qualified column: names with a "." between each two.
    bool nome = a.size() % 2 == 1;
    for (qsizetype i = 0; nome && i < a.size(); ++i)
        nome = i % 2 == 1 ? a[i].tipo == Elemento::Tipo::Simbolo && a[i].testo == u"."
                          : a[i].tipo == Elemento::Tipo::Parola || a[i].tipo == Elemento::Tipo::Nome;
    if (nome)
        return true;
    if (a.size() < 3 || a[0].tipo != Elemento::Tipo::Parola || a[1].testo != u"(" || a.last().testo != u")" ||
        !(costruttore(a[0].testo) || a[0].testo == u"CONCAT" || a[0].testo == u"CONCAT_WS"))
        return false;
    const QList<Argomento> interni = divisi(a.mid(2, a.size() - 3), 0);
    return std::all_of(interni.cbegin(), interni.cend(), testoLimitato);
}

// A count written as a whole number of digits; -1 otherwise (an expression, a column, a variable,
// a sign, a decimal, a hexadecimal, a number past the bound).
qint64 conteggio(const Argomento &a)
{
    if (a.size() != 1 || a[0].tipo != Elemento::Tipo::Numero)
        return -1;
    const QString &n = a[0].testo;
    if (n.size() > 9 || !std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return -1;
    return n.toLongLong();
}

// The most characters the call builds; -1 when the statement does not say.
qint64 lunghezzaCostruita(const LessicoQuery &p, const Chiamata &k)
{
    const QList<Argomento> a = argomenti(p, k);
    if (k.nome == u"SPACE")
        return a.size() == 1 ? conteggio(a[0]) : -1;
    if (k.nome == u"LPAD" || k.nome == u"RPAD")
        return a.size() >= 2 ? conteggio(a[1]) : -1;
    // REPEAT: a text or a number written in the statement, repeated.
    if (a.size() != 2 || a[0].size() != 1 ||
        (a[0][0].tipo != Elemento::Tipo::Testo && a[0][0].tipo != Elemento::Tipo::Numero))
        return -1;
    const qint64 volte = conteggio(a[1]);
    return volte < 0 ? -1 : volte * qMax<qint64>(1, a[0][0].testo.size());
}

} // namespace

QString RifiutoTesti(const LessicoQuery &p)
{
    qint64 totale = 0;
    for (const Chiamata &k : p.chiamate) {
        if (k.qualificata || k.traApici || !costruttore(k.nome))
            continue;
        const qint64 n = lunghezzaCostruita(p, k);
        if (n < 0)
            return "Attenzione! La query chiama " + k.nome +
                   " con una lunghezza che la query non scrive: la console ammette REPEAT, LPAD, RPAD e SPACE solo "
                   "con una lunghezza scritta in cifre (e REPEAT solo di un testo tra apici o di un numero)";
        totale += n;
    }
    // What REPLACE and REGEXP_REPLACE work on holds no text built by another of them nor by a
    // statement nested in this one, where a bound written in digits grows a level at a time.
    const bool annidata = p.parole.count(QLatin1String("SELECT")) > 1;
    for (const Chiamata &k : p.chiamate) {
        if (k.qualificata || k.traApici || (k.nome != u"REPLACE" && k.nome != u"REGEXP_REPLACE"))
            continue;
        const QList<Argomento> a = argomenti(p, k);
        if (annidata || !std::all_of(a.cbegin(), a.cend(), testoLimitato))
            return "Attenzione! La query chiama " + k.nome +
                   " su un testo che la query non limita: la console ammette REPLACE e REGEXP_REPLACE solo su "
                   "colonne, testi tra apici e testi di REPEAT, LPAD, RPAD, SPACE e CONCAT, in una query senza "
                   "altre SELECT, perché su testi più lunghi il server non le ferma né al tempo massimo né con "
                   "Interrompi";
    }
    if (totale > TestoMassimoCostruito)
        return "Attenzione! La query costruisce con REPEAT, LPAD, RPAD e SPACE testi di " + QString::number(totale) +
               " caratteri: la console ne ammette al massimo " + QString::number(TestoMassimoCostruito) +
               " in tutto, perché su testi più lunghi il server non ferma REPLACE e REGEXP_REPLACE né al tempo "
               "massimo né con Interrompi";
    return {};
}

QString RifiutoChiamata(const LessicoQuery &p, const Chiamata &k)
{
    if (k.traApici)
        return "Attenzione! La query chiama una funzione con il nome tra apici: la console ammette solo le "
               "funzioni incorporate del server, scritte senza apici";
    if (k.qualificata)
        return "Attenzione! La query chiama la funzione " + k.nome +
               " di un database: la console non ammette le funzioni salvate nei database";
    if (incorporate().contains(k.nome))
        return {};
    if (tipi().contains(k.nome) && k.parola > 0 && p.parole[k.parola - 1] == QLatin1String("AS"))
        return {};
    return "Attenzione! La query chiama la funzione " + k.nome +
           ", che la console non ammette: sono ammesse solo le funzioni incorporate del server che calcolano "
           "un valore (non quelle che attendono, bloccano nomi o agiscono fuori dalla query, né le funzioni "
           "salvate nei database o caricate da librerie)";
}

} // namespace servizio
