/*
 * Takes the form's values in DatiSalvataggio through three stages: the checks, the composing of
 * one update statement, and its execution with the activity answers in a transaction. btSalva
 * drives the whole and is the one place that closes up the slots and applies the band rules, so
 * both have happened before the statement is composed. EsitoControlli carries the note codes and
 * their table indices from the checks to the composer. The composer writes nothing to the readings
 * itself, which lets btSalva call it once just to learn whether date and time are locked.
 */
#include "editor/reading/Edita_Lettura_Salva.h"

#include "editor/reading/Edita_Lettura_Dati.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace edita {

void ChiudiSlot(std::array<QString, 3> &s)
{
    // Moves only into an empty slot, so no code is ever overwritten. A slot holding blanks counts
    // as filled, since isEmpty does not trim.
    auto sposta = [&s](int da, int a) {
        if (s[size_t(a)].isEmpty() && !s[size_t(da)].isEmpty()) {
            s[size_t(a)] = s[size_t(da)];
            s[size_t(da)].clear();
        }
    };
    // The order matters. From "", B, C the first move does nothing because slot 1 is taken, the
    // second brings B to slot 0, and the last brings C into the slot B left. From "", "", C the
    // first two moves carry C down one step at a time.
    sposta(2, 1);
    sposta(1, 0);
    sposta(2, 0);
    sposta(2, 1);
}

QString CodiceSlot(const QString &slot)
{
    // The code must be followed by enough blanks to fill the five characters: "FV   text" gives
    // "FV", while "FV text" would give "FV te".
    return slot.left(5).trimmed();
}

namespace {

// The result is false in every case, so a check can show its message and refuse in one return
// statement.
bool rifiuta(const QString &tipo, const QString &titolo, const QString &testo)
{
    main_prg::MostraMessaggio(tipo, titolo, testo);
    return false;
}

// Indices count from 1 here. Zero, a negative or one past the last code gives nullptr, which
// callers take as "no code in this slot".
const Fuzioni::RecordSegnalazione *codice(int indice)
{
    return indice > 0 && indice <= Fuzioni::NumeroSegnalazioni() ? &Fuzioni::TabellaSegnalazioni[size_t(indice)]
                                                                 : nullptr;
}

// Looks for a value that one of the three codes demands and the form lacks. Requests are tried in
// table order, not slot order, so with several values missing the user hears of one per attempt,
// new digits first. `riga` is written only on refusal.
bool richieste(const DatiSalvataggio &d, const EsitoControlli &c, const QString &nota, int *riga)
{
    struct Richiesta {
        bool Fuzioni::RecordSegnalazione::*flag;
        QString valore;
        int riga; // -1: no cell
        const char *titolo;
        const char *testo;
    };
    // For column 5 the index into `nuovi` is also the grid row counted from 0, hence the equal
    // numbers. The note has no cell, and the location sits in column 7, so both give -1.
    const Richiesta richieste[] = {
        {&Fuzioni::RecordSegnalazione::flag_cifre, d.nuovi[7], 7, "Richiesta nuove cifre",
         "Attenzione! Una segnalazione prodotta prevede di specificare le nuove cifre contatore. Prego provvedere"},
        {&Fuzioni::RecordSegnalazione::flag_civico, d.nuovi[2], 2, "Richiesta nuovo civico",
         "Attenzione! Una segnalazione prodotta prevede di specificare il nuovo civico. Prego provvedere"},
        {&Fuzioni::RecordSegnalazione::flag_indirizzo, d.nuovi[1], 1, "Richiesta nuovo indirizzo",
         "Attenzione! Una segnalazione prodotta prevede di specificare il nuovo indirizzo. Prego provvedere"},
        {&Fuzioni::RecordSegnalazione::flag_matricola, d.nuovi[6], 6, "Richiesta nuova matricola",
         "Attenzione! Una segnalazione prodotta prevede di specificare la nuova matricola contatore. Prego "
         "provvedere"},
        {&Fuzioni::RecordSegnalazione::flag_nota, nota, -1, "Richiesta Nota",
         "Attenzione! Una segnalazione prodotta prevede di specificare una nota libera del letturista. Prego "
         "provvedere"},
        {&Fuzioni::RecordSegnalazione::flag_ubicazione, d.nuovi[19], -1, "Richiesta Ubicazione",
         "Attenzione! Una segnalazione prodotta prevede di specificare l'ubicazione del contatore. Prego provvedere"},
    };
    for (const Richiesta &r : richieste) {
        if (!r.valore.trimmed().isEmpty())
            continue;
        for (int i : c.indice)
            if (const Fuzioni::RecordSegnalazione *s = codice(i); s && s->*r.flag) {
                *riga = r.riga;
                return rifiuta("!", QString::fromUtf8(r.titolo), QString::fromUtf8(r.testo));
            }
    }
    return true;
}

} // namespace

EsitoControlli SUPERA_CONTROLLI(const DatiSalvataggio &d, const QDate &oggi)
{
    // ok starts false and turns true only at the very end, so each early return below is a
    // refusal.
    EsitoControlli c;
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(d.Appalto_id);
    if (!ap) {
        // An unknown contract stops the save with a log line and no message from here. Everything
        // after this point relies on `ap` being set.
        main_prg::ScriviLog("### Errore imprevisto nella funzione SUPERA CONTROLLI in Edita Lettura [ appalto " +
                            QString::number(d.Appalto_id) + " ]");
        return c;
    }
    const QString cliente = ap->ente_nome.toUpper();
    const QString lettura = d.lettura.trimmed();
    if (!Fuzioni::IsData(d.data)) {
        rifiuta("#", "Dato Errato", "La data lettura non è valida. Prego correggerla");
        return c;
    }
    // Positive for past dates, negative for future ones. Exactly 30 days passes without a
    // question, 31 asks. Answering yes goes on to the remaining checks.
    const qint64 giorni = Fuzioni::ValoreData(d.data).daysTo(oggi);
    if (giorni > 30 &&
        !main_prg::MostraMessaggio("?", "Data obsoleta",
                                   "Attenzione! La lettura che si sta salvando possiede una data obsoleta. Si "
                                   "desidera salvare ugualmente?"))
        return c;
    if (giorni < 0 &&
        !main_prg::MostraMessaggio("?", "Data anomala",
                                   "Attenzione! La lettura che si sta salvando possiede una data futura. Si desidera "
                                   "salvare ugualmente?"))
        return c;
    // Only a dot counts as the decimal sign: "12,5" is refused here as lacking decimals, "12.5"
    // passes. An empty reading skips both decimal checks.
    if (cliente != "LIMBRASOTO" && !lettura.isEmpty() && !d.lettura.contains('.') && ap->flag_decimali) {
        rifiuta("#", "Decimali mancanti", "Attenzione! Questa lettura richiede cifre decimali");
        return c;
    }
    if (d.azienda != "BIRGANO" && cliente != "JEB_2020" && cliente != "LIMBRASOTO" && !lettura.isEmpty() &&
        d.lettura.contains('.') && !ap->flag_decimali) {
        rifiuta("#", "Decimali non ammessi", "Attenzione! Questa lettura NON richiede cifre decimali");
        return c;
    }
    const qint16 ente = ap->ente_id;
    // The range test guards the table index. An id outside it gives an empty name, which is not
    // the exempt one, so the compulsory code check below still applies.
    const QString nomeEnte = ente >= 0 && ente <= 150 ? Fuzioni::TabellaEnti[size_t(ente)].ente_nome.toUpper() : "";
    if (!d.sostituzioneVisibile && nomeEnte != "JEB_2020") {
        // For supply type P the code is typed in the sealing panel, so a visit without a reading
        // is judged by that one.
        const QString codiceVisita = ap->fornitura_tipo == "P" ? d.pioSegn : d.slot[0];
        // Two contract flags, two cases: a reading with an empty first slot, and a visit with
        // neither reading nor code. Either is enough to refuse.
        const bool manca = (!lettura.isEmpty() && d.slot[0].isEmpty() && ap->flag_segn_su_lettura) ||
                           (codiceVisita.trimmed().isEmpty() && lettura.isEmpty() && ap->flag_segn_su_non_lettura);
        if (manca) {
            rifiuta("#", "Segnalazione mancante",
                    "Attenzione! E' obbligatorio accompagnare la lettura con una segnalazione");
            return c;
        }
    }
    // From here on the reading, first code and note come from the panel that the supply type uses:
    // replacement for Y, sealing for P, the main form otherwise. The decimal checks above looked
    // at the main box alone.
    QString r = d.lettura, primo = d.slot[0], nota = d.nota;
    if (ap->fornitura_tipo == "Y") {
        r = d.sosLetturaOld;
        primo = d.sosSegn;
        nota = d.sosNota;
    } else if (ap->fornitura_tipo == "P") {
        r = d.pioLettura;
        primo = d.pioSegn;
        nota = d.pioNota;
    }
    r = r.trimmed();
    nota = nota.trimmed();
    c.segn = {CodiceSlot(primo), CodiceSlot(d.slot[1]), CodiceSlot(d.slot[2])};
    // A code typed in the replacement panel wins over the first slot whatever the supply type.
    if (!d.sosSegn.trimmed().isEmpty())
        c.segn[0] = CodiceSlot(d.sosSegn);
    for (int i = 0; i < 3; ++i)
        c.indice[size_t(i)] = main_prg::GetIndiceSegn(c.segn[size_t(i)]);
    // Needs the indices filled just above. On refusal the row to highlight leaves inside `c`, with
    // ok still false.
    if (!richieste(d, c, nota, &c.rigaDaEvidenziare))
        return c;
    // ComponiAggiornamento puts this serial in the head of the note, so a replacement cannot go on
    // without it.
    if (d.tipoRilevazione.toUpper() == "SOSTITUZIONE" && d.sosMatricolaOld.trimmed().isEmpty()) {
        rifiuta("#", "Dato mancante", "Attenzione! E' obbligatorio specificare la matricola del VECCHIO contatore");
        return c;
    }
    const bool numerica = Fuzioni::IsNumeric(r);
    const Fuzioni::RecordSegnalazione *primoCodice = codice(c.indice[0]);
    // The outcome of the codes must agree with whether the reading is a number, and the first code
    // has the last word. With "123", a reading code first and a non-reading code second pass; the
    // same two swapped are refused, because the first code then no longer excuses the other.
    for (int i : c.indice) {
        const Fuzioni::RecordSegnalazione *s = codice(i);
        if (!s)
            continue;
        if (s->Flag_NON_Lettura && numerica && !(primoCodice && primoCodice->flag_lettura)) {
            rifiuta("#", "INCONGRUENZA",
                    "Attenzione! Stai salvando una lettura con ESITO di NON LETTURA. Prego modifica l'esito");
            return c;
        }
        if (s->flag_lettura && !numerica && !(primoCodice && primoCodice->Flag_NON_Lettura)) {
            rifiuta("#", "INCONGRUENZA",
                    "Attenzione! Stai salvando una NON lettura con ESITO di LETTURA. Prego modifica l'esito");
            return c;
        }
    }
    if (cliente == "SOMBREL" || cliente == "SOMBREL_WUQ") {
        // The code must also be known to the table; an FV without a valid index does not count.
        auto fv = [&c](int i) { return c.indice[size_t(i)] > 0 && c.segn[size_t(i)].toUpper() == "FV"; };
        if (fv(0) && fv(1)) {
            rifiuta("#", "INCONGRUENZA",
                    "Attenzione! Impossibile salvare il codice segnalazione FV anche come seconda segnalazione. Prego "
                    "modifica l'esito");
            return c;
        }
        // Compared in upper case and as a part of the text, so words around the notice mode do not
        // matter.
        if (fv(0) && !d.llegge609.toUpper().contains("PREAVVISO RILASCIATO CON CARTELLO")) {
            rifiuta("#", "INCONGRUENZA",
                    "Attenzione! Impossibile salvare il codice segnalazione FV previsto SOLO per le utenze con "
                    "modalità preavviso 4 (CARTELLO). Prego modifica l'esito");
            return c;
        }
    }
    c.ok = true;
    return c;
}

// Builds the column list and the bound values side by side. Shared fields start from the main form
// and the survey type replaces those its panel owns. Columns left out keep what is stored, which
// is how locked dates and unrecognised seals stay untouched.
Istruzione ComponiAggiornamento(const DatiSalvataggio &d, const EsitoControlli &c, bool *avvisoData)
{
    const Fuzioni::RecordAppalto *ap = Fuzioni::AppaltoDaId(d.Appalto_id);
    const QString tipo = d.tipoRilevazione.toUpper();
    const bool gulvaro = d.azienda == "GULVARO" || d.azienda == "GULVARO_TEST" || d.azienda == "GULVARO_PROD";
    QStringList colonne;
    Istruzione i;
    // Column and value must be added together: the placeholders are matched by position, so a
    // column added without its value would shift all the later ones.
    auto metti = [&](const QString &colonna, const QVariant &valore) {
        colonne << colonna + "=?";
        i.valori << valore;
    };
    // Stores NULL instead of an empty text; used for the catalogue columns.
    auto nulloSeVuoto = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    QString data = d.data, ora = d.ora, nota = d.nota, segn1 = c.segn[0];
    // Kept apart from the chain below on purpose of flow: this type changes date and time here and
    // then still reaches the last branch, which writes its reading and serial.
    if (tipo == "MULTILETTURE") {
        data = d.multiData;
        ora = d.multiOra;
    }
    if (tipo == "MULTIORARIE" || tipo == "ENERGIA") {
        metti("extra", d.extra);
        metti("matricola_nuova", d.nuovi[6]);
        metti("lettura", d.lettura);
    } else if (tipo == "SOSTITUZIONE") {
        segn1 = CodiceSlot(d.sosSegn);
        data = d.sosData;
        ora = d.sosOra;
        if (!gulvaro) {
            // The old meter's serial lives in the note's head; the replacement note takes the rest.
            const QString resto = d.sosNota.isEmpty() ? Fuzioni::EliminaInStr(d.nota, "MAT_OLD[", "]") : d.sosNota;
            // With serial "123" and replacement note "cambio" the stored note is "MAT_OLD[123]
            // cambio". Without a replacement note the reading's own is used, its earlier head
            // taken out first so that heads do not pile up.
            nota = "MAT_OLD[" + d.sosMatricolaOld.trimmed() + "] " + resto;
        }
        metti("lettura", d.sosLetturaOld);
        metti("lettura_nuova", d.sosLetturaNew);
        if (!gulvaro)
            metti("flag_contatore_padre", d.sosValidazione ? 1 : 0);
        metti("matricola_nuova", d.sosMatricolaNew);
    } else if (tipo == "PIOMBATURA") {
        segn1 = CodiceSlot(d.pioSegn);
        data = d.pioData;
        ora = d.pioOra;
        nota = d.pioNota;
        metti("lettura", d.pioLettura);
        metti("flag_contatore_padre", d.pioValidazione ? 1 : 0);
        metti("matricola_nuova", d.nuovi[6]);
    } else {
        metti("lettura", d.lettura);
        metti("matricola_nuova", d.nuovi[6]);
    }
    // The register update in scriviSalvataggio asks for stato='LET'; it finds the row because this
    // statement has run before it.
    metti("stato", "LET");
    metti("editata_da_programma", 1);
    const QString cliente = ap ? ap->ente_nome.toUpper() : QString();
    const bool bloccata =
        ap && ap->legge_609 &&
        (cliente == "NORB2017" || cliente == "ILVO VASTRONE 2017" || cliente == "SOMBREL" || cliente == "SOMBREL_WUQ");
    // Set on every call that passes the pointer, to false as well, so the caller need not reset
    // it.
    if (avvisoData)
        *avvisoData = bloccata;
    if (!bloccata) {
        metti("data_lettura", data);
        // Without a valid real date the column is left out and the stored one remains.
        if (Fuzioni::IsData(d.dataReale))
            metti("data_reale_lettura", d.dataReale);
        metti("ora_lettura", ora);
    }
    metti("nota", nota);
    // btSalva fills `eseguita` beforehand; the test on the reading serves callers that leave it
    // empty.
    metti("lettura_eseguita", !d.eseguita.isEmpty()           ? d.eseguita
                              : d.lettura.trimmed().isEmpty() ? QStringLiteral("N")
                                                              : QStringLiteral("E"));
    metti("lettura_correttore", d.correttore);
    metti("lettura_corretta", d.corretta);
    metti("consumo", d.consumo);
    metti("flag", d.flag);
    metti("segn1", segn1);
    // A slot whose picker is hidden is stored as NULL, a shown but empty one as an empty text.
    metti("segn2", d.slotAperto[1] ? QVariant(c.segn[1]) : QVariant());
    metti("segn3", d.slotAperto[2] ? QVariant(c.segn[2]) : QVariant());
    const QStringList testi = {"utente_nuovo",  "indirizzo_nuovo", "civico_nuovo",
                               "barrato_nuovo", "localita_nuova",  "comune_nuovo"};
    // The names follow slots 0 to 5, so their order is fixed. Slot 6, the serial, was written in
    // the branches above because a replacement takes it from its panel.
    for (int s = 0; s < testi.size(); ++s)
        metti(testi[s], d.nuovi[size_t(s)]);
    metti("cifre_nuove", d.nuovi[7]);
    metti("anno_nuovo", d.nuovi[8]);
    metti("acc_nuova", d.nuovi[9]);
    QString luogo = d.nuovi[10];
    // A whole number is taken as the location's id, a blank becomes 0, and other text is looked up
    // by contract and meter position, the new position coming before the known one.
    if (!Fuzioni::IsIntero(luogo.trimmed())) {
        const QString posizione = d.accNuova.isEmpty() ? d.AccessibilitaContatore : d.accNuova;
        luogo = luogo.trimmed().isEmpty()
                    ? QStringLiteral("0")
                    : QString::number(Fuzioni::GetIdLocazione(luogo, qint16(d.Appalto_id), posizione));
    }
    metti("locazione_nuova", luogo.trimmed().toInt());
    const QStringList catalogo = {"classe_nuova", "categoria_merceologica_nuova", "fabbricante_nuovo", "modello_nuovo",
                                  "marca_nuova"};
    // Catalogue names start at slot 11: "marca_nuova", the fifth, takes slot 15.
    for (int s = 0; s < catalogo.size(); ++s)
        metti(catalogo[s], nulloSeVuoto(d.nuovi[size_t(11 + s)]));
    metti("tipo_quadrante_nuovo", d.nuovi[16]);
    metti("portata_nuova", d.nuovi[17]);
    metti("note_nuove", d.nuovi[18]);
    metti("ubicazione_nuova", d.nuovi[19]);
    if (d.azienda != "DORVASCO" && d.azienda != "DORVASCO_TEST") {
        // The whole cell is compared, so "non presente" is not caught by "presente". Text outside
        // these lists leaves -1 and the column is not written.
        const QString s = d.cellaSigillo.trimmed().toLower();
        int sigillo = -1;
        if (s == "non rilevato" || s == "0")
            sigillo = 0;
        else if (s == "sigillo presente" || s == "non presente" || s == "1")
            sigillo = 1;
        else if (s == "installato sigillo" || s == "presente" || s == "2")
            sigillo = 2;
        if (sigillo >= 0)
            metti("presenza_sigillo", sigillo);
    }
    i.testo = "update letture set " + colonne.join(", ") + " where id=?";
    // Bound last because the id's placeholder closes the statement; anything added after it would
    // end up in the where clause.
    i.valori << d.lettura_id;
    return i;
}

namespace {

// The reading and its activities, all or nothing.
bool scriviSalvataggio(const DatiSalvataggio &d, const Istruzione &i, EsitoSalvataggio &e)
{
    // The transaction may run this function again, so the result of the failed attempt is wiped
    // first.
    e = EsitoSalvataggio{};
    e.ultimaIstruzione = i.testo;
    if (!MySql::Esegui(1, i.testo, i.valori, "edita lettura Salva"))
        return false;
    // Copied before the statements below go through MySql too, so the count speaks of the reading
    // alone.
    e.righe = MySql::RigheModificate;
    // Saved LET, the reading is no longer the one an export run took (it was SEL before): that run's
    // marking no longer finds it as it wrote it, and stops.
    if (!letture_spedizione::Rilascia(d.lettura_id, "edita lettura Salva"))
        return false;
    e.ok = true;
    // Holds references into `d`, which outlives the loop, so no text is copied.
    struct Risposta {
        const QString &etichetta;
        const char *attesa;
        const char *nome;
        const QString &valore;
    };
    const Risposta risposte[] = {{d.etichetta20, "Annot. utenza", "annotazioni_utenza", d.valore20},
                                 {d.etichetta21, "Attività svolte", "operation", d.valore21}};
    for (const Risposta &r : risposte) {
        // The captions of rows 20 and 21 vary. An answer is stored only when its row shows the
        // expected caption; otherwise the value there belongs to something else.
        if (r.etichetta != QString::fromUtf8(r.attesa))
            continue;
        const QString istruzione = "update letture_attivita set act_value=? where id_lettura=? and act_name=?";
        e.ultimaIstruzione = istruzione;
        if (!MySql::Esegui(1, istruzione, {r.valore, d.lettura_id, QString::fromLatin1(r.nome)},
                           "edita lettura Salva")) {
            e.ok = false;
            return false;
        }
    }
    // Runs after the main update and replaces the reading it wrote with the one in the panel's
    // first row.
    if (d.azienda == "BIRGANO" && d.multiVisibile) {
        // The two registers of the panel: the reading while it is LET, the second into its activities.
        const Istruzione registri[] = {
            {"update letture set lettura=? where id=? and stato='LET'", {d.multiLettura, d.lettura_id}},
            {"update letture_attivita set act_value=?, act_description=? where id_lettura=?",
             {d.multiAttivita, d.multiAttivita, d.lettura_id}}};
        for (const Istruzione &registro : registri) {
            e.ultimaIstruzione = registro.testo;
            if (!MySql::Esegui(1, registro.testo, registro.valori, "edita lettura Salva")) {
                e.ok = false;
                return false;
            }
        }
    }
    return true;
}

} // namespace

EsitoSalvataggio Salva(const DatiSalvataggio &d, const EsitoControlli &c)
{
    EsitoSalvataggio e;
    // Composed outside the transaction, so a repeat sends the same values and does not look the
    // location up again.
    const Istruzione i = ComponiAggiornamento(d, c);
    // Begun again after a conflict with another workstation: the values are the form's, read once.
    if (!MySql::InTransazione(1, [&] { return scriviSalvataggio(d, i, e); }))
        e.ok = false;
    return e;
}

bool btSalva(DatiSalvataggio &d, const QDate &oggi, int *rigaDaEvidenziare)
{
    if (!Fuzioni::VerificaPermesso("edita"))
        return false;
    if (Fuzioni::RifiutaSuMaster(d.idLavorazione, "la lettura non è stata salvata"))
        return false;
    // Must come before the checks, which treat slot 0 as the first code: a single code left in the
    // third slot would be refused as missing. `d` keeps the closed-up slots even if the save is
    // then refused.
    ChiudiSlot(d.slot);
    const EsitoControlli c = SUPERA_CONTROLLI(d, oggi);
    // Handed out before the test on ok, since a row is set only when the checks refuse.
    if (rigaDaEvidenziare)
        *rigaDaEvidenziare = c.rigaDaEvidenziare;
    if (!c.ok)
        return false;
    d.eseguita = d.lettura.trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("E");
    const QString tipo = d.tipoRilevazione.toUpper();
    // One client's registers are edited in their own window, which gives the record and the reading.
    const bool registri = ChiaveCliente(d.Appalto_id, d.azienda) == "PELTORIA|PELTORIA";
    if ((tipo == "MULTIORARIE" || tipo == "ENERGIA") && !registri) {
        d.fasce.cliente = Cliente(d.Appalto_id);
        d.fasce.azienda = d.azienda;
        d.fasce.Appalto_id = d.Appalto_id;
        d.fasce.record = d.extra;
        d.fasce.segn1 = c.segn[0];
        d.fasce.slot1 = d.slot[0];
        d.fasce.lettura = d.lettura;
        const EsitoFasce f = RegoleFasce(d.fasce);
        // Written back before the result is examined, so the caller finds them in `d` even when
        // the save stops here. A refusal without an error text ends with no message from this
        // function.
        d.extra = f.record;
        d.lettura = f.lettura;
        d.fasce.conservato = f.conservato;
        if (!f.errore.isEmpty()) {
            main_prg::MostraMessaggio("#", "Errore Salvataggio Lettura",
                                      "Errore imprevisto durante il salvataggio di una lettura da Edita Lettura [ " +
                                          f.errore + " ]");
            return false;
        }
        if (!f.ok)
            return false;
    }
    bool avvisoData = false;
    // Called for the flag alone and its statement dropped; Salva composes its own. The notice does
    // not stop the save, which goes on without date and time.
    ComponiAggiornamento(d, c, &avvisoData);
    if (avvisoData)
        main_prg::MostraMessaggio("!", "Salvataggio dati lettura",
                                  "con l'appalto " + Cliente(d.Appalto_id) +
                                      " non è possibile modificare/impostare data e ora della lettura");
    const EsitoSalvataggio e = Salva(d, c);
    // The reading and its activity answers are one transaction: any failed statement leaves nothing
    // stored, and the editor keeps what the operator typed.
    if (!e.ok) {
        main_prg::MostraMessaggio(
            "#", "Errore Salvataggio Lettura",
            "Errore imprevisto durante il salvataggio di una lettura da Edita Lettura [EXE_QUERY]");
        return false;
    }
    // An update that matches no row is no SQL error, so ok is true here and the count has to be
    // tested by itself.
    if (e.righe == 0) {
        main_prg::MostraMessaggio("!", "Errore Salvataggio Lettura",
                                  "La lettura con id=" + QString::number(d.lettura_id) +
                                      " non esiste più: nulla è stato salvato");
        return false;
    }
    main_prg::MostraMessaggio("", "Lettura salvata", "La lettura è stata salvata con successo");
    // The logged text is that of the last statement run, with "?" in place of the values; when
    // activity answers were stored it is theirs, not the reading's update.
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Edita Lettura-Salva lettura",
                                        "Modificata lettura - pdr: " + d.pdr + " lav.: " + d.Progressivo +
                                            " Query: " + e.ultimaIstruzione,
                                        d.Progressivo);
    return true;
}

} // namespace edita
