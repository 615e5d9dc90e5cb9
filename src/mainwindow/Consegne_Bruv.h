#pragma once
// The periodic readings file of one client: every few hours the latest reading of each meter serial
// is marked, copied to the shipping table and written to a text file, and the readings taken into
// account pass from LET to SPE.

#include <QDateTime>
#include <QString>
#include <functional>

namespace bruv {

// The setting "DD/MM/YYYY HH:NN:SS|hh": the last run and the interval in hours.
struct Pianificazione {
    QDateTime ultima;
    int ore = 0;
};
// False with the phase that failed (2 the date, 3 the interval).
bool LeggiPianificazione(const QString &valore, Pianificazione &p, int &fase);
// True when the next run (last run + interval) is at least one second in the past.
bool ProduzioneDovuta(const Pianificazione &p, const QDateTime &adesso);
// The value after a run at `adesso`, keeping the interval of `vecchio`.
QString NuovoValore(const QString &vecchio, const QDateTime &adesso);

// "DDMMYYHH" + "totman.txt"; the folder under the export folder.
QString NomeFile(const QDateTime &t);
QString CartellaFile(const QString &dirOut);

// Marks every read, selected or shipped reading: '1' the latest of its serial, '2' an older one;
// the latest ones replace their serial's row in spedizione_bruv and spedizione_letture. Set-based;
// the pass stays in a temporary table of the connection for SpedisciContrassegnate.
bool ContrassegnaLetture();
// The readings the last marking found read pass from LET to SPE; the pass is dropped.
bool SpedisciContrassegnate();
// The readings the last marking found read, as a condition on `letture`'s rows.
QString CondizioneLette();
// Drops the last marking's pass.
bool ChiudiPassaggio();

// One line of the file from the columns of a spedizione_bruv row.
struct DatiRiga {
    QString dataLettura, oraLettura, matricola, lettura, nota, letturaPrecedente, dataPrecedente;
};
QString RigaFile(const DatiRiga &d);

// The run: 0 failed, 1 file written, 2 nothing to write. The marks, the data-transport refresh
// (`salvaTrasporto`, may be empty; false when it failed) and LET -> SPE are committed only once the
// file is closed.
int ProduciFile(const QString &dirOut, const QDateTime &adesso, const std::function<bool()> &salvaTrasporto,
                QString *percorso = nullptr);

} // namespace bruv
