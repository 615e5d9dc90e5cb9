#pragma once
// The activity reports of client LOPU's arrears interventions: for every shipped reading of the work
// order with the chosen check mark, a two-page PDF over the client's two forms (the intervention's
// data, then up to three photos from the web back end), named after the service code.

#include "shared/print/Stampa_Documento.h"
#include "shared/windows/Esito.h"
#include "tools/pdf/Pdf_Foto.h"

#include <QHash>
#include <QString>

namespace Fuzioni {
class Avanzamento;
}
namespace MySql {
class Recordset;
}

namespace pdf_batch {

inline const QString ModuloAttivita1 = QStringLiteral("lopu_morosita_1.jpg");
inline const QString ModuloAttivita2 = QStringLiteral("lopu_morosita_2.jpg");

// A reading's columns by lower-case name, as texts (null as empty).
using Riga = QHash<QString, QString>;
Riga RigaLettura(const MySql::Recordset &rs);

// "AC", "PC", "NA" for "A", "P", "N" of the new accessibility, else of the old one; others as they are.
QString Accessibilita(const QString &accNuova, const QString &acc);
// "OK" for a done intervention ("E"), "KO" for one not done ("N"), else nothing.
QString EsitoIntervento(const QString &letturaEseguita);
// The note's code (in five places) and description from the note catalogue in memory; empty when
// the code is not there.
QString TestoSegnalazione(const QString &segn1);
// Characters 119 to 148 of the client's record, trimmed.
QString CodiceServizio(const QString &extra);
// A file name free in `cartella`: the name made safe ("unnamed" when nothing is left), then "_2",
// "_3"... before the extension while one of that name exists or was already `presi` in this run.
QString NomeFileLibero(const QString &cartella, const QString &nome, const QString &estensione,
                       const QStringList &presi = {});

// The two pages: the data (the reinstallation's rows only when `matricolaNuova` is given as a
// reinstallation's), then the photos given as files (1 to 3, empty when not downloaded).
void PrimaPaginaAttivita(stampa::Documento &d, const Riga &l, bool reinstallazione, const QString &matricolaNuova,
                         const QString &cartellaDati);
void SecondaPaginaAttivita(stampa::Documento &d, const QString &codiceServizio, const QStringList &foto,
                           const QString &cartellaDati);

struct EsitoAttivita : esiti::Esito {
    int pdf = 0;
    QStringList file; // the reports written, in order
};
// Every SPE reading of work order `progressivo` whose check mark is `contrassegno`, each report in
// the folder "PDF/<work order>/" of `cartellaDati`. Stops at the first reading that fails, with the
// phase it was in; the reports before it stay.
EsitoAttivita CreaPdfAttivita(const QString &progressivo, const QString &contrassegno, const QString &cartellaDati,
                              const stampa::ScrittorePdf &scrittore, const RetePdf &rete,
                              Fuzioni::Avanzamento *avanzamento = nullptr);

// The batch as the console runs it: the check mark asked, the outcome's boxes.
void CREA_PDF_ATTIVITA_LOPU();
void RegistraAttivita();

} // namespace pdf_batch
