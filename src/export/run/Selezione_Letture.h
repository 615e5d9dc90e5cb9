#pragma once
// Which readings of one imported file the export takes: the condition made from the shipping
// preferences, the window's date range and town filter and the file, with every outside value
// bound as a parameter.

#include <QString>
#include <QVariantList>
#include <vector>

namespace esportazione {

// A condition text with its "?" values in order.
struct Condizione {
    QString testo;
    QVariantList parametri;
    Condizione &operator+=(const Condizione &altra)
    {
        testo += altra.testo;
        parametri += altra.parametri;
        return *this;
    }
};

// One marked row of the towns grid: the file, its town and locality (blank: any).
struct ComuneScelto {
    qint64 idFile = 0;
    QString comune, localita;
};
// The town filter (empty when no row qualifies); a blank town or locality sets no condition.
Condizione FiltroComuni(const std::vector<ComuneScelto> &comuni);

// The reading's date as yyyymmdd from either stored form, yyyy-mm-dd or dd/mm/yyyy.
QString DataLetturaOtto();

// The date window of the run from the two labels (a label that is not a date sets no bound).
Condizione ClausolaDate(const QString &dataDa, const QString &dataA);

struct DatiSelezione {
    QString preferenze;     // OUT_preferenze, 30 characters "0"/"1"
    qint64 lavorazione = 0; // the open work order's number (progressivo)
    qint64 idFile = 0;
    QString chiave;      // upper-cased client name
    QString numeriInvio; // the resend list chosen ("3,5"), when position 6 is on
    Condizione date;     // ClausolaDate
    Condizione comuni;   // FiltroComuni
};

// QUERY_WHERE_LETTURE_SEL: the readings this run may mark SEL; of those, the ones in LET alone or
// all the others (each read through the file's state index).
enum class StatiSel { Tutti, SoloLet, TranneLet };
Condizione CondizioneSel(const DatiSelezione &d, StatiSel quali = StatiSel::Tutti);
// QUERY_WHERE_LETTURE_SPE: every reading of the work order and file in state SEL, or in LET and
// claimed by the file's run (letture_spedizione); `alias` "l." for the main query's join.
Condizione CondizioneSpe(qint64 lavorazione, qint64 idFile, const QString &alias = {});
// Its part on the state, for the file `idFile`.
QString StatoSpe(qint64 idFile, const QString &alias = {});
// The same for a statement that joins `letture l` to its claims as `s` (LEFT JOIN
// letture_in_spedizione s ON s.id_lettura = l.id): one lookup a reading, whatever the claims' number.
Condizione CondizioneSpeGiunta(qint64 lavorazione, qint64 idFile);
// Of those, the readings a result file holds: up to the last one written, in shipping order
// (sequence, then id).
Condizione CondizioneScritte(qint64 lavorazione, qint64 idFile, qint64 ultimaSequenza, qint64 ultimoId);

// One position (1-based) of the preferences is "1".
bool Preferenza(const QString &preferenze, int posizione);

} // namespace esportazione
