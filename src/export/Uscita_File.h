#pragma once
// Writing a client's result file: records go to a device as Windows-1252 text, each line ended by
// CR LF (fixed-length files: no line ends), and the file appears under its name only when it is
// complete, so a failed run never leaves a half-written deliverable in the client's folder.

#include <QIODevice>
#include <QSaveFile>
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

private:
    QIODevice *d_;
    bool fineRiga_;
    bool ok_ = true;
};

// An older file of the same name (already delivered) moved to `backup`; false, with `errore`, when
// it could not be moved.
bool SpostaInBackup(const QString &percorso, const QString &backup, QString &errore);

// The publication of one result file.
class FileUscita {
public:
    virtual ~FileUscita() = default;
    virtual bool Apri(const QString &percorso) = 0;
    virtual QIODevice *Dispositivo() = 0;
    // Makes the file visible under its name, first moving a file of that name to `backup`.
    virtual bool Pubblica(const QString &backup) = 0;
    virtual void Annulla() = 0;
    virtual QString Errore() const = 0;
};

// The real one: a QSaveFile beside the target.
class FileUscitaDisco : public FileUscita {
public:
    bool Apri(const QString &percorso) override;
    QIODevice *Dispositivo() override { return file_.get(); }
    bool Pubblica(const QString &backup) override;
    void Annulla() override;
    QString Errore() const override { return errore_; }

private:
    std::unique_ptr<QSaveFile> file_;
    QString percorso_, errore_;
};

} // namespace esportazione
