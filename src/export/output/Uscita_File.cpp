/*
 * Encodes records as ANSI bytes for a device and brings a finished file to its final name by
 * renaming. Apri creates the provisional file, the records go to its device, and Pubblica closes
 * it, moves an older target away and renames it. Annulla and Conserva end a run that is not
 * published, and both recognise a still provisional file by the ".partial" ending of its current
 * name. Ritira depends on pubblicato_, so it works only after a successful Pubblica.
 */
#include "export/output/Uscita_File.h"

#include "export/Descrizioni_Guasti.h"
#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

namespace esportazione {

namespace {

QString marcaProcesso()
{
    // Process id in decimal, then a random number in hexadecimal: id 4120 and a draw of 255 give
    // "4120_ff".
    return QString::number(QCoreApplication::applicationPid()) + "_" +
           QString::number(QRandomGenerator::global()->generate(), 16);
}

} // namespace

bool ScrittoreOut::scrivi(const char *dati, qint64 n)
{
    // Cleared first, so a failure without a system code reports 0 and not a leftover from an
    // earlier call. A short write counts as a failure too.
    errno = 0;
    if (d_->write(dati, n) != n) {
        ok_ = false;
        codice_ = errno;
    }
    return ok_;
}

bool ScrittoreOut::Scrivi(const QString &riga)
{
    if (!ScriviGrezzo(riga))
        return false;
    return !fineRiga_ || scrivi("\r\n", 2);
}

bool ScrittoreOut::ScriviGrezzo(const QString &testo)
{
    // After the first failure nothing more reaches the device, so codice_ keeps the code of that
    // failure.
    if (!ok_)
        return false;
    const QByteArray b = importazione::AdAnsi(testo);
    return scrivi(b.constData(), b.size());
}

QString NomeProvvisorio(const QString &percorso, const QString &suffisso)
{
    return percorso + "." + marcaProcesso() + suffisso;
}

QString NomeProvvisorioPrima(const QString &percorso, const QString &prefisso)
{
    // With the prefix "~prov_", "/out/a.xls" becomes "/out/~prov_4120_ff_a.xls".
    const QFileInfo f(percorso);
    return QDir(f.absolutePath()).filePath(prefisso + marcaProcesso() + "_" + f.fileName());
}

QString FileUscitaDisco::cartella() const
{
    return QFileInfo(percorso_).absolutePath();
}

bool FileUscitaDisco::Apri(const QString &percorso)
{
    percorso_ = percorso;
    if (!QDir().mkpath(cartella())) {
        errore_ = "Impossibile creare la cartella " + cartella();
        return false;
    }
    // Another run's file of the same mark (a reused process id) is never opened: a new mark is drawn.
    for (int tentativo = 0;; ++tentativo) {
        file_ = std::make_unique<QFile>(NomeProvvisorio(percorso, QStringLiteral(".partial")));
        errno = 0;
        if (file_->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        const int codice = errno;
        // Attempts count from 0 to 5, so the sixth name already taken gives up; an error other
        // than EEXIST ends the loop at once.
        if (codice != EEXIST || tentativo >= 5) {
            errore_ = DescriviErroreFile(codice, file_->errorString(), cartella());
            file_.reset();
            return false;
        }
    }
}

bool FileUscitaDisco::chiudi()
{
    // A second call is harmless: FileUscitaFoglio::Completa closes the file before Pubblica asks
    // for it again.
    if (!file_->isOpen())
        return true;
    errno = 0;
    bool ok = file_->flush();
    // Code and text are taken right after the flush, before close can change them.
    const int codice = errno;
    const QString testo = file_->errorString();
    file_->close();
    ok = ok && file_->error() == QFileDevice::NoError;
    if (!ok)
        errore_ = DescriviErroreFile(codice, testo, cartella());
    return ok;
}

bool FileUscitaDisco::Pubblica(const QString &backup)
{
    if (!file_)
        return false;
    if (!chiudi()) {
        file_->remove();
        return false;
    }
    // Tested before the older file is touched, so a failure here leaves that one under its name.
    if (platform::writeprobe::fails(percorso_, "Pubblica")) {
        errore_ = DescriviErroreFile(ENOSPC, QString::fromLatin1(platform::writeprobe::FailureText), cartella());
        file_->remove();
        return false;
    }
    // An older file of the same name (already delivered) is kept in the backup folder.
    if (QFile::exists(percorso_)) {
        bool spostato = false;
        if (!backup.isEmpty()) {
            QDir().mkpath(QFileInfo(backup).absolutePath());
            QFile::remove(backup);
            spostato = platform::paths::renameFile(percorso_, backup);
        } else {
            // With no backup name the older file is deleted, not kept.
            spostato = QFile::remove(percorso_);
        }
        if (!spostato) {
            errore_ = "Impossibile spostare il file precedente " + percorso_ + " in " + backup;
            file_->remove();
            return false;
        }
    }
    // Counted by the probe above: one write.
    if (QString perche; !platform::paths::renameFile(file_->fileName(), percorso_, &perche, nullptr)) {
        errore_ = "Impossibile dare al file " + file_->fileName() + " il nome " + percorso_ + " [ " + perche + " ]";
        file_->remove();
        return false;
    }
    // The name no longer ends in ".partial", so a later Annulla or Conserva leaves the published
    // file alone.
    file_->setFileName(percorso_);
    pubblicato_ = true;
    return true;
}

bool RitiraFile(const QString &percorso, const QString &prefisso)
{
    const QFileInfo i(percorso);
    const QString ritirato = i.dir().filePath(prefisso + i.fileName());
    // A file withdrawn earlier under the same prefix and name gives way to this one.
    QFile::remove(ritirato);
    return platform::paths::renameFile(percorso, ritirato);
}

bool FileUscitaDisco::Ritira(const QString &prefisso)
{
    if (!pubblicato_ || !RitiraFile(percorso_, prefisso))
        return false;
    pubblicato_ = false;
    return true;
}

void FileUscitaDisco::Annulla()
{
    if (file_ && file_->fileName().endsWith(QLatin1String(".partial"))) {
        file_->close();
        file_->remove();
    }
}

void FileUscitaDisco::Conserva(const QString &percorso)
{
    if (!file_ || !file_->fileName().endsWith(QLatin1String(".partial")))
        return;
    // A failed close does not stop the rename, so what reached the disk is still kept; only a
    // failed rename drops it.
    chiudi();
    QFile::remove(percorso);
    if (platform::paths::renameFile(file_->fileName(), percorso))
        file_->setFileName(percorso);
    else
        file_->remove();
}

} // namespace esportazione
