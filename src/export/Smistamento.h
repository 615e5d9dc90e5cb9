#pragma once
// The two finished-record dispatchers. Each table names, for a client key (the upper-cased client
// name of the contract), the rule to run on the finished output record; the registry binds each
// name to the function that a client's rule file in rules/ registers. A name the registry does not
// hold stops the run with a message naming the client: a record is never shipped unformatted.

#include "export/rules/Regola.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace esportazione {

struct VoceSmistamento {
    QStringList chiavi;
    QString bersaglio; // a routine name, "inline:" + key, or "scelta:" + key for a conditional entry
};

// The tables in their order of testing: 1 is OPERAZIONI_FINALI_RIGA_OUT, 2 OPERAZIONI_FINALI_RIGA_OUT_2.
const std::vector<VoceSmistamento> &TabellaSmistamento(int tabella);
// The entry of the first table row that lists the key; nullptr when none.
const VoceSmistamento *VocePerChiave(int tabella, const QString &chiave);

class RegistroRegole {
public:
    // The registry with every client rule built so far (registered on first use).
    static RegistroRegole &Istanza();
    void Registra(const QString &bersaglio, Regola regola);
    const Regola *Trova(const QString &bersaglio) const;
    bool Contiene(const QString &bersaglio) const { return regole_.contains(bersaglio); }

private:
    QHash<QString, Regola> regole_;
};

// Every rule file of rules/ adds its functions here (one line per file in Regole_Registrate.cpp).
void RegistraRegoleClienti(RegistroRegole &registro);

// The dispatchers: run the client's rule of table 1, then of table 2, on the context's record.
// A key that no table lists leaves the record as it is.
void OPERAZIONI_FINALI_RIGA_OUT(ContestoRegola &ctx);
void OPERAZIONI_FINALI_RIGA_OUT_2(ContestoRegola &ctx);

// Runs one named rule; a name the registry lacks stops the run.
void EseguiBersaglio(ContestoRegola &ctx, const QString &bersaglio);

} // namespace esportazione
