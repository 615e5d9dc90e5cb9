/*
 * RegoleFasce copies the input into the result, asks the questions common to most clients, then
 * hands over to one client's function chosen by the key of client and company. That function
 * checks the boxes, has the record rewritten in its layout and may choose a new reading value. The
 * tables of groups and missing bands drive the checks, and their order decides which message wins.
 * A false return stops the save: either the operator has already answered or seen a message, or
 * `errore` carries the text of a failed write.
 */
#include "editor/reading/Edita_Lettura_Fasce.h"

#include "startup/main_prg_Messaggi.h"

#include <QStringList>
#include <algorithm>

namespace edita {

namespace {

using namespace fasce;

// A box holding only spaces counts as empty.
bool vuota(const QString &s)
{
    return s.trimmed().isEmpty();
}

// One group of three bands and their total, with its two warnings.
struct Gruppo {
    // The members index both the typed boxes and the labels, so one group serves the completeness,
    // in-use and sum checks alike.
    Registro fasce[3];
    Registro totale;
    const char *testoTotale;
    const char *testoCompleto;
};

const Gruppo Gruppi[] = {
    {{A1, A2, A3},
     AT,
     "Attenzione! Il TOTALIZZATORE dell'Attiva non corrisponde alla somma delle misure nelle fasce orarie",
     "Attenzione! Devi inserire l'Attiva nelle 3 fasce orarie. Se non hai questi dati devi inserire almeno il valore "
     "Attiva del TOTALIZZATORE"},
    {{R1, R2, R3},
     RT,
     "Attenzione! Il TOTALIZZATORE della Reattiva non corrisponde alla somma delle misure nelle fasce orarie",
     "Attenzione! Devi inserire la Reattiva nelle 3 fasce orarie. Se non hai questi dati devi inserire almeno il "
     "valore Reattiva del TOTALIZZATORE"},
    {{P1, P2, P3},
     PT,
     "Attenzione! Il TOTALIZZATORE della Punta non corrisponde alla somma delle misure nelle fasce orarie",
     "Attenzione! Devi inserire la Potenza nelle 3 fasce orarie. Se non hai questi dati devi inserire almeno il "
     "valore Potenza del TOTALIZZATORE"},
    {{Prod1, Prod2, Prod3},
     ProdT,
     "Attenzione! Il TOTALIZZATORE dell'Attiva di Produzione/Immissione non corrisponde alla somma delle misure "
     "nelle fasce orarie",
     "Attenzione! Devi inserire l'Attiva Produzione/Immissione nelle 3 fasce orarie. Se non hai questi dati devi "
     "inserire almeno il valore Attiva del TOTALIZZATORE"},
};

// The missing-band warnings, in the order they are tried (the last that applies is shown).
struct Mancante {
    // `reattivaOPunta` marks the reactive and peak rows, which one client is not warned about.
    Registro registro;
    bool reattivaOPunta;
    const char *testo;
};
const Mancante Mancanti[] = {
    {P3, true, "Attenzione! Non hai inserito la Punta Fascia 3"},
    {P2, true, "Attenzione! Non hai inserito la Punta Fascia 2"},
    {P1, true, "Attenzione! Non hai inserito la Punta Fascia 1"},
    {R3, true, "Attenzione! Non hai inserito la Reattiva Fascia 3"},
    {R2, true, "Attenzione! Non hai inserito la Reattiva Fascia 2"},
    {R1, true, "Attenzione! Non hai inserito la Reattiva Fascia 1"},
    {A3, false, "Attenzione! Non hai inserito l'Attiva Fascia 3"},
    {A2, false, "Attenzione! Non hai inserito l'Attiva Fascia 2"},
    {A1, false, "Attenzione! Non hai inserito l'Attiva Fascia 1"},
};

// A group is complete when its three bands and total are all given, or the total alone.
bool completo(const Gruppo &g, const Valori &c)
{
    // The total is required in both cases. Total 300 alone is complete, and so are three bands
    // with a total; three bands without a total, or two bands with one, are not.
    const bool fasce = !vuota(c[g.fasce[0]]) && !vuota(c[g.fasce[1]]) && !vuota(c[g.fasce[2]]);
    const bool nessuna = vuota(c[g.fasce[0]]) && vuota(c[g.fasce[1]]) && vuota(c[g.fasce[2]]);
    return !vuota(c[g.totale]) && (fasce || nessuna);
}

bool inUso(const Gruppo &g, const Valori &etichette)
{
    // A group counts as in use only when all four labels show a value; one blank label switches
    // its completeness check off.
    return !vuota(etichette[g.fasce[0]]) && !vuota(etichette[g.fasce[1]]) && !vuota(etichette[g.fasce[2]]) &&
           !vuota(etichette[g.totale]);
}

// A number as the pattern "###.###" shows it: at most three decimals.
QString treDecimali(double n)
{
    // Stripping stops at the decimal point, which stays: 300 becomes "300.000" and then "300.",
    // not "3". Both sides of the comparison go through here, so the point does no harm, and
    // rounding hides tiny binary differences such as 0.1 + 0.2 against 0.3.
    QString s = QString::number(n, 'f', 3);
    while (s.endsWith('0'))
        s.chop(1);
    return s;
}

// Compares only groups whose four boxes are all filled. Bands 100, 200 and 50 agree with a total
// of 350; with 340 the group's text is returned. If several groups disagree, the last in the table
// is reported.
QString totaleNonCorrisponde(const Valori &c)
{
    QString messaggio;
    for (const Gruppo &g : Gruppi) {
        if (vuota(c[g.fasce[0]]) || vuota(c[g.fasce[1]]) || vuota(c[g.fasce[2]]) || vuota(c[g.totale]))
            continue;
        double somma = 0;
        for (Registro r : g.fasce)
            somma += Quantita(c[r]);
        // A decimal comma in the total is turned into a point before conversion.
        const double totale = Quantita(QString(c[g.totale]).replace(',', '.'));
        if (treDecimali(somma) != treDecimali(totale))
            messaggio = QString::fromUtf8(g.testoTotale);
    }
    return messaggio;
}

// The comparison is on the exact text, so "01" matches and "1" does not.
bool codiceSenzaControlli(const QString &segn1)
{
    return QStringList{"01", "05", "07", "08", "09"}.contains(segn1);
}

// Always returns false so that callers can leave with it directly. The record in the result stays
// as it was before the failed write.
bool fallita(EsitoFasce &r, const Scritto &s)
{
    r.errore = s.errore;
    return false;
}

// Only the active group is checked for completeness, and no sum is compared. The reading value
// comes from band A1 when it is filled.
bool kroli(const DatiFasce &d, EsitoFasce &r)
{
    const Valori &c = d.caselle;
    if (inUso(Gruppi[0], d.etichette) && !completo(Gruppi[0], c)) {
        main_prg::MostraMessaggio("!", "Dati Mancanti", QString::fromUtf8(Gruppi[0].testoCompleto));
        return false;
    }
    const Scritto s = Scrivi(Tracciato::Kroli, r.record, c);
    if (!s.ok)
        return fallita(r, s);
    r.record = s.record;
    if (!vuota(c[A1]))
        r.lettura = c[A1].trimmed();
    if (r.nonLettura)
        r.lettura.clear();
    return true;
}

bool jeb(const DatiFasce &d, EsitoFasce &r)
{
    const Valori &c = d.caselle;
    const bool senzaControlli = codiceSenzaControlli(d.segn1);
    // A completeness message replaces a mismatch found here, since only one text is shown. The
    // exempting note codes skip both checks.
    QString messaggio = senzaControlli ? QString() : totaleNonCorrisponde(c);
    for (const Gruppo &g : Gruppi)
        if (inUso(g, d.etichette) && !completo(g, c) && !senzaControlli)
            messaggio = QString::fromUtf8(g.testoCompleto);
    if (!vuota(messaggio)) {
        main_prg::MostraMessaggio("!", "Dati Mancanti", messaggio);
        return false;
    }
    const Scritto s = Scrivi(Tracciato::Jeb, r.record, c);
    if (!s.ok)
        return fallita(r, s);
    r.record = s.record;
    // Later assignments win: with bands 100, 200, 50 and total 350 the reading passes through each
    // and ends at 350. If the relevant total is empty, the last filled active band remains.
    for (Registro f : {A1, A2, A3})
        if (!vuota(c[f]))
            r.lettura = c[f].trimmed();
    const Registro totale = d.produzione ? ProdT : AT;
    if (!vuota(c[totale]))
        r.lettura = c[totale].trimmed();
    // A total typed alone is not a band, so the operator may have confirmed a non-reading while
    // the total has just set the value above; it must be emptied again.
    if (r.nonLettura)
        r.lettura.clear();
    return true;
}

// Works from the kept record, the reading and slot 1's text, not from the band boxes. The record
// for `extra` is replaced only when the rewritten text has exactly 178 characters; otherwise the
// save stops with the record as shown.
bool valtrebulo(const DatiFasce &d, EsitoFasce &r)
{
    r.conservato = ScriviValtrebulo(d.conservato, d.lettura, d.slot1);
    if (r.conservato.size() != 178) {
        main_prg::MostraMessaggio("!", "Campo extra irregolare",
                                  "Ricontrollare le letture inserite, lunghezza tracciato non rispettata su campo "
                                  "extra!");
        return false;
    }
    r.record = r.conservato;
    return true;
}

// The last filled active band becomes the reading, untrimmed; with all three empty the reading box
// keeps its value.
bool bruk(const DatiFasce &d, EsitoFasce &r)
{
    const Valori &c = d.caselle;
    r.record = Scrivi(Tracciato::Bruk, r.record, c).record;
    for (Registro f : {A1, A2, A3})
        if (!c[f].isEmpty())
            r.lettura = c[f];
    return true;
}

} // namespace

EsitoFasce RegoleFasce(const DatiFasce &d)
{
    EsitoFasce r;
    // Starting from the input means that every early return, and a client without its own rules,
    // hands back the record as shown.
    r.record = d.record;
    r.lettura = d.lettura;
    r.conservato = d.conservato;
    const QString chiave = Chiave(d.cliente, d.azienda);
    const bool kroliChiave = chiave == "KROLI_2015|BRAMVOLDERISCO";
    if (chiave != "VALTREBULO|VALTREBULO") {
        // Totals are left out on purpose of this list: typing only a total still brings up the
        // non-reading question. Production bands count for one client only.
        QList<Registro> bande = {A1, A2, A3, R1, R2, R3, P1, P2, P3};
        if (d.cliente == "JEB_2020")
            bande << Prod1 << Prod2 << Prod3;
        const bool nessuna = std::all_of(bande.begin(), bande.end(), [&d](Registro b) { return vuota(d.caselle[b]); });
        if (nessuna) {
            if (!main_prg::MostraMessaggio("?", "Avviso di NON Lettura",
                                           "Attenzione! Non hai specificato nemmeno una lettura.\r\nIntendi procedere "
                                           "ugualmente e chiudere questa utenza come NON lettura?"))
                return r;
            r.nonLettura = true;
            r.lettura.clear();
        }
        QString messaggio;
        // No break: the table runs from peak to active, so with R2 and A1 both missing the text
        // for A1 is the one shown. A band is missed only if its label shows a value.
        for (const Mancante &m : Mancanti)
            if (!(m.reattivaOPunta && kroliChiave) && !vuota(d.etichette[m.registro]) &&
                d.caselle[m.registro].isEmpty())
                messaggio = QString::fromUtf8(m.testo);
        // Someone who has just confirmed a non-reading is not asked about single bands as well.
        if (!messaggio.isEmpty() && !r.nonLettura &&
            !main_prg::MostraMessaggio("?", "Dati Mancanti", messaggio + ". \r\nVuoi procedere ugualmente?"))
            return r;
    }
    // Stays true when no branch applies, as for contract 80 of the last key: the save goes on with
    // the record unchanged.
    bool avanti = true;
    if (kroliChiave)
        avanti = kroli(d, r);
    else if (chiave == "JEB|WUZ" || chiave == "JEB_2020|WUZ")
        avanti = jeb(d, r);
    else if (chiave == "VALTREBULO|VALTREBULO")
        avanti = valtrebulo(d, r);
    else if (chiave == "BRUK|MULVO" && d.Appalto_id != 80)
        avanti = bruk(d, r);
    r.ok = avanti;
    return r;
}

} // namespace edita
