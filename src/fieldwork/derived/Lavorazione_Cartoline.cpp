/*
 * Creates a work order from the readings that were closed with the client's reply-card note. The
 * procedure checks the installation, the selection and the user's consent, looks up the note code,
 * and hands the options to the `derivate` engine. Engine failures are reported under this
 * procedure's own phase numbers, so the engine's phase passes through a translation table before
 * it reaches the message.
 */
#include "fieldwork/derived/Lavorazione_Cartoline.h"

#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>

namespace cartoline_lavorazione {

namespace {

const QString Contesto_ = QStringLiteral("lavorazione cartoline");

void errore(int fase, const QString &testo)
{
    main_prg::MostraMessaggio("#", "Errore",
                              "Errore nella funzione crea lavorazione alla fase [ " + QString::number(fase) + " ] [ " +
                                  testo + " ]");
}

} // namespace

std::optional<QString> CodiceCartolina(qint64 ente, qint64 sede)
{
    MySql::Recordset rs;
    // `||` stops at a failed query, so the record count is read only after a successful one. Both
    // cases return nothing, and the caller cannot tell them apart. With several reply-card notes,
    // the lowest id wins.
    if (!MySql::Esegui(0, rs,
                       "select codice from segnalazioni where ente_id=? and sede_id=? and flag_cartolina=1 order by "
                       "id limit 1",
                       {ente, sede}, Contesto_) ||
        rs.RecordCount() == 0)
        return std::nullopt;
    return rs.Txt("codice");
}

derivate::Opzioni Opzioni(const derivate::Aperta &a, const QString &codice)
{
    derivate::Opzioni o;
    o.numeroSorgente = a.numero;
    o.idSorgente = a.id;
    o.sede = a.sede;
    o.nome = "Cartoline della lavorazione " + QString::number(a.numero);
    o.ente = a.enteId;
    o.fileDellaSorgente = true;
    // The code is bound as a value and tested on the source reading, so blanking `segn1` in the
    // new one does not affect the choice.
    o.condizione = {"a.stato='SPE' and a.segn1=?", {codice}};
    // Note, reading, date and position are all blanked here, whereas the duplicate in
    // Duplica_Lavorazione.cpp saves the first three in the detail table and keeps a numeric
    // position.
    o.azzera = {{"segn1", ""},      {"nota", ""},        {"lettura", ""},   {"data_lettura", ""},
                {"latitudine", ""}, {"longitudine", ""}, {"data_fine", ""}, {"numero_satelliti", 0}};
    o.collega = false;
    return o;
}

int Fase(int faseMotore)
{
    // The engine's phases (work order in use, number, row, its id, staging, copy, file rows, clean-up,
    // commit) as this procedure names them.
    static const QHash<int, int> t{{3, 1},  {4, 2}, {5, 3}, {6, 3},   {7, 5},   {61, 7},
                                   {62, 7}, {8, 7}, {9, 8}, {12, 10}, {13, 11}, {15, 12}};
    // Several engine phases can share one number: 61, 62 and 8 all give 7. A phase not in the
    // table passes unchanged, so 10 stays 10.
    return t.value(faseMotore, faseMotore);
}

void CREA_LAVORAZIONE(const Richiesta &r)
{
    if (r.azienda != u"MULVO" && r.azienda != u"ZAQ_METERS") {
        main_prg::MostraMessaggio("!", "Operazione Protetta",
                                  "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
        return;
    }
    if (r.selezionate != 1) {
        main_prg::MostraMessaggio("", "", "Questa funzione richiede la selezione di una lavorazione");
        return;
    }
    // Nothing has been queried or created up to this question, so a refusal leaves no trace.
    if (!main_prg::MostraMessaggio("?", "Crea Lavorazione",
                                   "Attenzione! Lanciando questa procedura verrà creata un nuova lavorazione con le "
                                   "cartoline della lavorazione selezionata.\nDesideri procedere?"))
        return;
    const std::optional<QString> codice = CodiceCartolina(r.enteId, r.sede);
    if (!codice) {
        // Phase 6 is given directly, without Fase, whose table never yields 6; in the message it
        // therefore points to the missing note code or its failed query.
        errore(6, "nessuna nota cartolina per l'ente " + QString::number(r.enteId));
        return;
    }
    const derivate::Esito e = derivate::Crea(Opzioni(r, *codice));
    switch (e.stato) {
    // No matching reading is an ordinary outcome, told as information without a phase number.
    case derivate::Stato::Vuota:
        main_prg::MostraMessaggio("", "Crea Lavorazione",
                                  "Nessuna lettura spedita con la nota cartolina nella lavorazione " +
                                      QString::number(r.numero));
        return;
    case derivate::Stato::Guasto:
        errore(Fase(e.fase), e.errore);
        return;
    case derivate::Stato::Fatta:
        derivate::ConcludiEChiudi(e);
        return;
    }
}

} // namespace cartoline_lavorazione
