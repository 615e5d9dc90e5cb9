#include "tools/service/Query_Funzioni.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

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

// The most characters the builder `nome` makes of its arguments; -1 when the statement does not say.
qint64 costruiti(const QString &nome, const QList<Argomento> &a)
{
    if (nome == u"SPACE")
        return a.size() == 1 ? conteggio(a[0]) : -1;
    if (nome == u"LPAD" || nome == u"RPAD")
        return a.size() >= 2 ? conteggio(a[1]) : -1;
    // REPEAT: a text or a number written in the statement, repeated.
    if (a.size() != 2 || a[0].size() != 1 ||
        (a[0][0].tipo != Elemento::Tipo::Testo && a[0][0].tipo != Elemento::Tipo::Numero))
        return -1;
    const qint64 volte = conteggio(a[1]);
    return volte < 0 ? -1 : volte * qMax<qint64>(1, a[0][0].testo.size());
}

qint64 lunghezzaCostruita(const LessicoQuery &p, const Chiamata &k)
{
    return costruiti(k.nome, argomenti(p, k));
}

bool simbolo(const Elemento &e, const char *testo)
{
    return e.tipo == Elemento::Tipo::Simbolo && e.testo == QLatin1String(testo);
}

// The sum of two bounds, unknown when either is.
qint64 somma(qint64 a, qint64 b)
{
    return a < 0 || b < 0 ? -1 : a + b;
}

// Whether a select-list item named `alias` may be what the statement calls `nome`: the server takes
// an item's name without its leading blanks and whatever the case, and compares names as its
// collation does (accents too). Only two plain ASCII names are known apart.
bool stessoNome(const QString &alias, const QString &nome)
{
    static const QRegularExpression semplice(QStringLiteral("^[A-Za-z0-9_$]*$"));
    const QString a = alias.trimmed(), n = nome.trimmed();
    if (!semplice.match(a).hasMatch() || !semplice.match(n).hasMatch())
        return true;
    return a.compare(n, Qt::CaseInsensitive) == 0;
}

bool parolaTesto(const Elemento &e)
{
    return e.tipo == Elemento::Tipo::Parola || e.tipo == Elemento::Tipo::Nome || e.tipo == Elemento::Tipo::Testo;
}

// The items of every select list of the statement, each the tokens between its commas: from the
// SELECT (and its DISTINCT or ALL) to the first word of a clause at its own level.
QList<Argomento> vociSelect(const QList<Elemento> &e)
{
    static const QStringList modificatori{"DISTINCT", "DISTINCTROW", "ALL"};
    static const QStringList clausole{"FROM",      "INTO",      "WHERE",  "GROUP", "HAVING", "ORDER",
                                      "LIMIT",     "WINDOW",    "FOR",    "LOCK",  "UNION",  "EXCEPT",
                                      "INTERSECT", "PROCEDURE", "OFFSET", "FETCH", "SELECT"};
    QList<Argomento> voci;
    for (qsizetype s = 0; s < e.size(); ++s) {
        if (e[s].tipo != Elemento::Tipo::Parola || e[s].testo != u"SELECT")
            continue;
        qsizetype i = s + 1;
        while (i < e.size() && e[i].tipo == Elemento::Tipo::Parola && modificatori.contains(e[i].testo))
            ++i;
        Argomento voce;
        for (int livello = 0; i < e.size(); ++i) {
            const Elemento &x = e[i];
            if (livello == 0 && (simbolo(x, ")") || simbolo(x, ";") ||
                                 (x.tipo == Elemento::Tipo::Parola && clausole.contains(x.testo))))
                break;
            if (livello == 0 && simbolo(x, ",")) {
                voci << voce;
                voce.clear();
                continue;
            }
            livello += simbolo(x, "(") ? 1 : simbolo(x, ")") ? -1 : 0;
            voce << x;
        }
        voci << voce;
    }
    return voci;
}

// The most characters an expression of the statement gives, as far as the statement and the
// columns' types bound it; -1 when nothing does. Only what is known bounded has a length: a text or
// a number as written, a column by its declared type, a name that a select-list item may take by
// that item's expression, the builders by their digits, CONCAT and the case and trim functions by
// their arguments.
class Misura {
public:
    Misura(const LessicoQuery &p, const LunghezzeColonne &c) : colonne_(c), voci_(vociSelect(p.elementi))
    {
        // The sequence engine's tables (seq_1_to_100) have one column, a whole number.
        static const QRegularExpression sequenza(QStringLiteral("^SEQ_[0-9]+_TO_[0-9]+(_STEP_[0-9]+)?$"));
        sequenze_ = std::any_of(p.parole.cbegin(), p.parole.cend(),
                                [](const QString &w) { return sequenza.match(w).hasMatch(); });
    }

    // `soloColonne`: within a select-list item, where a name is a column and never another item.
    qint64 di(const Argomento &a, bool soloColonne = false, int profondita = 0) const
    {
        if (a.isEmpty() || profondita > 8)
            return -1;
        if (a.size() == 1)
            return elemento(a[0], soloColonne);
        if (qualificato(a))
            return colonna(a.last().testo.toUpper());
        if (a.size() < 3 || a[0].tipo != Elemento::Tipo::Parola || !simbolo(a[1], "(") || !simbolo(a.last(), ")"))
            return -1;
        const QString &nome = a[0].testo;
        const QList<Argomento> interni = divisi(a.mid(2, a.size() - 3), 0);
        if (costruttore(nome))
            return costruiti(nome, interni);
        if (nome == u"CONCAT" || nome == u"CONCAT_WS") {
            qint64 n = 0;
            for (const Argomento &i : interni)
                n = somma(n, di(i, soloColonne, profondita + 1));
            // CONCAT_WS puts its first argument between each two others.
            if (nome == u"CONCAT_WS" && interni.size() > 2)
                n = somma(n, qMax<qint64>(0, interni.size() - 3) *
                                 qMax<qint64>(0, di(interni[0], soloColonne, profondita + 1)));
            return n;
        }
        static const QStringList stesse{"UPPER", "LOWER", "UCASE", "LCASE", "TRIM", "LTRIM", "RTRIM", "REVERSE"};
        if (stesse.contains(nome) && interni.size() == 1)
            return di(interni[0], soloColonne, profondita + 1);
        return -1;
    }

private:
    static bool qualificato(const Argomento &a)
    {
        if (a.size() % 2 == 0)
            return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (i % 2 == 1 ? !simbolo(a[i], ".")
                           : a[i].tipo != Elemento::Tipo::Parola && a[i].tipo != Elemento::Tipo::Nome)
                return false;
        return true;
    }

    qint64 elemento(const Elemento &e, bool soloColonne) const
    {
        switch (e.tipo) {
        case Elemento::Tipo::Testo:
            return e.testo.size();
        case Elemento::Tipo::Numero:
            // A number as the server writes it back: 1e5 is "100000".
            return qMax<qint64>(e.testo.size(), 32);
        case Elemento::Tipo::Parola:
            if (e.testo == u"NULL")
                return 0;
            return soloColonne ? colonna(e.testo) : nome(e.testo);
        case Elemento::Tipo::Nome:
            // A name between quotes, taken as a name whatever the sql_mode: a text to work on is
            // written between single quotes.
            return soloColonne ? colonna(e.testo.toUpper()) : nome(e.testo.toUpper());
        case Elemento::Tipo::Simbolo:
            break;
        }
        return -1;
    }

    qint64 colonna(const QString &n) const
    {
        if (sequenze_ && n == u"SEQ")
            return 20;
        return colonne_.massimo.value(n, -1);
    }

    // A single name: a column, or the name of a select-list item; where it may be several, the
    // longest, and unknown when any of them is.
    qint64 nome(const QString &n) const
    {
        const bool eColonna = (sequenze_ && n == u"SEQ") || colonne_.massimo.contains(n);
        qint64 piu = eColonna ? colonna(n) : 0;
        bool trovato = eColonna;
        for (const Argomento &voce : voci_) {
            const std::optional<qint64> v = daVoce(voce, n);
            if (!v)
                continue;
            trovato = true;
            piu = *v < 0 || piu < 0 ? -1 : qMax(piu, *v);
        }
        return trovato ? piu : -1;
    }

    // What the select-list item gives when it may be named `n`; none when it cannot be. An item is
    // named by its last word, with AS or without, bare, between backquotes or quotes; an item that
    // starts with a text is named by that text (adjacent texts make one); an item alone is named by
    // what it is.
    std::optional<qint64> daVoce(const Argomento &voce, const QString &n) const
    {
        if (voce.isEmpty())
            return std::nullopt;
        const Elemento &ultimo = voce.last();
        const bool qualificatoUltimo = voce.size() > 1 && simbolo(voce[voce.size() - 2], ".");
        if (parolaTesto(ultimo) && !qualificatoUltimo && stessoNome(ultimo.testo, n)) {
            Argomento espressione = voce.mid(0, voce.size() - 1);
            if (!espressione.isEmpty() && espressione.last().tipo == Elemento::Tipo::Parola &&
                espressione.last().testo == u"AS")
                espressione.removeLast();
            if (espressione.isEmpty())
                return di(voce, true);
            return di(espressione, true);
        }
        for (qsizetype i = 0; i < qMin<qsizetype>(voce.size(), 2); ++i)
            if ((voce[i].tipo == Elemento::Tipo::Testo || voce[i].tipo == Elemento::Tipo::Nome) &&
                stessoNome(voce[i].testo, n))
                return di(voce, true);
        return std::nullopt;
    }

    const LunghezzeColonne &colonne_;
    const QList<Argomento> voci_;
    bool sequenze_ = false;
};

} // namespace

void LunghezzeColonne::aggiungi(const QString &colonna, qint64 lunghezza)
{
    const QString n = colonna.toUpper();
    const auto c = massimo.constFind(n);
    massimo[n] = c == massimo.cend() ? lunghezza : *c < 0 || lunghezza < 0 ? -1 : qMax(*c, lunghezza);
}

qint64 LunghezzaDelTipo(const QString &tipo, qint64 caratteri, qint64 cifre)
{
    static const QStringList numeri{"tinyint", "smallint", "mediumint", "int", "bigint", "decimal", "float", "double"};
    static const QStringList tempi{"date", "time", "datetime", "timestamp", "year"};
    const QString t = tipo.toLower();
    if (numeri.contains(t))
        return cifre > 0 ? cifre + 2 : 30; // a sign and a point
    if (tempi.contains(t))
        return 32;
    if (t == u"bit")
        return 64;
    static const QStringList testi{"char",     "varchar", "binary",     "varbinary",  "tinytext", "text",
                                   "tinyblob", "blob",    "mediumtext", "mediumblob", "longtext", "longblob",
                                   "enum",     "set",     "json",       "inet4",      "inet6",    "uuid"};
    if (testi.contains(t) && caratteri >= 0)
        return caratteri;
    return -1;
}

bool SostituisceTesti(const LessicoQuery &p)
{
    return std::any_of(p.chiamate.cbegin(), p.chiamate.cend(),
                       [](const Chiamata &k) { return k.nome == u"REPLACE" || k.nome == u"REGEXP_REPLACE"; });
}

QString RifiutoTesti(const LessicoQuery &p, const LunghezzeColonne &colonne)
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
    if (totale > TestoMassimoCostruito)
        return "Attenzione! La query costruisce con REPEAT, LPAD, RPAD e SPACE testi di " + QString::number(totale) +
               " caratteri: la console ne ammette al massimo " + QString::number(TestoMassimoCostruito) +
               " in tutto, perché su testi più lunghi il server non ferma REPLACE e REGEXP_REPLACE né al tempo "
               "massimo né con Interrompi";
    // What REPLACE and REGEXP_REPLACE work on is known to be short: the server stops a statement only
    // between two rows, and over a long text one row takes minutes. No text built by another of them
    // nor by a statement nested in this one, where a bound grows a level at a time.
    // A table of VALUES names its columns by its first row, as a nested statement does.
    const bool annidata = p.parole.count(QLatin1String("SELECT")) > 1 || p.parole.contains(QLatin1String("VALUES"));
    const Misura misura(p, colonne);
    for (const Chiamata &k : p.chiamate) {
        if (k.qualificata || k.traApici || (k.nome != u"REPLACE" && k.nome != u"REGEXP_REPLACE"))
            continue;
        const QList<Argomento> a = argomenti(p, k);
        const bool limitati = std::all_of(a.cbegin(), a.cend(), [&](const Argomento &x) {
            const qint64 n = misura.di(x);
            return n >= 0 && n <= TestoMassimoCostruito;
        });
        if (annidata || !limitati)
            return "Attenzione! La query chiama " + k.nome +
                   " su un testo che la query non limita: la console ammette REPLACE e REGEXP_REPLACE solo su "
                   "testi di al massimo " +
                   QString::number(TestoMassimoCostruito) +
                   " caratteri (colonne per il loro tipo, non le foto né i testi lunghi come mediumtext, longtext "
                   "e blob; testi tra apici; nomi di voci della select di espressioni limitate, con AS o senza; "
                   "testi di REPEAT, LPAD, RPAD, SPACE e CONCAT), in una query senza altre SELECT né VALUES, perché "
                   "su testi più lunghi il server non le ferma né al tempo massimo né con Interrompi" +
                   (colonne.letti ? QString() : QString(" (i tipi delle colonne non si sono potuti leggere)"));
    }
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
