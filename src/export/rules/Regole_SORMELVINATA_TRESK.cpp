// SORMELVINATA, SORMELVINATA_2023, TRESK_SERVIZI (and ZJ) and TRESK_SERVIZI_2023 (and its two
// variants): fixed-width records with record-type marks and the notice data; a disconnection job
// gets a record of its own.

#include "export/Smistamento.h"
#include "export/rules/Esiti_Preavviso.h"
#include "export/rules/Record_Distacco.h"
#include "export/rules/Regole_Clienti.h"
#include "export/rules/Regole_Comuni.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/text/Fuzioni_Date.h"

namespace esportazione::regole {

namespace {

// Finishes a fixed-width record for four dispatch names through one function, regola. A
// disconnection reading has its whole record replaced and goes no further; any other gets the
// record-type marks and then what its variant adds. The variants differ mostly in the notice:
// Sormelvinata and Tresk write it when its data is complete, Tresk2023 writes the parts it can,
// and Sormelvinata2023 requires it for access N and P and reports what is missing. All of them
// change ctx.record through the same RecordFisso.
enum class Variante { Sormelvinata, Sormelvinata2023, Tresk, Tresk2023 };

// The tests are independent, so one reading can carry several marks. For Tresk2023 notes, address
// changes and meter changes all fall on mark E, while the other variants use U for a note and C
// for a meter change; a new serial number sets A in every variant.
void marche(const RecordLettura &l, RecordFisso &r, Variante v)
{
    const bool v2023 = v == Variante::Tresk2023;
    // Code "1" is not passed on: its two positions are blanked.
    if (l[QStringLiteral("segn1")] == u"1")
        r.Inserisci(QStringLiteral("segn1"), Spazi(2));
    if (!l[QStringLiteral("Nota")].isEmpty())
        r.Inserisci(v2023 ? QStringLiteral("NEW_RecordTipoE") : QStringLiteral("NEW_RecordTipoU"), QStringLiteral("*"));
    if (VariazioneIndirizzo(l) || !l[QStringLiteral("acc_nuova")].isEmpty())
        r.Inserisci(QStringLiteral("NEW_RecordTipoE"), QStringLiteral("*"));
    if (VariazioneContatore(l))
        r.Inserisci(v2023 ? QStringLiteral("NEW_RecordTipoE") : QStringLiteral("NEW_RecordTipoC"), QStringLiteral("*"));
    if (!l[QStringLiteral("matricola_nuova")].isEmpty())
        r.Inserisci(QStringLiteral("NEW_RecordTipoA"), QStringLiteral("*"));
}

bool avvisoCompleto(const RecordLettura &l)
{
    for (const char *c : {"data_fine", "fascia_oraria", "esito_contatto", "modalita_preavviso"})
        if (Vuoto(l[QLatin1String(c)]))
            return false;
    return true;
}

// The notice's date and time from the reading's delivery text; false when it holds no date.
bool dataOraDaEsitoContatto(const RecordLettura &l, RecordFisso &r)
{
    const QString esito = Tr(l[QStringLiteral("esito_contatto")]);
    if (!Fuzioni::IsData(esito.left(10)))
        return false;
    // The date is the first ten characters and the time the last five, whatever stands between
    // them: "17/05/2023 10:45" gives "17052023" and "1045". Nothing is written unless the date
    // test above has passed.
    r.Inserisci(QStringLiteral("NEW_data_preavviso"), esito.left(10).remove(QLatin1Char('/')));
    r.Inserisci(QStringLiteral("NEW_ora_preavviso"), esito.right(5).remove(QLatin1Char(':')));
    return true;
}

void marcaSormelvinata2023(const RecordLettura &l, RecordFisso &r)
{
    const QString nuova = Tr(l[QStringLiteral("marca_nuova")]), marca = l[QStringLiteral("marca")];
    // The new make wins only if it is filled, is neither "0" nor "999", and differs from the old
    // one. With old make "7", a new "12" gives "12", while a new "999" keeps "7".
    const QString scelta = !nuova.isEmpty() && nuova != u"0" && nuova != u"999" && nuova != Tr(marca) ? nuova : marca;
    r.Inserisci(
        QStringLiteral("NEW_marca"),
        Riempi(MySql::TrascodificaCatalogo(QStringLiteral("marca"), scelta, QStringLiteral("<"),
                                           int(l.Intero(QStringLiteral("Appalto_id"))), QStringLiteral("DESCRIZIONE")),
               "SS", 3));
}

// Called only for access N or P. The mode decides where the date and time come from: values
// between 0 and 4 use MomentoPreavviso, values from 4 up use the text in esito_contatto.
void preavvisoSormelvinata2023(ContestoRegola &ctx, RecordFisso &r)
{
    const RecordLettura &l = ctx.lettura;
    const double m = Valore(l[QStringLiteral("modalita_preavviso")]);
    // Written as a negation so that a value that is not a number would also count as missing. The
    // return leaves the mode and presence fields untouched.
    if (!(m > 0)) {
        PreavvisoMancante(ctx, Mancante609,
                          QStringLiteral("PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: "));
        return;
    }
    if (m < 4) {
        // Two failures are kept apart: no moment at all is reported as a missing notice, a moment
        // without a usable day as a missing date.
        if (const std::optional<QString> momento = MomentoPreavviso(ctx, true)) {
            const QString giorno = GiornoDelMomento(*momento);
            if (giorno.isEmpty()) {
                DataPreavvisoMancante(ctx, DataMancante609);
            } else {
                r.Inserisci(QStringLiteral("NEW_data_preavviso"), QString(giorno).remove(QLatin1Char('/')));
                // The time sits after the ten characters of the date and one separator:
                // "2023-05-17 10:45:00" gives "1045".
                r.Inserisci(QStringLiteral("NEW_ora_preavviso"), momento->mid(11, 5).remove(QLatin1Char(':')));
            }
        } else {
            PreavvisoMancante(
                ctx, Mancante609,
                QStringLiteral("PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su lavorazione con progressivo: "));
        }
    } else if (Vuoto(l[QStringLiteral("esito_contatto")])) {
        PreavvisoMancante(
            ctx, QStringLiteral("PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE "),
            QStringLiteral("PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su lavorazione con progressivo: "));
    } else if (!dataOraDaEsitoContatto(l, r)) {
        DataPreavvisoMancante(
            ctx, QStringLiteral("DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: "));
    }
    const QString modo = l[QStringLiteral("modalita_preavviso")];
    static const Conversione modi[] = {{"1", "SMS"}, {"2", "MAIL"}, {"3", "TEL"}, {"4", "ALTRO"}};
    // Reached from each branch above, including those that reported something and came back. A
    // mode outside the table falls back to one blank.
    r.Inserisci(QStringLiteral("NEW_modalita_preavviso"), Converti(modi, modo, Spazi(1)));
    if (modo == u"4") {
        // Either of the two signal fields may carry FV, and one is enough for "S".
        const bool fv = l[QStringLiteral("segn1")] == u"FV" || l[QStringLiteral("segn2")] == u"FV";
        r.Inserisci(QStringLiteral("NEW_utente_presente"), fv ? QStringLiteral("S") : QStringLiteral("N"));
    }
}

// Three parts with different conditions: the mode needs access N or P and complete notice data,
// the date and time need only the complete data, and the presence flag depends on the mode and on
// FV alone.
void tresk2023(const RecordLettura &l, RecordFisso &r)
{
    const QString acc = l[QStringLiteral("ACC")], modo = l[QStringLiteral("modalita_preavviso")];
    const bool completo = avvisoCompleto(l);
    if ((acc == u"N" || acc == u"P") && completo) {
        static const Conversione modi[] = {{"1", "SMS"}, {"2", "MAIL"}, {"3", "TEL"}, {"4", "CARTA"}};
        r.Inserisci(QStringLiteral("NEW_modalita_preavviso"), Converti(modi, modo, Spazi(1)));
    }
    // The result is not used: if the text holds no date, the date and time fields simply stay as
    // they were.
    if (completo)
        dataOraDaEsitoContatto(l, r);
    const bool fv = l[QStringLiteral("segn1")] == u"FV" || l[QStringLiteral("segn2")] == u"FV";
    // Only mode "4" gets a letter. Mode "4" with FV in segn2 gives "S", mode "4" without FV gives
    // "N", and mode "2" gives a blank.
    r.Inserisci(QStringLiteral("NEW_utente_presente_al_cartello"),
                modo != u"4" ? Spazi(1) : (fv ? QStringLiteral("S") : QStringLiteral("N")));
}

void regola(ContestoRegola &ctx, Variante v)
{
    const RecordLettura &l = ctx.lettura;
    // The return comes before RecordFisso is opened, so no marks or notice fields are laid over
    // the replacement record.
    if (l[QStringLiteral("utente")] == u"STACCO") {
        ctx.record = RecordDistacco(l);
        return;
    }
    RecordFisso r(ctx.record, ctx.tracciato);
    marche(l, r, v);
    // The order of the conditions matters, because dataOraDaEsitoContatto writes to the record as
    // it tests: it must run only for the right variants and complete data. The mode, taken from
    // extra, follows only when a date was written.
    if ((v == Variante::Sormelvinata || v == Variante::Tresk) && avvisoCompleto(l) && dataOraDaEsitoContatto(l, r))
        r.Inserisci(QStringLiteral("NEW_modalita_preavviso"), Car(l[QStringLiteral("extra")], 179, 5));
    if (v == Variante::Tresk) {
        const QString codice = Tr(l[QStringLiteral("codice_utente")]);
        // The last three characters are dropped before the code is fitted to eight positions:
        // "12345678" leaves "12345". A code of three characters or fewer leaves nothing.
        r.Inserisci(QStringLiteral("codice_utente"), Riempi(codice.size() > 3 ? codice.chopped(3) : QString(), "N", 8));
    }
    if (v == Variante::Tresk2023)
        tresk2023(l, r);
    if (v == Variante::Sormelvinata2023) {
        marcaSormelvinata2023(l, r);
        const QString acc = l[QStringLiteral("ACC")];
        if (acc == u"N" || acc == u"P")
            preavvisoSormelvinata2023(ctx, r);
    }
}

} // namespace

void RegistraSORMELVINATA_TRESK(RegistroRegole &registro)
{
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_SORMELVINATA"),
                      [](ContestoRegola &ctx) { regola(ctx, Variante::Sormelvinata); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_SORMELVINATA_2023"),
                      [](ContestoRegola &ctx) { regola(ctx, Variante::Sormelvinata2023); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TRESK_SERVIZI"),
                      [](ContestoRegola &ctx) { regola(ctx, Variante::Tresk); });
    registro.Registra(QStringLiteral("OPERAZIONI_FINALI_TRESK_SERVIZI_2023"),
                      [](ContestoRegola &ctx) { regola(ctx, Variante::Tresk2023); });
}

} // namespace esportazione::regole
