#pragma once
// Keeping a work order's meter list by hand: deleting one reading of a plant's master work order,
// and adding a reading to the selected work order through the entry window.

#include <QList>
#include <QString>

namespace funzioni_speciali {

// A plant of the installation with its master work order's number (setting, default as listed).
struct Stabilimento {
    QString nome;
    QString chiave; // setting PARAMETRI/<chiave>
    int predefinito = 0;
    int Master() const;
};
const QList<Stabilimento> &Stabilimenti();

// The reading a sequence number names in a plant's master work order.
struct LetturaMaster {
    QString codiceUtente, matricola, utente, stato;
};
// What the two labels show.
struct EtichetteCancellazione {
    QString codiceMatricola; // customer code " - " meter number
    QString descrizione;     // customer name
};

// The look-up run at each change of the sequence or the plant: the labels filled when exactly one
// reading matches, emptied otherwise; false (labels untouched) when a plant or the sequence is missing.
bool CercaRecordDaCancellare(int stabilimento, const QString &sequenza, EtichetteCancellazione &etichette);
// The deletion, after its questions; true when the reading was removed.
bool CancellaRecordLettura(int stabilimento, const QString &sequenza, EtichetteCancellazione &etichette);

// Shows the deletion window where the installation has master work orders.
void CANCELLAZIONE_MANUALE_RECORD_LETTURA();
// Opens the entry window of a new reading for the selected work order after the installation's
// tests, then reloads the opened work order.
void AGGIUNTA_MANUALE_RECORD_LETTURA();

void RegistraRecordLetturaManuale();

} // namespace funzioni_speciali
