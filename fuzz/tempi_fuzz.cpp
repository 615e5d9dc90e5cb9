// The work-time rules over the times and dates the terminals send, and the pause threshold the user
// types: the first line is the threshold and the switches, each further line one event
// "terminal;date;time;notice".
#include "Comune.h"
#include "readers/reports/Report_Tempi.h"
#include "shared/files/TestoAnsi.h"

namespace {

// Checks one time text both ways. A text LeggiOra accepts must survive a round trip: what
// FormatoOra writes has to read back as the same time. A text it refuses must come out of
// FormatoOra exactly as it went in.
void verificaOra(const QString &testo)
{
    const std::optional<QTime> t = letturisti::LeggiOra(testo);
    if (t && !t->isValid())
        fz::Violato("LeggiOra dà un'ora non valida");
    if (t && letturisti::LeggiOra(letturisti::FormatoOra(testo)) != t)
        fz::Violato("FormatoOra non si rilegge come la stessa ora");
    if (!t && letturisti::FormatoOra(testo) != testo)
        fz::Violato("FormatoOra cambia un testo che non è un'ora");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fz::Prepara();
    const QStringList righe = importazione::DaAnsi(fz::Dati(data, size)).split('\n');
    const QStringList testa = righe.value(0).split(';');
    letturisti::RegoleOrario regole;
    // A refused threshold leaves the rules with their default. value() gives an empty string where
    // a line has too few fields, so a short first line is a valid input too.
    if (const std::optional<int> soglia = letturisti::LeggiSogliaMinuti(testa.value(0))) {
        if (*soglia < -letturisti::SogliaMassimaMinuti || *soglia > letturisti::SogliaMassimaMinuti)
            fz::Violato("LeggiSogliaMinuti dà una soglia fuori dai limiti");
        regole.sogliaMinuti = *soglia;
    }
    const QString interruttori = testa.value(1);
    regole.cartelli = interruttori.contains('c');
    regole.nettoGiornaliero = interruttori.contains('n');
    regole.rigaNettoPeriodo = interruttori.contains('p');
    regole.evidenziaPause = interruttori.contains('e');
    QList<letturisti::EventoOrario> eventi;
    qint64 letture = 0;
    // A short line still makes an event: "7;x;08:15" has no fourth field, so it is not a notice
    // and counts as a reading. An empty line does the same.
    for (const QString &r : righe.mid(1)) {
        const QStringList c = r.split(';');
        letturisti::EventoOrario e;
        e.terminale = c.value(0);
        e.data = c.value(1);
        e.ora = c.value(2);
        e.cartello = c.value(3) == "1";
        e.celle = {e.terminale, {}, e.data, e.ora, {}};
        verificaOra(e.ora);
        // The expected total is counted here without looking at the switches, so the check below
        // holds the report to it whichever switches are on.
        letture += e.cartello ? 0 : 1;
        eventi << e;
    }
    const letturisti::RisultatoOrario out = letturisti::OrarioDaEventi(eventi, regole);
    if (out.righe.size() < eventi.size())
        fz::Violato("OrarioDaEventi perde righe di eventi");
    for (int i : out.evidenziate)
        if (i < 0 || i >= out.righe.size())
            fz::Violato("una riga evidenziata fuori dal report");
    bool totale = false;
    // The input's own date goes into cell 2 of e.celle, so that cell alone would not prove a
    // totals row; cell 5 must match as well.
    for (const QStringList &r : out.righe)
        if (r.value(2) == "MENSILI ->" && r.value(5) == "TOT LETTURE") {
            totale = true;
            if (r.value(6) != QString::number(letture))
                fz::Violato("il totale delle letture del periodo non conta ogni lettura");
        }
    // The totals row is required even with no events: a one-line input leaves eventi empty, and
    // the row must then show 0.
    if (!totale)
        fz::Violato("manca la riga dei totali del periodo");
    return 0;
}
