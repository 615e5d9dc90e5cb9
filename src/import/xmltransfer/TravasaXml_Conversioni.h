#pragma once
// The XML layouts: each converts one file into rows of the line store.

#include "import/xmltransfer/TravasaXml.h"

#include <memory>

namespace importazione::xml {

class Conversione {
public:
    Conversione(DepositoRighe &g, const OpzioniXml &o) : griglia(g), opzioni(o) {}
    virtual ~Conversione() = default;
    // False after the error message.
    virtual bool Converti(const QString &file) = 0;
    int fase = 0; // where the conversion is, for the error message
    // The text of the message shown, empty before any.
    const QString &TestoErrore() const { return testoErrore_; }

protected:
    // Shows "Errore lettura file XML" once, with the phase.
    void Errore(const QString &testo);
    bool Aggiungi(const QString &riga);
    DepositoRighe &griglia;
    const OpzioniXml &opzioni;

private:
    bool mostrato_ = false;
    QString testoErrore_;
};

QString SD(const QString &valore, int larghezza);

std::unique_ptr<Conversione> ConversioneGiroVisite(DepositoRighe &g, const OpzioniXml &o);
// The order lists: `registriEnergia` the later layout (17 fields, 50 register slots, meter types).
std::unique_ptr<Conversione> ConversioneOdl(DepositoRighe &g, const OpzioniXml &o, bool registriEnergia);

} // namespace importazione::xml
