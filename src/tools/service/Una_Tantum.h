#pragma once
// The console's one-off data jobs: readings marked shipped from a shipped file, house numbers split
// out of addresses, raw-record tails from a client's .inp files, radio serials and keys from a radio
// file, and a fixed-width readings file. Each changes the readings in one transaction: a failure, or
// a file that cannot be read, leaves them as they were.

#include <QString>
#include <QStringList>
#include <functional>

namespace servizio {

struct EsitoUnaTantum {
    bool eseguito = false;
    int righe = 0;        // lines or rows that made a statement or a record
    int modificate = 0;   // readings changed
    QStringList scartate; // lines or files left out, each with why
};

// The closing text of a job: `testo`, then how many were left out under `titolo` and the first 20.
QString TestoFinale(const QString &testo, const EsitoUnaTantum &e, const QString &titolo);

// The fixed values of each job; the installation may change them (settings of section SERVIZIO).
struct ParametriSpe {
    QString file;
    QString lavorazione = "733";
    QString stato = "SPE";
    QString invio = "1";
};
ParametriSpe ParametriSpeImpostati();
// The readings of the work order whose supply point is field 4 of a line of the shipped file.
EsitoUnaTantum RecuperaLettureSpe(const ParametriSpe &p);

QString LavorazioneCiviciImpostata();
// The house number after "N." of the addresses of the work order's readings without one, then every
// such address cut before "N.".
EsitoUnaTantum CiviciDaIndirizzi(const QString &lavorazione);

QString CartellaInpImpostata();
// For each line of each .inp file of the folder, the tail after the first 156 characters of the raw
// record of the reading of that customer and supply point, in the work order that imported the file.
// `titolo` shows "Lav_<n> <changed> / <lines>" as the run goes.
EsitoUnaTantum CodaExtraDaInp(const QString &cartella, const std::function<void(const QString &)> &titolo);

// After asking for the file, the radio serial and key of the readings of the open work order.
EsitoUnaTantum RadioDaFile(const QString &lavorazioneCorrente);

struct ParametriCuvelsto {
    QString file;
    QString lavorazione = "11";
};
ParametriCuvelsto ParametriCuvelstoImpostati();
// The work order's read and shipped readings as fixed-width records; the file is replaced whole.
EsitoUnaTantum EsportaCuvelsto(const ParametriCuvelsto &p);

} // namespace servizio
