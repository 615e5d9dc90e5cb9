/*
 * Builds a fresh reading cycle by describing it to the shared engine in derivate::Opzioni and
 * letting derivate::Crea do the copying. RIGENERA_LAVORAZIONE checks the installation, asks the
 * operator, takes the source from UltimaLavorazione and turns the engine's outcome into a message
 * or the silent ending. The options carry two further steps, carichi and ritiro, which the engine
 * runs after the copy and inside its own transaction, so a failure in either undoes the whole
 * cycle. Error phases pass through Fase before the operator sees them.
 */
#include "fieldwork/derived/Nuovo_Ciclo.h"

#include "shared/workorders/Carichi_Numeri.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QLocale>

namespace ciclo {

namespace {

const QString Contesto_ = QStringLiteral("nuovo giro letture");

// Something read: at least one digit, point or comma.
const QString Letta = QStringLiteral("ifnull(a.lettura, '') regexp '[0-9.,]'");

// The column name is pasted into the SQL as it stands, so pass fixed names only. For "utente" the
// result is if(ifnull(a.utente_nuovo, '') <> '', a.utente_nuovo, a.utente): a null or empty
// finding keeps the old value. The suffix is fixed to "_nuovo", which is why matricola, whose
// column ends in "_nuova", has its expression written out in Opzioni.
QString trovato(const QString &campo)
{
    return "if(ifnull(a." + campo + "_nuovo, '') <> '', a." + campo + "_nuovo, a." + campo + ")";
}

// The new loads follow the existing ones, with the gaps and sharing of the last cycle's, from the
// first free load number on.
bool carichi(const derivate::Contesto &x)
{
    // The lowest load among the copied readings is the base of the shift below. Load 0 is left out
    // here, in the shift and in the insert alike, so a reading without a load stays without one.
    MySql::Recordset m;
    if (!MySql::Esegui(1, m, "select min(carico) as minimo from letture where progressivo=? and carico<>0", {x.numero},
                       Contesto_))
        return false;
    const qint64 minimo = m.TxtNum("minimo").toLongLong();
    return ::carichi::ConNumeriCarichi(
        [&](qint64 primo) {
            if (derivate::PrimaDellaFase && !derivate::PrimaDellaFase(FaseCarichi))
                return false;
            // Each load keeps its distance from the lowest: with minimo 40 and primo 101, loads
            // 40, 41 and 43 become 101, 102 and 104, and readings that shared 41 share 102.
            // Subtracting before adding never goes below 0 on the way, as minimo is the smallest.
            if (minimo > 0 &&
                !MySql::Esegui(1, "update letture set carico = carico - ? + ? where progressivo=? and carico<>0",
                               {minimo, primo, x.numero}, Contesto_))
                return false;
            // One load per number; a load that held two terminals keeps the lower.
            return MySql::Esegui(1,
                                 "insert into caricoterminali (caricoterminali_id, caricoterminali_descrizione, "
                                 "caricoterminali_data_in, caricoterminali_data_out, caricoterminali_lavorazione_id, "
                                 "caricoterminali_terminale) select carico, concat('TERM_', min(terminale)), '', '', "
                                 "?, min(terminale) from letture where progressivo=? and carico<>0 group by carico",
                                 {x.numero, x.numero}, Contesto_);
        },
        Contesto_);
}

// The older cycles' readings on the terminals go back to be sent again, for the contracts of this
// cycle only.
bool ritiro(const derivate::Contesto &x)
{
    // The strict comparison with the new id keeps the new cycle's own readings, which were just
    // set to 'ASS', out of the withdrawal. The contracts come through an inner derived table
    // because MySQL refuses an update whose subquery reads the updated table directly.
    return MySql::Esegui(1,
                         "update letture set stato='RIS' where lavorazione_id < ? and stato in ('ASS','CAR') and "
                         "appalto_id in (select a from (select distinct appalto_id as a from letture where "
                         "progressivo=?) s)",
                         {x.id, x.numero}, Contesto_);
}

} // namespace

// Nothing comes back both when the query fails and when the table is empty; the caller tells the
// two apart by MySql::UltimoErrore. Should two rows share the highest number, the higher id wins.
std::optional<Ultima> UltimaLavorazione()
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs,
                       "select lavorazione_id, lavorazione_progressivo from lavorazione order by "
                       "lavorazione_progressivo desc, lavorazione_id desc limit 1",
                       {}, Contesto_) ||
        rs.RecordCount() == 0)
        return std::nullopt;
    return Ultima{rs.TxtNum("lavorazione_progressivo").toLongLong(), rs.TxtNum("lavorazione_id").toLongLong()};
}

QString Nome(const QDateTime &adesso)
{
    return "Giro Letture " + QLocale::system().toString(adesso, "dd MMM yyyy HH.mm.ss");
}

// One moment serves both the name and the file date, so they agree even around midnight. The last
// reading becomes the previous one together with its date: a source `lettura` of '1250' moves to
// `lettura_precedente_ente` and its date alongside, while an empty `lettura` keeps the older pair.
// A reading in state 'NUL' stays 'NUL'; the others become 'ASS'.
derivate::Opzioni Opzioni(const Ultima &ultima, qint64 sede, const QDateTime &adesso)
{
    derivate::Opzioni o;
    o.numeroSorgente = ultima.numero;
    o.idSorgente = ultima.id;
    o.sede = sede;
    o.nome = Nome(adesso);
    // The work-order row keeps the table's defaults for its client columns; the client and
    // contract given just below belong to the imported-file row alone.
    o.scriviEnte = false;
    // The values are matched to FileImportato by position, so changing the order of its members
    // would move them to other columns without a compile error where the types agree.
    o.file = {"Contatori", adesso.date().toString("dd/MM/yyyy"), "", "", "", 1, 1};
    // A condition that is true for every row: the source number alone decides what is taken.
    o.condizione = {"1=1", {}};
    // With the common reset off, a column is cleared only if it is listed here. A new per-visit
    // column of `letture` has to be added to one of the two lists, or it is not reset by this
    // procedure.
    o.azzeramentoComune = false;
    // These columns hold what one visit produced. Left filled, an old finding would be picked up
    // again by trovato at the following cycle, and an old `lettura` would pass for a new one.
    for (const char *c : {"civico_nuovo",
                          "barrato_nuovo",
                          "localita_nuova",
                          "comune_nuovo",
                          "cifre_nuove",
                          "anno_nuovo",
                          "acc_nuova",
                          "locazione_nuova",
                          "classe_nuova",
                          "marca_nuova",
                          "matricola_correttore_nuova",
                          "tipo_quadrante_nuovo",
                          "portata_nuova",
                          "note_nuove",
                          "ubicazione_nuova",
                          "data_primo_passaggio",
                          "ora_primo_passaggio",
                          "data_secondo_passaggio",
                          "ora_secondo_passaggio",
                          "ora_lettura",
                          "lettura_correttore",
                          "lettura_corretta",
                          "consumo",
                          "segn1",
                          "segn2",
                          "segn3",
                          "flag",
                          "nota",
                          "latitudine",
                          "longitudine",
                          "lettura_eseguita",
                          "data_reale_lettura",
                          "flag_controllata",
                          "lettura",
                          "data_lettura",
                          "utente_nuovo",
                          "indirizzo_nuovo",
                          "matricola_nuova"})
        o.azzera.insert(QString::fromLatin1(c), QString(""));
    for (const char *c : {"categoria_merceologica_nuova", "fabbricante_nuovo", "modello_nuovo", "tentativi",
                          "flag_foto_1", "flag_foto_2", "flag_foto_3", "oltre_al_max", "delta_tempo",
                          "editata_da_programma", "numero_satelliti", "numero_invio", "autolettura"})
        o.azzera.insert(QString::fromLatin1(c), 0);
    // Computed from the last cycle's reading, so the found-on-site values are read before they empty.
    o.calcola = {
        {"stato", {"if(a.stato='NUL', 'NUL', 'ASS')", {}}},
        {"utente", {trovato("utente"), {}}},
        {"indirizzo", {trovato("indirizzo"), {}}},
        {"matricola", {"if(ifnull(a.matricola_nuova, '') <> '', a.matricola_nuova, a.matricola)", {}}},
        {"lettura_precedente_ente", {"if(" + Letta + ", a.lettura, a.lettura_precedente_ente)", {}}},
        {"data_lettura_precedente_ente", {"if(" + Letta + ", a.data_lettura, a.data_lettura_precedente_ente)", {}}}};
    // Both steps need the copied readings in place: carichi renumbers them and ritiro looks up
    // their contracts.
    o.dopoLaCopia = {carichi, ritiro};
    o.collega = false;
    return o;
}

// Several engine phases share one displayed number: 8, 61 and 62 all show as 4, and 12 and 15 as
// 8. A phase that is not in the table, such as FaseCarichi, is shown unchanged.
int Fase(int faseMotore)
{
    static const QHash<int, int> t{{3, 1},  {4, 2}, {5, 5}, {6, 5},  {7, 3},  {61, 4},
                                   {62, 4}, {8, 4}, {9, 6}, {12, 8}, {13, 7}, {15, 8}};
    return t.value(faseMotore, faseMotore);
}

void RIGENERA_LAVORAZIONE(const derivate::Aperta &a)
{
    if (a.azienda != u"BRUV") {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
        return;
    }
    if (!main_prg::MostraMessaggio("?", "Rigenera Lavorazione",
                                   "Attenzione! Lanciando questa procedura verrà creata un nuova lavorazione identica "
                                   "all'ultima in lista.\nDesideri procedere?"))
        return;
    const auto errore = [](int fase, const QString &testo) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore nella funzione Rigenera Lavorazione alla fase [ " + QString::number(fase) +
                                      " ] [ " + testo + " ]");
    };
    // The search covers the whole table, not the workstation's branch, so the work order found may
    // have no readings here; that case ends in the Vuota message below.
    const std::optional<Ultima> ultima = UltimaLavorazione();
    if (!ultima) {
        // An empty error text means that the query ran and found no row. The 2 is already a
        // displayed phase and does not go through Fase.
        errore(2, MySql::UltimoErrore.isEmpty() ? QStringLiteral("nessuna lavorazione") : MySql::UltimoErrore);
        return;
    }
    const derivate::Esito e = derivate::Crea(Opzioni(*ultima, a.sede, QDateTime::currentDateTime()));
    switch (e.stato) {
    case derivate::Stato::Vuota:
        main_prg::MostraMessaggio("", "Rigenera Lavorazione",
                                  "Nessuna lettura nella lavorazione " + QString::number(ultima->numero) +
                                      " in questa sede: nessuna lavorazione creata");
        return;
    case derivate::Stato::Guasto:
        errore(Fase(e.fase), e.errore);
        return;
    case derivate::Stato::Fatta:
        derivate::ConcludiEChiudi(e);
        return;
    }
}

} // namespace ciclo
