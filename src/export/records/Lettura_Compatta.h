#pragma once
// Reading many rows of many columns at once: each row comes from the server as one text holding
// every column prefixed by its length. The driver's cost is per field, so a shipment of a large
// work order reads in a fraction of the time; the rows stay packed and a field is cut out of its
// row only when it is read, as a client's rules read a few of the many columns.

#include "export/records/Colonne_Risultato.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <memory>

namespace esportazione {

// Where each field of a packed row starts and how long it is (-1: a Null, packed as "N"); false
// when `riga` is not a well-formed packed row of `campi` fields.
struct PostoCampo {
    qsizetype inizio = 0, lunghezza = 0;
};
bool PostiRigaCompatta(QStringView riga, int campi, QVector<PostoCampo> &posti);

// The rows of one packed selection, read one after the other.
class LettureCompatte {
public:
    bool Eof() const { return pos_ >= righe_.size(); }
    void MoveNext();
    qsizetype RecordCount() const { return righe_.size(); }
    const std::shared_ptr<const ColonneRisultato> &Colonne() const { return colonne_; }
    // The text of field `i` of the current row; "" past the end or for a position the rows lack.
    QString Campo(int i) const;
    // The field was Null (its text is then "").
    bool Nullo(int i) const { return i >= 0 && i < posti_.size() && posti_[i].lunghezza < 0; }

    // Rows already packed and checked, under the names `nomi`.
    void Riempi(QStringList nomi, QStringList righe);

private:
    void posiziona();
    std::shared_ptr<const ColonneRisultato> colonne_;
    QStringList righe_;
    qsizetype pos_ = 0;
    QVector<PostoCampo> posti_; // of the current row
};

// "select <every one of `colonne` packed into one text> as riga ": the head of a packed selection.
QString SelezioneCompatta(const QStringList &colonne);
// True when each of `righe` is a well-formed packed row of `campi` fields.
bool RigheCompatte(const QStringList &righe, int campi);

// Runs "select <colonne> <resto>" on the branch database into `rs`, with `colonne` the column
// expressions and `nomi` the names the rows give them. Null reads as the empty text, as it does
// for an untyped field, and is told apart by Nullo. False (logged) when the statement fails.
bool ApriCompatto(LettureCompatte &rs, const QStringList &colonne, const QStringList &nomi, const QString &resto,
                  const QVariantList &parametri);

} // namespace esportazione
