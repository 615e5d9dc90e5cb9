#pragma once
// PULTENA receives its readings in three files: those read ("_Rilevate"), those with a reading
// below the previous one ("_Negative", flag "I") and those without a value ("_Nulle"); each file's
// name ends with the number of records it holds, also when that number is 0.

#include "export/output/Uscita_File.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace esportazione {

class UscitaPultena {
public:
    using NuovoFile = std::function<std::unique_ptr<FileUscita>()>;
    // The name of the main file for the output name the naming rule gave ("X.txt" -> "X_Rilevate.txt").
    static QString NomePrincipale(const QString &nomeOut);

    // Opens the two companion files beside the main one; false (with the reason) when one fails.
    bool Apri(const QString &cartella, const QString &nomeOut, const NuovoFile &nuovo, QString &errore);
    // Writes the record into the file its reading belongs to (`principale` for the readings read).
    bool Scrivi(const QString &record, const QString &lettura, const QString &flag, ScrittoreOut &principale);
    // Publishes the companions (the main file is published by the run) and gives the three files
    // their counts: "X_Rilevate_12.txt", "X_Nulle_0.txt", ...
    bool Pubblica(const QString &backupPrefisso, QString &errore);
    void Annulla();
    // A step after the publication failed: every file Pubblica put under a delivered name (the main
    // one once it carries its count) takes `prefisso` before its name. The paths withdrawn.
    QStringList Ritira(const QString &prefisso);
    // Where the companions are written until they are published.
    QStringList Provvisori() const;
    // The main file under its final name (once published).
    QString PercorsoPrincipale() const
    {
        return cartella_ + base_ + "_Rilevate_" + QString::number(principali_) + ".txt";
    }

private:
    struct Compagno {
        const char *suffisso;
        std::unique_ptr<FileUscita> file;
        std::unique_ptr<ScrittoreOut> w;
        qint64 righe = 0;
    };
    QString cartella_, base_;
    QStringList pubblicati_; // under their delivered names by Pubblica
    qint64 principali_ = 0;
    Compagno negative_{"_Negative", {}, {}, 0}, nulle_{"_Nulle", {}, {}, 0};
};

} // namespace esportazione
