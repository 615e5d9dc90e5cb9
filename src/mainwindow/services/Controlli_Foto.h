#pragma once
// The checks of the firm's photos and OCR service seen from the main window: the readings whose
// flagged photos never reached the store (table foto_mancanti), the OCR heartbeat and check pages,
// and the photo count of a work order.

#include "mainwindow/services/Servizi_Web.h"

#include "platform/Http.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace controllifoto {

// How an installation checks its photos.
enum class Modo {
    PerLavorazione, // one page checks the current work order (DULM)
    PerFoto,        // the program asks a page about each flagged photo (VOBY, MULVO)
    Archivio        // one page checks the whole store
};
Modo ModoPerAzienda(const QString &azienda);

QString IndirizzoCheckLavorazione(const QString &base, const QString &lavorazioneId, const QString &stato);
QString IndirizzoCheckArchivio(const QString &base);
// Did a check page whose answer is not read run: a 2xx whose body shows no PHP or database error
// ("error", "warning", "exception" in any case); `perche` says why not.
bool PaginaVerificaRiuscita(const platform::HttpResult &r, QString &perche);
QString IndirizzoCheckFoto(const QString &base, const QString &lavorazioneId, const QString &progressivo,
                           const QString &sequenza, const QString &flag, const QString &id);

// Which readings the per-photo way looks at.
struct Selezione {
    QString azienda;
    bool tutte = false; // every recent work order instead of `numero`
    QString numero;     // the current work order
    bool ancheSpe = false;
};

// Where the per-photo way stopped.
struct Esito {
    int letture = 0;  // readings selected
    int mancanti = 0; // rows written to foto_mancanti
    bool risposta = true;
    int fase = 0; // 12, 25 or 36 for an answer that is neither "mancante" nor "trovata"
    QString indirizzo, testo;
};

// Asks the page about each flagged photo of the selected readings, then empties foto_mancanti and
// writes one row per missing photo in one transaction. False when a statement failed (the table as
// it was); `e.risposta` false when a page gave an
// unreadable answer (the rows found up to there stay).
bool VerificaPerFoto(const Selezione &s, const QString &base, Esito &e,
                     const std::function<void(int, int)> &avanzamento = {});

// The report: the missing photos of work order `numero` (all when empty), newest reading first.
// False, `righe` empty, when the read failed.
bool RigheReport(const QString &numero, QVector<QStringList> &righe);
QStringList IntestazioneReport();
// The rows of foto_mancanti.
bool ContaMancanti(qint64 &totale);

// The OCR service: the heartbeat files must have been rewritten within the last 5 minute
// boundaries, and no check page may answer with the PHP notice of a failing server.
struct ControlloOcr {
    QString azienda;
    QString cartellaBattiti; // the mounted share of the OCR workstation
    QStringList pagine;      // the check pages of the installation, in order
    QDateTime adesso;
};
// "OK" or "KO"; every page is called whatever the heartbeat files gave.
QString VerificaOcr(const ControlloOcr &c);
bool PaginaOcrInErrore(const QString &corpo);
// Minute boundaries passed from `da` to `a`.
qint64 MinutiPassati(const QDateTime &da, const QDateTime &a);

// The photo count of a work order: "Lavorazione= ..." and the totals, or "Nessuna foto trovata".
bool TestoConteggioFoto(const QString &tabella, const QString &numero, QString &testo);

} // namespace controllifoto
