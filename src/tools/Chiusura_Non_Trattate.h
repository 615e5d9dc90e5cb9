#pragma once
// Closing a work order's untreated readings (NUL, RIS, ASS, CAR) as read without a value, with the
// note code that the client gives the cause the operator chose. Which causes a client accepts and
// what each becomes is a table of rules; a client without a rule cannot close.

#include <QString>
#include <QStringList>

namespace funzioni_speciali {

enum class Causa { Nessuna = -1, Cartolina = 0, NonTrovato = 1, Ingombro = 2, Altro = 3 };
enum class Accessibilita { Tutte = 0, Accessibili = 1, Inaccessibili = 2 };

// The work order as the main window's list gives it.
struct LavorazioneDaChiudere {
    QString numero;
    QString id;
    QString nome;
};

// The counts of the window's captions.
struct ConteggiNonTrattate {
    qint64 tot = 0, acc = 0, inacc = 0, nul = 0, ris = 0, ass = 0, car = 0;
};
bool ContaNonTrattate(const LavorazioneDaChiudere &lav, ConteggiNonTrattate &conteggi);

struct SceltaChiusura {
    QStringList stati; // among NUL, RIS, ASS, CAR
    Accessibilita accessibilita = Accessibilita::Tutte;
    Causa causa = Causa::Nessuna;
    QString nota, data, ora;
};

enum class EsitoChiusura {
    Rifiutata,   // a check refused or the user said no: the window stays with its choices
    Chiusa,      // the readings were closed
    NonDefinito, // the client has no rule: the window closes
};
// The whole click: checks, questions, the one statement and its message. `scelta.nota` comes back
// trimmed.
EsitoChiusura ChiudiNonTrattate(const LavorazioneDaChiudere &lav, SceltaChiusura &scelta);

} // namespace funzioni_speciali
