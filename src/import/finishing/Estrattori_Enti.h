#pragma once
// Field extractors of a few clients whose raw record the layout cannot place by itself: the rows are
// read once, the fields worked out here and written back in batches (riscrittura). The pure steps
// are separate so that tables of records can test them.

#include "shared/windows/Fuzioni_Avanzamento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace Funzioni_Enti {

// The description of a two-character meter-type code, or the empty text.
QString GetDescrizioneTipoContatore(const QString &codice);
// The digits of a text, in their order.
QString LevaNonNumeri(const QString &testo);

// indirizzo, civico, barrato, scala, piano, interno, comune of "street, 12 /A Scala: B - Town";
// nothing for an address without "," or "-". Throws interruzioni::Guasto when the last "-" stands
// before the first ",".
std::optional<QStringList> IndirizzoScalaPianoInterno(const QString &indirizzo);
// base_di_computo, profilo_di_prelievo, intervento, matricola_contatore_padre, fascia_oraria of a
// ";"-separated record (fascia_oraria as given when the record has none). Throws with fewer than
// 79 fields.
QStringList DatiFornitura(const QString &extra, const QString &fasciaOraria);
// letmin, letmax, utente, civico, barrato, scala, piano, interno, comune; `oggi` is the day the
// maximum is projected to.
QStringList CivicoERange(const QString &extra, const QString &precedente, const QString &dataPrecedente,
                         const QDate &oggi);
// civico, barrato, indirizzo, cap, localita, provincia, note, tipo_quadrante (the last two as given
// when the meter-type code has no description). Throws when the text after " - " is too short.
QStringList IndirizzoETipoContatore(const QString &indirizzo, const QString &extra, const QString &note,
                                    const QString &tipoQuadrante);

// The routines over the staged rows of the import: false, the operator told, when the rows could
// not be rewritten (the finishing step counts it).
[[nodiscard]] bool EstraiIndirizzoScalaPianoInterno(const QString &tabella, const QString &filtro);
[[nodiscard]] bool EstraiDatiFornituraDaExtra(Fuzioni::Avanzamento *bar, const QString &lavorazione_id,
                                              const QString &tabella);
[[nodiscard]] bool EstraiCivicoERicalcolaRange(Fuzioni::Avanzamento *bar, const QString &tabella,
                                               const QString &lavorazione_id);
// Its failure reaches the caller (the finishing step reports it).
void EstraiIndirizzoETipoContatore(const QString &tabella, const QString &filtro);

} // namespace Funzioni_Enti
