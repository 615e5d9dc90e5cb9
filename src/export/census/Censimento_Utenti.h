#pragma once
// The census of users of client PRUV: the answers the reader took at a supply point (who the user
// is, how many housing units the point serves), the record fields they fill, and the
// self-certification sheet made of them.

#include "export/records/Record_Lettura.h"
#include "export/sheets/Schede_Cornice.h"

#include <QHash>
#include <QList>
#include <QString>

namespace esportazione::censimento {

// What a count question adds to besides the total of all units.
enum class Somma { Nessuna, Residenti, NonDomestiche };

struct Domanda {
    const char *nome;  // act_name, compared exactly
    bool conteggio;    // a count, else a text
    const char *campo; // the record field it fills; nullptr: the sheet only
    Somma somma = Somma::Nessuna;
};
const QList<Domanda> &Domande();

// The answers of one reading.
struct RisposteCensimento {
    QHash<QString, QString> testi;   // by question name
    QHash<QString, qint32> conteggi; // by question name; 0 when not answered
    bool flag_societa = false;
    qint32 totale_residenti = 0, totale_non_domestiche = 0, totale_unita = 0;
    bool firma = false; // "firma.jpg" lies in the sheet folder
    QString testo(const QString &nome) const { return testi.value(nome); }
    qint32 conteggio(const QString &nome) const { return conteggi.value(nome); }
};

// A number rounded to the nearest whole one, a half to the even neighbour.
qint32 Arrotonda(double valore);

// The texts the sheet makes of the reading.
QString CodiceUtenteScheda(const QString &codiceUtente); // split before its last three digits
QString IndirizzoScheda(const RecordLettura &l);
QString LuogoEDataScheda(const RecordLettura &l);

// The sheet's pages over the forms of the data folder; `firma` the signature's file.
void ComponiScheda(stampa::Documento &doc, const RisposteCensimento &r, const RecordLettura &l, const QString &firma);
// The sheet's file name: the customer code.
QString NomeScheda(const RecordLettura &l);

// The printer and the web back end of the sheet; set by the export's windows (tests give
// stand-ins). Without them the record is still made and a warning says what is missing.
struct Servizi {
    stampa::ScrittorePdf pdf;
    schede::Rete rete;
};
inline Servizi ServiziScheda;

} // namespace esportazione::censimento
