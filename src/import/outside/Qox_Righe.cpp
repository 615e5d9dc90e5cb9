/*
 * Finds the reading that one row of a state file belongs to and updates it, copies it to the
 * history or has a new one made. ElaboraRiga drives a row through preControlli, cascata and
 * passoSei, which may go on to passoSette; a false from the first two ends the row. Passo carries
 * what the stages share: the row, its numeric id, and whether an older request was superseded. The
 * order of the steps matters, since each relies on the earlier ones not having matched.
 */
#include "import/outside/Qox_Righe.h"

#include "import/outside/Qox_Copia.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace qox {

namespace {

// The three placeholders are filled by contratto(), in this order; further conditions and their
// values go after them.
const QString StessoContratto = QStringLiteral("progressivo = ? and localita = ? and matricola_radio = ?");
const QString Chiusa = QStringLiteral("Chiusa");

struct Passo {
    Corsa &c;
    const RigaQox &r;
    qint64 id; // R as a number
    // Set once an older request's reading has gone to the history; passoSette then logs that copy
    // and updates nothing.
    bool superata = false;
    Eseguita ultimaCopia;

    QVariantList contratto() const { return {c.progressivo, c.comune, r.contratto}; }

    // Leaves `rs` on the first row found, so `ordine` decides which reading the caller then takes
    // the id from.
    int conta(MySql::Recordset &rs, const QString &condizione, const QVariantList &valori, const QString &ordine = {},
              QString *testo = nullptr)
    {
        Cerca(rs, "select * from letture where " + condizione + ordine, valori, testo);
        return rs.RecordCount();
    }
    int stesso(MySql::Recordset &rs, const QString &altro, const QVariantList &valori, const QString &ordine)
    {
        return conta(rs, StessoContratto + " and " + altro, contratto() + valori, ordine);
    }

    // A note code the meter reader set (1 to 49) is not overwritten by "work started".
    bool notaDiCampo(const MySql::Recordset &rs) const
    {
        const QString segn1 = rs.Txt("segn1");
        const double v = Fuzioni::ValoreNumerico(rs.TxtNum("segn1"));
        return r.testoStato == QStringLiteral("Intervento Iniziato dall'Impresa") && !segn1.isEmpty() &&
               Fuzioni::IsNumeric(segn1) && v > 0 && v < 50;
    }

    // Compares with the same cuts the update applies (100, 14 and 30 characters). Without them a
    // note of 130 characters, stored as 100, would differ at every run and be written again each
    // time.
    bool differisce(const MySql::Recordset &rs) const
    {
        const std::pair<const char *, QString> coppie[] = {
            {"codice_utente", r.id},
            {"ora_lettura", r.oraFine},
            {"ora_inizio", r.oraInizio},
            {"data_lettura", r.dataFine},
            {"data_inizio", r.dataInizio},
            {"lettura", r.lettura.left(14)},
            {"matricola_contatore_padre", r.padre},
            {"profilo_di_prelievo", r.profilo.left(30)},
            {"matricola_nuova", r.matricolaNuova},
            {"matricola_correttore_nuova", r.codiceStato},
            {"segn1", r.stato.segn1},
        };
        if (Fuzioni::Trim(rs.Txt("nota")) != Fuzioni::Trim(r.nota.left(100)))
            return true;
        return std::any_of(std::begin(coppie), std::end(coppie),
                           [&rs](const auto &p) { return rs.Txt(p.first) != p.second; });
    }

    // Runs the reading update on the rows of `condizione` and logs and counts its outcome.
    void aggiorna(bool conId, const QString &condizione, const QVariantList &valori)
    {
        const Assegnazioni a = AggiornamentoLettura(r, conId, true);
        const Eseguita e = Esegui("update letture set " + a.set + " where " + condizione, a.valori + valori);
        esito(e.testo, e.Fatta(), e.righe);
    }
    // `fatta` needs at least one changed row, so an update that runs but changes none is logged as
    // "FALLITA" and not counted.
    void esito(const QString &testo, bool fatta, int righe)
    {
        if (fatta)
            ++c.aggiornate;
        Registra(c, testo, fatta, righe);
    }
    void aggiornaPerId(qint64 idLettura)
    {
        aggiorna(true, StessoContratto + " and id = ?", contratto() + QVariantList{idLettura});
    }
    // Not logged here: the result waits in `ultimaCopia`, and a second copy for the same row
    // replaces it.
    void copiaStorica(qint64 idLettura) { ultimaCopia = CopiaStorica(c, idLettura); }

    bool preControlli();
    bool cascata();
    void passoSei();
    void passoSette();
};

bool Passo::preControlli()
{
    MySql::Recordset rs;
    const std::pair<const QString &, const char *> senza[] = {
        {r.cellaPdr, "  -  ERRORE TROVATI SENZA PDR: "}, {r.contratto, "  -  ERRORE TROVATI SENZA CONTRATTO SAP: "}};
    for (const auto &[cella, testo] : senza) {
        // An "Annullata" row without plant or contract must match exactly one reading by its
        // request id; with 0 or 2 the count is reported and the row ends.
        if (r.testoStato != "Annullata" || !cella.isEmpty())
            continue;
        const int n = conta(rs, "progressivo = ? and codice_utente = ?", {c.progressivo, id});
        if (n != 1) {
            c.Riferisci(testo + QString::number(n) + " righe con ID QOX: " + r.id);
            return false;
        }
    }
    if (!r.contratto.isEmpty()) {
        QString testo;
        // Two readings with the same request id in the municipality stop the row, since the steps
        // that follow could not tell which to update. None or one passes.
        if (conta(rs, "progressivo = ? and localita = ? and codice_utente = ?", {c.progressivo, c.comune, id}, {},
                  &testo) > 1) {
            c.problemi += testo + "\r\n";
            c.Anomalia("  -  Controllo: trovato id duplicato, id= " + QString::number(id) +
                       " and contratto SAP = " + r.contratto + " Rivolgersi all'assistenza Tavrek ");
            return false;
        }
    }
    // Even a row that passed the checks above ends here without a contract or a mapped state, as
    // the later steps search by contract.
    return !r.contratto.isEmpty() && !r.stato.stato.isEmpty();
}

// Steps 1 to 5; false when the row is finished.
bool Passo::cascata()
{
    // Shared by the steps: each search replaces its rows, so ids are read before the next one.
    // Once step 1 finds nothing, a reading of this request that steps 3 and 4 can match is a
    // closed one: step 3 takes it when the row is closed too, step 4 when the row brings another
    // state.
    MySql::Recordset rs;
    // 1. The request's own open reading, the newest.
    if (stesso(rs, "codice_utente = ? and matricola_correttore_nuova <> ?", {id, Chiusa}, " order by id desc") > 0) {
        if (!notaDiCampo(rs) && differisce(rs))
            aggiornaPerId(rs.TxtNum("id").toLongLong());
        // The row is finished even when nothing was written, because the note was kept or the
        // values were equal.
        return false;
    }
    // 2. One older open request: copied to the history, superseded.
    if (stesso(rs, "codice_utente < ? and matricola_correttore_nuova <> ?", {id, Chiusa}, " order by id") == 1) {
        if (notaDiCampo(rs))
            return false;
        // For request 620 with 500 open, the reading of 500 is copied and left unchanged here. The
        // row goes on to passoSei, which creates a reading if 620 is closed and has none;
        // otherwise passoSette logs the history copy.
        copiaStorica(rs.TxtNum("id").toLongLong());
        superata = true;
        return true;
    }
    // 3. The request's reading, state unchanged.
    if (stesso(rs, "codice_utente = ? and matricola_correttore_nuova = ?", {id, r.codiceStato}, " order by id") > 0) {
        if (differisce(rs))
            aggiornaPerId(rs.TxtNum("id").toLongLong());
        return false;
    }
    // 4. The request's reading, state changed.
    if (stesso(rs, "codice_utente = ? and matricola_correttore_nuova <> ?", {id, r.codiceStato}, " order by id") == 1) {
        aggiornaPerId(rs.TxtNum("id").toLongLong());
        return false;
    }
    // 5. One older closed request: restored as a new reading for this one.
    if (stesso(rs, "codice_utente < ? and matricola_correttore_nuova <> ?", {id, r.codiceStato}, " order by id") != 1 ||
        rs.Txt("matricola_correttore_nuova") != Chiusa)
        return true;
    // Kept as a number because the search for closed readings below is bounded by it.
    const qint64 vecchia = rs.TxtNum("id").toLongLong();
    MySql::Recordset chiuse;
    if (stesso(chiuse, "id <= ? and matricola_correttore_nuova = ?", {vecchia, Chiusa}, " order by id") == 0)
        return true;
    copiaStorica(vecchia);
    superata = true;
    if (r.testoStato == Chiusa)
        return true;
    RigaQox richiesta = r;
    // The copy routine looks for a newer closed reading under the request id of the contract's
    // first closed one. The update is built from `r`, so the row's own id is what gets written.
    richiesta.id = chiuse.TxtNum("codice_utente");
    // The restored copy is updated in the copy's transaction; the old reading itself when no copy is made.
    const Assegnazioni a = AggiornamentoLettura(r, true, true);
    const EsitoCopia copia = Query_travaso_Insert_QOX(c, richiesta, true, vecchia, [&](qint64 bersaglio) {
        return Esegui("update letture set " + a.set + " where progressivo = ? and localita = ? and pdr = ? and id = ?",
                      a.valori + QVariantList{c.progressivo, c.comune, r.pdr, bersaglio});
    });
    // Logged after the call, when the copy's transaction is over, so that undoing it cannot remove
    // the log row.
    esito(copia.aggiornamento.testo, copia.aggiornamento.Fatta(), copia.aggiornamento.righe);
    return false;
}

void Passo::passoSei()
{
    MySql::Recordset rs;
    // Searches by plant instead of contract, so it can find this request's reading under another
    // contract, which cascata does not see.
    const int n = conta(rs,
                        "progressivo = ? and localita = ? and pdr = ? and codice_utente = ? and "
                        "matricola_correttore_nuova <> '' and matricola_correttore_nuova <> ?",
                        {c.progressivo, c.comune, r.pdr, id, r.codiceStato}, " order by id");
    if (n == 1) {
        copiaStorica(rs.TxtNum("id").toLongLong());
    } else if (n == 0 && r.testoStato == Chiusa) {
        // Creation needs a closed row with no such reading. The routine does its own logging on
        // failure, hence the return before passoSette.
        Query_travaso_Insert_QOX(c, r, false, 0);
        return;
    }
    passoSette();
}

void Passo::passoSette()
{
    if (superata) {
        // What ran for the row is the history copy: its own text and count.
        esito(ultimaCopia.testo, ultimaCopia.Fatta(), ultimaCopia.righe);
        return;
    }
    MySql::Recordset rs;
    if (stesso(rs, "codice_utente = ?", {id}, " order by id") > 0) {
        // The request id is left out of the assignments because the condition already fixes it.
        aggiorna(false, StessoContratto + " and codice_utente = ? and matricola_correttore_nuova <> ? and id = ?",
                 contratto() + QVariantList{id, Chiusa, rs.TxtNum("id").toLongLong()});
        return;
    }
    if (stesso(rs, "codice_utente < ?", {id}, " order by id") > 0) {
        // With 500 and 510 both open and a row for 620 in a state neither has, not closed, step 2
        // counts two and passes on. The reading with the lowest id is then updated and takes 620
        // as its request id.
        aggiornaPerId(rs.TxtNum("id").toLongLong());
        return;
    }
    esito("nessuna lettura", false, 0);
}

} // namespace

// Columns and values are two parallel lists joined by position, so an addition must go at the same
// place in both. With `conId` they are 13 columns, the very ones a copy in create mode leaves out,
// so its filling sets each of them.
Assegnazioni AggiornamentoLettura(const RigaQox &r, bool conId, bool tagli)
{
    const auto taglia = [tagli](const QString &t, int n) { return tagli ? t.left(n) : t; };
    Assegnazioni a;
    QStringList colonne = {"stato"};
    a.valori << r.stato.stato;
    if (conId) {
        colonne << "codice_utente";
        a.valori << r.Id().value_or(0);
    }
    colonne << "ora_lettura"
            << "ora_inizio"
            << "data_lettura"
            << "data_inizio"
            << "nota"
            << "lettura"
            << "matricola_contatore_padre"
            << "profilo_di_prelievo"
            << "matricola_nuova"
            << "segn1"
            << "matricola_correttore_nuova";
    a.valori << r.oraFine << r.oraInizio << r.dataFine << r.dataInizio << taglia(r.nota, 100) << taglia(r.lettura, 14)
             << r.padre << taglia(r.profilo, 30) << r.matricolaNuova << r.stato.segn1 << r.codiceStato;
    for (QString &col : colonne)
        col += " = ?";
    a.set = colonne.join(", ");
    return a;
}

void ElaboraRiga(Corsa &c, const RigaQox &r)
{
    // A row without an id is skipped silently, while one whose id is not a number leaves an
    // anomaly in the report.
    if (r.id.isEmpty())
        return;
    const auto id = r.Id();
    if (!id) {
        c.Anomalia("  -  id segnalazione non numerico: " + r.id + ", riga non elaborata");
        return;
    }
    Passo p{c, r, *id, false, {}};
    if (!p.preControlli() || !p.cascata())
        return;
    p.passoSei();
}

} // namespace qox
