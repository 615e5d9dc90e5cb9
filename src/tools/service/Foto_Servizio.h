#pragma once
// The console's photo jobs: one folder's photos renamed to the numbered form, the server's OCR page
// called for photo 1 of checked readings, and an index of one client's photos and positions.

#include "platform/Transfer.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace servizio {

// Renaming. `precedente` and `conteggio` carry the running count from one name to the next; nothing
// when the name keeps its form (fewer than four "_"-parts, or no number in front).
std::optional<QString> NuovoNomeFoto(const QString &nome, qint64 &precedente, int &conteggio);

struct EsitoNomiFoto {
    int rinominate = 0;
    QStringList saltate; // "old -> new" whose new name is taken
};
// Every *.jpg of the folder in name order; a new name that is taken is listed, never overwritten.
EsitoNomiFoto ElaboraNomiFoto(const QString &cartella);

// The OCR list's photo name: "000371_000045_1.jpg".
QString NomeFotoOcr(const QString &progressivo, const QString &sequenza);
// The OCR page of the server: its base address with "/ZUX_4/" unless it names that folder already.
QString PaginaFotoOcr(const QString &ftpHost);
// The page's address for one reading, every value percent-encoded.
QString IndirizzoFotoOcr(const QString &pagina, const QString &progressivo, const QString &sequenza,
                         const QString &azienda, const QString &sede);

struct ParametriFotoOcr {
    QString lavorazioni = "371,372,373,344,345,346,347";
    QString pagina;     // PaginaFotoOcr of the server's address
    QString fileElenco; // the OCR list, replaced at every run
    platform::Timeouts tempi;
};
ParametriFotoOcr ParametriFotoOcrImpostati();

struct EsitoFotoOcr {
    bool eseguito = false; // every call taken and the list written
    int chiamate = 0;
    QStringList accettate; // photo names the page took (those of the list)
    QStringList fallite;   // "name [why]" of the calls the page did not take
};
// After a confirmation, calls the page for every shipped, read reading with check mark 3 of the work
// orders and writes the list of the photos it took (photo name;reading;A, CR LF after each, ANSI
// code page); a call not taken is told by its photo's name, and a server that stops answering is not
// called for the readings after it.
EsitoFotoOcr FotoPerOcr(const ParametriFotoOcr &p);

// The photo index's name of photo k: customer code in nine digits, date yyyymmdd, time without ":", k.
QString NomeFotoWib(const QString &codiceUtente, const QString &dataLettura, const QString &oraLettura, int k);
// One row of the photo index from a reading's columns.
QStringList RigaFotoWib(const QHash<QString, QString> &lettura);

struct ParametriFotoWib {
    QString ente = "8";
    QString lavorazioni = "413,407,406,396";
    QString file; // the index, replaced at every run
};
ParametriFotoWib ParametriFotoWibImpostati();
// The index of the client's shipped readings of the work orders: the names' row first, ";" between
// cells, CR after each row; the rows written (names' row included), -1 when it failed.
int FotoWib(const ParametriFotoWib &p);

} // namespace servizio
