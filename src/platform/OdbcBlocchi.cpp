/*
 * Sends a block of rows to the server with one execution of a prepared insert. BloccoRighe packs
 * the values into one byte buffer and records where each ends; Esegui copies them column by column
 * into fixed-stride arrays, binds these, executes, then checks the driver's statuses and counts
 * against the rows given. The constructor prepares the statement, later calls of Esegui reuse it
 * and the destructor frees it. The bound arrays are locals of Esegui, so they are unbound before
 * it returns.
 */
#include "platform/OdbcBlocchi.h"

#include "platform/OdbcHandle.h"
#include "platform/OdbcText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

namespace platform::odbc {

namespace {

QString diagnostica(SQLHSTMT stmt, const char *cosa)
{
    const QString testo = diagnostics(SQL_HANDLE_STMT, stmt).text;
    return QString::fromLatin1(cosa) + (testo.isEmpty() ? QString() : ": " + testo);
}

bool imposta(SQLHSTMT stmt, SQLINTEGER attributo, SQLPOINTER valore)
{
    return SQL_SUCCEEDED(SQLSetStmtAttr(stmt, attributo, valore, 0));
}

// One column of the block as the driver reads it: values at a fixed stride, and their lengths.
struct Colonna {
    std::vector<char> valori;
    std::vector<SQLLEN> lunghezze;
    SQLLEN passo = 1;
};

Colonna colonna(const BloccoRighe &b, int c)
{
    Colonna out;
    const qsizetype righe = b.Righe();
    qsizetype massimo = 0;
    for (qsizetype r = 0; r < righe; ++r)
        massimo = qMax(massimo, b.Lunghezza(r * b.Colonne() + c));
    // One byte more than the longest value, so a column of empty values still has a stride of 1.
    // Lengths 3, 0 and 5 give a stride of 6 and 18 bytes, the third value starting at byte 12.
    out.passo = SQLLEN(massimo) + 1;
    out.valori.assign(size_t(righe * out.passo), '\0');
    out.lunghezze.resize(size_t(righe));
    for (qsizetype r = 0; r < righe; ++r) {
        const qsizetype cella = r * b.Colonne() + c;
        const qsizetype n = b.Lunghezza(cella);
        if (n > 0)
            std::memcpy(out.valori.data() + r * out.passo, b.Dati(cella), size_t(n));
        // With its length given, an empty value goes out as an empty string, not as NULL, and a
        // value may contain zero bytes.
        out.lunghezze[size_t(r)] = SQLLEN(n);
    }
    return out;
}

// The block's columns bound as arrays of one parameter each, with a status and a count per call.
bool lega(SQLHSTMT stmt, std::vector<Colonna> &colonne, std::vector<SQLUSMALLINT> &stati, SQLULEN &fatte)
{
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    bool ok = imposta(stmt, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN)) &&
              imposta(stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(stati.size()))) &&
              imposta(stmt, SQL_ATTR_PARAM_STATUS_PTR, stati.data()) &&
              imposta(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &fatte);
    for (size_t c = 0; ok && c < colonne.size(); ++c) {
        Colonna &k = colonne[c];
        // The driver keeps these addresses and reads the values at SQLExecute: the vectors must
        // stay alive and unresized until slega.
        ok = SQL_SUCCEEDED(SQLBindParameter(stmt, SQLUSMALLINT(c + 1), SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                            SQLULEN(qMax<SQLLEN>(1, k.passo - 1)), 0, k.valori.data(), k.passo,
                                            k.lunghezze.data()));
    }
    return ok;
}

// The buffers and counters bound by lega belong to its call: the statement lets them go.
void slega(SQLHSTMT stmt)
{
    SQLFreeStmt(stmt, SQL_RESET_PARAMS);
    imposta(stmt, SQL_ATTR_PARAM_STATUS_PTR, nullptr);
    imposta(stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, nullptr);
    imposta(stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)));
}

} // namespace

void BloccoRighe::Valore(QStringView testo)
{
    // Most values are plain ASCII: copied without a UTF-8 copy of their own.
    const qsizetype inizio = dati_.size();
    dati_.resize(inizio + testo.size());
    char *d = dati_.data() + inizio;
    for (QChar c : testo) {
        if (c.unicode() >= 0x80) {
            // For "aè" the 2 bytes reserved above are dropped and the whole text is appended as 3
            // bytes of UTF-8. The append may move the buffer, so d is not used after it.
            dati_.truncate(inizio);
            dati_.append(testo.toUtf8());
            break;
        }
        *d++ = char(c.unicode());
    }
    fine_.append(dati_.size());
}

bool BloccoInUnPassaggio(const QString &versioneServer)
{
    // "10.11.19-MariaDB-0+deb12u1"; behind a proxy the version can come after "5.5.5-".
    static const QRegularExpression forma(QStringLiteral("(\\d+)\\.(\\d+)\\.\\d+-MariaDB"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(versioneServer);
    if (!m.hasMatch())
        return false;
    const int major = m.captured(1).toInt(), minor = m.captured(2).toInt();
    // Compared as numbers, so 10.11 comes after 10.2. "5.5.5-10.1.48-MariaDB" matches at 10.1 and
    // gives false.
    return major > 10 || (major == 10 && minor >= 2);
}

InsertABlocchi::InsertABlocchi(const QSqlDatabase &db, const QString &sql)
{
    SQLHDBC dbc = connectionHandle(db);
    if (!dbc) {
        errore_ = QStringLiteral("connessione ODBC non disponibile");
        return;
    }
    SQLHSTMT stmt = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        errore_ = QStringLiteral("istruzione ODBC non allocata");
        return;
    }
    if (!SQL_SUCCEEDED(prepare(stmt, sql))) {
        // Read before the handle is freed, because the diagnostic records go with it. stmt_ stays
        // null, which makes Esegui refuse.
        errore_ = diagnostica(stmt, "istruzione non preparata");
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        return;
    }
    stmt_ = stmt;
}

InsertABlocchi::~InsertABlocchi()
{
    if (stmt_)
        SQLFreeHandle(SQL_HANDLE_STMT, static_cast<SQLHSTMT>(stmt_));
}

bool InsertABlocchi::Esegui(const BloccoRighe &blocco, qint64 &scritte)
{
    scritte = 0;
    if (!stmt_)
        return false;
    SQLHSTMT stmt = static_cast<SQLHSTMT>(stmt_);
    const qsizetype righe = blocco.Righe();
    SQLSMALLINT parametri = 0;
    // Seven values for three columns are refused here, before anything is bound or sent.
    if (!SQL_SUCCEEDED(SQLNumParams(stmt, &parametri)) || parametri != blocco.Colonne() || !blocco.RigheIntere()) {
        errore_ = "righe di " + QString::number(blocco.Colonne()) + " valori per un'istruzione di " +
                  QString::number(parametri) + " parametri";
        return false;
    }
    if (righe == 0)
        return true;
    std::vector<Colonna> colonne;
    colonne.reserve(size_t(parametri));
    for (int c = 0; c < parametri; ++c)
        colonne.push_back(colonna(blocco, c));
    // A row the driver gives no status for stays SQL_PARAM_UNUSED and counts as refused below.
    std::vector<SQLUSMALLINT> stati(size_t(righe), SQL_PARAM_UNUSED);
    SQLULEN fatte = 0;
    if (!lega(stmt, colonne, stati, fatte)) {
        errore_ = diagnostica(stmt, "parametri dell'istruzione non impostati");
        slega(stmt);
        return false;
    }
    const SQLRETURN r = SQLExecute(stmt);
    SQLLEN contate = -1;
    // The diagnostics and the row count are taken before the calls below, since a further ODBC
    // call on the statement replaces its records.
    if (!SQL_SUCCEEDED(r))
        errore_ = diagnostica(stmt, "righe non scritte");
    else
        SQLRowCount(stmt, &contate);
    SQLFreeStmt(stmt, SQL_CLOSE);
    slega(stmt);
    if (!SQL_SUCCEEDED(r))
        return false;
    const bool rifiutata = std::any_of(stati.cbegin(), stati.cend(), [](SQLUSMALLINT s) {
        return s != SQL_PARAM_SUCCESS && s != SQL_PARAM_SUCCESS_WITH_INFO;
    });
    // Set before the check, so a partly written block returns false together with its count; after
    // a failed execution it stays 0.
    scritte = contate;
    if (rifiutata || qint64(fatte) != righe || contate != righe) {
        errore_ = "righe scritte " + QString::number(contate) + " su " + QString::number(righe);
        return false;
    }
    return true;
}

} // namespace platform::odbc
