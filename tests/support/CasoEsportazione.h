#pragma once
// An export case as a folder: the contract and installation (caso.txt), the layout (tracciato.txt),
// the readings of the imported file (letture.txt) and the result expected (atteso.out); and the
// writes that put a layout and an imported file with its readings into the test databases.

#include "export/run/Esportazione.h"
#include "support/TracciatiProva.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace Fuzioni {
struct RecordAppalto;
}

namespace zt {

struct CasoEsportazione {
    QString cartella;               // ends with "/"
    QHash<QString, QString> valori; // caso.txt: key=value
    QVector<CampoOut> tracciato;
    QStringList colonne;        // the readings' columns (letture.txt's first line)
    QList<QStringList> letture; // their values, "\s" a blank, "\t" a tab, "\N" alone a Null
    QString valore(const QString &chiave, const QString &predefinito = {}) const
    {
        return valori.value(chiave, predefinito);
    }
};

// The export run the cases are written for: work order 58 of the installation in main_prg, its LET
// readings without a check mark and those without a value too, at a fixed time.
esportazione::ParametriRun ParametriDelCaso();
// The client rule the case keeps still (regola_ferma) leaves the record as it is until the returned
// guard goes; the rule as it was comes back then.
std::shared_ptr<void> FermaRegolaDelCaso(const CasoEsportazione &caso);
// Reads a case folder; false with `errore` when a file is missing or a line is malformed.
bool LeggiCaso(const QString &cartella, CasoEsportazione &caso, QString &errore);
// The case's contract as contract `appalto` of the in-memory table (its client and supply from caso.txt).
Fuzioni::RecordAppalto &ContrattoDelCaso(const CasoEsportazione &caso, qint16 appalto);

// The imported file 7 of work order 58 and its readings; "" or the error.
QString FileConLetture(QSqlDatabase sede, qint16 appalto, const QString &nome, const QStringList &colonne,
                       const QList<QStringList> &righe, const QString &intestazione = {}, int numeroInvio = 0);
// The case's layout and readings (values "\N" stored as Null); "" or the error.
QString SalvaCaso(QSqlDatabase main, QSqlDatabase sede, const CasoEsportazione &caso, qint16 appalto);

} // namespace zt
