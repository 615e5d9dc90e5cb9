#pragma once
// An export run keeps a journal beside the import's mark (QUERIES/ of the import folder) while one
// result file is written and published: which files, under which provisional names, which readings
// with which shipment number. A program killed in the middle leaves the journal; the next start or
// export finishes a run whose file stands under its delivered name (its readings marked shipped) and
// undoes one whose file does not (its provisional files removed, its readings left to ship).

#include "export/run/Selezione_Letture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace esportazione {

struct FileInCorso {
    QString provvisorio, finale;
};

struct SpedizioneInCorso {
    // Scrittura: records being written; Pubblicazione: the files are being put in place, the
    // readings being marked; Pubblicato: every file is in place, only the commit was missing.
    enum class Fase { Scrittura, Pubblicazione, Pubblicato };
    Fase fase = Fase::Scrittura;
    QString database; // the branch database: a journal of another one is left alone
    QString presa;    // the claim the run held
    QString chiave, azienda;
    qint64 lavorazione = 0, idFile = 0;
    int appaltoId = 0, numeroInvio = 0;
    QList<FileInCorso> file; // the result file first
    // The readings written: the file's SEL readings up to this one in shipping order, and how many.
    qint64 ultimaSequenza = 0, ultimoId = 0;
    qint64 quante = 0;
};

// The folder of the journals: QUERIES/ of the import folder (of `dirOut` when that is not set).
QString CartellaSpedizioniInCorso(const QString &dirOut);
// The journal of a run holding the claim `presa`.
QString FileSpedizioneInCorso(const QString &dirOut, const QString &presa);
// Written beside and renamed over the journal; false when it cannot be written.
bool SegnaSpedizioneInCorso(const QString &dirOut, const SpedizioneInCorso &s);
void TogliSpedizioneInCorso(const QString &dirOut, const QString &presa);

// Finishes or undoes every journal of the branch database whose claim nobody holds (this
// workstation's and those of workstations that died); one log line each, also added to
// `descrizioni`. False when a journal could not be resolved (it stays for the next time).
bool RipristinaSpedizioniInterrotte(const QString &dirOut, QStringList *descrizioni = nullptr);
// The operator told, in one message, which files those were and what became of each.
void DiciSpedizioniRipristinate(const QStringList &descrizioni);

// Told the name of each step of a result file's shipment as it is reached ("presa": the file's
// claim is held, its readings are about to be taken; "letture prese": the readings are taken,
// nothing is written yet; "rilettura": a block's records the server left to the
// program are about to be read again; "scrittura": the records are written; "pubblicazione": the
// journal holds the readings, the files are about to be put in place; "pubblicato": they are, the
// commit follows): the tests that stop or disturb a run there.
inline std::function<void(const char *)> PassoSpedizione;

} // namespace esportazione
