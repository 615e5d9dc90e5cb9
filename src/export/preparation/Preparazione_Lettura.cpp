/*
 * Checks one reading and changes it in place before its layout is applied. A blank extra field
 * throws unless the installation and client are listed as exceptions; after that, values typed for
 * note codes and client labels are put in front of the note. PreparazioneSoloControllo works out
 * from the client and the loaded codes whether that second part could change anything. The note
 * codes are read from shared state, which must already hold those of this reading.
 */
#include "export/preparation/Preparazione_Lettura.h"

#include "export/rules/Regola.h"
#include "shared/Export_Globali.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"

#include <algorithm>

namespace esportazione {

namespace {

// Installations that ship readings without a client record, by client id (0: any client).
bool extraVuotoAmmesso(const QString &azienda, int ente)
{
    struct Eccezione {
        const char16_t *azienda;
        int ente;
    };
    static constexpr Eccezione eccezioni[] = {{u"DORVASCO", 9},      {u"DORVASCO_TEST", 9}, {u"MULVO", 14},
                                              {u"BASE", 7},          {u"WUZ", 9},           {u"ZAQ_METERS", 9},
                                              {u"TRUMELA_GOOGLE", 0}};
    for (const Eccezione &e : eccezioni)
        if (azienda == QStringView(e.azienda) && (e.ente == 0 || e.ente == ente))
            return true;
    return false;
}

// The clients whose new house number goes into the note.
const QStringList &clientiCivicoInNota()
{
    static const QStringList clienti = {"TESK", "TULB_2014", "TULB_TP", "GALZO", "MURTEVLO", "IVU"};
    return clienti;
}

// Each text goes before the earlier ones, so the last added stands first: note "N" with "A" and
// then "B" becomes "B A N".
void anteponiNota(RecordLettura &l, const QString &testo)
{
    l.Imposta(QStringLiteral("nota"), testo + ' ' + l[QStringLiteral("nota")]);
}

} // namespace

void OPERAZIONI_PRELIMINARI_SUL_RECORD_LETTURA(RecordLettura &l, const QString &chiave, const QString &azienda)
{
    if (Fuzioni::Trim(l[QStringLiteral("extra")]).isEmpty()) {
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(int(l.Intero(QStringLiteral("appalto_id"))));
        // A contract that is not found counts as client -1, which matches no listed id; only an
        // installation listed with 0 still passes.
        if (!extraVuotoAmmesso(azienda, a ? a->ente_id : -1))
            throw ArrestoEsportazione(
                QStringLiteral("ERRORE GRAVE"),
                "Il campo Extra della lettura con lavorazione " + l[QStringLiteral("progressivo")] +
                    " e sequenza=" + l[QStringLiteral("sequenza")] + " è vuoto!!!\r\nContattare subito l'assistenza");
    }
    struct Campo {
        const char16_t *nota, *colonna;
    };
    // The order here fixes the order in the note: as each text is put in front, the matricola text
    // ends up before the lettura text.
    static constexpr Campo campi[] = {{u"lettura", u"lettura"},
                                      {u"cifre", u"cifre_nuove"},
                                      {u"civico", u"civico_nuovo"},
                                      {u"indirizzo", u"indirizzo_nuovo"},
                                      {u"matricola", u"matricola_nuova"}};
    // The patterns come from the reading's note codes: a reading without codes has none.
    const bool conNote = std::any_of(Fuzioni::SegnLetturaOut.cbegin(), Fuzioni::SegnLetturaOut.cend(),
                                     [](const QString &s) { return !s.isEmpty(); });
    for (const Campo &c : campi) {
        if (!conNote)
            break;
        QString v = Fuzioni::GetCampoDaNoteSegnalazioni(QString::fromUtf16(c.nota));
        if (v.isEmpty())
            continue;
        const QString colonna = QString::fromUtf16(c.colonna);
        // The pattern's question marks give way to the typed value: "Let. ?" with 123 becomes
        // "Let. 123". A pattern without one goes into the note unchanged. This has to happen
        // before the reading column is emptied below.
        v.replace('?', l[colonna]);
        anteponiNota(l, v);
        // The reading moves into the note and leaves the reading column.
        if (colonna == u"lettura")
            l.Imposta(colonna, {});
    }
    // The labels come after the patterns and so stand before them. TESK is also in the house
    // number list: with 5 digits and number 12 its note begins "Civico:12 Cifre:5".
    if (chiave == u"TESK" && Fuzioni::IsNumeric(l[QStringLiteral("cifre_nuove")]))
        anteponiNota(l, "Cifre:" + l[QStringLiteral("cifre_nuove")]);
    if (clientiCivicoInNota().contains(chiave) && Fuzioni::IsNumeric(l[QStringLiteral("civico_nuovo")]))
        anteponiNota(l, "Civico:" + l[QStringLiteral("civico_nuovo")]);
}

bool PreparazioneSoloControllo(const QString &chiave)
{
    if (chiave == u"TESK" || clientiCivicoInNota().contains(chiave))
        return false;
    using R = Fuzioni::RecordSegnalazione;
    // The whole loaded table is searched, not the codes of one reading: a single pattern that is
    // not blank makes the answer false, so true holds for all the client's readings.
    for (const R &s : Fuzioni::TabellaSegnalazioni)
        for (const QString R::*t :
             {&R::lettura_in_note, &R::cifre_in_note, &R::indirizzo_in_note, &R::civico_in_note, &R::matricola_in_note})
            if (!(s.*t).trimmed().isEmpty())
                return false;
    return true;
}

} // namespace esportazione
