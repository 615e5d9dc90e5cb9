#pragma once
// The duplicate of a work order, for four installations: a work order of meter replacements, of
// visits to overflow weirs or the next monthly reading of a master work order. The derived readings
// come back free, keep their position, and keep the first visit's note, reading and date in the
// readings' detail table.

#include "fieldwork/derived/Lavorazione_Aperta.h"
#include "fieldwork/derived/Lavorazioni_Derivate.h"

#include <QDate>
#include <optional>

namespace duplica {

struct Richiesta : derivate::Aperta {
    int selezionate = 1;
    bool master = false; // the open work order is a master (BIRGANO)
};

// What the installation chooses: the derived work order's name, periodicity, client, contract and
// readings. nullopt, with the message shown, when the installation or client has none.
struct Regola {
    QString nome;
    QString periodicita;
    qint64 ente = 0;
    qint64 appalto = 0;
    derivate::Sql condizione;
    bool correzioniSulPosto = false; // VOLGRA_2: the names and places the reader corrected
};
std::optional<Regola> RegolaInstallazione(const Richiesta &r, const QDate &oggi);

void duplica_lavorazione(const Richiesta &r);

} // namespace duplica
