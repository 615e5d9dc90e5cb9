#pragma once
// The files a shipment makes beside its result file (side reports, job sheets) are written into the
// shipment's own folder, beside the folder they belong in (same disk: a rename puts each in place).
// They reach their folder when the result file is published, and go with the shipment when it fails:
// no file of a shipment that did not happen stays where the client or the operator takes it.

#include <QString>
#include <QStringList>

namespace esportazione {

class CartellaSpedizione {
public:
    CartellaSpedizione() = default;
    // The shipment's folder for the files of `destinazione` (a folder, "/" at the end), named after
    // it with the run's mark: "<destinazione>.<pid>_<random>.partial/". Nothing is created yet:
    // what is made in it creates it (Prepara, or a writer's own).
    explicit CartellaSpedizione(const QString &destinazione);
    CartellaSpedizione(const CartellaSpedizione &) = delete;
    CartellaSpedizione &operator=(const CartellaSpedizione &) = delete;
    CartellaSpedizione(CartellaSpedizione &&) = default;
    CartellaSpedizione &operator=(CartellaSpedizione &&) = default;

    QString Percorso() const { return percorso_; }
    QString Destinazione() const { return destinazione_; }
    // Created with its parents; false when it cannot be.
    bool Prepara();
    // Every file it holds moved to the same place under the destination, over a file of that name.
    // False at the first that could not be moved (`errore` says which and why); `pubblicati` holds
    // those already moved, under their new names.
    bool Pubblica(QStringList &pubblicati, QString &errore);
    // The names of the files it holds, relative to it.
    QStringList File() const;
    // The folder and what stays in it removed, with the parents it created that are left empty.
    void Annulla();

private:
    QString destinazione_, percorso_;
    QString esistente_; // the deepest folder above it that existed when it was named
};

// The files of a shipment's folder named by its journal: published into `destinazione` when the
// shipment stands, removed otherwise (`percorso` a folder of CartellaSpedizione).
bool PubblicaCartellaSpedizione(const QString &percorso, const QString &destinazione, QString &errore);
void TogliCartellaSpedizione(const QString &percorso);
// A journal's entry names a shipment's folder ("/" at its end), not a file.
bool ECartellaSpedizione(const QString &percorso);

} // namespace esportazione
