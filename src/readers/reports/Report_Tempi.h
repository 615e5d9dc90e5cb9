#pragma once
// The work-time rule of the reader reports: the times of a reader's events of a day, the day's
// gross span in whole minutes, the gaps between consecutive events in seconds, pauses over a
// threshold, and how each is written. A day block also ends when the reader changes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <optional>

namespace letturisti {

// A time text "H:MM", "HH:MM" or "HH:MM:SS" (hours 0-23); nothing otherwise.
std::optional<QTime> LeggiOra(const QString &testo);
// The time written "HH:MM:SS" when it is one, else the text as it stands.
QString FormatoOra(const QString &testo);
// Whole minutes from one time to the other, each without its seconds (08:00:59 to 08:01:00 is
// one); 0 when either is not a time.
qint64 MinutiTra(const QString &inizio, const QString &fine);
// Hours and minutes of a number of minutes: "HH:MM" (the hours keep every digit, at least two).
QString OreMinuti(qint64 minuti);
// Hours, minutes and seconds of a number of seconds: "HH:MM:SS" (the hours at least two digits).
QString OreMinutiSecondi(qint64 secondi);
// A gap as the reports write it: 01h 05' 09" .
QString TestoIntervallo(qint64 secondi);

// The pause threshold typed by the user: minutes, a fraction rounded to the nearest whole minute
// (a half to the even one), from -546 to 546 so that its seconds fit where the office's sheets keep
// them. Nothing for an empty, non-numeric or out-of-range answer.
std::optional<int> LeggiSogliaMinuti(const QString &risposta);
inline constexpr int SogliaMassimaMinuti = 546;

// One event of a reader: a reading, or a notice left at the door.
struct EventoOrario {
    QString terminale;
    QString data;          // the date as stored (day, month, year)
    QString ora;           // the time as stored
    bool cartello = false; // or whatever the rules count apart (`etichettaCartelli`)
    QStringList celle;     // its row in the report, the gap cell left empty
};

struct RegoleOrario {
    int colonnaData = 2, colonnaOra = 3, colonnaIntervallo = 4;
    bool cartelli = false; // notices count apart and get their own total rows
    QString etichettaCartelli = QStringLiteral("TOT CARTELLI");
    bool nettoGiornaliero = false;  // each day also gets its time without the pauses
    bool rigaNettoPeriodo = false;  // the period's time without the pauses closes the report
    bool sommaNettoPeriodo = false; // that time adds up the gaps that are no pause, without day rows
    int righeVuoteFinali = 2;       // between the last day and the period's rows
    bool evidenziaPause = false;    // rows after a pause are coloured
    int sogliaMinuti = 0;
    int ultimaColonnaEvidenziata = 8;
};

struct RisultatoOrario {
    QList<QStringList> righe;
    QList<int> evidenziate; // indexes into righe
};

// The rows of the events in the order given (by reader, day and time), each day closed by its
// total rows, then the period's rows.
RisultatoOrario OrarioDaEventi(const QList<EventoOrario> &eventi, const RegoleOrario &regole);

// The same rows made as the events come, one at a time, without keeping them.
class OrarioInCorso {
public:
    explicit OrarioInCorso(const RegoleOrario &regole);
    ~OrarioInCorso();
    OrarioInCorso(const OrarioInCorso &) = delete;
    OrarioInCorso &operator=(const OrarioInCorso &) = delete;
    void Evento(const EventoOrario &e);
    void Evento(EventoOrario &&e); // its cells taken, not copied
    // The rows, the period's rows closing them; once.
    RisultatoOrario Fine();

private:
    class Giornata;
    RegoleOrario regole_;
    RisultatoOrario out_;
    std::unique_ptr<Giornata> g_;
};

} // namespace letturisti
