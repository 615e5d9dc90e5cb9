#pragma once
// Rows written by one prepared insert whose values go to the driver as arrays of bound parameters,
// a block of rows per execution, on the ODBC connection of an open QSqlDatabase of Qt's ODBC
// driver: the server gets the block in one round trip (the driver's bulk execution) and parses no
// literal. The statement runs inside whatever transaction that connection has open.

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringView>
#include <QVector>

namespace platform::odbc {

// The values of a block of rows, row after row, each as the bytes the server reads in the
// connection's character set (UTF-8 for the program's connections).
class BloccoRighe {
public:
    explicit BloccoRighe(int colonne) : colonne_(colonne) {}
    int Colonne() const { return colonne_; }
    qsizetype Righe() const { return colonne_ > 0 ? fine_.size() / colonne_ : 0; }
    qsizetype Byte() const { return dati_.size(); }
    // The next value: the first `colonne` values are the first row, and so on.
    void Valore(const char *dati, qsizetype lunghezza)
    {
        dati_.append(dati, lunghezza);
        fine_.append(dati_.size());
    }
    // The same for a text, written in UTF-8.
    void Valore(QStringView testo);
    // The whole rows given so far (a row still incomplete is not one).
    bool RigheIntere() const { return colonne_ > 0 && fine_.size() % colonne_ == 0; }
    const char *Dati(qsizetype cella) const { return dati_.constData() + inizio(cella); }
    qsizetype Lunghezza(qsizetype cella) const { return fine_[cella] - inizio(cella); }

private:
    qsizetype inizio(qsizetype cella) const { return cella == 0 ? 0 : fine_[cella - 1]; }
    int colonne_;
    QByteArray dati_;
    QVector<qsizetype> fine_;
};

// Whether a server of this version (SELECT VERSION()) takes a block of rows in one round trip:
// MariaDB from 10.2 on. Any other runs each row of it by itself, slower than multi-row inserts.
bool BloccoInUnPassaggio(const QString &versioneServer);

class InsertABlocchi {
public:
    // `sql`: an insert with one "?" for each of the block's columns. Prepared at once on the
    // connection's handle, which must stay open while this object lives.
    InsertABlocchi(const QSqlDatabase &db, const QString &sql);
    ~InsertABlocchi();
    InsertABlocchi(const InsertABlocchi &) = delete;
    InsertABlocchi &operator=(const InsertABlocchi &) = delete;

    // False, with the driver's text, when the statement could not be prepared.
    bool Pronto() const { return stmt_ != nullptr; }
    QString Errore() const { return errore_; }
    // Runs the statement for every row of the block; false (Errore tells why) when the driver or
    // the server refused it or a row was not written. `scritte`: the rows the server wrote.
    bool Esegui(const BloccoRighe &blocco, qint64 &scritte);

private:
    void *stmt_ = nullptr;
    QString errore_;
};

} // namespace platform::odbc
