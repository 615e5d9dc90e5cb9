#include "export/Uscita_File.h"

#include "shared/TestoAnsi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace esportazione {

bool ScrittoreOut::Scrivi(const QString &riga)
{
    if (!ScriviGrezzo(riga))
        return false;
    if (fineRiga_ && d_->write("\r\n", 2) != 2)
        ok_ = false;
    return ok_;
}

bool ScrittoreOut::ScriviGrezzo(const QString &testo)
{
    if (!ok_)
        return false;
    const QByteArray b = importazione::AdAnsi(testo);
    if (d_->write(b) != b.size())
        ok_ = false;
    return ok_;
}

bool FileUscitaDisco::Apri(const QString &percorso)
{
    percorso_ = percorso;
    if (!QDir().mkpath(QFileInfo(percorso).absolutePath())) {
        errore_ = "Impossibile creare la cartella " + QFileInfo(percorso).absolutePath();
        return false;
    }
    file_ = std::make_unique<QFile>(percorso + ".partial");
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errore_ = file_->errorString();
        return false;
    }
    return true;
}

bool FileUscitaDisco::chiudi()
{
    if (!file_->isOpen())
        return true;
    const bool ok = file_->flush();
    if (!ok)
        errore_ = file_->errorString();
    file_->close();
    return ok && file_->error() == QFileDevice::NoError;
}

bool FileUscitaDisco::Pubblica(const QString &backup)
{
    if (!file_)
        return false;
    if (!chiudi()) {
        if (errore_.isEmpty())
            errore_ = file_->errorString();
        file_->remove();
        return false;
    }
    // An older file of the same name (already delivered) is kept in the backup folder.
    if (QFile::exists(percorso_)) {
        bool spostato = false;
        if (!backup.isEmpty()) {
            QDir().mkpath(QFileInfo(backup).absolutePath());
            QFile::remove(backup);
            spostato = QFile::rename(percorso_, backup);
        } else {
            spostato = QFile::remove(percorso_);
        }
        if (!spostato) {
            errore_ = "Impossibile spostare il file precedente " + percorso_ + " in " + backup;
            file_->remove();
            return false;
        }
    }
    if (!file_->rename(percorso_)) {
        errore_ = file_->errorString();
        file_->remove();
        return false;
    }
    pubblicato_ = true;
    return true;
}

void FileUscitaDisco::Ritira(const QString &prefisso)
{
    if (!pubblicato_)
        return;
    const QFileInfo i(percorso_);
    const QString ritirato = i.dir().filePath(prefisso + i.fileName());
    QFile::remove(ritirato);
    if (QFile::rename(percorso_, ritirato))
        pubblicato_ = false;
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
    chiudi();
    QFile::remove(percorso);
    if (!file_->rename(percorso))
        file_->remove();
}

} // namespace esportazione
