#pragma once
// The claim an export run takes on an imported file before it marks or writes anything: a named lock
// of the database server, held on a connection of its own, so that a second workstation exporting
// the same file is refused at its start, and a workstation that dies (its connection with it) holds
// nothing afterwards.

#include <QString>

namespace esportazione {

class PresaSpedizione {
public:
    PresaSpedizione() = default;
    ~PresaSpedizione() { Lascia(); }
    PresaSpedizione(const PresaSpedizione &) = delete;
    PresaSpedizione &operator=(const PresaSpedizione &) = delete;

    enum class Esito { Presa, Altrui, Guasto };
    // Takes the claim of the imported file `idFile` of the branch database, without waiting. Altrui:
    // another workstation holds it (`errore` names it when the server can say); Guasto: the claim could
    // not be asked (`errore` says why).
    Esito Prendi(qint64 idFile, QString &errore);
    // Takes the claim of that name (a journal's), as Prendi does.
    Esito PrendiNome(const QString &nome, QString &errore);
    void Lascia();
    bool Tenuta() const { return !nome_.isEmpty(); }
    QString Nome() const { return nome_; }

    // The claim's name for a file of the branch database now connected.
    static QString NomePerFile(qint64 idFile);

private:
    QString nome_, connessione_;
};

} // namespace esportazione
