#pragma once
// The header lines a client expects before the first record of its result file: a fixed text of
// the client, the header lines of its own imported file (reshaped for some clients), or nothing.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <utility>

namespace esportazione {

struct DatiIntestazione {
    QString chiave; // upper-cased client name
    QString fornituraId, fornituraTipo;
    QString appalto;           // the file row's supply description
    QString nomeFile;          // the imported file's name
    QString righeIntestazione; // stored header lines, separated by "[[[ZUX4]]]"
    int righeOut = 0;          // appalto_righe_di_intestazione_out
    int tipoOut = 0;           // file_tipo_out
    QString azienda;
    int numeroInvio = 0;
    QDateTime adesso;
    QString dataIn;           // start of the file's period, dd/mm/yyyy
    QString partitaIvaReport; // the VAT number on ACQUE_DUSMAROBA's report title
};

struct Intestazione {
    QStringList righe;         // lines, each written with its line end
    QString grezzo;            // raw text written without line end (fixed-length files)
    QStringList righeCompagno; // lines of the second file beside the result file
    QString errore;            // the header cannot be made: the run stops with this text
};

Intestazione RigheIntestazione(const DatiIntestazione &d);

// A control record of an SAP IDoc file: `larghezza` blanks but for the interface's fixed codes,
// each at its 1-based column.
QString RecordControlloIdoc(int larghezza, std::initializer_list<std::pair<int, const char *>> pezzi);

// The catalogue of fixed header texts by client key ("MIRBO_2019|A" for its supply "A" variant).
const QHash<QString, QString> &TestiIntestazione();

} // namespace esportazione
