// The order-list files ("/odls/odl"): one row per order, its fields, a fixed-width order block and
// a section of ";"-terminated register slots.

#include "import/xmltransfer/TravasaXml_Conversioni.h"
#include "import/xmltransfer/TravasaXml_Nodi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Log.h"

#include <array>

namespace importazione::xml {

namespace {

// Keeps ASCII digits only: "AB001E42" gives "00142", and a text without digits gives an empty one.
QString soloCifre(const QString &t)
{
    QString r;
    for (QChar c : t)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// A number read the old lenient way: blanks ignored, "." the decimal point, reading stops at the
// first character that cannot continue the number; 0 when it does not begin with one.
double valoreLargo(const QString &testo)
{
    QString t;
    for (QChar c : testo)
        if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
            t += c;
    // `i` marks the end of the longest start that reads as a number: "12 345.5kWh" loses its blank
    // and gives 12345.5.
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    while (i < t.size() && t[i].isDigit())
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit())
            ++i;
    }
    // An exponent counts only with a digit behind it, so "5e+" stays 5 while "1.5E3x" gives 1500.
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        if (j < t.size() && t[j].isDigit()) {
            while (j < t.size() && t[j].isDigit())
                ++j;
            i = j;
        }
    }
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0.0;
}

// The values are offsets in the slot arithmetic below: 1 + 3 * t starts the readings at slot 1, 4
// or 7. AltroTipo must not get there, as it would land on slot 10, where the maxima begin.
enum Tipo { EA, ER, EP, AltroTipo };

Tipo tipoDi(const QString &t)
{
    if (t == QLatin1String("EA"))
        return EA;
    if (t == QLatin1String("ER"))
        return ER;
    if (t == QLatin1String("EP"))
        return EP;
    return AltroTipo;
}

// Only empty texts count as missing; a "0" is a value.
bool vuote(const QString &a, const QString &b, const QString &c)
{
    return a.isEmpty() && b.isEmpty() && c.isEmpty();
}

// The register section: slots numbered from 1.
class Sezione {
public:
    // One element more than the slots, so that numbers start at 1; element 0 is never written out.
    // Indexes are not checked and must stay within 1 to n.
    explicit Sezione(int n) : slot_(std::size_t(n) + 1) {}
    QString &operator[](int i) { return slot_[std::size_t(i)]; }
    // Empty slots keep their ";", so a slot is found by counting: 46 slots always give 47 of them,
    // the leading one included.
    QString Testo() const
    {
        QString r = QStringLiteral(";");
        r.reserve(256);
        for (std::size_t i = 1; i < slot_.size(); ++i)
            r += slot_[i] + u';';
        return r;
    }
    bool Vuote(int primo) const { return vuote(slot_[primo], slot_[primo + 1], slot_[primo + 2]); }
    void Imposta(int primo, const QString &a, const QString &b, const QString &c)
    {
        slot_[primo] = a;
        slot_[primo + 1] = b;
        slot_[primo + 2] = c;
    }

private:
    std::vector<QString> slot_;
};

// A total of a register where its element exists; otherwise the slot keeps what it holds.
void totale(const Nodo &registro, const char *nome, QString &slot)
{
    // An element that exists but is empty does overwrite the slot, with an empty text.
    if (const Nodo *n = registro.Figlio(QString::fromLatin1(nome)))
        slot = n->Testo();
}

struct Registro {
    const Nodo &nodo;
    QString v(const char *nome) const { return Valore(&nodo, QLatin1String(nome)); }
};

// Turns each order into one row. `riga` gathers the fields and the block, then sends each register
// under "segnanti" to the rule for its layout, channel and meter type, which writes into numbered
// slots. The slots are joined to text once all registers are in, so a later register of the same
// kind can replace what an earlier one wrote.
class Odl : public Conversione {
public:
    Odl(DepositoRighe &g, const OpzioniXml &o, bool energia) : Conversione(g, o), energia_(energia) {}

    bool Converti(const QString &file) override
    {
        QString errore;
        const bool ok = LeggiElementi(
            file, {"odls", "odl"},
            [&](const Nodo &odl, const std::vector<QXmlStreamAttributes> &) {
                return Aggiungi(riga(odl)) ? Passo::Continua : Passo::Errore;
            },
            errore);
        // `errore` is filled only by the reader; a refused row has shown its message already. The
        // phase is the one the last order reached, so an XML fault after a complete order is
        // reported with 8.
        if (!ok && !errore.isEmpty())
            Errore(errore);
        return ok;
    }

private:
    QString riga(const Nodo &odl)
    {
        fase = 3;
        auto d = [&](const char *nome) { return GetDatoFromXML(&odl, QLatin1String(nome)); };
        const QString idOdl = d("idOdl"), pod = d("pod"), pom = d("pom"), idGiro = d("idGiroLettura");
        QStringList campi;
        campi << soloCifre(pod);
        for (const char *c : {"ordinamentoLettura", "nominativo", "tipoMerceologico", "comune", "cap", "indirizzo",
                              "numeroCivico", "ubicazione"})
            campi << d(c);
        const QString chiave = d("chiave"), tipoNote = d("tipoNoteLettura");
        campi << QString(d("noteLettura")).remove(u'/').remove(u'\\').remove(u'.');
        const QString periodo = d("ultimoPeriodoLettura");
        const QString data = SD(d("ultimaDataLettura"), 8);
        // Turns year, month, day digits into day/month/year. An empty value still gives a field
        // with both slashes.
        campi << data.mid(6, 2) + u'/' + data.mid(4, 2) + u'/' + data.left(4);
        const QString potenza = d("potenzaContratto");
        QString matricolaEr, tipoContatore;
        // Read only for the later layout, so that an older file does not log two missing elements
        // for each order.
        if (energia_) {
            matricolaEr = d("matricola_er");
            tipoContatore = d("tipoContatore");
        }
        campi << d("matricola");
        if (energia_)
            campi << matricolaEr << tipoContatore;
        // Given exact widths, the pieces here fill positions 1-105, the five values below 106-155
        // and the channel 156-165, after which the slots begin with their ";". A changed width
        // moves everything behind it.
        QString blocco = SD(idOdl, 10) + SD(pod, 20) + SD(pom, 20) + SD(idGiro, 10) + SD(chiave, 10) + SD(tipoNote, 2) +
                         SD(periodo, 2) + SD(potenza, 5) + SD(d("idContatore"), 15) + SD(d("validita"), 10) +
                         SD(d("tipoRegistro"), 1);
        for (const char *c : {"kea", "ker", "kep", "ta1", "ta2"})
            blocco += SD(d(c), 10);
        fase = 4;
        fase = 5;
        Sezione s(energia_ ? 50 : 46);
        QString canale;
        // A serial number in matricola_er is enough to make the meter mechanical, whatever
        // tipoContatore says.
        const bool meccanico = tipoContatore.toLower() == QLatin1String("meccanico") || !matricolaEr.isEmpty();
        if (const Nodo *segnanti = odl.Figlio(u"segnanti")) {
            for (const auto &r : segnanti->figli) {
                fase = 6;
                const Registro reg{*r};
                const Tipo tipo = tipoDi(reg.v("tipoSegnante"));
                const QString ch = reg.v("tipoCanale").toLower();
                fase = 7;
                // On these two channels only EA fills slots, but any type sets `canale`, and the
                // last such register decides its value. Registers on other channels are written by
                // type, and unknown types are skipped.
                if (ch == QLatin1String("immissione") || ch == QLatin1String("produzione")) {
                    if (tipo == EA)
                        energia_ ? immissione2020(reg, s) : immissione(reg, s);
                    canale = ch;
                } else if (tipo != AltroTipo) {
                    if (!energia_)
                        ordinario(reg, tipo, s);
                    else if (meccanico)
                        meccanicoRegola(reg, tipo, s);
                    else
                        multiFascia(reg, tipo, s);
                }
            }
        } else {
            // The order still becomes a row, with all its slots empty.
            main_prg::ScriviLog("### Errore lettura XML: ordine " + idOdl + " senza segnanti, registri vuoti");
        }
        fase = 8;
        const QString giro = Fuzioni::IsNumeric(idGiro) ? idGiro : QStringLiteral("0");
        QString r = campi.join(u'|') + u'|' + blocco + SD(canale, 10) + s.Testo() + u'|' +
                    Fuzioni::RiempiCampo(giro, QStringLiteral("N"), 10);
        if (energia_)
            r += u'|' + Fuzioni::Trim(idOdl);
        return r.remove(u'\t');
    }

    // Older layout: values copied as they stand.
    static void ordinario(const Registro &r, Tipo t, Sezione &s)
    {
        // Each type has its own slots: for ER (t = 1) readings go to 4-6, maxima to 13-15 and the
        // totals to 29 and 32.
        s.Imposta(1 + 3 * t, r.v("segnantePrecedente1"), r.v("segnantePrecedente2"), r.v("segnantePrecedente3"));
        s.Imposta(10 + 3 * t, r.v("letturaMax1"), r.v("letturaMax2"), r.v("letturaMax3"));
        totale(r.nodo, "segnantePrecedenteT", s[28 + t]);
        totale(r.nodo, "letturaMaxT", s[31 + t]);
    }
    static void immissione(const Registro &r, Sezione &s)
    {
        // Feed-in has fixed slots beyond those of the three types, and this layout writes no
        // totals for it.
        s.Imposta(37, r.v("segnantePrecedente1"), r.v("segnantePrecedente2"), r.v("segnantePrecedente3"));
        s.Imposta(40, r.v("letturaMax1"), r.v("letturaMax2"), r.v("letturaMax3"));
    }

    // A mechanical meter has one band: its value goes into the third slot of the group.
    static void meccanicoRegola(const Registro &r, Tipo t, Sezione &s)
    {
        const int letture = 1 + 3 * t, massimi = 10 + 3 * t;
        QString &tot = s[28 + t];
        QString &totMax = s[31 + t];
        s.Imposta(letture, {}, {}, r.v("segnantePrecedente1"));
        s.Imposta(massimi, {}, {}, r.v("letturaMax1"));
        // Cleared because `totale` keeps the old content when its element is missing, which would
        // leave the total of an earlier register of the same type.
        tot.clear();
        totMax.clear();
        totale(r.nodo, "segnantePrecedenteT", tot);
        totale(r.nodo, "letturaMaxT", totMax);
        // A register that has only a total lends it to the band: for EA a total of 120 goes into
        // slot 3 and stays in slot 28. The reverse does not happen, so a missing total stays
        // empty.
        if (s.Vuote(letture) && !tot.isEmpty())
            s.Imposta(letture, {}, {}, tot);
        if (s.Vuote(massimi) && !totMax.isEmpty())
            s.Imposta(massimi, {}, {}, totMax);
    }

    void multiFascia(const Registro &r, Tipo t, Sezione &s) const
    {
        const int letture = 1 + 3 * t, massimi = 10 + 3 * t;
        QString &tot = s[28 + t];
        QString &totMax = s[31 + t];
        const QString a = r.v("segnantePrecedente1"), b = r.v("segnantePrecedente2"), c = r.v("segnantePrecedente3");
        const QString ma = r.v("letturaMax1"), mb = r.v("letturaMax2"), mc = r.v("letturaMax3");
        s.Imposta(letture, a, b, c);
        s.Imposta(massimi, ma, mb, mc);
        totale(r.nodo, "segnantePrecedenteT", tot);
        totale(r.nodo, "letturaMaxT", totMax);
        const QString zero = QStringLiteral("0");
        // A blank total is computed from the bands, an empty band counting as 0: "10", "20.5" and
        // "" give "30,5" with the comma as separator. A total without bands is kept and the bands
        // become zeros.
        if (Fuzioni::Trim(tot).isEmpty())
            tot = somma(a, b, c);
        else if (s.Vuote(letture))
            s.Imposta(letture, zero, zero, zero);
        if (Fuzioni::Trim(totMax).isEmpty()) {
            totMax = somma(ma, mb, mc);
            if (s.Vuote(letture))
                s.Imposta(letture, zero, zero, zero);
        } else if (s.Vuote(massimi)) {
            // Unlike the readings, a maximum known only as a total is repeated in each band: 900
            // gives 900, 900, 900.
            s.Imposta(massimi, totMax, totMax, totMax);
        }
    }

    // Feed-in register of kind EA: a band group without values takes the total in its third slot;
    // any other case gives zeros, total included.
    static void immissione2020(const Registro &r, Sezione &s)
    {
        s.Imposta(37, r.v("segnantePrecedente1"), r.v("segnantePrecedente2"), r.v("segnantePrecedente3"));
        s.Imposta(40, r.v("letturaMax1"), r.v("letturaMax2"), r.v("letturaMax3"));
        totale(r.nodo, "segnantePrecedenteT", s[47]);
        totale(r.nodo, "letturaMaxT", s[49]);
        const QString zero = QStringLiteral("0");
        // Each pair is the first slot of a group and the slot of its total.
        for (const auto &[primo, tot] : {std::pair{37, 47}, std::pair{40, 49}}) {
            // With no bands and a total of 55, slots 37 and 38 stay empty while 39 and 47 hold 55.
            // Bands of 10, 20 and 30 end as zeros, and so does slot 47.
            if (s.Vuote(primo) && !s[tot].isEmpty()) {
                s.Imposta(primo, {}, {}, s[tot]);
            } else {
                s.Imposta(primo, zero, zero, zero);
                s[tot] = zero;
            }
        }
    }

    // The inputs are read with "." as decimal point whatever separator the result is written with.
    QString somma(const QString &a, const QString &b, const QString &c) const
    {
        return NumeroInRiga(valoreLargo(a) + valoreLargo(b) + valoreLargo(c), opzioni.separatoreDecimale);
    }

    bool energia_;
};

} // namespace

// The result refers to `g` and `o` without owning them, so both must live as long as it does.
std::unique_ptr<Conversione> ConversioneOdl(DepositoRighe &g, const OpzioniXml &o, bool registriEnergia)
{
    return std::make_unique<Odl>(g, o, registriEnergia);
}

} // namespace importazione::xml
