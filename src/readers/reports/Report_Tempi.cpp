#include "readers/reports/Report_Tempi.h"

#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <cmath>

namespace letturisti {

namespace {

QString dueCifre(qint64 n)
{
    return QString::number(n).rightJustified(2, '0');
}

} // namespace

// The running counts of one day block and of the period.
class OrarioInCorso::Giornata {
public:
    Giornata(const RegoleOrario &regole, RisultatoOrario &out) : r_(regole), out_(out) {}

    void Evento(const EventoOrario &e)
    {
        // The events of a day share their date: it is read once.
        if (e.data != dataLetta_) {
            dataLetta_ = e.data;
            const QDate d = Fuzioni::ValoreData(e.data);
            giornoLetto_ = d.isValid() ? d.toString("dd/MM/yyyy") : e.data;
            giornoValido_ = d.isValid();
        }
        const QString giorno = giornoLetto_;
        if (aperta_ && ((precValido_ && giorno != giornoPrec_) || e.terminale != terminalePrec_))
            Chiudi();
        if (!aperta_) {
            aperta_ = true;
            inizio_.clear();
            letture_ = cartelli_ = 0;
            nettoGiorno_ = 0;
            rigaPrec_ = -1;
        }
        const QString ora = FormatoOra(e.ora);
        if (inizio_.isEmpty())
            inizio_ = ora;
        fine_ = ora;
        if (e.cartello) {
            ++cartelli_;
            ++cartelliPeriodo_;
        } else {
            ++letture_;
            ++letturePeriodo_;
        }
        QStringList riga = e.celle;
        intervallo(riga);
        out_.righe << riga;
        rigaPrec_ = int(out_.righe.size()) - 1;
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

    // The gap from the previous event of the block, written into the row; a pause colours it.
    void intervallo(QStringList &riga)
    {
        if (rigaPrec_ < 0)
            return;
        const QStringList &prec = out_.righe[rigaPrec_];
        if (riga.value(r_.colonnaData) != prec.value(r_.colonnaData))
            return;
        const std::optional<QTime> da = LeggiOra(prec.value(r_.colonnaOra));
        const std::optional<QTime> a = LeggiOra(riga.value(r_.colonnaOra));
        if (!da || !a)
            return;
        const qint64 secondi = da->secsTo(*a);
        while (riga.size() <= r_.colonnaIntervallo)
            riga << QString();
        riga[r_.colonnaIntervallo] = TestoIntervallo(secondi);
        const bool pausa = secondi > qint64(r_.sogliaMinuti) * 60;
        if (r_.evidenziaPause && pausa)
            out_.evidenziate << int(out_.righe.size());
        if (pausa)
            return;
        if (r_.nettoGiornaliero)
            nettoGiorno_ += secondi;
        if (r_.nettoGiornaliero || r_.sommaNettoPeriodo)
            nettoPeriodo_ += secondi;
    }

    void Chiudi()
    {
        const qint64 minuti = MinutiTra(inizio_, fine_);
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
        rigaPrec_ = -1;
    }

    const RegoleOrario &r_;
    RisultatoOrario &out_;
    bool aperta_ = false;
    QString giornoPrec_, terminalePrec_, inizio_, fine_;
    QString dataLetta_, giornoLetto_;
    bool giornoValido_ = false, precValido_ = false;
    qint64 letture_ = 0, cartelli_ = 0, letturePeriodo_ = 0, cartelliPeriodo_ = 0;
    qint64 minutiPeriodo_ = 0, nettoGiorno_ = 0, nettoPeriodo_ = 0;
    int rigaPrec_ = -1;
};

std::optional<QTime> LeggiOra(const QString &testo)
{
    // "H:MM", "HH:MM" or "HH:MM:SS"; read by hand, as every event of a report passes here.
    const QString t = testo.trimmed();
    const qsizetype n = t.size();
    const qsizetype duePunti = t.indexOf(':');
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
    if (!ora.isValid())
        return std::nullopt;
    return ora;
}

QString FormatoOra(const QString &testo)
{
    const std::optional<QTime> t = LeggiOra(testo);
    return t ? t->toString("HH:mm:ss") : testo;
}

qint64 MinutiTra(const QString &inizio, const QString &fine)
{
    const std::optional<QTime> a = LeggiOra(inizio), b = LeggiOra(fine);
    if (!a || !b)
        return 0;
    return (b->hour() * 60 + b->minute()) - (a->hour() * 60 + a->minute());
}

QString OreMinuti(qint64 minuti)
{
    const QString segno = minuti < 0 ? QStringLiteral("-") : QString();
    minuti = std::abs(minuti);
    return segno + dueCifre(minuti / 60) + ":" + dueCifre(minuti % 60);
}

QString OreMinutiSecondi(qint64 secondi)
{
    const QString segno = secondi < 0 ? QStringLiteral("-") : QString();
    secondi = std::abs(secondi);
    return segno + dueCifre(secondi / 3600) + ":" + dueCifre(secondi % 3600 / 60) + ":" + dueCifre(secondi % 60);
}

QString TestoIntervallo(qint64 secondi)
{
    const QString segno = secondi < 0 ? QStringLiteral("-") : QString();
    secondi = std::abs(secondi);
    return segno + dueCifre(secondi / 3600) + "h " + dueCifre(secondi % 3600 / 60) + "' " + dueCifre(secondi % 60) +
           "\"";
}

std::optional<int> LeggiSogliaMinuti(const QString &risposta)
{
    const QString t = risposta.trimmed();
    if (t.isEmpty() || !Fuzioni::IsNumeric(t))
        return std::nullopt;
    const double v = std::nearbyint(Fuzioni::ValoreNumerico(t));
    if (!(v >= -SogliaMassimaMinuti && v <= SogliaMassimaMinuti))
        return std::nullopt;
    return int(v);
}

OrarioInCorso::OrarioInCorso(const RegoleOrario &regole)
    : regole_(regole), g_(std::make_unique<Giornata>(regole_, out_))
{}

OrarioInCorso::~OrarioInCorso() = default;

void OrarioInCorso::Evento(const EventoOrario &e)
{
    g_->Evento(e);
}

RisultatoOrario OrarioInCorso::Fine()
{
    g_->Fine();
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
