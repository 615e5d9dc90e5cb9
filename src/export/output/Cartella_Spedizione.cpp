/*
 * Gathers the files of a delivery in a provisional folder and moves them to their destination only
 * when asked. The constructor works out the paths and notes which parent already exists, Prepara
 * creates the folder, and then either Pubblica moves its files or Annulla deletes it with the
 * parents made for it. The free functions do the same work from a path alone.
 */
#include "export/output/Cartella_Spedizione.h"

#include "export/output/Uscita_File.h"
#include "platform/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace esportazione {

namespace {

const QString Coda = QStringLiteral(".partial");

QString senzaBarra(QString cartella)
{
    // Trailing slashes go first so that the suffix joins the folder's name instead of following a
    // slash.
    while (cartella.endsWith(u'/'))
        cartella.chop(1);
    return cartella;
}

// The files under `cartella`, as paths relative to it, in a fixed order.
QStringList fileSotto(const QString &cartella)
{
    QStringList out;
    const QDir base(cartella);
    QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    out.sort();
    return out;
}

bool pubblica(const QString &percorso, const QString &destinazione, QStringList *pubblicati, QString &errore)
{
    // A folder that was never created has nothing to deliver, which counts as success.
    if (!QFileInfo(percorso).isDir())
        return true;
    // The list is complete before the first move, so moving files does not disturb the directory
    // scan.
    for (const QString &f : fileSotto(percorso)) {
        const QString da = QDir(percorso).filePath(f), a = QDir(destinazione).filePath(f);
        if (!QDir().mkpath(QFileInfo(a).absolutePath())) {
            errore = "impossibile creare la cartella " + QDir::toNativeSeparators(QFileInfo(a).absolutePath());
            return false;
        }
        // A failure stops here: files already moved stay at the destination, the others remain in
        // the provisional folder, and another call takes up those that are left.
        if (QString perche; !platform::paths::replaceFile(da, a, &perche)) {
            errore = "impossibile mettere al suo posto il file " + QDir::toNativeSeparators(a) + " [ " + perche + " ]";
            return false;
        }
        if (pubblicati)
            *pubblicati << a;
    }
    QDir(percorso).removeRecursively();
    return true;
}

} // namespace

CartellaSpedizione::CartellaSpedizione(const QString &destinazione)
    : destinazione_(senzaBarra(destinazione) + u'/'), percorso_(NomeProvvisorio(senzaBarra(destinazione), Coda) + u'/')
{
    // Must run before Prepara creates anything: with only /a on disk, a folder under /a/b records
    // /a, the limit at which Annulla stops removing parents.
    QString su = senzaBarra(percorso_);
    while (!QFileInfo(su).isDir()) {
        const QString sopra = QFileInfo(su).absolutePath();
        // The root is its own parent; without this test the climb would not end.
        if (sopra == su)
            break;
        su = sopra;
    }
    esistente_ = su;
}

bool CartellaSpedizione::Prepara()
{
    return !percorso_.isEmpty() && QDir().mkpath(percorso_);
}

bool CartellaSpedizione::Pubblica(QStringList &pubblicati, QString &errore)
{
    return percorso_.isEmpty() || pubblica(percorso_, destinazione_, &pubblicati, errore);
}

QStringList CartellaSpedizione::File() const
{
    return percorso_.isEmpty() || !QFileInfo(percorso_).isDir() ? QStringList() : fileSotto(percorso_);
}

void CartellaSpedizione::Annulla()
{
    if (percorso_.isEmpty())
        return;
    QDir(percorso_).removeRecursively();
    if (esistente_.isEmpty())
        return;
    // The parents made for it, up to the folder that was there before: removed while empty.
    for (QString su = QFileInfo(senzaBarra(percorso_)).absolutePath();
         su.size() > esistente_.size() && su.startsWith(esistente_); su = QFileInfo(su).absolutePath())
        if (!QDir().rmdir(su))
            break;
}

bool PubblicaCartellaSpedizione(const QString &percorso, const QString &destinazione, QString &errore)
{
    return pubblica(percorso, destinazione, nullptr, errore);
}

void TogliCartellaSpedizione(const QString &percorso)
{
    // Deletion is recursive, so a path without the provisional ending is left alone.
    if (ECartellaSpedizione(percorso))
        QDir(percorso).removeRecursively();
}

bool ECartellaSpedizione(const QString &percorso)
{
    // The final slash is part of the test: a path ending in .partial without it is refused.
    return percorso.endsWith(Coda + u'/');
}

} // namespace esportazione
