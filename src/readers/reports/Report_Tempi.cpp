/*
 * Turns an ordered stream of reader events into report rows, with day totals, gaps and period
 * totals. `OrarioInCorso` owns the rules and the result, and its inner `Giornata` keeps the
 * running state: each event may close the open block, opens a new one if needed, updates the
 * counts, gets its gap and is appended. `Fine` closes the last block and adds the period's rows,
 * so it must follow the last event. Events have to arrive sorted by reader, day and time, since
 * blocks are cut only by comparing an event with the one before. The time parsing and formatting
 * functions also serve other reports.
 */
#include "readers/reports/Report_Tempi.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>

namespace letturisti {

namespace {

// A number written with at least two digits, added to `s`: every event's gap passes here.
void dueCifre(QString &s, qint64 n)
{
    // Two digits are written directly, without a temporary text; anything else takes the slower
    // path and keeps all its digits.
    if (n >= 0 && n < 100) {
        s += QChar(char16_t(u'0' + n / 10));
        s += QChar(char16_t(u'0' + n % 10));
    } else {
        s += QString::number(n).rightJustified(2, u'0');
    }
}

// The sign of a signed amount, added to `s`; its size.
qint64 segno(QString &s, qint64 n)
{
    if (n >= 0)
        return n;
    s += u'-';
    return std::abs(n);
}

// Hours, minutes and seconds of a number of seconds, each followed by its mark.
QString oreMinutiSecondi(qint64 secondi, QStringView ore, QStringView minuti, QStringView secondiFine)
{
    QString s;
    s.reserve(13);
    // The sign is written once and the rest works on the size, otherwise both / and % would carry
    // a minus: -3909 gives "-01:05:09" with colon marks.
    secondi = segno(s, secondi);
    dueCifre(s, secondi / 3600);
    s += ore;
    dueCifre(s, secondi % 3600 / 60);
    s += minuti;
    dueCifre(s, secondi % 60);
    s += secondiFine;
    return s;
}

qint64 minutiTra(const std::optional<QTime> &inizio, const std::optional<QTime> &fine)
{
    if (!inizio || !fine)
        return 0;
    // Seconds are dropped from each time before subtracting. The result is negative when the end
    // comes before the start.
    return (fine->hour() * 60 + fine->minute()) - (inizio->hour() * 60 + inizio->minute());
}

} // namespace

// The running counts of one day block and of the period.
class OrarioInCorso::Giornata {
public:
    // Both arguments are kept by reference, so they must outlive this object.
    Giornata(const RegoleOrario &regole, RisultatoOrario &out) : r_(regole), out_(out) {}

    void Evento(EventoOrario &&e)
    {
        // The events of a day share their date: it is read once.
        if (e.data != dataLetta_) {
            dataLetta_ = e.data;
            const QDate d = Fuzioni::ValoreData(e.data);
            // A date that cannot be read stands as its own raw text and is marked as not valid.
            giornoLetto_ = d.isValid() ? d.toString("dd/MM/yyyy") : e.data;
            giornoValido_ = d.isValid();
        }
        const QString giorno = giornoLetto_;
        // A change of day closes the block only if the previous event had a valid date; a change
        // of reader closes it regardless. It runs before the previous day is updated, because the
        // total row prints that day.
        if (aperta_ && ((precValido_ && giorno != giornoPrec_) || e.terminale != terminalePrec_))
            Chiudi();
        if (!aperta_) {
            aperta_ = true;
            // Only the block's figures start again; the period's counts run on.
            inizioPreso_ = false;
            inizio_.reset();
            letture_ = cartelli_ = 0;
            nettoGiorno_ = 0;
            precedente_ = false;
        }
        // The block's span runs from its first time given to its last event's time.
        const std::optional<QTime> ora = LeggiOra(e.ora);
        // The first time text that is not empty fixes the start, even if it cannot be read as a
        // time, and the day's span is then 0. The end follows the latest event, so an unreadable
        // last time also gives 0.
        if (!inizioPreso_ && !e.ora.isEmpty()) {
            inizioPreso_ = true;
            inizio_ = ora;
        }
        fine_ = ora;
        if (e.cartello) {
            ++cartelli_;
            ++cartelliPeriodo_;
        } else {
            ++letture_;
            ++letturePeriodo_;
        }
        // Takes only the cells; the event's time and reader are still read below.
        QStringList riga = std::move(e.celle);
        // Has to come before the row is appended, because a pause is recorded under the index the
        // row is about to take.
        intervallo(riga, e.ora, ora);
        out_.righe << std::move(riga);
        precedente_ = true;
        giornoPrec_ = giorno;
        precValido_ = giornoValido_;
        terminalePrec_ = e.terminale;
    }

    void Fine()
    {
        if (aperta_)
            Chiudi();
        for (int i = 0; i < r_.righeVuoteFinali; ++i)
            out_.righe << QStringList{};
        // Sums the whole minutes of the closed days, so the last block must be closed first.
        out_.righe << QStringList{{},
                                  "TOT ORE LAVORATE",
                                  "MENSILI ->",
                                  OreMinuti(minutiPeriodo_),
                                  {},
                                  "TOT LETTURE",
                                  QString::number(letturePeriodo_)};
        if (r_.cartelli)
            out_.righe << QStringList{{}, {}, {}, {}, {}, r_.etichettaCartelli, QString::number(cartelliPeriodo_)};
        if (r_.rigaNettoPeriodo)
            out_.righe << QStringList{{}, etichettaNetto(), "MENSILI ->", OreMinutiSecondi(nettoPeriodo_)};
    }

private:
    QString etichettaNetto() const
    {
        return "TOT ORE LAVORATE TOLTE LE PAUSE (" + QString::number(r_.sogliaMinuti) + "m)";
    }

    // The gap from the previous event of the block, written into the row; a pause colours it. The
    // event's time `testo` is already read as `ora`; the row's date and time are kept for the next.
    void intervallo(QStringList &riga, const QString &testo, const std::optional<QTime> &ora)
    {
        const QString cella = riga.value(r_.colonnaOra);
        // The cell may hold the time in another form than the event does, and is parsed again only
        // then.
        const std::optional<QTime> a = cella == testo ? ora : LeggiOra(cella);
        // A gap needs an earlier row in the same block, the same text in the date column and a
        // readable time on both sides.
        const bool scritto = precedente_ && riga.value(r_.colonnaData) == dataPrec_ && oraPrec_ && a;
        if (scritto)
            scriviIntervallo(riga, oraPrec_->secsTo(*a));
        dataPrec_ = riga.value(r_.colonnaData);
        // If the gap is written over the time cell, that cell is read again. A gap text has no
        // colon and so is no time, which leaves the next row without a gap.
        oraPrec_ = scritto && r_.colonnaOra == r_.colonnaIntervallo ? LeggiOra(riga.value(r_.colonnaOra)) : a;
    }

    void scriviIntervallo(QStringList &riga, qint64 secondi)
    {
        // Rows may come shorter than the gap column and are padded up to it.
        while (riga.size() <= r_.colonnaIntervallo)
            riga << QString();
        riga[r_.colonnaIntervallo] = TestoIntervallo(secondi);
        // The gap must exceed the threshold: with 10 minutes, 600 seconds is still work and 601 is
        // a pause.
        const bool pausa = secondi > qint64(r_.sogliaMinuti) * 60;
        // The row is not in the list yet, so the present size is its future index.
        if (r_.evidenziaPause && pausa)
            out_.evidenziate << int(out_.righe.size());
        // A pause stays out of the net times; shorter gaps are added up below.
        if (pausa)
            return;
        if (r_.nettoGiornaliero)
            nettoGiorno_ += secondi;
        // Either rule feeds the period's net time, but a gap is added once even when both are set.
        if (r_.nettoGiornaliero || r_.sommaNettoPeriodo)
            nettoPeriodo_ += secondi;
    }

    void Chiudi()
    {
        // Gross span of the block, pauses included, in whole minutes; the seconds printed after it
        // are fixed at ":00".
        const qint64 minuti = minutiTra(inizio_, fine_);
        minutiPeriodo_ += minuti;
        out_.righe << QStringList{{},
                                  "TOT ORE LAVORATE",
                                  giornoPrec_,
                                  OreMinuti(minuti) + ":00",
                                  {},
                                  "TOT LETTURE",
                                  QString::number(letture_)};
        if (r_.cartelli)
            out_.righe << QStringList{{}, {}, {}, {}, {}, r_.etichettaCartelli, QString::number(cartelli_)};
        if (r_.nettoGiornaliero)
            out_.righe << QStringList{{}, etichettaNetto(), {}, OreMinutiSecondi(nettoGiorno_)};
        out_.righe << QStringList{};
        aperta_ = false;
        // The first row of the next block must not measure a gap from this one.
        precedente_ = false;
    }

    const RegoleOrario &r_;
    RisultatoOrario &out_;
    bool aperta_ = false;
    QString giornoPrec_, terminalePrec_;
    bool inizioPreso_ = false;
    std::optional<QTime> inizio_, fine_, oraPrec_;
    QString dataLetta_, giornoLetto_, dataPrec_;
    bool giornoValido_ = false, precValido_ = false;
    qint64 letture_ = 0, cartelli_ = 0, letturePeriodo_ = 0, cartelliPeriodo_ = 0;
    qint64 minutiPeriodo_ = 0, nettoGiorno_ = 0, nettoPeriodo_ = 0;
    bool precedente_ = false; // the block has a row before the event
};

std::optional<QTime> LeggiOra(const QString &testo)
{
    // "H:MM", "HH:MM" or "HH:MM:SS"; read by hand, as every event of a report passes here.
    const QString t = testo.trimmed();
    const qsizetype n = t.size();
    const qsizetype duePunti = t.indexOf(':');
    // The colon's position fixes the permitted lengths: "9:05" has it at 1 and length 4,
    // "09:05:30" at 2 and length 8.
    if (duePunti < 1 || duePunti > 2 || (n != duePunti + 3 && n != duePunti + 6))
        return std::nullopt;
    auto cifre = [&t](qsizetype da, qsizetype quante, int &valore) {
        valore = 0;
        for (qsizetype i = da; i < da + quante; ++i) {
            if (!t[i].isDigit())
                return false;
            valore = valore * 10 + t[i].digitValue();
        }
        return true;
    };
    int h = 0, m = 0, sec = 0;
    if (!cifre(0, duePunti, h) || !cifre(duePunti + 1, 2, m))
        return std::nullopt;
    if (n == duePunti + 6 && (t[duePunti + 3] != ':' || !cifre(duePunti + 4, 2, sec)))
        return std::nullopt;
    const QTime ora(h, m, sec);
    // Digits alone are not enough: "24:00" and "10:75" are refused here.
    if (!ora.isValid())
        return std::nullopt;
    return ora;
}

QString FormatoOra(const QString &testo)
{
    // "9:05" becomes "09:05:00".
    const std::optional<QTime> t = LeggiOra(testo);
    if (!t)
        return testo;
    QString s;
    s.reserve(8);
    dueCifre(s, t->hour());
    s += u':';
    dueCifre(s, t->minute());
    s += u':';
    dueCifre(s, t->second());
    return s;
}

qint64 MinutiTra(const QString &inizio, const QString &fine)
{
    return minutiTra(LeggiOra(inizio), LeggiOra(fine));
}

QString OreMinuti(qint64 minuti)
{
    QString s;
    minuti = segno(s, minuti);
    // Hours are not wrapped at a day: 6000 minutes give "100:00".
    dueCifre(s, minuti / 60);
    s += u':';
    dueCifre(s, minuti % 60);
    return s;
}

QString OreMinutiSecondi(qint64 secondi)
{
    return oreMinutiSecondi(secondi, u":", u":", u"");
}

QString TestoIntervallo(qint64 secondi)
{
    return oreMinutiSecondi(secondi, u"h ", u"' ", u"\"");
}

std::optional<int> LeggiSogliaMinuti(const QString &risposta)
{
    const QString t = risposta.trimmed();
    if (t.isEmpty() || !Fuzioni::IsNumeric(t))
        return std::nullopt;
    // Under the default rounding mode a half goes to the even number: 2.5 gives 2 and 3.5 gives 4.
    const double v = std::nearbyint(Fuzioni::ValoreNumerico(t));
    // Written as a negated range so that a NaN is refused too, and tested before the conversion to
    // int, which could not hold every double.
    if (!(v >= -SogliaMassimaMinuti && v <= SogliaMassimaMinuti))
        return std::nullopt;
    return int(v);
}

// `Giornata` refers to this object's own rules and result, which are declared before `g_` and so
// already exist here.
OrarioInCorso::OrarioInCorso(const RegoleOrario &regole)
    : regole_(regole), g_(std::make_unique<Giornata>(regole_, out_))
{}

// Defined here because `Giornata` is complete only in this file, and the unique_ptr needs the
// whole type to delete it.
OrarioInCorso::~OrarioInCorso() = default;

void OrarioInCorso::Evento(const EventoOrario &e)
{
    // Copies the event, since the inner method takes the cells away.
    g_->Evento(EventoOrario(e));
}

void OrarioInCorso::Evento(EventoOrario &&e)
{
    g_->Evento(std::move(e));
}

RisultatoOrario OrarioInCorso::Fine()
{
    g_->Fine();
    // The result is moved out, so the object has no rows left to give afterwards.
    return std::move(out_);
}

RisultatoOrario OrarioDaEventi(const QList<EventoOrario> &eventi, const RegoleOrario &regole)
{
    OrarioInCorso o(regole);
    for (const EventoOrario &e : eventi)
        o.Evento(e);
    return o.Fine();
}

} // namespace letturisti
