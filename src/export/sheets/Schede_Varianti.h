#pragma once
// The sheets of each client, one function per sheet; each throws SchedaFallita when it cannot be
// finished.

#include "export/rules/Regole_Comuni.h"
#include "export/sheets/Schede_Cornice.h"
#include "startup/MySql.h"

#include <QPoint>

namespace esportazione::schede {

using regole::Car;
using regole::Tr;

// A column of the reading.
inline QString campo(const Foglio &f, const char *nome)
{
    return f.l[QLatin1String(nome)];
}
// "<pdr>_<date without slashes>_Odl<order>_verbale intervento.pdf": the report of a replacement job.
inline QString NomeVerbaleIntervento(const Foglio &f)
{
    return NumeroTesto(campo(f, "pdr")) + "_" + campo(f, "data_lettura").remove(u'/') + "_Odl" +
           NumeroTesto(campo(f, "ordine_utenti")) + "_verbale intervento.pdf";
}

using FunzioneScheda = void (*)(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);

// The six places of the photo page, row by row, and the photo numbers that go into them in order.
QList<QPair<QString, QPoint>> PostiFoto(std::initializer_list<int> numeri);
// The start shared by the replacement sheets: folder, document, font, first background.
void Inizia(Foglio &f, const QString &sfondo, double punti);
// The photo page: a new page, its background (none when empty), photos 1 to `quante` fetched and
// drawn in the places of `ordine`.
void PaginaFoto(Foglio &f, const QString &sfondo, int quante, std::initializer_list<int> ordine);

struct MomentoPreavviso {
    QString data, ora;
};
// The notice's date (dd/mm/yyyy) and time (hh:mm:ss) from its "yyyy-mm-dd hh:mm:ss"; both empty
// when the text does not begin with a date, the time empty when it has none.
MomentoPreavviso MomentoPreavvisoDa(const QString &dataOra);
// The outcome row of the reading's notice, when the contract being exported follows the notice law.
std::optional<MySql::Recordset> EsitoPreavvisoLettura(const Foglio &f);

// Replacement sheets of one client each.
void SostituzioniMelvotana(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniOblunda(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniOblunda2022(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniGortel(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniSoltu(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniZox(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniTesk(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniWuq(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
void SostituzioniCavurdiano(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
// The notice-outcome sheet and the sheet of an arrears closure not carried out.
void EsitoPreavviso(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
// TUMBRA's closure answers in the client's record with their short keywords made long.
QString EspandiRisposteChiusura(QString extra);
void SospensioniMorositaNonEseguite(Foglio &, const regole::SchedaLavoro &, const ScrittorePdf &);
// Photos 1 to 3 of such a closure into the contract's export folder as pdr_utente_n.jpg (blanks of
// the customer's name made "_"), for the photos the reading has; the files written. Nothing when
// the photos are kept in the database.
QStringList SalvaFotoTumbra(const RecordLettura &l, const QString &lavorazione);

} // namespace esportazione::schede
