/*
 * Lays the counts per terminal out as report tables in two shapes. The vertical one writes a block
 * of four-cell rows per count row and drops the empty categories; the horizontal one writes one
 * line per count row with all 72 categories, then a totals line and the change lines. Both walk
 * ColonneConteggio() and take their captions from EtichettaConteggio(), which reads the letters of
 * a column name by position.
 */
#include "readers/pay/Fatturazione_Letturisti.h"

#include "shared/text/Fuzioni_Numeri.h"

namespace letturisti {

namespace {

// A letter missing from the map gives an empty word.
QString parola(const QHash<QChar, QString> &m, QChar c)
{
    return m.value(c);
}

QString numero(qint64 v)
{
    return QString::number(v);
}

// The count column of a category with the other outcome.
QString conEsito(const QString &colonna, QChar esito)
{
    // Position 4 of P_C_R_F is the outcome: M_A_L_G becomes M_A_N_G.
    QString c = colonna;
    c[4] = esito;
    return c;
}

QStringList rigaVuota(int celle)
{
    return QStringList(celle, QString());
}

// The grid's rows as one list (the first becomes the header), split.
TabellaReport tabellaDaRighe(QList<QStringList> righe)
{
    // The list is a copy, so taking its first row away leaves the caller's untouched.
    TabellaReport t;
    if (!righe.isEmpty())
        t.intestazione = righe.takeFirst();
    t.righe = righe;
    return t;
}

// Each row must have four cells, because FatturazioneVerticale tests the second and the fourth of
// them.
void bloccoVerticale(QList<QStringList> &out, const RigaConteggio &r, const OpzioniFatturazione &o)
{
    out << rigaVuota(4) << rigaVuota(4);
    out << QStringList{"Terminale: ", r.terminale + " - " + NomeLetturista(r.terminale), {}, {}};
    if (o.perLocalita)
        out << QStringList{"Località: ", r.localita + " " + r.comune, {}, {}};
    out << rigaVuota(4);
    for (const QString &c : ColonneConteggio()) {
        // A category row stands for the pair of its read column.
        if (c[4] != 'L' || (o.ignoraAccessibilita && c[2] != 'T'))
            continue;
        // Not read goes on the left and read on the right. Each L column has its N partner, so
        // skipping the N columns above loses no count.
        const QString nonLette = conEsito(c, 'N');
        out << QStringList{EtichettaConteggio(nonLette), numero(r.Valore(nonLette)), EtichettaConteggio(c),
                           numero(r.Valore(c))};
    }
    out << QStringList{"TOTALI_LETTE", numero(r.Valore("TOT_L")), {}, {}};
    out << QStringList{"TOTALI_NON_LETTE", numero(r.Valore("TOT_N")), {}, {}};
    if (o.senzaCambi)
        return;
    out << rigaVuota(4);
    out << QStringList{"CAMBI LOCAZIONE", numero(r.Valore("CAMBI_LOCAZIONE")), {}, {}};
    out << QStringList{"CAMBI INDIRIZZO", numero(r.Valore("CAMBI_INDIRIZZO")), {}, {}};
}

} // namespace

// A_T_N_G gives "SEM TOTALI NON LETTE GAS" and M_N_L_A gives "Mens INAcc Lette ACQUA"; a name that
// is not seven characters long gives an empty caption.
QString EtichettaConteggio(const QString &colonna)
{
    static const QHash<QChar, QString> periodo{{'M', "Mens"}, {'A', "Sem"}, {'S', "Switch"}, {'V', "Volture"}};
    static const QHash<QChar, QString> fornitura{{'A', "ACQUA"}, {'G', "GAS"}, {'E', "ENERGIA"}};
    if (colonna.size() != 7)
        return {};
    const QChar p = colonna[0], c = colonna[2], r = colonna[4], f = colonna[6];
    if (c == 'T')
        return QStringList{parola(periodo, p).toUpper(), "TOTALI", r == 'L' ? "LETTE" : "NON LETTE",
                           parola(fornitura, f)}
            .join(' ');
    return QStringList{parola(periodo, p), c == 'A' ? "Acc" : "INAcc", r == 'L' ? "Lette" : "NON Lette",
                       parola(fornitura, f)}
        .join(' ');
}

TabellaReport FatturazioneVerticale(const QList<RigaConteggio> &righe, const OpzioniFatturazione &o)
{
    QList<QStringList> out;
    for (const RigaConteggio &r : righe)
        bloccoVerticale(out, r, o);
    // Empty categories are left out before the grid is filled; the first row is never one.
    QList<QStringList> tenute;
    // A row goes only when both numbers are "0". Spacers, headings and total lines have an empty
    // fourth cell, so they stay, even a total of 0. The row kept at index 0 is the spacer that
    // tabellaDaRighe() turns into the header.
    for (int i = 0; i < out.size(); ++i)
        if (i == 0 || out[i][1] != "0" || out[i][3] != "0")
            tenute << out[i];
    TabellaReport t = tabellaDaRighe(tenute);
    for (int c = 0; c < 4; ++c)
        t.larghezze.insert(c, 2700);
    return t;
}

TabellaReport FatturazioneOrizzontale(const QList<RigaConteggio> &righe, const OpzioniFatturazione &o)
{
    // Four leading columns, 72 categories and two totals; without town and locality only 76 of
    // them are filled.
    constexpr int Colonne = 78;
    // First column to be summed, just after the names; it must follow the leading cells written
    // below.
    const int primaConteggio = o.perLocalita ? 4 : 2;
    TabellaReport t;
    t.intestazione = QStringList{"Terminale", "Letturista"};
    if (o.perLocalita)
        t.intestazione << "Comune"
                       << "Località";
    for (const QString &c : ColonneConteggio())
        t.intestazione << EtichettaConteggio(c);
    t.intestazione << "TOTALI_LETTE"
                   << "TOTALI_NON_LETTE";
    qint64 locazioni = 0, indirizzi = 0;
    for (const RigaConteggio &r : righe) {
        QStringList l{r.terminale, NomeLetturista(r.terminale)};
        if (o.perLocalita)
            l << r.comune << r.localita;
        for (const QString &c : ColonneConteggio() + QStringList{"TOT_L", "TOT_N"})
            l << numero(r.Valore(c));
        t.righe << l;
        locazioni += r.Valore("CAMBI_LOCAZIONE");
        indirizzi += r.Valore("CAMBI_INDIRIZZO");
    }
    QStringList totali = rigaVuota(Colonne);
    totali[1] = "TOTALI";
    if (o.perLocalita)
        totali[2] = totali[3] = "0";
    // Sums the texts already in the table, before the totals line joins it. Past the end of a
    // shorter line value() gives an empty text, which adds nothing.
    for (int c = primaConteggio; c < Colonne; ++c) {
        qint64 somma = 0;
        for (const QStringList &l : t.righe)
            if (Fuzioni::IsIntero(l.value(c)))
                somma += l.value(c).trimmed().toLongLong();
        totali[c] = numero(somma);
    }
    t.righe << totali;
    // The change lines add every line's counts, not the last one's.
    if (!o.senzaCambi) {
        // Added after the sums, as their number sits in the third column, which is a category
        // column when town and locality are left out.
        t.righe << QStringList{{}, "CAMBI LOCAZIONE", numero(locazioni)};
        t.righe << QStringList{{}, "CAMBI INDIRIZZO", numero(indirizzi)};
    }
    // The table holds all 78 columns even when the last cells of every line are empty.
    while (t.intestazione.size() < Colonne)
        t.intestazione << QString();
    t.larghezze.insert(0, 600);
    t.larghezze.insert(1, 3900);
    for (int c = 2; c <= 75; ++c)
        t.larghezze.insert(c, 4800);
    return t;
}

} // namespace letturisti
