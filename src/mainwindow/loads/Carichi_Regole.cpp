/*
 * Builds and runs the SQL checks and updates that surround a reservation. The law-609 gate tests
 * the condition of the readings about to be taken against what the load already holds, so it has
 * to run before they are written. The sub-meter check and the plan's updates select readings by
 * work order and load, so they need the new readings already in it. PreparaPianificazione218 fills
 * a Piano218 with rule and deadline, and ImpostaPianificazione218 later turns that object into
 * updates. Failures go back to the caller as false or as an empty optional.
 */
#include "mainwindow/loads/Carichi_Regole.h"

#include "shared/database/MySql_Conteggio.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace carichi {

namespace {

// Work order, load and terminal numbers are pasted into the SQL unquoted after this trim, so they
// must already be plain numbers; an empty one would leave a malformed statement.
QString n(const QString &t)
{
    return Fuzioni::Trim(t);
}

} // namespace

// The text of condizione is followed by an "and", so it must not be empty and has to bracket any
// top-level "or"; otherwise the acc test would bind to its last branch alone.
bool ControlloLegge609(const LavorazioneAperta &lav, const QString &condizione, const QString &carico)
{
    // Only whether one inaccessible reading is among those about to be taken matters.
    const MySql::Conteggio inaccessibili = MySql::Conta("select count(*) from (select id from letture where " +
                                                        condizione + " and acc in ('N','P') limit 1) v");
    // An unread count does not refuse yet: the empty-load test below can still let the reservation
    // through.
    if (inaccessibili.Letto() && inaccessibili.Oppure(0) == 0)
        return true;
    // An empty load takes any reading.
    const QString base = " from letture where progressivo=" + n(lav.numero) + " and carico=" + n(carico);
    const MySql::Conteggio nelCarico = MySql::Conta("select count(*)" + base);
    if (nelCarico.Letto() && nelCarico.Oppure(0) == 0)
        return true;
    // From here on the answer is no; this count just selects the wording of the refusal.
    const MySql::Conteggio pianificate =
        MySql::Conta("select count(*)" + base +
                     " and ifnull(data_fine,'')<>'' and ifnull(fascia_oraria,'')<>'' and acc in ('N','P')");
    if (!inaccessibili.Letto() || !nelCarico.Letto() || !pianificate.Letto()) {
        main_prg::MostraPassoFallito("Controllo legge 609", "Impossibile verificare la legge 609 sul carico " +
                                                                n(carico) + ": nessuna utenza è stata inserita.");
        return false;
    }
    main_prg::MostraMessaggio("!", "Controllo legge 609",
                              pianificate.Oppure(0) > 0
                                  ? "Impossibile inserire nuove utenze non accessibili, in un carico oggetto di "
                                    "programmazione (data_fine e fascia_oraria) per la legge 609!"
                                  : "Impossibile inserire nuove utenze non accessibili in un carico esistente per la "
                                    "legge 609!");
    return false;
}

std::optional<qint64> ContaDefalchiMancanti(const LavorazioneAperta &lav, const QString &carico, QStringList &matricole)
{
    matricole.clear();
    const QString numero = n(lav.numero);
    // Every parent serial of the load with its count in the load and in the whole work order, in
    // one statement.
    const QString sql = "select c.padre, c.tot_car, count(l.id) as tot_lav from (select matricola_contatore_padre as "
                        "padre, count(*) as tot_car from letture where progressivo=" +
                        numero + " and carico=" + n(carico) +
                        " and stato='RIS' and ifnull(matricola_contatore_padre,'')<>'' group by "
                        "matricola_contatore_padre) c inner join letture l on l.progressivo=" +
                        numero + " and l.matricola_contatore_padre=c.padre group by c.padre, c.tot_car";
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, sql)) {
        main_prg::ScriviLog("### Query che ha dato errore > " + sql);
        return std::nullopt;
    }
    qint64 mancanti = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        // With 3 RIS readings in the load and 5 under the same parent in the work order, this
        // gives 2. The join finds the load's own readings again, so the difference does not go
        // negative; a complete group gives 0 and its serial stays out of matricole.
        const qint64 diff = rs.TxtNum("tot_lav").toLongLong() - rs.TxtNum("tot_car").toLongLong();
        if (diff != 0) {
            mancanti += diff;
            matricole << rs.Txt("padre");
        }
    }
    return mancanti;
}

std::optional<qint64> VerificaDefalchi(const LavorazioneAperta &lav, const QString &carico, const QString &terminale)
{
    QStringList matricole;
    const std::optional<qint64> mancanti = ContaDefalchiMancanti(lav, carico, matricole);
    if (!mancanti)
        return std::nullopt;
    // A load with nothing missing ends here without a question. Past this point matricole holds at
    // least one serial, so the "in" list below cannot be empty.
    if (*mancanti <= 0)
        return 0;
    if (!main_prg::MostraMessaggio("?", "Verifica defalchi",
                                   "Per completare i defalchi mancano " + QString::number(*mancanti) +
                                       " utenze, vuoi aggiungerle al carico?"))
        return 0;
    // One placeholder per serial, bound in the same order: two groups give "?,?" and two values.
    QStringList segnaposti;
    QVariantList valori;
    for (const QString &m : matricole) {
        segnaposti << "?";
        valori << m;
    }
    // Takes free readings only. The number in the question covers the groups' readings in whatever
    // load or state, so fewer may be added than were asked about.
    const QString sql = "update letture set stato='RIS', carico=" + n(carico) + ", terminale=" + n(terminale) +
                        " where progressivo=" + n(lav.numero) +
                        " and carico=0 and terminale=0 and stato='NUL' and matricola_contatore_padre in (" +
                        segnaposti.join(',') + ")";
    if (!MySql::EseguiQuery(1, sql, valori)) {
        main_prg::ScriviLog("### Query che ha dato errore > " + sql);
        return std::nullopt;
    }
    return MySql::RigheModificate;
}

// The first matching case wins, so the client-specific rules must stay ahead of the general ones.
// The moving variant skips the first two cases and uses a shorter client list in the third.
Regola218 SceltaRegola218(const QString &cliente, const QString &codice, bool legge609, const QString &fornituraTipo,
                          bool spostamento)
{
    const QString c = cliente.toUpper();
    if (!spostamento && c == "FELSORBI" && QStringList{"XZ_PROD", "XZ_TEST", "XZ", "BASE"}.contains(codice))
        return {"a.fornitura='A' and a.modalita_preavviso > 0 and a.contatto_preavviso <> ''", false};
    if (!spostamento &&
        ((c == "FELSORBI" && QStringList{"TRUMELA", "TRUMELA_TEST", "TRUMELA_GOOGLE"}.contains(codice)) ||
         codice == "DRIBOSA"))
        return {"a.fornitura='A'", false};
    const QStringList norb = spostamento ? QStringList{"NORB", "ILVO CAVURDIANO"}
                                         : QStringList{"NORB", "ILVO CAVURDIANO", "NORB_SOSTITUZIONI"};
    // These clients get a deadline whether or not legge609 is set. The "or" is bracketed because
    // ImpostaPianificazione218 appends the condition after an "and".
    if (norb.contains(c))
        return {"a.fornitura='A' and ((a.modalita_preavviso > 0 and a.contatto_preavviso <> '') or (acc in "
                "('N','P'))) ",
                true};
    // The general rule, shared by the moving variant and the final fallback; they differ in the
    // deadline, which only the moving variant can ask for, under law 609.
    const QString ultima = "a.fornitura='A' and a.acc in ('N','P') and a.modalita_preavviso > 0 and "
                           "a.contatto_preavviso <> '' and b.caricoterminali_fascia_oraria <> ''";
    if (spostamento)
        return {ultima, legge609};
    // Without the acc test of the general rule, so accessible readings are dated too.
    if (codice.toUpper() == "SOMBREL_SPA" && fornituraTipo.toUpper() == "Y")
        return {"a.fornitura='A' and a.modalita_preavviso > 0 and a.contatto_preavviso <> '' and "
                "b.caricoterminali_fascia_oraria <> ''",
                legge609};
    // Mode 4 qualifies here even without a contact. The deadline update touches mode 4 readings
    // that have a data_fine, so they must be dated first to receive it.
    if (legge609)
        return {"a.fornitura='A' and a.acc in ('N','P') and ((a.modalita_preavviso > 0 and a.contatto_preavviso <> "
                "'') or (a.modalita_preavviso = 4)) and b.caricoterminali_fascia_oraria <> ''",
                true};
    return {ultima, false};
}

bool PreparaPianificazione218(const LavorazioneAperta &lav, const Fuzioni::RecordAppalto &appalto,
                              const QString &carico, bool spostamento, Piano218 &piano)
{
    // Clears what an earlier call left: an empty scadenza is how ImpostaPianificazione218 knows
    // there is no deadline to write.
    piano = {};
    piano.regola =
        SceltaRegola218(appalto.ente_nome, main_prg::Azienda, appalto.legge_609, appalto.fornitura_tipo, spostamento);
    if (!piano.regola.scadenza)
        return true;
    auto ferma = [&] {
        main_prg::MostraMessaggio("#", "Errore 218", "Errore recupero data out carico per gestione data_limite_avviso");
        main_prg::ScriviLog("### Errore generato al recupero della data_out del carico: " + carico +
                            " nella lavorazione: " + lav.numero);
        return false;
    };
    const QString dataOut = Fuzioni::recupera_data_out_carico(lav.numero, carico);
    if (!Fuzioni::IsData(dataOut))
        return ferma();
    const QString s = Fuzioni::CalcolaDataLimiteAvviso(dataOut, carico);
    // The deadline arrives as yyyy-mm-dd, while the check is given dd/mm/yyyy: characters 8-9, 5-6
    // and 0-3 are put in that order. The unchanged form is the one kept in the plan.
    if (!Fuzioni::IsData(s.mid(8, 2) + "/" + s.mid(5, 2) + "/" + s.mid(0, 4)))
        return ferma();
    piano.scadenza = s;
    return true;
}

bool ImpostaPianificazione218(const LavorazioneAperta &lav, const QString &carico, const Piano218 &piano)
{
    const QString dove =
        " where a.progressivo=" + n(lav.numero) + " and a.carico=" + n(carico) + " and " + piano.regola.condizione;
    // The load's end date is text in day, month, year order; its last four characters, the two
    // from the fourth on and the first two are joined with dashes into yyyy-mm-dd. The rule's
    // condition uses the aliases a and b, so it depends on this join.
    const QString date = "update letture a inner join caricoterminali b on a.carico=b.caricoterminali_id set "
                         "a.data_fine=concat(right(b.caricoterminali_data_out,4),'-',substr(b.caricoterminali_data_"
                         "out,4,2),'-',left(b.caricoterminali_data_out,2)), a.fascia_oraria=b.caricoterminali_fascia_"
                         "oraria" +
                         dove;
    if (!MySql::EseguiQuery(1, date)) {
        main_prg::MostraMessaggio("#", "Errore 218", "Errore inserimento data e fascia sulle utenze");
        main_prg::ScriviLog("### Query che ha dato errore > " + date);
        return false;
    }
    if (piano.scadenza.isEmpty())
        return true;
    // Has to follow the first update, because it filters on the data_fine written there.
    const QString scadenza = "update letture set data_limite_avviso=? where progressivo=" + n(lav.numero) +
                             " and carico=" + n(carico) +
                             " and fornitura='A' and modalita_preavviso=4 and ifnull(data_fine,'')<>''";
    // The dates are already written when this fails, so false does not mean that nothing changed
    // unless the caller rolls back.
    if (!MySql::EseguiQuery(1, scadenza, {piano.scadenza})) {
        main_prg::MostraMessaggio("#", "Errore 218", "Errore inserimento data_limite_avviso");
        main_prg::ScriviLog("### Query che ha dato errore > " + scadenza);
        return false;
    }
    return true;
}

} // namespace carichi
