/*
 * Sorts a run's records into three text files by the value and flag of each reading, then puts
 * each file's record count into its name. Apri opens the two companion files, Scrivi routes and
 * counts, and Pubblica publishes the companions before renaming all three. The caller opens and
 * publishes the main file, which must already stand under its uncounted name when Pubblica runs.
 * The list of delivered paths carries from Pubblica to Ritira what a later failure has to
 * withdraw.
 */
#include "export/output/Uscita_Pultena.h"

#include "platform/Paths.h"
#include "shared/text/Fuzioni_Testo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace esportazione {

namespace {

QString base(const QString &nomeOut)
{
    return QString(nomeOut).remove(QStringLiteral(".txt"));
}

} // namespace

QString UscitaPultena::NomePrincipale(const QString &nomeOut)
{
    return base(nomeOut) + "_Rilevate.txt";
}

bool UscitaPultena::Apri(const QString &cartella, const QString &nomeOut, const NuovoFile &nuovo, QString &errore)
{
    cartella_ = cartella;
    base_ = base(nomeOut);
    for (Compagno *c : {&negative_, &nulle_}) {
        c->file = nuovo ? nuovo() : std::make_unique<FileUscitaDisco>();
        if (!c->file->Apri(cartella_ + base_ + c->suffisso + ".txt")) {
            errore = c->file->Errore();
            // The first companion may already be open when the second fails, so both are
            // cancelled; Annulla passes over one that has no file yet.
            Annulla();
            return false;
        }
        c->w = std::make_unique<ScrittoreOut>(c->file->Dispositivo());
    }
    return true;
}

bool UscitaPultena::Scrivi(const QString &record, const QString &lettura, const QString &flag, ScrittoreOut &principale)
{
    // The value is tested before the flag: a blank reading goes to "_Nulle" even when its flag is
    // "I".
    if (Fuzioni::Trim(lettura).isEmpty()) {
        ++nulle_.righe;
        return nulle_.w->Scrivi(record);
    }
    if (flag == u"I") {
        ++negative_.righe;
        return negative_.w->Scrivi(record);
    }
    ++principali_;
    return principale.Scrivi(record);
}

bool UscitaPultena::Pubblica(const QString &backupPrefisso, QString &errore)
{
    for (Compagno *c : {&negative_, &nulle_}) {
        const QString nome = base_ + c->suffisso + ".txt";
        if (!c->w->Ok() || !c->file->Pubblica(backupPrefisso + nome)) {
            errore = "Il file " + cartella_ + nome + " non è stato scritto: " + c->file->Errore();
            return false;
        }
        // Noted as soon as it is published, so that Ritira can withdraw this companion if the next
        // one or a rename fails.
        pubblicati_ << cartella_ + nome;
    }
    // With 12 readings read, none empty and 3 negative, the names become "X_Rilevate_12.txt",
    // "X_Nulle_0.txt" and "X_Negative_3.txt".
    const std::pair<const char *, qint64> conteggi[] = {
        {"_Rilevate", principali_}, {"_Nulle", nulle_.righe}, {"_Negative", negative_.righe}};
    for (const auto &[suffisso, righe] : conteggi) {
        const QString da = cartella_ + base_ + suffisso + ".txt";
        const QString nome = base_ + suffisso + "_" + QString::number(righe) + ".txt";
        const QString a = cartella_ + nome;
        if (!QFile::exists(da))
            continue;
        // An earlier file of the counted name was delivered: it goes to the backup folder, as the
        // uncounted names' do.
        if (QFile::exists(a)) {
            QDir().mkpath(QFileInfo(backupPrefisso + nome).absolutePath());
            QFile::remove(backupPrefisso + nome);
            if (!platform::paths::renameFile(a, backupPrefisso + nome)) {
                errore = "Impossibile spostare " + a + " in " + backupPrefisso + nome;
                return false;
            }
        }
        if (!platform::paths::renameFile(da, a)) {
            errore = "Impossibile rinominare " + da + " in " + a;
            return false;
        }
        // The list must follow the rename, or Ritira would look for a name that no longer exists.
        // The main file was not in it before and enters here.
        pubblicati_.removeAll(da);
        pubblicati_ << a;
    }
    return true;
}

QStringList UscitaPultena::Ritira(const QString &prefisso)
{
    QStringList ritirati;
    for (const QString &p : std::as_const(pubblicati_))
        if (QFile::exists(p) && RitiraFile(p, prefisso))
            ritirati << p;
    // Cleared whatever the outcome, so a second call withdraws nothing; paths that could not be
    // withdrawn are absent from the answer.
    pubblicati_.clear();
    return ritirati;
}

QStringList UscitaPultena::Provvisori() const
{
    QStringList p;
    for (const Compagno *c : {&negative_, &nulle_})
        if (c->file && !c->file->Provvisorio().isEmpty())
            p << c->file->Provvisorio();
    return p;
}

void UscitaPultena::Annulla()
{
    for (Compagno *c : {&negative_, &nulle_})
        if (c->file)
            c->file->Annulla();
}

} // namespace esportazione
