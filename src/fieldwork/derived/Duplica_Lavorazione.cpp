/*
 * Creates a new work order from the selected one by a rule that depends on the installation: which
 * readings to take, and under which name, client, contract and periodicity. The rule is settled
 * first, because it may ask the user or refuse with a message. It then fills the options of the
 * `derivate` engine, which does the creation. A step queued for after the copy moves the first
 * visit's findings to the detail table, and the engine's outcome decides the closing message.
 */
#include "fieldwork/derived/Duplica_Lavorazione.h"

#include "fieldwork/derived/Installazioni_Derivate.h"
#include "fieldwork/revisits/Ripassi_218.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

namespace duplica {

namespace {

const QString TitoloSostituzioni = QStringLiteral("Creazione Lavorazione Sostituzioni");
const QString Marcate = QStringLiteral("a.stato in ('SPE','LET') and a.flag_controllata='S'");

// The match is exact and case-sensitive; it works on `azienda` because LavorazioneAperta
// upper-cases it.
bool tra(const QString &v, std::initializer_list<const char *> voci)
{
    for (const char *x : voci)
        if (v == QLatin1String(x))
            return true;
    return false;
}

QString sostituzioni(const Richiesta &r)
{
    return "Sostituzioni della lavorazione " + QString::number(r.numero);
}

std::optional<Regola> cuvelsto(const Richiesta &r)
{
    const QStringList codici = ripassi::CodiciDaLista(main_prg::ScegliDaLista("SEGNALAZIONI", "", 1));
    if (codici.isEmpty()) {
        main_prg::MostraMessaggio(
            "!", TitoloSostituzioni,
            "Non è stata indicata nessuna segnalazione da considerare, la procedura viene fermata!");
        return std::nullopt;
    }
    QStringList segni;
    QVariantList v;
    // One placeholder per code keeps the codes bound as values: two codes give `a.segn1 in (?,?)`.
    // The early return above ensures at least one code, and MySQL rejects an empty `in ()`.
    for (const QString &c : codici) {
        segni << "?";
        v << c;
    }
    return Regola{sostituzioni(r),
                  "Y",
                  installazioni::EnteSostituzioni,
                  installazioni::AppaltoCuvelsto,
                  {"a.stato in ('SPE','LET') and a.segn1 in (" + segni.join(",") + ")", v}};
}

} // namespace

std::optional<Regola> RegolaInstallazione(const Richiesta &r, const QDate &oggi)
{
    // Month and year of the day passed in, so a day in March 2030 gives "032030" at the end of the
    // name.
    const QString mese = oggi.toString("MMyyyy");
    if (tra(r.azienda, {"GULVARO", "GULVARO_PROD", "GULVARO_TEST"}))
        return Regola{
            sostituzioni(r), "Y", installazioni::EnteSostituzioni, installazioni::AppaltoGulvaro, {Marcate, {}}};
    if (tra(r.azienda, {"CUVELSTO2000", "CUVELSTO2000_TEST"}))
        return cuvelsto(r);
    if (r.azienda == u"VOLGRA_2") {
        // Here the client decides as well as the installation. The final `true` sets
        // `correzioniSulPosto`, which makes duplica_lavorazione prefer the corrected names and
        // places.
        if (r.ente == u"VOLGRA_2_ZUV")
            return Regola{"Visita scolmatori " + mese,  "X",           installazioni::EnteSostituzioni,
                          installazioni::AppaltoVolgra, {Marcate, {}}, true};
        main_prg::MostraMessaggio("!", TitoloSostituzioni,
                                  "Funzionalità non configurata per il cliente " + r.ente +
                                      ". Contattare l'assistenza");
        return std::nullopt;
    }
    if (r.azienda == u"BIRGANO") {
        if (!r.master) {
            main_prg::MostraMessaggio("!", "Avviso", "Si può duplicare solo la lavorazione master");
            return std::nullopt;
        }
        // The condition `true` filters out no reading, whatever its state or mark, and the new
        // work order stays under the source's own client and contract instead of a fixed pair.
        return Regola{"Lettura contatori " + mese, "M", r.enteId, r.appaltoId, {"true", {}}};
    }
    main_prg::MostraMessaggio("#", "Errore", "Funzionalità non configurata.Contattare l'assistenza");
    return std::nullopt;
}

namespace {

// A position taken back only when both its parts are numbers.
derivate::Sql coordinata(const char *colonna)
{
    // Accepts "45", "-7.5" and "45,12"; rejects an empty text, "45." and "N45". Each column's
    // expression tests both coordinates, so one is never kept without the other.
    const QString numero = QStringLiteral("'^-?[0-9]+([.,][0-9]+)?$'");
    return {"if(a.stato in ('SPE','LET') and a.latitudine regexp " + numero + " and a.longitudine regexp " + numero +
                ", a." + colonna + ", '')",
            {}};
}

derivate::Sql corretto(const char *colonna, const char *nuovo)
{
    // For "utente" and "utente_nuovo" this reads: take a.utente_nuovo unless it is null or empty,
    // otherwise a.utente.
    return {QString("if(ifnull(a.%2,'') <> '', a.%2, a.%1)").arg(colonna, nuovo), {}};
}

// What the first visit found moves to the detail table, then leaves the reading.
derivate::Passo noteNelDettaglio(const Richiesta &r)
{
    // The step is stored in the options and called later, so client and branch are captured by
    // value rather than through `r`. The work order number comes from the engine's context.
    return [enteId = r.enteId, sede = r.sede](const derivate::Contesto &x) {
        const QString principale = MySql::NomeDatabase(0);
        // A database name cannot be a bound value and goes into the SQL between backticks. An
        // empty name or one holding a backtick would break that quoting, so the step fails before
        // running any query.
        if (principale.isEmpty() || principale.contains('`'))
            return false;
        // `limit 1` keeps the subquery to a single value when a code has several descriptions; the
        // lowest `ordine` wins.
        const QString nota = "(select s.Descrizione from `" + principale +
                             "`.segnalazioni s where s.ente_id=? and s.sede_id=? and s.codice=l.segn1 order by "
                             "s.ordine limit 1)";
        // Shared by both statements, so the rows blanked are chosen by the same test as the rows
        // copied.
        const QString scelte = "l.stato='NUL' and l.segn1 <> '' and l.progressivo=?";
        // The insert must come first, because the update blanks the columns it reads; if the
        // insert fails, `&&` skips the update. Code '0' or a code without a description gives an
        // empty col1, and apostrophes become '^', as in "L'orto" to "L^orto". A detail row that
        // already exists gets only col1 to col4 overwritten. The values follow the placeholders:
        // detail client, then the lookup's client and branch, then the work order.
        return MySql::Esegui(
                   1,
                   "insert into letture_dettaglio (lavorazione_id, progressivo, id_lettura, codice_ente, col1, "
                   "col2, col3, col4, col5, col6, col7, col8, col9, col10) select l.lavorazione_id, "
                   "l.progressivo, l.id, ?, replace(if(l.segn1='0', '', ifnull(" +
                       nota +
                       ", '')), '''', '^'), replace(l.nota, '''', '^'), l.lettura, l.data_lettura, '', '', "
                       "'', '', '', '' from letture l where " +
                       scelte +
                       " on duplicate key update col1=values(col1), col2=values(col2), col3=values(col3), "
                       "col4=values(col4)",
                   {installazioni::EnteSostituzioni, enteId, sede, x.numero}, "note nel dettaglio") &&
               MySql::Esegui(
                   1, "update letture l set l.segn1='', l.nota='', l.lettura='', l.data_lettura='' where " + scelte,
                   {x.numero}, "note nel dettaglio");
    };
}

} // namespace

void duplica_lavorazione(const Richiesta &r)
{
    if (r.selezionate != 1) {
        main_prg::MostraMessaggio("", "", "Questa funzione richiede la selezione di una lavorazione");
        return;
    }
    // An empty result means the reason has already been shown or the user chose nothing, so the
    // return below adds no message of its own.
    const std::optional<Regola> g = RegolaInstallazione(r, QDate::currentDate());
    if (!g)
        return;
    derivate::Opzioni o;
    o.numeroSorgente = r.numero;
    o.idSorgente = r.id;
    o.sede = r.sede;
    o.nome = g->nome;
    o.ente = g->ente;
    o.file = {g->nome, QDate::currentDate().toString("dd/MM/yyyy"), "", "", "", g->ente, g->appalto};
    o.condizione = g->condizione;
    o.collega = false;
    // Despite the name, these are the values to set, not only blanks: periodicity, client and
    // contract come from the rule, and `censimenti` becomes a text of one hundred '0' characters.
    o.azzera = {{"periodicita", g->periodicita},
                {"codice_ente", g->ente},
                {"appalto_id", g->appalto},
                {"utente_nuovo", ""},
                {"data_fine", ""},
                {"flag_foto_4", 0},
                {"flag_foto_5", 0},
                {"numero_satelliti", 0},
                {"censimenti", QString(100, '0')}};
    o.calcola.insert("latitudine", coordinata("latitudine"));
    o.calcola.insert("longitudine", coordinata("longitudine"));
    if (g->correzioniSulPosto) {
        o.calcola.insert("utente", corretto("utente", "utente_nuovo"));
        o.calcola.insert("comune", corretto("comune", "comune_nuovo"));
        o.calcola.insert("localita", corretto("localita", "localita_nuova"));
    }
    // `segn1`, `nota`, `lettura` and `data_lettura` are left out of `azzera` because this step
    // still has to read them; it blanks them itself once they are saved.
    o.dopoLaCopia << noteNelDettaglio(r);
    const derivate::Esito e = derivate::Crea(o);
    switch (e.stato) {
    case derivate::Stato::Vuota:
        main_prg::MostraMessaggio("", "", "Non ci sono utenze contrassegnate con S per la nuova lavorazione");
        return;
    case derivate::Stato::Guasto:
        main_prg::MostraMessaggio("#", "Errore",
                                  "Errore nella funzione crea sostituzione alla fase [ " + QString::number(e.fase) +
                                      " ] [ " + e.errore + " ]");
        return;
    case derivate::Stato::Fatta:
        derivate::Concludi(e, r.numero, "Creazione lavorazione sostituzione", "Creata lavorazione sostituzione ");
        return;
    }
}

} // namespace duplica
