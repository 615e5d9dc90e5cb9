#pragma once
// The program's database connections (targets 0 to 4), its statements and recordsets.

#include "startup/MySql_Luogo.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace platform::odbc {
enum class Kind : quint8;
struct Column;
class Rows;
} // namespace platform::odbc

namespace MySql {

// The main database account (section MYSQL of the settings).
inline QString Driver = QStringLiteral("{MySQL ODBC 3.51 Driver}");
inline QString DSNMain;
inline QString Server;
inline QString Login;
inline QString Pwd;
inline QString DBMain;
inline QString Option;
inline QString Port = QStringLiteral("3306");
inline QString &DbMain = DBMain;

// The last statement a caller announced (quoted by error logs), rows changed by the last
// statement of EseguiQuery, and the id given to the row of its last INSERT.
inline QString UltimaQuery;
inline qint32 RigheModificate = 0;
inline QString UltimoIdInserito = QStringLiteral("0");
// A writing statement on a connection idle for longer than this first checks that the link is
// alive, so that a dead link is reopened before the statement is sent, never after.
inline int SogliaVerificaConnessioneMs = 10000;
// The driver's text of the last failed statement (never holds the values of its "?").
inline QString UltimoErrore;

// The rows of a query, read into memory: move through them and read fields by name (case does
// not matter). A field of an SQL NULL is a null QVariant. The rows of a read stay the driver's
// bytes, and a field's value is made when it is read; copies share them.
class Recordset {
public:
    Recordset() = default;

    bool IsOpen() const { return open_; }
    bool Eof() const { return !open_ || pos_ >= RecordCount(); }
    bool Bof() const { return !open_ || pos_ < 0 || RecordCount() == 0; }
    int RecordCount() const { return count_; }
    int AbsolutePosition() const { return pos_; }
    void MoveFirst() { pos_ = 0; }
    void MoveNext()
    {
        if (pos_ < RecordCount())
            ++pos_;
    }
    void MovePrevious()
    {
        if (pos_ >= 0)
            --pos_;
    }
    void MoveLast() { pos_ = RecordCount() == 0 ? 0 : RecordCount() - 1; }
    void Move(int row) { pos_ = row; }
    void Close();

    int FieldCount() const { return int(names_.size()); }
    QString FieldName(int i) const { return names_.value(i); }
    const QStringList &FieldNames() const { return names_; }
    bool HasField(const QString &name) const { return index_.contains(name.toLower()); }
    int FieldIndex(const QString &name) const { return index_.value(name.toLower(), -1); }
    // The field of the current row (a null QVariant when absent or past the end).
    QVariant Field(const QString &name) const;
    QVariant Field(int i) const;
    QVariant operator[](const QString &name) const { return Field(name); }
    // Null-safe texts of a field of the current row.
    QString Txt(const QString &name) const;
    QString TxtNum(const QString &name) const;
    // Typed reads of a field of the current row by position, for callers that read many rows: each
    // gives what the expression beside it gives, made straight from the row's bytes.
    bool IsNull(int i) const;                       // an SQL NULL, or no such field
    QString Txt(int i) const;                       // Fuzioni::TXT(Field(i))
    QString TxtNum(int i) const;                    // Fuzioni::TXTNUM(Field(i))
    qint64 Intero(int i, bool *ok = nullptr) const; // Field(i).toLongLong(ok)
    double Numero(int i) const;                     // Field(i).toDouble()
    QDate Data(int i) const;                        // Field(i).toDate()

    // Filled with values of the caller's own (tests, empty results).
    void Riempi(QStringList names, QVector<QVector<QVariant>> rows);
    // Filled by a read: its columns and its rows as bytes.
    void RiempiDaLettura(const QList<platform::odbc::Column> &colonne,
                         std::shared_ptr<const platform::odbc::Rows> righe);

private:
    void indicizza(QStringList names);
    bool inLettura(int i) const;

    bool open_ = false;
    int pos_ = 0;
    int count_ = 0;
    QStringList names_;
    QHash<QString, int> index_;
    QVector<QVector<QVariant>> rows_;
    std::shared_ptr<const platform::odbc::Rows> righe_;
    QVector<platform::odbc::Kind> tipi_;
};

// Makes sure the main database account is in memory; false (with a message) when it is incomplete.
bool InizializzaDsn();
// Opens the connection of a target (0 main, 1 branch, 2 attendance, 3 extra history, 4 self-readings),
// replacing the previous one. No message.
bool Connetti(int target);
// Connetti with the busy pointer shown.
bool ApriConnessione(int target);
// A further connection to a target under the Qt SQL name `nome`, for the thread that calls it (a
// connection serves only the thread that opened it); the caller removes it. False when it cannot be
// opened: `errore` then says why (never the password).
bool ConnettiAParte(int target, const QString &nome, QString &errore);
// How many statements one call may carry on a further connection: as the installation's driver
// option says, or one only whatever it says (a connection that runs text typed by an operator).
enum class Istruzioni { ComeOpzione, UnaSola };
// The same with an account of its own in place of the target's (an empty `utente`: the target's).
bool ConnettiAParte(int target, const QString &nome, const QString &utente, const QString &password, QString &errore,
                    Istruzioni istruzioni = Istruzioni::ComeOpzione);
// Closes every connection (program end, tests).
void ChiudiConnessioni();
// The connection of a target (not opened here).
QSqlDatabase Connessione(int target);
// Name of the database of a target, as the connections use it.
QString NomeDatabase(int target);

// What a recordset's statement needs of the target's connection. `Sessione`: it may read what only
// that connection sees (its temporary tables, session variables, named locks, LAST_INSERT_ID(),
// FOUND_ROWS()), so it runs there, through the ODBC driver, which keeps a copy of the whole result
// beside the recordset's rows. `Tabelle`: it reads tables alone, and outside a transaction of
// the target it runs on the target's connection of its own through the client library
// (MySql_Diretta.h), which hands the rows over as the server sends them; inside one it runs on the
// target's connection, which alone sees the transaction's rows.
enum class Origine { Sessione, Tabelle };

// The statements' `luogo` is where the program called them from, for the tests' record (MySql_Prova.h).
// Opens a recordset of a SELECT or SHOW statement. On false `rs` is left as it was.
// `parametri` are quoted into the statement's "?" in order (SostituisciParametri) before it is sent;
// logs show the statement as written, never them.
[[nodiscard]] bool ApriRecordset(int target, Recordset &rs, const QString &istruzione,
                                 const QVariantList &parametri = {}, Origine origine = Origine::Sessione,
                                 LuogoChiamata luogo = LuogoChiamata::Qui());
// Reads the rows of a SELECT forward without keeping them: `blocco` is handed each block of rows
// in turn as a recordset of that block alone (at its first row), and stops the read by returning
// false. The statement runs as in Esegui (UltimaQuery, values, the "### Errore" line of
// `contesto`). Inside the target's open transaction it runs on the target's connection, which alone
// sees the transaction's rows; outside one on the target's connection of its own through the client
// library (MySql_Diretta.h), which streams the rows instead of holding the whole result. False when
// the read failed: when that happened after a block was handed over, what the caller made of the
// blocks is not the whole result.
[[nodiscard]] bool LeggiAvanti(int target, const QString &istruzione, const QVariantList &parametri,
                               const QString &contesto, const std::function<bool(Recordset &blocco)> &blocco,
                               LuogoChiamata luogo = LuogoChiamata::Qui());
// Runs a statement that returns no rows; sets RigheModificate and, after an INSERT, UltimoIdInserito.
[[nodiscard]] bool EseguiQuery(int target, const QString &istruzione, const QVariantList &parametri = {},
                               LuogoChiamata luogo = LuogoChiamata::Qui());
// The way a procedure runs its statement: announces it in UltimaQuery, runs it (EseguiQuery, or
// ApriRecordset for the overload with a recordset) and, when it fails, writes the "### Errore" line of
// `contesto` with the driver's text (ScriviErrore). Neither UltimaQuery nor the log holds the values.
[[nodiscard]] bool Esegui(int target, const QString &istruzione, const QVariantList &parametri, const QString &contesto,
                          LuogoChiamata luogo = LuogoChiamata::Qui());
[[nodiscard]] bool Esegui(int target, Recordset &rs, const QString &istruzione, const QVariantList &parametri,
                          const QString &contesto, Origine origine = Origine::Sessione,
                          LuogoChiamata luogo = LuogoChiamata::Qui());
// The error line of a procedure: "### Errore <contesto> [ <descrizione> ]".
void ScriviErrore(const QString &contesto, const QString &descrizione);

// A value as an SQL literal: texts quoted by Fuzioni::TraApici, numbers in "." form, NULL.
QString Letterale(const QVariant &valore);
// Puts the values into the statement's "?" placeholders (those outside quoted texts), in order;
// false when the counts differ.
bool SostituisciParametri(const QString &istruzione, const QVariantList &parametri, QString &risultato);
// Has the installation's web back end run a statement (column changes of the schema upgrade, when
// the installation asks for the page): true only for a 2xx answer whose body is not empty and holds
// no "ERROR". The address carries the account and is never logged.
bool EXE_QUERY_WEB(int target, const QString &istruzione);
// Time limit of one such call.
inline int TempoMassimoQueryWebMs = 60000;

// A transaction on one target: begun by the outermost guard, committed only by its Commit();
// a guard destroyed without Commit() rolls back. Inner guards of the same target join it.
class Transazione {
public:
    explicit Transazione(int target);
    ~Transazione();
    Transazione(const Transazione &) = delete;
    Transazione &operator=(const Transazione &) = delete;
    bool Ok() const { return ok_; } // false when the transaction could not begin
    [[nodiscard]] bool Commit();

private:
    int target_;
    bool ok_ = false;
    bool done_ = false;
    bool outer_ = false;
};

// Runs `corpo` (its statements on the target, true when they all did their part) in a transaction and
// commits it. When the server rolls it back for a conflict with another workstation (error 1213), it
// runs `corpo` again from the start, at most TentativiConflitto times: `corpo` reads again what it
// decides from. Inside an open transaction of the target it runs once: the outermost one repeats.
// False when nothing was committed (UltimoErrore says why; UltimoConflitto tells a conflict).
[[nodiscard]] bool InTransazione(int target, const std::function<bool()> &corpo);
// True while a transaction of the target is open (a guard of it lives).
bool TransazioneAperta(int target);
bool UltimoConflitto(int target);
// A statement, or a transaction, that met another workstation's is sent again at most this many times.
inline int TentativiConflitto = 10;
void PausaConflitto(int tentativo);

// The connection account of targets 2 to 4 (installation configuration).
struct AccountExtra {
    QString dsn, server, user, password, database;
};
AccountExtra AccountTarget(int target);

// What the retries know of a failed statement.
// Conflitto: the server rolled the transaction back for a conflict with another workstation's (a
// deadlock on one server, a certification failure on a cluster: error 1213); sent again, it may succeed.
enum class Guasto { Nessuno, ConnessioneAssente, ConnessionePersaPrima, EsitoIgnoto, ErroreSql, Conflitto };
Guasto ClassificaErrore(const QSqlDatabase &db, const QString &codiceNativo, const QString &testo);

} // namespace MySql
