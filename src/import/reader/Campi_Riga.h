#pragma once
// One staged row as its values, in the order of the columns of its insert head: written out as the
// "(...)" of a multi-row insert, as a line of a tab-separated file for the server's LOAD DATA, or as
// a row of bound parameters. Each gives the server the same values.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform::odbc {
class BloccoRighe;
}

namespace importazione {

class CampiRiga {
public:
    void Svuota()
    {
        valori_.clear();
        numeri_.clear();
    }
    // A text value: quoted in a statement.
    void Testo(const QString &valore)
    {
        valori_.append(valore);
        numeri_.append(false);
    }
    // A plain number (already checked): unquoted in a statement.
    void Numero(const QString &valore)
    {
        valori_.append(valore);
        numeri_.append(true);
    }
    qsizetype Quanti() const { return valori_.size(); }

    // "(v1,'v2',...)" with the literals of LetteraleStaging.
    QString Tupla() const;
    // The values separated by tabs and ended by a line feed, in UTF-8, with backslash, tab, line feed,
    // carriage return and NUL escaped as LOAD DATA reads them back (ESCAPED BY '\\').
    void AggiungiRigaFile(QByteArray &file) const;
    // The values, in UTF-8, as the next row of a block of bound parameters.
    void AggiungiRigaBlocco(platform::odbc::BloccoRighe &blocco) const;

private:
    QList<QString> valori_;
    QList<bool> numeri_;
};

// The columns and the table of an insert head "insert into T (c1,c2) values ": false when the
// text is not such a head.
bool ColonneDellaTesta(const QString &testa, QString &tabella, QString &colonne);

} // namespace importazione
