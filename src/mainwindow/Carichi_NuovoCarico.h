#pragma once
// The rules of the new-load dialog: which readers it lists, the visit-plan and notice checks of
// delibera 218 and 609 before a load is created, and the walk-by terminal service told about it.

#include <QDate>
#include <QString>
#include <QStringList>

namespace carichi {

// On while the new-load dialog gives whole work orders to one terminal.
inline bool ModalitaAssegnaLavorazioni = false;

// The condition on `letturista.enti` for a user limited to some clients (whole ids compared, an
// id 1 never matches a reader of client 12); " and 1=1 " when the list is empty.
QString FiltroEntiLetturisti(const QString &entiUtente);

// The statement of the branch's active readers for the user.
QString QueryLetturisti(const QString &sede, const QString &entiUtente);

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

} // namespace carichi
