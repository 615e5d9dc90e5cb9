#pragma once
// What the pickers read of the contracts and of the logged-in user's client list.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace scelte {

// A contract as the pickers need it: its client and supply, and its notice rules.
struct Contratto {
    int id = 0;
    int enteId = 0;
    QString ente; // the client's name as stored
    QString fornituraId;
    QString fornituraTipo;
    QString fornituraDescrizione;
    bool legge218 = false;
    bool legge609 = false;
};

// The contract with this id (client 0 when there is none); false when it could not be read.
bool LeggiContratto(int appaltoId, Contratto &c);
// The contracts 1 to 200 of a client, by ascending id.
bool ContrattiDelCliente(int enteId, QList<Contratto> &contratti);

// The logged-in user's client list: `attivo` when the user is limited to some clients, `id` the
// whole numbers of the list (anything else in it is dropped, so it never reaches a statement).
struct FiltroEnti {
    bool attivo = false;
    QList<int> id;
};
FiltroEnti EntiUtente();
// The condition on a reader's `enti` (whole client ids joined by ","): " and 1=1 " without a list,
// else one FIND_IN_SET placeholder per id, so that id 3 never matches a reader of client 13. The
// ids are bound after the statement's other values (Valori(f.id)).
QString FiltroEntiLetturisti(const FiltroEnti &f);

// "?, ?, ?" for n values: the placeholders of an IN list.
QString Segnaposti(qsizetype n);
QVariantList Valori(const QList<int> &numeri);
// The whole numbers among the texts (blanks around them allowed), in their order.
QList<int> NumeriInteri(const QStringList &testi);

} // namespace scelte
