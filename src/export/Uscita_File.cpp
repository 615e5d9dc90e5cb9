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

bool SpostaInBackup(const QString &percorso, const QString &backup, QString &errore)
{
    if (!QFile::exists(percorso) || backup.isEmpty())
        return true;
    QDir().mkpath(QFileInfo(backup).absolutePath());
    QFile::remove(backup);
    if (QFile::rename(percorso, backup))
        return true;
    errore = "Impossibile spostare il file precedente " + percorso + " in " + backup;
    return false;
}

bool FileUscitaDisco::Apri(const QString &percorso)
{
    percorso_ = percorso;
    if (!QDir().mkpath(QFileInfo(percorso).absolutePath())) {
        errore_ = "Impossibile creare la cartella " + QFileInfo(percorso).absolutePath();
        return false;
    }
    file_ = std::make_unique<QSaveFile>(percorso);
    file_->setDirectWriteFallback(false);
    if (!file_->open(QIODevice::WriteOnly)) {
        errore_ = file_->errorString();
        return false;
    }
    return true;
}

bool FileUscitaDisco::Pubblica(const QString &backup)
{
    if (!file_)
        return false;
    if (!SpostaInBackup(percorso_, backup, errore_)) {
        file_->cancelWriting();
        file_->commit();
        return false;
    }
    if (!file_->commit()) {
        errore_ = file_->errorString();
        return false;
    }
    return true;
}

void FileUscitaDisco::Annulla()
{
    if (file_ && file_->isOpen()) {
        file_->cancelWriting();
        file_->commit();
    }
}

} // namespace esportazione
