#pragma once
// The claim an export run takes on an imported file before it marks or writes anything, shared by
// every server of the database (MySql::PresaCondivisa): a second workstation exporting the same file
// is refused at its start, on whichever node it works; a workstation that dies holds nothing
// afterwards (at once on its own node, once its lease has run out on the others).

#include "startup/MySql_Prese.h"

#include <QString>

namespace esportazione {

class PresaSpedizione {
public:
    enum class Esito { Presa, Altrui, Guasto };
    // Takes the claim of the imported file `idFile` of the branch database, without waiting. Altrui:
    // another workstation holds it (`errore` names it when the server can say); Guasto: the claim could
    // not be asked (`errore` says why).
    Esito Prendi(qint64 idFile, QString &errore);
    // Takes the claim of that name (a journal's), as Prendi does.
    Esito PrendiNome(const QString &nome, QString &errore);
    void Lascia() { presa_.Lascia(); }
    bool Tenuta() const { return presa_.Tenuta(); }
    // Taken over by another workstation since: the file must not be published.
    bool Persa() const { return presa_.Persa(); }
    QString Nome() const { return presa_.Nome(); }
    // Inside the file's transaction: the claim written as still this run's (see
    // MySql::PresaCondivisa::ConfermaNellaTransazione).
    MySql::PresaCondivisa::Conferma Conferma() const { return presa_.ConfermaNellaTransazione(1); }

    // The claim's name for a file of the branch database now connected.
    static QString NomePerFile(qint64 idFile);

private:
    MySql::PresaCondivisa presa_;
};

} // namespace esportazione
