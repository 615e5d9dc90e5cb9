#pragma once
// Re-planning the notices of the open work order: a new notice date and time band on loads and on
// chosen readings, the two guards of the contracts under the notice law, and the address of the
// notice service's cancellation page.

#include <QString>
#include <QStringList>

namespace avvisi {

// A date typed as exactly "dd/mm/yyyy" that is a real day.
bool DataPreavvisoValida(const QString &data);
// "dd/mm/yyyy" as "yyyy-mm-dd".
QString DataIso(const QString &data);
// The ids of a grid selection that are whole numbers (anything else is dropped).
QStringList SoloId(const QStringList &ids);

// New date and band on the loads `carichi` of work order `numero` and on their readings still
// waiting for a notice (RIS, ASS, CAR; no contact outcome; a notice mode). One transaction; the
// readings changed go to `letture`.
bool CambiaPreavvisiCarichi(const QString &numero, const QStringList &carichi, const QString &data,
                            const QString &fascia, int &letture);
// The same for the chosen readings; their loads then show the band "---" (the readings of a load no
// longer share one band). One transaction.
bool CambiaPreavvisiLetture(const QString &numero, const QStringList &ids, const QString &data, const QString &fascia,
                            int &letture);
// The customer codes, joined by ", ", of the chosen readings whose notice the service already sent.
bool PreavvisiGiaLanciati(const QString &lavorazioneId, const QStringList &ids, QString &codici);
// The customer codes of the chosen readings that already have a contact outcome.
bool ContattiGiaEseguiti(const QString &lavorazioneId, const QStringList &ids, QString &codici);

// The base addresses of the notice servers (settings).
struct ServerAvvisi {
    QString condiviso; // the shared notice server
    QString base;      // the notice server of the BASE installation
    QString backend;   // the installation's web back end (ftp_dir)
};
// The cancellation page for the contract's client and the installation; empty when none applies.
QString IndirizzoAnnullamento(const QString &cliente, const QString &azienda, const ServerAvvisi &server,
                              const QString &numero, const QString &contrassegno, const QString &sede);
// The page's answer shown to the user: its "<BR>" (any case) become ",  ".
QString TestoRisposta(const QString &corpo);

} // namespace avvisi
