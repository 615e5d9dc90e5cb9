#pragma once
// The rules of the new-load dialog: which readers it lists, the visit-plan and notice checks of
// delibera 218 and 609 before a load is created, and the walk-by terminal service told about it.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace carichi {

// On while the new-load dialog gives whole work orders to one terminal.
inline bool ModalitaAssegnaLavorazioni = false;

// The statement of the branch's active readers that the logged-in user may see, with its values;
// empty when the user may see none.
QString QueryLetturisti(const QString &sede, QVariantList &parametri);

struct PianoNuovoCarico {
    QString dataIn, dataOut; // "..." when not chosen
    QString dataP;           // planned visit day: "..." or empty when not planned
    bool fasciaScelta = false;
};

struct Rifiuto {
    QString titolo, testo;
    bool Vuoto() const { return testo.isEmpty(); }
};

// The plan and notice checks of "Crea"; an empty refusal lets the load be created. They are
// skipped when `assegnazioneVisibile` (the whole-work-order command is shown) or on "U7U".
Rifiuto ControllaPiano(const PianoNuovoCarico &p, const QString &appalto, const QString &azienda,
                       bool assegnazioneVisibile, const QDate &oggi = QDate::currentDate());

// Calendar days from `oggi` to a date text; false when the text is not a date.
bool GiorniA(const QString &data, const QDate &oggi, qint64 &giorni);

// Tells the walk-by service which work order and terminal the new load belongs to (and says how
// it went).
void AvvisaWalkby(const QString &numero, const QString &terminale);
// The same for the current work order, when its contract is the walk-by one; nothing otherwise.
void AvvisaWalkbySeServe(const QString &terminale);

} // namespace carichi
