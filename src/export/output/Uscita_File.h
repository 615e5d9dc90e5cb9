#pragma once
// Writing a client's result file: records go to a device as Windows-1252 text, each line ended by
// CR LF (fixed-length files: no line ends), and the file appears under its name only when it is
// complete, so a failed run never leaves a half-written deliverable in the client's folder.

#include <QFile>
#include <QIODevice>
#include <QString>
#include <memory>

namespace esportazione {

class ScrittoreOut {
public:
    explicit ScrittoreOut(QIODevice *dispositivo, bool fineRiga = true) : d_(dispositivo), fineRiga_(fineRiga) {}
    // One record (or header line); false once the device refused a write.
    bool Scrivi(const QString &riga);
    // Text exactly as given, no line end (the few rules that write raw characters).
    bool ScriviGrezzo(const QString &testo);
    bool Ok() const { return ok_; }
    // The system's error code of the write that failed (0 when it gave none).
    int CodiceErrore() const { return codice_; }

private:
    bool scrivi(const char *dati, qint64 n);
    QIODevice *d_;
    bool fineRiga_;
    bool ok_ = true;
    int codice_ = 0;
};

// The publication of one result file.
class FileUscita {
public:
    virtual ~FileUscita() = default;
    virtual bool Apri(const QString &percorso) = 0;
    virtual QIODevice *Dispositivo() = 0;
    // Makes the file visible under its name, first moving a file of that name to `backup`.
    virtual bool Pubblica(const QString &backup) = 0;
    virtual void Annulla() = 0;
    // A run stopped by the data it was writing keeps what it wrote under `percorso`, a name that
    // cannot be taken for the deliverable; by default the file is dropped.
    virtual void Conserva(const QString &percorso)
    {
        Q_UNUSED(percorso);
        Annulla();
    }
    // A step after the publication failed: the file, already under the deliverable's name although
    // none of its readings counts as shipped, takes `prefisso` before its name. True when it did.
    virtual bool Ritira(const QString &prefisso)
    {
        Q_UNUSED(prefisso);
        return false;
    }
    virtual QString Errore() const = 0;
    // Where the file is written until it is published ("" when it is not on disk).
    virtual QString Provvisorio() const { return {}; }
    // Every record written: the last change before the file is published (before its readings are
    // marked shipped). False, with Errore(), when it failed: the file must not go out.
    virtual bool Completa() { return true; }
};

// The real one: the records go to "<name>.<this process's own mark>.partial" beside the target,
// renamed onto it once complete; two runs writing the same result never share that file.
class FileUscitaDisco : public FileUscita {
public:
    bool Apri(const QString &percorso) override;
    QIODevice *Dispositivo() override { return file_.get(); }
    bool Pubblica(const QString &backup) override;
    void Annulla() override;
    void Conserva(const QString &percorso) override;
    bool Ritira(const QString &prefisso) override;
    QString Errore() const override { return errore_; }
    QString Provvisorio() const override { return file_ ? file_->fileName() : QString(); }

protected:
    // The provisional file closed, every byte on disk; false (Errore() says why) otherwise.
    bool chiudi();
    QString percorso_, errore_;

private:
    QString cartella() const;
    std::unique_ptr<QFile> file_;
    bool pubblicato_ = false;
};

// A provisional name beside `percorso` that no other run shares: "<percorso>.<pid>_<random><suffisso>".
QString NomeProvvisorio(const QString &percorso, const QString &suffisso);
// The same as a prefix of the file's name, for the files whose extension must stay last.
QString NomeProvvisorioPrima(const QString &percorso, const QString &prefisso);
// A published file withdrawn: renamed to `prefisso` + its name in its folder; false when it could not be.
bool RitiraFile(const QString &percorso, const QString &prefisso);

} // namespace esportazione
