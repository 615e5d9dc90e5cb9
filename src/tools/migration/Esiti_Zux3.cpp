/*
 * Reads five code tables from a database into fixed arrays and finds descriptions in them by code.
 * The loaders share carica, which reads a table, orders its rows and has a fill function copy each
 * row into the next slot from 1 on. The look-ups scan the slots upwards and take the first match,
 * so the sort order decides which of two rows with the same code wins. Loaders and look-ups must
 * be given the same TabelleEsitiZux3, and the loading has to come first.
 */
#include "tools/migration/Esiti_Zux3.h"

#include "shared/text/Fuzioni_Numeri.h"

#include <algorithm>
#include <numeric>

namespace migrazione {

namespace {

enum class Ordine { ValCod, Cod };

// The substitute is for Null; an empty text stays empty.
QString testo(const ValoreMdb &v, const QString &perNull)
{
    return v ? *v : perNull;
}

// Null, a text that is not a number and any number other than 1 give false.
bool vale1(const ValoreMdb &v)
{
    return v && Fuzioni::IsNumeric(*v) && Fuzioni::ValoreNumerico(*v) == 1;
}

// The rows in the order of the loader's statement: by val(COD), or by COD itself (numbers by value,
// other texts as texts); equal keys keep their stored order.
QVector<int> ordinaRighe(const TabellaMdb &t, Ordine ordine)
{
    // Row numbers are sorted and the table stays as it was read. A Null COD takes part as an empty
    // text.
    QVector<int> righe(t.righe.size());
    std::iota(righe.begin(), righe.end(), 0);
    const auto cod = [&](int r) { return testo(t.Valore(r, "COD"), {}); };
    std::stable_sort(righe.begin(), righe.end(), [&](int a, int b) {
        const QString ca = cod(a), cb = cod(b);
        if (ordine == Ordine::ValCod)
            return Fuzioni::ValoreIniziale(ca) < Fuzioni::ValoreIniziale(cb);
        if (Fuzioni::IsNumeric(ca) && Fuzioni::IsNumeric(cb))
            return Fuzioni::ValoreNumerico(ca) < Fuzioni::ValoreNumerico(cb);
        return ca < cb;
    });
    return righe;
}

template <typename Record, size_t N, typename Riempi>
bool carica(LettoreMdb &db, const QString &nome, Ordine ordine, std::array<Record, N> &slot, QString &errore,
            Riempi riempi)
{
    TabellaMdb t;
    if (!db.Leggi(nome, t, errore))
        return false;
    int n = 0;
    for (int r : ordinaRighe(t, ordine)) {
        // Raised before the test, so slot 0 is skipped. With N = 21, rows 1 to 20 fit and the 21st
        // fails, after the first 20 have been written.
        if (++n >= int(N)) {
            errore = "Tabella " + nome + ": troppe righe (al massimo " + QString::number(N - 1) + ")";
            return false;
        }
        if (!riempi(t, r, slot[size_t(n)], errore))
            return false;
    }
    return true;
}

// Has the unused error parameter because carica calls both fill functions the same way. The code
// stays a text here and is first checked in the look-up.
bool riempiSegnalazione(const TabellaMdb &t, int r, RecordSegnalazione &s, QString &)
{
    s.cod = testo(t.Valore(r, "cod"), "0");
    s.Descrizione = testo(t.Valore(r, "Descrizione"), {});
    s.descrizione_per_mopzo = testo(t.Valore(r, "descrizione_per_mopzo"), "0");
    s.flagfornitura = testo(t.Valore(r, "flagfornitura"), {});
    s.ObbligoFoto = vale1(t.Valore(r, "ObbligoFoto"));
    s.Adottata = vale1(t.Valore(r, "Adottata"));
    return true;
}

bool riempiCausale(const TabellaMdb &t, int r, RecordCausale &c, QString &errore)
{
    const QString cod = testo(t.Valore(r, "cod"), "0").trimmed();
    bool ok = false;
    const uint valore = cod.toUInt(&ok);
    // " 12 " passes as 12 and Null as 0, while "256", "-1" and an empty text stop the load of the
    // table.
    if (!ok || valore > 255) {
        errore = "Codice causale non valido [ " + cod + " ]";
        return false;
    }
    c.cod = quint8(valore);
    c.Descrizione = testo(t.Valore(r, "Descrizione"), {});
    c.descrizione_per_mopzo = testo(t.Valore(r, "descrizione_per_mopzo"), "0");
    return true;
}

// Every slot that holds a code is looked at: an empty or unreadable one is passed over.
std::optional<QString> cercaSegnalazione(const std::array<RecordSegnalazione, 100> &tab, double valore)
{
    // No value is told apart from a row with an empty description; getDescrizioneSegn depends on
    // the difference.
    for (size_t i = 1; i < tab.size(); ++i)
        if (Fuzioni::IsNumeric(tab[i].cod) && Fuzioni::ValoreNumerico(tab[i].cod) == valore)
            return tab[i].Descrizione;
    return std::nullopt;
}

QString cercaCausale(const std::array<RecordCausale, 21> &tab, const QString &codice)
{
    if (!Fuzioni::IsNumeric(codice))
        return {};
    const double valore = Fuzioni::ValoreNumerico(codice);
    // Slots without a row have code 0 and an empty description, so looking up "0" with no such row
    // loaded gives an empty text, the same as not found.
    for (size_t i = 1; i <= 20; ++i)
        if (tab[i].cod == valore)
            return tab[i].Descrizione;
    return {};
}

} // namespace

bool CaricaSegnL(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t)
{
    return carica(db, "SEGNALAZIONI_CON_LETTURA", Ordine::ValCod, t.TabSegnConLettura, errore, riempiSegnalazione);
}

bool CaricaSegnN(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t)
{
    return carica(db, "SEGNALAZIONI_SENZA_LETTURA", Ordine::ValCod, t.TabSegnSenzaLettura, errore, riempiSegnalazione);
}

bool CaricaIll(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t)
{
    return carica(db, "ILLEGGIBILITA", Ordine::ValCod, t.TabIlleggibilita, errore, riempiCausale);
}

bool CaricaIna(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t)
{
    // Unlike the other loaders, this one sorts by COD itself.
    return carica(db, "INACCESSIBILITA", Ordine::Cod, t.TabInaccessibilita, errore, riempiCausale);
}

bool CaricaMotiviChiuso(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t)
{
    return carica(db, "MOTIVICHIUSO", Ordine::ValCod, t.TabMotiviChiuso, errore, riempiCausale);
}

bool CaricaTabelleEsiti(LettoreMdb &db, QString &errore, TabelleEsitiZux3 &t)
{
    return CaricaIll(db, errore, t) && CaricaIna(db, errore, t) && CaricaMotiviChiuso(db, errore, t) &&
           CaricaSegnL(db, errore, t) && CaricaSegnN(db, errore, t);
}

QString getDescrizioneSegn(const QString &segn, const TabelleEsitiZux3 &t)
{
    if (!Fuzioni::IsNumeric(segn))
        return {};
    const double valore = Fuzioni::ValoreNumerico(segn);
    // The table of notes with a reading has precedence. A match there ends the search even if its
    // description is empty.
    if (auto d = cercaSegnalazione(t.TabSegnConLettura, valore))
        return *d;
    return cercaSegnalazione(t.TabSegnSenzaLettura, valore).value_or(QString());
}

QString getDescrizioneIll(const QString &ill, const TabelleEsitiZux3 &t)
{
    return cercaCausale(t.TabIlleggibilita, ill);
}

QString getDescrizioneIna(const QString &ina, const TabelleEsitiZux3 &t)
{
    return cercaCausale(t.TabInaccessibilita, ina);
}

QString getDescrizioneMotivichiuso(const QString &codice, const TabelleEsitiZux3 &t)
{
    return cercaCausale(t.TabMotiviChiuso, codice);
}

} // namespace migrazione
