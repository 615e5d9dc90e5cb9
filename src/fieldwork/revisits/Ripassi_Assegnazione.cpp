/*
 * Turns the marked readings of the chosen grid rows into a new revisit load. SelezioneAssegnazione
 * builds one condition from the rows, and AssegnaRipassi uses it for the count, the photo names,
 * the archive and the clearing. That condition asks for flag_controllata='X' and the clearing
 * writes 'R', so whatever needs it must run no later than the clearing; the statements after it
 * find their rows by the new load number. Photo names are asked through the a.nomeFoto callback,
 * whose signature CercaNomeFoto matches, and are written once the transaction is open.
 */
#include "fieldwork/revisits/Ripassi_Assegnazione.h"

#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/PaginaWeb.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QUrl>
#include <optional>

namespace campo {

namespace {

constexpr int TempoMassimoNomeFotoMs = 20000;

// What the clearing leaves of the first visit: each column and its new value.
const char *const Pulizia =
    "utente_nuovo='', indirizzo_nuovo='', civico_nuovo='', barrato_nuovo='', localita_nuova='', comune_nuovo='', "
    "matricola_nuova='', cifre_nuove='', cifre_correttore_nuove='', anno_nuovo='', acc_nuova='', "
    "locazione_nuova=0, classe_nuova=0, categoria_merceologica_nuova=0, fabbricante_nuovo=0, modello_nuovo=0, "
    "marca_nuova=0, matricola_correttore_nuova='', tipo_quadrante_nuovo='', portata_nuova='', note_nuove='', "
    "ubicazione_nuova='', data_lettura='', ora_lettura='', lettura='', lettura_correttore='', "
    "lettura_corretta='', consumo='', segn1='', segn2='', segn3='', flag='', nota='', tentativi=0, "
    // A sign posted on site (notice mode 4) keeps its photo.
    "flag_foto_2=if(modalita_preavviso=4 and flag_foto_1=1, 1, 0), "
    "flag_foto_1=if(modalita_preavviso=4 and flag_foto_1=1, 1, 0), flag_foto_3=0, flag_foto_4=0, "
    "flag_foto_5=0, flag_foto_6=0, oltre_al_max=0, delta_tempo=0, editata_da_programma=0, autolettura=0, "
    "lettura_eseguita='', data_reale_lettura=''";

// A cell without a dash comes back whole, so callers still test the result with IsNumeric.
QString primaDelTrattino(const QString &cella)
{
    return cella.section('-', 0, 0).trimmed();
}

// The conditions of one row's group under the grouping; false when the row gives no group.
bool gruppo(const RigaRipassi &r, int raggruppa, bool conLetturista, QString &testo, QVariantList &valori)
{
    // Leaves before anything is appended, so the row adds neither a group nor a value and text and
    // values stay in step.
    if (raggruppa == 4)
        return false;
    // The 1=1 lets each later condition start with " and ". A value joins valori at the moment its
    // "?" joins the text, because the statement pairs them by position.
    testo = "(1=1";
    const QString lav = primaDelTrattino(r.lavorazione), term = primaDelTrattino(r.terminale);
    // -1 uses all the cells, 0 to 3 just the one the grid was grouped by. With raggruppa 0 the
    // cell "70 - Name" gives "(1=1 and progressivo=?)" and the value 70, whatever the other cells
    // hold.
    if ((raggruppa == -1 || raggruppa == 0) && Fuzioni::IsNumeric(lav)) {
        testo += " and progressivo=?";
        valori << Fuzioni::ValoreNumerico(lav);
    }
    if (conLetturista && (raggruppa == -1 || raggruppa == 1) && Fuzioni::IsNumeric(term) && term != u"0") {
        testo += " and terminale=?";
        valori << Fuzioni::ValoreNumerico(term);
    }
    if ((raggruppa == -1 || raggruppa == 2) && !r.comune.isEmpty()) {
        testo += " and comune=?";
        valori << r.comune;
    }
    if ((raggruppa == -1 || raggruppa == 3) && !r.localita.isEmpty()) {
        testo += " and localita=?";
        valori << r.localita;
    }
    testo += ")";
    return true;
}

// The statements of one run, with their context for the error line.
bool esegui(const QString &sql, const QVariantList &valori, const QString &contesto)
{
    main_prg::ScriviLog("Superquery= " + sql);
    return MySql::Esegui(1, sql, valori, contesto);
}

// A first-visit photo's name to keep for the revisit: the key of the row and its values.
struct NomeDaSalvare {
    // lavId and seq repeat the first two entries of valori because, with nome, they are also the
    // key of the delete in salvaNomiFoto.
    QString lavId, seq, nome;
    QVariantList valori;
};

// The first visit's photo names, asked before anything is written; nothing when the readings
// could not be read. A name that could not be asked is told and marks the run; the reading is
// revisited without it.
std::optional<QList<NomeDaSalvare>> nomiFoto(const AssegnazioneRipassi &a, const CondizioneRipassi &sel,
                                             const std::function<void(int, int)> &avanza)
{
    QList<NomeDaSalvare> nomi;
    // Without a callback the list is empty but present, so AssegnaRipassi goes on; only
    // std::nullopt stops it.
    if (!a.nomeFoto)
        return nomi;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from letture where " + sel.testo, sel.valori, "nel leggere i ripassi",
                       MySql::Origine::Tabelle))
        return std::nullopt;
    for (int n = 1; !rs.Eof(); rs.MoveNext(), ++n) {
        if (avanza)
            avanza(n, rs.RecordCount());
        for (int foto = 1; foto <= 6; ++foto) {
            if (Fuzioni::TXTNUM(rs.Field("flag_foto_" + QString::number(foto))) != u"1")
                continue;
            const NomeFotoRipasso chiesto = a.nomeFoto(rs.Txt("progressivo"), rs.Txt("sequenza"), foto, rs.Txt("id"));
            if (!chiesto.errore.isEmpty()) {
                const QString perche =
                    "foto " + QString::number(foto) + " della sequenza " + rs.Txt("sequenza") + ": " + chiesto.errore;
                main_prg::MostraMessaggio(
                    "#", "Errore",
                    "Errore imprevisto nella funzione cerca_nome_foto in assegnazione ripasso. [ " + perche + " ]");
                main_prg::SegnalaPassoFallito("nome della foto del primo passaggio non letto, " + perche);
                continue;
            }
            // Cut before it is stored in the list, so the delete in salvaNomiFoto compares the
            // same shortened name that the insert writes.
            const QString nome = chiesto.nome.trimmed().left(60);
            if (nome.isEmpty())
                continue;
            const QString lavId = Fuzioni::TXTNUM(rs.Field("lavorazione_id")),
                          seq = Fuzioni::TXTNUM(rs.Field("sequenza"));
            // The fifteen values follow the column order of the insert in salvaNomiFoto; a change
            // to one needs the other. They are copied now because the clearing later blanks
            // lettura, data_lettura and segn1 to segn3.
            nomi << NomeDaSalvare{lavId,
                                  seq,
                                  nome,
                                  {lavId, seq, Fuzioni::TXTNUM(rs.Field("progressivo")),
                                   Fuzioni::TXTNUM(rs.Field("terminale")), foto, nome, rs.Txt("matricola"),
                                   rs.Txt("data_lettura"), rs.Txt("ora_lettura"), rs.Txt("lettura"), rs.Txt("segn1"),
                                   rs.Txt("segn2"), rs.Txt("segn3"), Fuzioni::TXTNUM(rs.Field("pdr")),
                                   Fuzioni::TXTNUM(rs.Field("codice_utente"))}};
        }
    }
    return nomi;
}

// The names kept, inside the assignment's transaction: false when a statement failed.
bool salvaNomiFoto(const QList<NomeDaSalvare> &nomi)
{
    for (const NomeDaSalvare &n : nomi) {
        // Removes a row kept earlier under the same key, so a repeated assignment does not double
        // it. With a lavId or seq of 0 or less the delete is skipped and the insert still runs.
        if (Fuzioni::ValoreNumerico(n.lavId) > 0 && Fuzioni::ValoreNumerico(n.seq) > 0 &&
            !MySql::Esegui(1, "delete from foto_ripassi_nuova where lavorazione_id=? and sequenza=? and nome_foto=?",
                           {n.lavId, n.seq, n.nome}, "nella cancellazione della foto accantonata nel ripasso"))
            return false;
        if (!MySql::Esegui(1,
                           "insert into foto_ripassi_nuova (lavorazione_id, sequenza, progressivo, terminale, id_foto, "
                           "nome_foto, matricola, data_lettura, ora_lettura, lettura, segn1, segn2, segn3, pdr, "
                           "codice_utente) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           n.valori, "nel salvataggio del nome della foto accantonata nel ripasso"))
            return false;
    }
    return true;
}

EsitoAssegnazione errore(const QString &titolo, const QString &testo)
{
    EsitoAssegnazione e;
    // Assigns the Esito base alone: letture and riservate stay 0 and carico stays empty.
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore("#", titolo, testo);
    return e;
}

} // namespace

QString DescrizioneCarico(const QString &testo)
{
    return QString(testo).replace('\'', '^').remove('\\').trimmed();
}

// The values are gathered in the order of the groups, so text and values must be used together.
// With lavorazioni "70,71" and two rows grouped by work order, the text ends in "((1=1 and
// progressivo=?) or (1=1 and progressivo=?))" and the values are 70 and 71.
CondizioneRipassi SelezioneAssegnazione(const AssegnazioneRipassi &a, bool conLetturista)
{
    CondizioneRipassi c;
    QString lista;
    // An unusable list becomes NULL: in SQL "progressivo in (NULL)" is true for no row, so the
    // selection is empty and the statement stays valid.
    if (!Fuzioni::ListaIdIntere(a.lavorazioni.split(','), lista))
        lista = "NULL";
    QStringList gruppi;
    for (const RigaRipassi &r : a.righe) {
        QString g;
        if (gruppo(r, a.raggruppa, conLetturista, g, c.valori))
            gruppi << g;
    }
    // With no group, 1=2 selects nothing instead of every marked reading of the work orders.
    c.testo = "progressivo in (" + lista + ") and flag_controllata='X' and (" +
              (gruppi.isEmpty() ? QStringLiteral("1=2") : gruppi.join(" or ")) + ")";
    return c;
}

// The count and the photo lookups come before the transaction, so slow network answers do not hold
// it open. After that, each early return leaves without Commit.
EsitoAssegnazione AssegnaRipassi(const AssegnazioneRipassi &a, const std::function<void(int, int)> &avanza)
{
    const CondizioneRipassi sel = SelezioneAssegnazione(a, true);
    MySql::Recordset conta;
    if (!MySql::Esegui(1, conta, "select count(*) as n from letture where " + sel.testo, sel.valori,
                       "nel contare i ripassi"))
        return errore("Errore",
                      "Errore imprevisto nel creare il carico ripassi alla fase 15 [ " + MySql::UltimoErrore + " ]");
    EsitoAssegnazione esito;
    esito.letture = int(Fuzioni::ValoreNumerico(Fuzioni::TXTNUM(conta.Field("n"))));
    // No reading to revisit: no empty load.
    if (esito.letture == 0) {
        static_cast<esiti::Esito &>(esito) = esiti::Esito::Errore(
            "!", "Ripassi", "Nelle righe selezionate non ci sono letture da ripassare: nessun carico è stato creato");
        return esito;
    }
    const std::optional<QList<NomeDaSalvare>> nomi = nomiFoto(a, sel, avanza);
    const auto nomiNonSalvati = [] {
        return errore("Errore", "Errore nel salvare i nomi delle foto del primo passaggio: nessun carico è stato "
                                "creato [ " +
                                    MySql::UltimoErrore + " ]");
    };
    if (!nomi)
        return nomiNonSalvati();

    // The names are kept with the load: an assignment that stops keeps none of them.
    MySql::Transazione t(1);
    if (!t.Ok())
        return errore("Errore",
                      "Errore imprevisto nel creare il carico ripassi alla fase 15 [ " + MySql::UltimoErrore + " ]");
    if (!salvaNomiFoto(*nomi))
        return nomiNonSalvati();
    // Removes older copies of the same readings, so it must run before the insert, whose rows it
    // would otherwise delete. With norb2017 they stay and a reading can have several copies, which
    // ripristina reduces to one.
    if (!a.norb2017 &&
        !esegui("delete from archivio_ripassi where (progressivo, sequenza) in (select progressivo, sequenza from "
                "letture where " +
                    sel.testo + ")",
                sel.valori, "nei ripassi"))
        return errore("Errore",
                      "Errore imprevisto nel creare il carico ripassi alla fase 15 [ " + MySql::UltimoErrore + " ]");
    // Must precede the clearing: it copies the first visit's values and the 'X' mark that
    // GeneraQuery looks for in the archive. With select * and no column list, both tables need the
    // same columns in the same order.
    if (!esegui("insert into archivio_ripassi select * from letture where " + sel.testo, sel.valori,
                "nell'archivio ripassi"))
        return errore("Errore Ripassi", "Impossibile inserire le letture nell'archivio ripassi. Probabilmente le due "
                                        "tabelle non sono allineate");
    esito.carico = Fuzioni::CreaNuovoCarico(a.descrizione, a.dataIn, a.dataOut, a.terminale, {});
    if (esito.carico.isEmpty() || esito.carico == u"0") {
        EsitoAssegnazione e;
        e.ok = false; // CreaNuovoCarico has shown its message
        return e;
    }
    const QString data = a.norb2017 ? QString() : QStringLiteral(", data_primo_passaggio='', ora_primo_passaggio=''");
    // The values of the set part go first because its question marks stand before those of the
    // where; Pulizia and data hold none.
    QVariantList valori{esito.carico, Fuzioni::ValoreNumerico(a.terminale)};
    valori << sel.valori;
    // 'RIP' is a passing state. The first update sets it with the new load number, the second uses
    // both to find the 'SEC' attempts of these readings, and the third turns it into 'RIS'.
    // Reserving earlier would leave the second update with nothing to match. The chain stops at
    // the first failure.
    const bool ok =
        esegui("update letture set carico=?, terminale=?, stato='RIP', flag_controllata='R', " + QString(Pulizia) +
                   data + " where " + sel.testo,
               valori, "nel pulire le letture dei ripassi") &&
        esegui("update ripassi r inner join letture l on r.ripasso_progressivo=l.progressivo and "
               "r.ripasso_sequenza=l.sequenza set r.ripasso_stato='RIP', "
               "r.ripasso_lavorazione_id_ripasso=l.lavorazione_id, r.ripasso_progressivo_ripasso=l.progressivo, "
               "r.ripasso_sequenza_ripasso=l.sequenza where r.ripasso_stato='SEC' and l.stato='RIP' and l.carico=?",
               {esito.carico}, "nei tentativi dei ripassi") &&
        esegui("update letture set stato='RIS' where stato='RIP' and flag_controllata='R' and carico=?", {esito.carico},
               "nel riservare i ripassi");
    // The count is that of the last statement, the change to 'RIS', so it must be read before
    // another one runs.
    esito.riservate = ok ? MySql::RigheModificate : 0;
    // Taken meanwhile by another workstation: no empty load is committed.
    if (ok && esito.riservate == 0) {
        static_cast<esiti::Esito &>(esito) = esiti::Esito::Errore(
            "!", "Ripassi", "Le letture scelte non sono più da ripassare: nessun carico è stato creato");
        return esito;
    }
    if (!ok || !t.Commit())
        return errore("Errore",
                      "Errore imprevisto nel creare il carico ripassi alla fase 18 [ " + MySql::UltimoErrore + " ]");
    Fuzioni::RileggiCarichiDopoIlLavoro();
    return esito;
}

// With a token the REST service is asked by reading id and photo number; without one the page is
// asked by work order, sequence, photo number, company and site. Both routes leave the outcome in
// r and the text in risposta, which the last lines judge alike.
NomeFotoRipasso CercaNomeFoto(const QString &progressivo, const QString &sequenza, int foto, const QString &idLettura)
{
    platform::HttpResult r;
    QString risposta;
    if (!main_prg::TokenApi.isEmpty()) {
        platform::HttpClient client({15000, TempoMassimoNomeFotoMs, 30});
        r = client.get(main_prg::ftp_host + "api/legacy/letture/" + QUrl::toPercentEncoding(idLettura) + "/photos/" +
                           QString::number(foto) + "/name",
                       {"Authorization: " + main_prg::TokenApi});
        risposta = r.ok ? r.text() : QString();
    } else {
        const QString az = main_prg::Azienda;
        const bool host = az == u"DULM" || az == u"VOBY" || az == u"DULM_PROD" || az == u"DULM_TEST";
        const Fuzioni::RecordSede *s = Fuzioni::SedeDaId(main_prg::Sede_id);
        // Keeps a value from breaking the query string: "A&B" goes out as "A%26B".
        auto e = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
        const QString indirizzo = (host ? main_prg::ftp_host : main_prg::ftp_dir) +
                                  "get_name_foto.php?progressivo=" + e(progressivo) + "&sequenza=" + e(sequenza) +
                                  "&id_foto=" + QString::number(foto) + "&azienda=" + e(az) +
                                  "&sede=" + e(s ? s->sede_nome : QString());
        main_prg::ScriviLog("Verifica FOTO FTP per registrazione nome foto ripasso-> " + indirizzo);
        r = MySql::LeggiPaginaWeb(indirizzo, TempoMassimoNomeFotoMs);
        risposta = r.ok ? r.innerBodyText() : QString();
    }
    // A failure needs a text of some kind: nomiFoto takes an empty errore for an answer and would
    // pass over the photo in silence.
    if (!r.ok)
        return {{}, r.error.isEmpty() ? QStringLiteral("nessuna risposta") : r.error};
    // The test ignores case but the name keeps its own: "A1.JPG" comes back unchanged, while an
    // answer without ".jpg" gives an empty name and no error.
    return {risposta.toLower().contains(QLatin1String(".jpg")) ? risposta : QString(), {}};
}

} // namespace campo
