#pragma once
// The survey activity report of client TESK_2019: one CSV line per read or shipped meter of the work
// order and delivery point, with the meter's place, the survey answers of the reading and of its tap
// point, and the name of the reading's photo as the web back end gives it.

#include "platform/Http.h"
#include "shared/windows/Esito.h"
#include "tools/surveys/Censimenti_File.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace Fuzioni {
class Avanzamento;
}

namespace censimenti_prese {

inline constexpr int CampiAttivita = 27;
inline const QString IntestazioneAttivita = QStringLiteral(
    "data rilevazione;cod letturista;comune;indirizzo;civico;utente;punto presa;matricola;presenza rubinetto;marca;"
    "conforme mid;tipologia contatore;portata qn-q3;lunghezza contatore;nuove cifre ctr; alloggiamento;altezza;"
    "larghezza;diametro;sicurezza ed igiene;tipologia montante;misura montante;stato montante;tipologia allaccio;"
    "latitudine;longitudine;foto lettura");

// "export_attivita_punti_presa_erogazione_lav<n>_<yyyymmdd>.csv".
QString NomeFileAttivita(const QString &progressivo, const QDate &giorno);
// The line's field that an answer fills (its name lower-cased); -1 for a name the report does not take.
int CampoRisposta(const QString &nome);
// The first of the six photo flags that is 1 (1 to 6), 0 when none is.
int NumeroFoto(const QStringList &flag);
// base + "api/legacy/letture/<id>/photos/<n>/name", one "/" after the base.
QString IndirizzoNomeFoto(const QString &base, const QString &id, int numero);
// The photo's name in the back end's answer: its first line, trimmed, from a 200 answer; empty for
// any other answer, so that an error page never reaches the file.
QString NomeFotoDaRisposta(const platform::HttpResult &risposta);

struct EsitoCsv : esiti::Esito {
    int righe = 0;
    QString percorso;
};
// The report of work order `progressivo` in `cartella` (the header alone when it has no reading;
// then the outcome is the "Non ci sono dati!" warning).
EsitoCsv CreaReportAttivita(const QString &progressivo, const QString &cartella, const QDate &giorno, const Rete &rete,
                            Fuzioni::Avanzamento *avanzamento = nullptr);

// The command's branch for the client: the work order's check, the question, the run, the box.
void ReportAttivitaTesk();

} // namespace censimenti_prese
