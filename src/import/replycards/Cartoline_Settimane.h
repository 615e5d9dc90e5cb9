#pragma once
// Reply cards are handled week by week: the list of weeks, the weekly card work order, the card
// file (caricofile) inside it, the municipality lists and client ids of the installations that
// take cards, and the names derived from a week.

#include "shared/windows/Esito.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace cartoline {

// The special-functions console's command: the card-processing window, on the installations that
// take reply cards (ZAQ_METERS, DORVASCO, GPS); the others are told it is not configured.
void INSERIMENTO_CARTOLINE_SCANSIONATE();

// "ww - dd/mm/yyyy - dd/mm/yyyy", newest first: the weeks from 1 January of the year before last
// to the last week that ended before `oggi`.
QStringList ElencoSettimane(const QDate &oggi);

struct Settimana {
    QString numero, primo, ultimo; // "15", "08/04/2024", "14/04/2024"
};
Settimana LeggiSettimana(const QString &etichetta);
// "CARTOLINE Settimana 15 2024": the kind, the week number and the year of the week's last day.
QString NomeLavorazioneCartoline(const QString &cosa, const QString &etichetta);
// The week code of the entry window: week number and the year of the last day ("152024").
QString CodiceSettimana(const QString &etichetta);

// The municipality entries ("029 - Rivoli") of an installation; empty for most.
QStringList ComuniInstallazione(const QString &azienda);
// The name of a plant code: the entry without its first six characters, or "???".
QString GetComune(const QStringList &comuni, const QString &impianto);
// The code of the first entry that contains the name (case ignored); empty with the "Problema"
// message when none does.
QString GetCodComuneNORB(const QStringList &comuni, const QString &nome);

struct EnteAppalto {
    QString ente = QStringLiteral("0"), appalto = QStringLiteral("0");
    bool configurato = false;
};
// The client and contract of the card files; an installation without them is told so.
EnteAppalto CreaEnteEAppaltoId(const QString &azienda);

// The weekly card work order, found by name in the branch or created with the next number. Two
// workstations asking for the same week at the same time get the one work order.
struct LavorazioneCartoline {
    QString progressivo, id;
};
std::optional<LavorazioneCartoline> GeneraNuovaLavorazioneCartoline(const QString &cosa, const QString &etichetta,
                                                                    const QString &sedeId);
// Tests hold a creator here, once it found no work order of the week and before it writes one.
inline std::function<void()> LavorazioneCartolineDaCreare;

// What a card file is made of.
struct RichiestaFile {
    QString modo;             // "CARTOLINE" or "AUTOLETTURE"
    QString etichetta;        // the week
    QString progressivo;      // the weekly work order's number
    QString progressivoFonte; // the work order of the card's reading (its first reading names the file)
    QString codiceComune;     // the card's three-character municipality code
    QString azienda;
    EnteAppalto enti;
    QDate oggi;
};
// The card file's name: "2415CARC00.INP" (one per week) or the self-readings' name, "???.INP" when
// the source work order has no reading. A municipality code that is not numeric where it must be
// refuses the file (the "Comune non codificato" outcome).
esiti::Esito NomeFileCartoline(const RichiestaFile &r, QString &nome);
// Finds or creates the card file; its id, or nullopt after the message (a failed insert never
// gives an id).
std::optional<QString> GeneraNuovoFileCartoline(const RichiestaFile &r);

} // namespace cartoline
