#pragma once
// The revisit work order under rule 218: the readings of the open work order that were shipped
// without a reading (closed with a note that counts as not read, or marked by the office) go back,
// cleared, into the work order's revisit work order, made on the first run and extended after.

#include "fieldwork/derived/Lavorazione_Aperta.h"
#include "fieldwork/derived/Lavorazioni_Derivate.h"

#include <QStringList>
#include <optional>

namespace ripassi {

// What the procedure reads of the program: the open work order, its contract and the installation.
struct Richiesta : derivate::Aperta {
    bool primoPassaggio = false;
    QString descrizioneEnte; // the client as the console found it, upper-cased
    int selezionate = 1;     // rows selected in the main window's work-order list
};

// What the operator answered and the rules made of it.
struct Scelte {
    QStringList note; // codes that count as not read
    qint64 primo = 0; // the first-pass work order's number (0: none)
    bool senzaPrecedente = false;
    std::optional<double> giorni; // as typed: any number whose nearest whole number is not 0
};

bool ClienteDulm(const QString &ente);
// The codes of a picked list ("'A','B'") without their quotes.
QStringList CodiciDaLista(const QString &lista);
// The day count as typed (decimal comma or point); nullopt when the text is not a number.
std::optional<double> LeggiGiorni(const QString &testo);
// A day count whose nearest whole number is 0 is asked again.
bool GiorniZero(double giorni);
// The further condition of the client's selection over `letture a`; nullopt when the client has none.
std::optional<derivate::Sql> Condizione(const Richiesta &r, const Scelte &s);
// The contract of the imported file and the reset columns that depend on the installation and client.
qint64 AppaltoFile(const Richiesta &r);
QHash<QString, QVariant> AzzeramentoRipasso(const Richiesta &r);

// The whole procedure, asking the operator through the seam.
void CREA_RIPASSI_218(const Richiesta &r);

} // namespace ripassi
