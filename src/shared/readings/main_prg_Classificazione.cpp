/*
 * Grades a reading in layers: first the general comparison with the limits and the previous
 * reading, then the client's own rule, then the roll-over, each able to replace the class before
 * it. A value that a step needs and cannot convert ends the routine with the class reached so far.
 * Consumption is worked out apart and relies on the class it is handed. Fuzioni::FlagLetturaOut is
 * shared state, only read here, that changes some classes, so it must be current before the call.
 */
#include "shared/readings/main_prg_Classificazione.h"

#include "shared/Export_Globali.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace main_prg {

namespace {

struct Numero {
    bool numerico = false;
    double valore = 0; // the value of a numeric text, else the number the text starts with
};

Numero numero(const QString &t)
{
    return {Fuzioni::IsNumeric(t), Fuzioni::ValoreTesto(t)};
}

// A value that must convert; nullopt is the failure that ends the routine.
std::optional<double> stretto(const QString &t)
{
    bool ok = false;
    double v = Fuzioni::ValoreNumerico(t, &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

std::optional<qint64> giorni(const QString &da, const QString &a)
{
    QDate d1 = Fuzioni::ValoreData(da), d2 = Fuzioni::ValoreData(a);
    if (!d1.isValid() || !d2.isValid())
        return std::nullopt;
    return d1.daysTo(d2);
}

double arrotonda7(double v)
{
    return std::round(v * 1e7) / 1e7;
}

// A note that asks for both a new meter number and its digits marks a replaced meter. The catalogue
// read is whatever is loaded; with none loaded no code is found.
bool contatoreSostituito(const QString &s1, const QString &s2, const QString &s3)
{
    // Both flags must sit on the same note: one code asking for the digits and another for the
    // number do not add up.
    for (const QString *codice : {&s1, &s2, &s3}) {
        const Fuzioni::RecordSegnalazione &s = Fuzioni::TabellaSegnalazioni[size_t(TrovaIndiceSegn(*codice))];
        if (s.flag_cifre && s.flag_matricola)
            return true;
    }
    return false;
}

// The texts are references to the caller's arguments, so a Dati must not outlive the call. It is
// filled by position: a change in the order of the fields must be repeated in ClassificaLettura.
struct Dati {
    const QString &lettura, &precedente, &letmin, &letmax, &cifre, &dataLettura, &dataPrecedente, &consumoAnnuo, &extra;
    Numero R, P, MIN, MAX, AC;
    bool entrambe() const { return R.numerico && P.numerico; }
    double D() const { return entrambe() ? R.valore - P.valore : 0; }
};

// A client rule changes the class; false when a value it needs does not convert (the routine ends).
using Regola = bool (*)(const Dati &, QString &);

bool regolaLopu(const Dati &d, QString &classe)
{
    // The general 'A' is withdrawn and judged again by daily rate; 'B', 'N' and 'I' stay unless
    // 'A' replaces them.
    if (classe == "A")
        classe = "L";
    const double D = d.D();
    if (d.MAX.valore == 99999999)
        return true;
    qint64 gg = 0;
    if (Fuzioni::IsData(d.dataPrecedente) && d.P.numerico && d.MAX.numerico) {
        auto g = giorni(d.dataPrecedente, d.dataLettura);
        if (!g)
            return false;
        gg = *g;
    }
    // With a previous 1000 and a maximum of 1730 the allowance is 730 / 365 = 2 a day; 1090 after
    // 30 days is 3 a day and a rise of 90, over 50, so 'A'. Without usable days both rates are 0
    // and no 'A' is given.
    const double ammesso = d.MAX.valore > 0 && gg > 0 ? arrotonda7((d.MAX.valore - d.P.valore) / 365) : 0;
    const double giornaliero = gg > 0 && D > 0 ? arrotonda7(D / double(gg)) : 0;
    if (D > 50 && giornaliero > ammesso)
        classe = "A";
    return true;
}

bool regolaPruv(const Dati &d, QString &classe)
{
    if (classe == "A")
        classe = "L";
    // E is the consumption expected over the days: 730 a year for 60 days gives 120, so 'A' needs
    // a rise above 240. It stays 0 when it cannot be worked out, and the limit is then 150.
    double E = 0;
    if (Fuzioni::IsData(d.dataPrecedente) && d.P.numerico && d.AC.numerico) {
        auto g = giorni(d.dataPrecedente, d.dataLettura);
        if (!g)
            return false;
        if (d.AC.valore > 0 && *g > 0)
            E = std::trunc(d.AC.valore / 365 * double(*g));
    }
    const double D = d.D();
    if ((D > 150 && E < 50) || (D > 200 && E >= 50 && E <= 100) || (E > 100 && D > 2 * E))
        classe = "A";
    return true;
}

bool regolaPlimbo(const Dati &d, QString &classe)
{
    // The general class is dropped, and each later test that holds overrides the earlier ones.
    classe = "L";
    const double D = d.D();
    if (d.MAX.numerico && d.R.numerico && d.MAX.valore <= d.R.valore)
        if (!d.AC.numerico || D >= 1.3 * d.AC.valore)
            classe = "A";
    // Yearly 100, previous 1000, minimum 1050: a reading of 1040 rises 40, within 70, and 50 <=
    // 60, so 'B'; 1060 rises 60, but 50 > 40, so the class stays.
    if (d.AC.numerico && d.R.numerico && d.AC.valore > 0)
        if (D <= 0.7 * d.AC.valore && d.MIN.valore - d.P.valore <= d.AC.valore - D)
            classe = "B";
    if (d.entrambe() && Fuzioni::FlagLetturaOut != "G" && d.P.valore > d.R.valore)
        classe = "I";
    return true;
}

// Tolerances in per cent of the yearly consumption, written by the client into its record.
std::optional<int> tolleranza(const QString &extra, int da)
{
    bool ok = false;
    // Eight characters from the 1-based position `da`; a blank field or a number beyond the range
    // of a short gives nullopt.
    int v = extra.mid(da - 1, 8).trimmed().toShort(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool regolaKq(const Dati &d, QString &classe)
{
    // Set before the checks, so a record that is too short or a value that does not convert leaves
    // 'L', whatever the general class was.
    classe = "L";
    auto gg = giorni(d.dataPrecedente, d.dataLettura);
    if (!gg || d.extra.size() < 40)
        return false;
    auto sopra = tolleranza(d.extra, 25), sotto = tolleranza(d.extra, 33);
    if (!sopra || !sotto)
        return false;
    const int inferiore = *sotto > 0 ? -*sotto : *sotto;
    auto ac = stretto(d.consumoAnnuo);
    if (!ac)
        return false;
    if (!(d.P.numerico && *ac > 0 && *sopra > 0 && inferiore < 0 && d.R.numerico))
        return true;
    if (*gg == 0)
        return false;
    const double D = d.R.valore - d.P.valore;
    const double scarto = 100 * D / double(*gg) / *ac - 100;
    if (scarto > *sopra)
        classe = "A";
    if (scarto < inferiore) {
        classe = "B";
        if (d.P.valore > d.R.valore)
            classe = "I";
        else if (d.P.valore == d.R.valore)
            classe = "N";
    }
    return true;
}

const QHash<QString, Regola> &regoleClienti()
{
    // Looked up by the upper-cased client name, so a key with lower-case letters would never
    // match; a client not listed gets a null pointer and no rule.
    static const QHash<QString, Regola> t = {
        {"LOPU2018", regolaLopu}, {"PRUV", regolaPruv}, {"PLIMBO", regolaPlimbo}, {"KQ", regolaKq}};
    return t;
}

QString classeGenerale(const Dati &d)
{
    // Later tests win: with a previous 500 and a minimum of 520, a reading of 480 is first 'B',
    // then 'I'. A limit that is empty or "0" is not checked.
    QString classe = "L";
    if (d.R.numerico && d.MAX.numerico && !d.letmax.isEmpty() && d.letmax != "99999999" && d.letmax != "0" &&
        d.MAX.valore < d.R.valore)
        classe = "A";
    if (d.R.numerico && d.MIN.numerico && !d.letmin.isEmpty() && d.letmin != "0" && d.MIN.valore > d.R.valore)
        classe = "B";
    if (d.entrambe() && d.P.valore == d.R.valore)
        classe = "N";
    if (d.entrambe() && d.P.valore > d.R.valore)
        classe = "I";
    return classe;
}

} // namespace

QString ClassificaLettura(const QString &lettura, const QString &letturaPrecedente, const QString &letmin,
                          const QString &letmax, int appaltoId, const QString &segn1, const QString &segn2,
                          const QString &segn3, const QString &flagAttuale, const QString &cifre,
                          const QString &dataLettura, const QString &dataPrecedente, const QString &consumoAnnuo,
                          const QString &extra)
{
    const Dati d{lettura,
                 letturaPrecedente,
                 letmin,
                 letmax,
                 cifre,
                 dataLettura,
                 dataPrecedente,
                 consumoAnnuo,
                 extra,
                 numero(lettura),
                 numero(letturaPrecedente),
                 numero(letmin),
                 numero(letmax),
                 numero(consumoAnnuo)};
    QString classe = classeGenerale(d);
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a)
        return classe;
    const QString cliente = a->ente_nome.toUpper();
    if (Regola regola = regoleClienti().value(cliente))
        if (!regola(d, classe))
            return classe;
    if (a->gestisci_girocontatore && !contatoreSostituito(segn1, segn2, segn3)) {
        auto n = stretto(cifre);
        if (!n)
            return classe;
        // Only confirms a 'G' the reading already carries; the digits must equal the length of the
        // previous reading's text, leading zeros included.
        if (d.entrambe() && *n == letturaPrecedente.size() && flagAttuale == "G")
            classe = "G";
    }
    // Comes last, so for these clients it overrides whatever class was reached above.
    if ((cliente == "NORB" || cliente == "SOMBREL" || cliente == "SOMBREL_WUQ") && Fuzioni::FlagLetturaOut == "G")
        classe = "G";
    return classe;
}

QString CalcolaConsumo(const QString &lettura, const QString &letturaPrecedente, const QString &cifre,
                       const QString &flagAttuale, const QString &segn1, const QString &segn2, const QString &segn3,
                       int appaltoId)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a)
        return "0";
    const Numero R = numero(lettura), P = numero(letturaPrecedente);
    if (!a->gestisci_girocontatore || flagAttuale != "G")
        return R.numerico && P.numerico ? Fuzioni::NumeroInTesto(R.valore - P.valore) : "0";
    if (contatoreSostituito(segn1, segn2, segn3))
        return "0";
    // With 5 digits, a previous 99990 and a reading of 15: 15 + 100000 - 99990 = 25. The power of
    // ten comes from the length of the previous text, so a length that differs from the digits
    // gives "0" instead.
    auto n = stretto(cifre);
    if (!n || !R.numerico || !P.numerico || *n != letturaPrecedente.size())
        return "0";
    // The meter passed 10^n - 1 and started again from zero.
    return Fuzioni::NumeroInTesto(R.valore + std::pow(10.0, letturaPrecedente.size()) - P.valore);
}

} // namespace main_prg
