/*
 * Takes the street text of staged rows apart into street, house number and suffix and, for some
 * clients, staircase, floor, flat, postcode or town. A fixed table ties a variant's letter to the
 * columns it reads and writes, its parsing function and the texts of its error box. The row
 * routine hands that function to riscrittura::Riscrivi, which calls it with the values read from a
 * row. The list it returns must follow the order of the written columns, and an empty optional
 * leaves the row alone. The shared splitter at the end works the same way, on the rows of a
 * caller's own filter.
 */
#include "import/separators/Separatori_Civici.h"

#include "import/finishing/Riscrittura_Righe.h"
#include "shared/Interruzioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <functional>

namespace Funzioni_Enti {

namespace {

using Parti = std::optional<QStringList>;

bool numerico(const QString &s)
{
    return Fuzioni::IsNumeric(s);
}

// After the last blank (the whole text without blank).
QString parolaFinale(const QString &s)
{
    // lastIndexOf gives -1 when there is no blank, so the cut then starts at 0.
    return s.mid(s.lastIndexOf(u' ') + 1);
}

// Before the last blank; `conBlank` keeps that blank at the end.
QString primaDellaFinale(const QString &s, bool conBlank = false)
{
    const qsizetype p = s.lastIndexOf(u' ');
    if (p < 0)
        return {};
    return s.left(conBlank ? p + 1 : p);
}

// Number and suffix of a word at its first (or last) slash.
void dividiBarra(const QString &w, bool ultima, QString &civico, QString &barrato)
{
    // "12/A/3" gives "12" and "A/3" at the first slash, "12/A" and "3" at the last. Only the split
    // at the last slash trims its two halves.
    const qsizetype p = ultima ? w.lastIndexOf(u'/') : w.indexOf(u'/');
    if (p < 0) {
        civico = w;
        barrato.clear();
        return;
    }
    civico = w.left(p);
    barrato = w.mid(p + 1);
    if (ultima) {
        civico = Fuzioni::Trim(civico);
        barrato = Fuzioni::Trim(barrato);
    }
}

// A, B, C, D: the final word is the number.
Parti finaleComeNumero(const QString &letto, bool soloNumeri, bool conBlank, bool conIndirizzo)
{
    const QString a = Fuzioni::Trim(letto);
    const QString w = parolaFinale(a);
    // The text must be at least five characters longer than its final word: a blank and four
    // characters of street. "VIA 12" (6 against 2 + 4) is left alone, "VIA ROMA 12/A" (13 against
    // 4 + 4) goes on. A single word is its own final word and stops here too.
    if (a.size() <= w.size() + 4)
        return {};
    QString civico, barrato;
    dividiBarra(w, false, civico, barrato);
    // A word such as "/A" has no number before its slash and leaves the row alone; with soloNumeri
    // so does a word such as "SNC".
    if (civico.isEmpty() || (soloNumeri && !numerico(civico)))
        return {};
    if (!conIndirizzo)
        return QStringList{civico, barrato};
    return QStringList{conBlank ? primaDellaFinale(a, true) : Fuzioni::Trim(primaDellaFinale(a)), civico, barrato};
}

// Drops the first word, cuts postcode and town off after "- ", then reads the number from the last
// word left. "X VIA ROMA 12A - 20100  MILANO" gives "VIA ROMA", "20100", "MILANO", "12", "A".
Parti varianteE(const QString &letto)
{
    QString a = Fuzioni::Trim(letto);
    if (a.contains(u' '))
        a = a.mid(a.indexOf(u' ') + 1);
    QString cap, localita;
    if (const qsizetype t = a.indexOf(QLatin1String("- ")); t >= 0) {
        const QString r = Fuzioni::Trim(a.mid(t + 2));
        // Two blanks in a row part the postcode from the town; without them the whole tail is
        // taken as the postcode.
        if (const qsizetype d = r.indexOf(QLatin1String("  ")); d >= 0) {
            localita = Fuzioni::Trim(r.mid(d + 2));
            cap = r.left(d);
        } else {
            cap = r;
        }
        a = Fuzioni::Trim(a.left(t));
    }
    const QString w = parolaFinale(a);
    if (a.contains(u' '))
        a = primaDellaFinale(a);
    // The street has already lost its final word here, so it must by itself be at least five
    // characters longer than that word: "VIA ROMA" (8) passes with "12A" (3 + 4).
    if (a.size() <= w.size() + 4)
        return {};
    QString civico, barrato;
    dividiBarra(w, false, civico, barrato);
    if (!numerico(civico)) {
        QString cifre, altri;
        for (QChar c : civico)
            (c.isDigit() && c.unicode() < 128 ? cifre : altri) += c;
        // The letters become the suffix only when the word also held digits and no slash gave a
        // suffix already. "12A" becomes "12" and "A"; "SNC" has no digits and stays whole as the
        // number.
        if (Fuzioni::Trim(altri) != Fuzioni::Trim(civico) && Fuzioni::Trim(barrato).isEmpty())
            barrato = Fuzioni::Trim(altri);
        if (!cifre.isEmpty())
            civico = cifre;
    }
    // The same non-numeric text on both sides of the slash, as in "A/A", is no number: it is
    // emptied and the row is then left alone. "12/12" is numeric and stays.
    if (Fuzioni::Trim(barrato) == Fuzioni::Trim(civico) && !civico.isEmpty() && !numerico(civico))
        civico.clear();
    if (a.endsWith(u','))
        a.chop(1);
    if (civico.isEmpty())
        return {};
    return QStringList{a, cap, localita, civico, barrato};
}

// The sentinel of a meter without house number: the street without it, number 99999.
bool sentinella(const QString &a, const QString &segno, QString &indirizzo, QString &civico)
{
    // A false return leaves `indirizzo` and `civico` untouched; the callers rely on this, having
    // filled them with their defaults beforehand.
    if (!a.contains(segno))
        return false;
    indirizzo = Fuzioni::Trim(QString(a).remove(segno));
    civico = QStringLiteral("99999");
    return true;
}

// Never returns an empty optional: an address without a recognised number is written back whole,
// with number and suffix empty.
Parti varianteF(const QString &letto)
{
    QString a = Fuzioni::Trim(letto);
    // The order counts: ".." goes before "/." is looked for, so "12/..B" ends as "12/B", as do
    // "12//B" and "12/.B".
    a.replace(QLatin1String("//"), QLatin1String("/"));
    a.remove(QLatin1String(".."));
    a.replace(QLatin1String("/."), QLatin1String("/"));
    QString indirizzo = a, civico, barrato;
    // The branch is empty because the call in the condition has already set street and number.
    if (sentinella(a, "99999/SNC", indirizzo, civico) || sentinella(a, "99999/SN1", indirizzo, civico)) {
    } else if (a.contains(u' ')) {
        const QString w = Fuzioni::Trim(parolaFinale(a));
        if (numerico(w)) {
            civico = w;
            indirizzo = Fuzioni::Trim(primaDellaFinale(a));
        } else if (w.contains(u'/')) {
            dividiBarra(w, false, civico, barrato);
            // After a number with a slash the street keeps its closing blank ("VIA ROMA "); after
            // a plain number it is trimmed.
            indirizzo = primaDellaFinale(a, true);
        }
    }
    civico.remove(u'\'');
    barrato.remove(u'\'');
    return QStringList{indirizzo, civico, barrato};
}

// Splits the final word at its last slash: "VIA ROMA 12/A" gives "VIA ROMA", "12" and "A". A text
// with the sentinel, or of one word, returns before that.
Parti varianteG(const QString &letto)
{
    const QString a = Fuzioni::Trim(letto);
    QString indirizzo = a, civico, barrato;
    if (sentinella(a, "99999/SNC", indirizzo, civico) || !a.contains(u' '))
        return QStringList{indirizzo, civico, barrato};
    indirizzo = Fuzioni::Trim(primaDellaFinale(a));
    dividiBarra(Fuzioni::Trim(parolaFinale(a)), true, civico, barrato);
    if (!numerico(civico))
        civico.clear();
    return QStringList{indirizzo, civico, barrato};
}

// The comma decides whether there is a number at all: "VIA ROMA, 12/A" gives "VIA ROMA", "12",
// "A", while "VIA ROMA 12" stays whole with both other columns empty. Unlike varianteG, the number
// is not required to be numeric.
Parti varianteH(const QString &letto)
{
    const QString a = Fuzioni::Trim(letto);
    QString indirizzo = a, civico, barrato;
    if (sentinella(a, "99999/SNC", indirizzo, civico) || !a.contains(u','))
        return QStringList{indirizzo, civico, barrato};
    indirizzo = Fuzioni::Trim(a.left(a.lastIndexOf(u',')));
    dividiBarra(Fuzioni::Trim(parolaFinale(a)), true, civico, barrato);
    return QStringList{indirizzo, civico, barrato};
}

// Looks for the number in the last word, then in the one before it: "VIA ROMA 12" and "VIA ROMA 12
// B" both give "VIA ROMA" and "12". The variant writes no suffix column, so the "B" is not stored.
Parti varianteI(const QString &letto)
{
    const QString a = Fuzioni::Trim(letto);
    QString indirizzo = a, civico;
    if (sentinella(a, "99999/SNC", indirizzo, civico) || !a.contains(u' '))
        return QStringList{indirizzo, civico};
    const QString w = Fuzioni::Trim(parolaFinale(a));
    if (numerico(w))
        return QStringList{Fuzioni::Trim(primaDellaFinale(a)), w};
    const QString resto = Fuzioni::Trim(primaDellaFinale(a));
    indirizzo = resto;
    if (resto.contains(u' ')) {
        const QString w2 = Fuzioni::Trim(parolaFinale(resto));
        if (numerico(w2)) {
            civico = w2;
            indirizzo = Fuzioni::Trim(primaDellaFinale(resto));
        }
    }
    return QStringList{indirizzo, civico};
}

// The position of the n-th blank from the end, -1 when there are fewer.
qsizetype blankDallaFine(const QString &s, int n)
{
    // `n` goes down only at a blank, since the second test runs only when the first holds.
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        if (s[i] == u' ' && --n == 0)
            return i;
    return -1;
}

// The last `n` blank-separated fields of the text, trimmed, and the text before them.
std::optional<QStringList> campiFinali(const QString &s, int n, QString &prima)
{
    const qsizetype p = blankDallaFine(s, n);
    if (p < 0)
        return {};
    prima = s.left(p);
    // The cut starts with a blank, so piece 0 is empty and the fields are pieces 1 to n. Two
    // blanks in a row give an empty field, which keeps the later fields in their places.
    const QStringList pezzi = s.mid(p).split(u' ');
    QStringList campi;
    for (int i = 1; i <= n; ++i)
        campi << Fuzioni::Trim(pezzi.value(i));
    return campi;
}

bool tuttiVuoti(const QStringList &l)
{
    for (const QString &s : l)
        if (!s.isEmpty())
            return false;
    return true;
}

// The text is not trimmed first, because closing blanks stand for empty fields: "VIA ROMA 12"
// followed by four blanks gives "12", four empty fields and "VIA ROMA". Apostrophes become "^"
// before the split. The street is added last, as in the column list.
Parti varianteL(const QString &letto)
{
    QString via;
    auto campi = campiFinali(QString(letto).replace(u'\'', u'^'), 5, via);
    if (!campi || tuttiVuoti(*campi))
        return {};
    *campi << via;
    return campi;
}

// The last two words are postcode and comune, and what stands before them is the locality. Fewer
// than two blanks leave the row alone.
Parti varianteM(const QString &letto)
{
    QString localita;
    auto campi = campiFinali(Fuzioni::Trim(letto), 2, localita);
    if (!campi || tuttiVuoti(*campi))
        return {};
    *campi << localita;
    return campi;
}

// One row of the table. `separa` must return as many values as `colonne.scritte` names, in that
// order.
struct Variante {
    ColonneVariante colonne;
    std::function<Parti(const QString &)> separa;
    QString titolo; // of the error box, followed by the table
    QString testo;  // followed by the error and " ]"
};

const QHash<QString, Variante> &varianti()
{
    const QStringList ind{"indirizzo"};
    const QStringList icb{"indirizzo", "civico", "barrato"};
    const QString tiglemo = "Estrazione civici da indirizzi Tiglemo dalla tabella ";
    const QString errore = "Errore in estrazione civici [ ";
    const QString bruk = "Estrazione civici, barrati, scala, piano, interno da indirizzi BRUK - Teleriscaldamento "
                         "dalla tabella ";
    // Built on the first call and kept for the whole run, so iterators and references into it stay
    // valid. A to D share one function: B wants a numeric number, C keeps the street's closing
    // blank, D leaves the street column unwritten.
    static const QHash<QString, Variante> v{
        {"A",
         {{ind, icb},
          [](const QString &s) { return finaleComeNumero(s, false, false, true); },
          tiglemo,
          "Errore in estrazione civici ZOLP [ "}},
        {"B",
         {{ind, icb},
          [](const QString &s) { return finaleComeNumero(s, true, false, true); },
          "Estrazione civici da indirizzi Limbrasoto dalla tabella ",
          "Errore in estrazione civici LIMBRASOTO [ "}},
        {"C", {{ind, icb}, [](const QString &s) { return finaleComeNumero(s, false, true, true); }, tiglemo, errore}},
        {"D",
         {{ind, {"civico", "barrato"}},
          [](const QString &s) { return finaleComeNumero(s, false, false, false); },
          tiglemo,
          errore}},
        {"E", {{ind, {"indirizzo", "cap", "localita", "civico", "barrato"}}, varianteE, tiglemo, errore}},
        {"F", {{ind, icb}, varianteF, "Estrazione civici da indirizzi TULB dalla tabella ", errore}},
        {"G", {{ind, icb}, varianteG, "Estrazione civici da indirizzi TESK dalla tabella ", errore}},
        {"H", {{ind, icb}, varianteH, "Estrazione civici da indirizzi ALTRI COMUNI dalla tabella ", errore}},
        {"I",
         {{ind, {"indirizzo", "civico"}}, varianteI, "Estrazione civici da indirizzi MURV dalla tabella ", errore}},
        {"L", {{ind, {"civico", "barrato", "scala", "piano", "interno", "indirizzo"}}, varianteL, bruk, errore}},
        {"M", {{{"localita"}, {"cap", "comune", "localita"}}, varianteM, bruk, errore}},
    };
    return v;
}

} // namespace

std::optional<ColonneVariante> Colonne(const QString &variante)
{
    const auto it = varianti().constFind(variante);
    // Both calls return the same static table, so the two iterators can be compared.
    if (it == varianti().constEnd())
        return {};
    return it->colonne;
}

std::optional<QStringList> SeparaCivico(const QString &variante, const QStringList &lette)
{
    const auto it = varianti().constFind(variante);
    if (it == varianti().constEnd())
        return {};
    // value(0) gives an empty string when the list is empty, where an index would be out of range.
    return it->separa(lette.value(0));
}

bool EstraiCiviciVariante(const QString &variante, Fuzioni::Avanzamento *bar, const QString &lavorazione_id,
                          const QString &tabella)
{
    const auto it = varianti().constFind(variante);
    // An unknown letter counts as done: no row is touched and no message is shown.
    if (it == varianti().constEnd())
        return true;
    riscrittura::Richiesta r;
    r.tabella = tabella;
    // Every row of the work order, whichever file brought it and however high its number.
    r.filtro = "lavorazione_id=?";
    r.parametri = {lavorazione_id.toLongLong()};
    r.lette = it->colonne.lette;
    r.scritte = it->colonne.scritte;
    try {
        riscrittura::Riscrivi(
            r, [&](const QStringList &v) { return it->separa(v.value(0)); }, bar);
    } catch (const interruzioni::Guasto &e) {
        main_prg::MostraMessaggio("#", it->titolo + tabella, it->testo + e.descrizione + " ]");
        return false;
    }
    return true;
}

// "VIA ROMA, 12/A" gives "VIA ROMA", "12", "A". Without a comma the street ends at the first digit
// and keeps the blank before it.
std::optional<QStringList> DividiCivicoDaIndirizzo(const QString &indirizzo)
{
    const QString s = Fuzioni::Trim(indirizzo).remove(u'\'');
    // The comma rule would otherwise read "0,00" as street "0" and number "00".
    if (s.isEmpty() || s == QLatin1String("0,00"))
        return {};
    QString via, resto;
    if (qsizetype n = s.indexOf(u','); n >= 0) {
        // With two or more commas the second one ends the street, which loses its own comma: "VIA
        // ROMA, LATO B, 12" gives "VIA ROMA LATO B" and "12".
        if (const qsizetype m = s.indexOf(u',', n + 1); m >= 0)
            n = m;
        via = s.left(n).remove(u',');
        resto = Fuzioni::Trim(s.mid(n + 1));
    } else {
        qsizetype d = 0;
        while (d < s.size() && !(s[d] >= u'0' && s[d] <= u'9'))
            ++d;
        if (d == s.size())
            return {};
        via = s.left(d);
        resto = Fuzioni::Trim(s.mid(d));
    }
    // A blank takes precedence over a slash: "12 A/3" gives "12" and "A/3", and "12/A" is split at
    // the slash only because it has no blank.
    qsizetype p = resto.indexOf(u' ');
    if (p < 0)
        p = resto.indexOf(u'/');
    if (p < 0)
        return QStringList{via, resto, QString()};
    return QStringList{via, resto.left(p), resto.mid(p + 1)};
}

// The filter goes in with no parameters, so it must not hold placeholders.
bool EstraiCivicoDaIndirizzo(const QString &tabella, const QString &filtro)
{
    riscrittura::Richiesta r;
    r.tabella = tabella;
    r.filtro = filtro;
    r.lette = {"indirizzo"};
    r.scritte = {"indirizzo", "civico", "barrato"};
    try {
        riscrittura::Riscrivi(r, [](const QStringList &v) { return DividiCivicoDaIndirizzo(v.value(0)); });
    } catch (const interruzioni::Guasto &e) {
        main_prg::MostraMessaggio("#", "Estrazione civici da indirizzi",
                                  "Errore in estrazione civici [ " + e.descrizione + " ]");
        return false;
    }
    return true;
}

} // namespace Funzioni_Enti
