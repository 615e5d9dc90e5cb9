/*
 * Finds the survey item that a work order requested and a reading still lacks, and hands back its
 * label. GET_CENSIMENTO_MANCATO asks the mask, per item and supply, whether the item is wanted,
 * then tests the reading's columns, often the client's value together with the one found on site.
 * Self-reading, taken from the note codes or the reading's own column, waives many of the items,
 * and certain companies' notes clear the result at the end.
 */
#include "export/census/Censimento_Mancato.h"

#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"

namespace esportazione {

namespace {

// A numeric column read as 0 (Null included).
bool zero(const QString &v)
{
    const QString t = Fuzioni::Trim(v);
    // Text that is neither blank nor a number is not zero: "AB" counts as filled in, a blank or
    // "000" does not.
    return t.isEmpty() || (Fuzioni::IsNumeric(t) && Fuzioni::ValoreNumerico(t) == 0);
}

bool vuotoOZero(const QString &v)
{
    return v.isEmpty() || v == u"0";
}

} // namespace

bool getFlagAutoLetturaSegnalazione(const QString &codice)
{
    const int i = main_prg::TrovaIndiceSegn(codice);
    // Only an index above 0 counts as found, so an unknown code answers false without touching the
    // table.
    return i > 0 && Fuzioni::TabellaSegnalazioni[size_t(i)].flag_autolettura;
}

bool IsAutoletturaDaSegnalazioni(const RecordLettura &l)
{
    for (const char *s : {"segn1", "segn2", "segn3"})
        if (const QString c = l[QLatin1String(s)]; !c.isEmpty() && getFlagAutoLetturaSegnalazione(c))
            return true;
    return !zero(l[QStringLiteral("autolettura")]);
}

bool IsValoreCensimentoMancante(const QString &valore)
{
    if (Fuzioni::IsNumeric(valore))
        return valore.contains(QLatin1String("999")) || valore == u"0";
    // The empty test must come before valore[0]. For example "12999" and "A5" count as missing,
    // while "12" and "5A" count as surveyed.
    return valore.isEmpty() || valore[0] < '1' || valore[0] > '9';
}

QString GET_CENSIMENTO_MANCATO(const RecordLettura &l, const QString &maschera, const QString &azienda)
{
    const QString fornitura = l[QStringLiteral("fornitura")];
    auto R = [&](int k, const char *c) {
        return IsCampoRichiestoPerFornitura(maschera, fornitura, k, QLatin1String(c));
    };
    // The mask can request an item in mode 1 or mode 2; items that treat both alike use this, the
    // others call R for each mode.
    auto richiesto = [&](int k) { return R(k, "1") || R(k, "2"); };
    auto v = [&](const char *nome) { return l[QLatin1String(nome)]; };
    auto vuoti = [&](const char *a, const char *b) { return v(a).isEmpty() && v(b).isEmpty(); };
    auto zeri = [&](const char *a, const char *b) { return zero(v(a)) && zero(v(b)); };
    const bool SR = IsAutoletturaDaSegnalazioni(l);
    const bool LE = v("lettura_eseguita") == u"E";

    struct Voce {
        const char *etichetta;
        bool manca;
    };
    // ANNO shows the two modes apart: with anno 1998 and no anno_nuovo, mode 1 is satisfied and
    // mode 2 is not. In the last entry the bars around the province force a whole-code match, so
    // "A" does not match "AG" and an empty province matches nothing.
    const Voce voci[] = {
        {"ACCESSIBILITA'", richiesto(1) && vuoti("acc", "acc_nuova")},
        {"LOCAZIONE", richiesto(2) && !SR && zeri("locazione", "locazione_nuova")},
        {"MATRICOLA", LE && !SR && ((R(3, "1") && vuoti("matricola", "matricola_nuova")) || R(3, "2"))},
        {"CIFRE", richiesto(4) && LE && !SR && vuoti("cifre", "cifre_nuove")},
        {"CLASSE O CALIBRO", richiesto(5) && LE && !SR && zeri("classe", "classe_nuova")},
        {"ANNO",
         LE && !SR &&
             ((R(6, "1") && zero(v("anno")) && v("anno_nuovo").isEmpty()) || (R(6, "2") && v("anno_nuovo").isEmpty()))},
        {"CIVICO", (R(7, "1") && v("civico_nuovo").isEmpty() && IsValoreCensimentoMancante(v("civico"))) || R(7, "2")},
        {"FABBRICANTE", richiesto(8) && !SR && zeri("fabbricante", "fabbricante_nuovo")},
        {"MODELLO", richiesto(9) && !SR && zeri("modello", "modello_nuovo")},
        {"MARCA", richiesto(10) && !SR && zeri("marca", "marca_nuova")},
        {"CATEGORIA MERCEOLOGICA",
         richiesto(11) && !SR && zeri("categoria_merceologica", "categoria_merceologica_nuova")},
        {"PORTATA", richiesto(12) && !SR && vuoti("portata", "portata_nuova")},
        {"UBICAZIONE", richiesto(13) && !SR && vuoti("ubicazione", "ubicazione_nuova")},
        {"DATA PRIMO PASSAGGIO", richiesto(14) && v("data_primo_passaggio").isEmpty()},
        {"POSIZIONE GPS", richiesto(15) && v("latitudine").isEmpty()},
        {"QUADRANTE",
         richiesto(16) && LE && !SR && vuotoOZero(v("tipo_quadrante")) && vuotoOZero(v("tipo_quadrante_nuovo"))},
        {"MATERIALE", richiesto(17) && LE && !SR && zero(v("materiale_nuovo"))},
        {"INDIRIZZO/CIVICO",
         richiesto(18) && Fuzioni::Trim(v("indirizzo_nuovo")).isEmpty() && v("localita_nuova").isEmpty() &&
             v("civico_nuovo").isEmpty() &&
             (azienda != u"MULVO" ||
              QStringLiteral("|AG|CL|CT|EN|ME|PA|RG|SR|TP|CZ|RC|VV|CS|KR|").contains('|' + v("provincia") + '|'))},
    };
    // No early exit: a later entry overwrites an earlier one, so the order of the table decides
    // which label is returned.
    QString esito;
    for (const Voce &x : voci)
        if (x.manca)
            esito = QLatin1String(x.etichetta);
    if (azienda == u"DULM_PROD" || azienda == u"DULM" || azienda == u"DULM_TEST") {
        const QString s = v("segn1");
        if (s == u"X" || s == u"S7" || s == u"4")
            esito.clear();
    }
    return esito;
}

} // namespace esportazione
