/*
 * Creates or extends the revisit work order of one open work order. CREA_RIPASSI_218 asks the
 * operator for what the client's rule needs, gathers the answers in Scelte, and has Condizione
 * turn them into a bound SQL condition over the source readings. It then fills the options of
 * derivate::Crea, which does the work, and reports the outcome. Client and installation names
 * decide nearly every branch, and several lists of names overlap without being equal, so a new
 * client has to be considered in each of them. Each SQL fragment carries its values in the order
 * of its placeholders.
 */
#include "fieldwork/revisits/Ripassi_218.h"

#include "fieldwork/derived/Installazioni_Derivate.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/MySql.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace ripassi {

namespace {

const QString TitoloRipasso = QStringLiteral("Terzo ripasso");
const QString TitoloCreazione = QStringLiteral("Creazione Ripasso 218");

bool tra(const QString &v, std::initializer_list<const char *> voci)
{
    // Whole names are compared, case included: "XZ" does not cover "XZ_TEST", so each variant has
    // to be listed.
    for (const char *x : voci)
        if (v == QLatin1String(x))
            return true;
    return false;
}

bool aziendaXz(const QString &azienda)
{
    return tra(azienda, {"XZ", "XZ_TEST", "XZ_PROD"});
}

// Client and installation must both match. The answer drives the note list, the selection rule and
// the reset columns, so a change here moves all three.
bool ufe(const Richiesta &r)
{
    return r.ente == u"UFE" && tra(r.azienda, {"DORVASCO", "DORVASCO_TEST", "VUX_GOOGLE"});
}

bool clienteBase(const QString &ente)
{
    return tra(ente, {"CENTRO_GOSTRA_SERVIZI2017", "ACQUETORSIE", "ACQUE_GAMBRUZI_2020"});
}

// `colonna in (...)` over the codes, bound; a list without codes matches nothing.
derivate::Sql inLista(const QString &colonna, const QStringList &codici)
{
    // MySQL does not accept "in ()". "false" keeps the statement valid and, joined by `o`, still
    // lets the other side match.
    if (codici.isEmpty())
        return {"false", {}};
    QStringList segni;
    QVariantList v;
    for (const QString &c : codici) {
        segni << "?";
        v << c;
    }
    // The codes "R" and "S" on a.segn1 give "a.segn1 in (?,?)" with the values R and S.
    return {colonna + " in (" + segni.join(",") + ")", v};
}

// Each part gets its own brackets, so an "or" inside one cannot spill into the next. Values are
// appended in the order of the parts, which is the order of their "?" in the text.
derivate::Sql e(std::initializer_list<derivate::Sql> parti)
{
    derivate::Sql s;
    QStringList t;
    for (const derivate::Sql &p : parti) {
        t << "(" + p.testo + ")";
        s.valori += p.valori;
    }
    s.testo = t.join(" and ");
    return s;
}

derivate::Sql o(const derivate::Sql &a, const derivate::Sql &b)
{
    // The whole is not bracketed here; it has to be wrapped by whoever joins it with "and", as `e`
    // and the final condition do.
    return {"(" + a.testo + ") or (" + b.testo + ")", a.valori + b.valori};
}

// Dates stored as "dd/mm/yyyy", compared as yyyymmdd numbers.
QString aaaammgg(const QString &colonna)
{
    // Day-first text does not sort by date, so the pieces are turned round: "05/03/2021" becomes
    // "20210305". The column name goes into the SQL as it is and cannot be bound.
    return "concat(substring(" + colonna + ",7,4),substring(" + colonna + ",4,2),substring(" + colonna + ",1,2))";
}

derivate::Sql annoDiverso()
{
    // Compares the last four characters, the year. A blank previous date differs from any real
    // year and so counts as a different year; a NULL one satisfies neither this test nor
    // stessoAnno.
    return {"right(a.data_lettura_precedente_ente,4) <> right(a.data_lettura,4)", {}};
}

derivate::Sql stessoAnno()
{
    return {"right(a.data_lettura_precedente_ente,4) = right(a.data_lettura,4)", {}};
}

// The customer failed the first pass too: shipped there with one of the notes.
derivate::Sql nelPrimo(const QString &colonna, const Scelte &s, const derivate::Sql &nota)
{
    // The subquery names its table f, so the note condition must be built on f.segn1. The
    // `colonna` chosen links the two work orders.
    derivate::Sql q{"a." + colonna + " in (select f." + colonna +
                        " from letture f where f.progressivo=? and f.stato='SPE' and " + nota.testo + ")",
                    {s.primo}};
    // The work order number comes first in the text, so the note codes have to follow it in the
    // values.
    q.valori += nota.valori;
    return q;
}

std::optional<derivate::Sql> condizioneXev(const Scelte &s, const derivate::Sql &nota)
{
    // With no earlier work order there is nothing to look up, so only the note and the change of
    // year are required.
    if (s.senzaPrecedente)
        return e({nota, annoDiverso()});
    // For example, 10/01/2021 for the client and 15/02/2021 for the firm compare as 20210110 <
    // 20210215, and the reading qualifies within the same year.
    const derivate::Sql precedente{
        aaaammgg("a.data_lettura_precedente_ente") + " < " + aaaammgg("a.data_lettura_precedente_ditta"), {}};
    return e({nota, o(annoDiverso(), e({stessoAnno(), precedente})), nelPrimo("pdr", s, inLista("f.segn1", s.note))});
}

std::optional<derivate::Sql> condizioneCuvelsto(const Scelte &s, const derivate::Sql &nota)
{
    // Within the same year the customer must also have been shipped in the first pass with the
    // note A. This is the only "?" besides the note codes, and it comes after them in the text.
    const derivate::Sql lettoNelPrimo{
        "a.codice_utente in (select f.codice_utente from letture f where f.progressivo=? and f.stato='SPE' and "
        "f.segn1='A')",
        {s.primo}};
    // Leaves out a customer who sent a reading for the same meter before the date of this one; one
    // sent on the same day does not count. The meter number is read from three characters of extra
    // and cast, so that leading zeros do not matter.
    const derivate::Sql senzaAutolettura{
        "not exists (select 1 from autoletture u where u.codice_utente=a.codice_utente and "
        "u.progressivo_contatore = cast(substring(a.extra,78,3) as unsigned) and "
        "replace(left(u.data_ora,10),'-','') < " +
            aaaammgg("a.data_lettura") + ")",
        {}};
    return e({nota, o(annoDiverso(), e({stessoAnno(), lettoNelPrimo})), senzaAutolettura});
}

} // namespace

// `controlli` keeps a shorter list for the wording of errors and the final update, so the two
// tests are not interchangeable.
bool ClienteDulm(const QString &ente)
{
    return tra(ente, {"DULM_NEW", "DULM_2022", "DULM_2023", "DULM_WUQ", "DULM_2022_WUQ"});
}

QStringList CodiciDaLista(const QString &lista)
{
    // A doubled quote inside a code stands for one quote: "'A','D''1'" gives A and D'1. Text
    // outside quotes is skipped, so a list without quotes gives no codes, which chiediNote treats
    // as nothing chosen.
    static const QRegularExpression voce(QStringLiteral("'((?:[^']|'')*)'"));
    QStringList codici;
    for (auto i = voce.globalMatch(lista); i.hasNext();)
        codici << i.next().captured(1).replace("''", "'");
    return codici;
}

std::optional<double> LeggiGiorni(const QString &testo)
{
    bool ok = false;
    const double n = Fuzioni::ValoreNumerico(testo.trimmed(), &ok);
    // Infinity and NaN are refused as well, since neither can be rounded or bound as a number of
    // days.
    if (!ok || !std::isfinite(n))
        return std::nullopt;
    return n;
}

bool GiorniZero(double giorni)
{
    // In the default rounding mode halves go to the even number: 0.5 counts as zero and is asked
    // again, 0.6 rounds to 1 and is accepted.
    return std::nearbyint(giorni) == 0;
}

std::optional<derivate::Sql> Condizione(const Richiesta &r, const Scelte &s)
{
    const derivate::Sql nota = inLista("a.segn1", s.note);
    // Tested first: these clients are selected by the office's mark alone, whatever the notes or
    // the first pass say.
    if (ClienteDulm(r.ente))
        return derivate::Sql{"a.flag_controllata='C'", {}};
    // With a first pass the client's rule comes from this block only, and its last return covers
    // every client without a rule of its own; the rules further down are for runs without it.
    if (r.primoPassaggio) {
        if (r.ente == u"XEV" || r.ente == u"XEV_2021")
            return condizioneXev(s, nota);
        if (r.ente == u"CUVREL")
            return e({nota, nelPrimo("pdr", s, inLista("f.segn1", s.note))});
        if (r.ente == u"CUVELSTO2000")
            return condizioneCuvelsto(s, nota);
        return e({{"a.base_di_computo=''", {}}, nota, nelPrimo("pdr", s, inLista("f.segn1", s.note))});
    }
    // Either of the two note fields is enough here; the other rules look at segn1 only.
    if (ufe(r))
        return o(nota, inLista("a.segn2", s.note));
    if (r.ente == u"PRUV")
        return e({nota, {"upper(substring(a.extra,335,1))='S'", {}}});
    if (r.ente == u"LOPU2018")
        return e({nota, {"upper(substring(a.extra,22,2))='NN'", {}}});
    // The days are asked only in the BASE installation, so elsewhere these clients fall through to
    // "no rule". With readings on 10/01/2021 and 20/03/2021 the distance is 69 days: 60 typed
    // selects the row, 70 does not.
    if (clienteBase(r.ente) && s.giorni)
        return e({{"a.lettura=''", {}},
                  nota,
                  {"datediff(str_to_date(a.data_lettura,'%d/%m/%Y'), "
                   "str_to_date(a.data_lettura_precedente_ente,'%d/%m/%Y')) >= ?",
                   {*s.giorni}}});
    // No value means that the client has no rule, and the caller stops; it is not the same as a
    // condition that matches nothing.
    return std::nullopt;
}

qint64 AppaltoFile(const Richiesta &r)
{
    if (r.ente == u"UFE" && tra(r.azienda, {"DORVASCO", "DORVASCO_TEST"}))
        return installazioni::AppaltoUfeDorvasco;
    if (r.ente == u"UFE" && r.azienda == u"VUX_GOOGLE")
        return installazioni::AppaltoUfeVux;
    if (r.ente == u"DULM_2022" && tra(r.azienda, {"DULM_PROD", "DULM_TEST"}))
        return installazioni::AppaltoDulm2022;
    // Any other pair of client and installation keeps the contract of the open work order.
    return r.appaltoId;
}

QHash<QString, QVariant> AzzeramentoRipasso(const Richiesta &r)
{
    // Values for the copied rows, so that the revisit starts without the old reading, notes and
    // photo flags.
    QHash<QString, QVariant> h{{"segn1", ""},      {"nota", ""},       {"codice_sblocco", ""},
                               {"alert", ""},      {"lettura", ""},    {"data_lettura", ""},
                               {"flag_foto_4", 0}, {"flag_foto_5", 0}, {"flag_foto_6", 0}};
    // By installation and client, whatever contract the open work order already has.
    const bool dulm = r.ente == u"DULM_2022" && tra(r.azienda, {"DULM_PROD", "DULM_TEST"});
    // This test is narrower than ClienteDulm: one client at two installations. All others return
    // here, and their contract and periodicity are not among the reset columns.
    if (!ufe(r) && !dulm)
        return h;
    h.insert("appalto_id", AppaltoFile(r));
    h.insert("periodicita", dulm ? "R" : "E");
    if (dulm)
        h.insert("modalita_preavviso", 0);
    return h;
}

namespace {

void messaggio(const QString &testo)
{
    main_prg::MostraMessaggio("", "", testo);
}

// The first-pass number; false when the run ends.
bool chiediPrimo(const Richiesta &r, Scelte &s)
{
    QString f;
    // Asks again until the answer is a whole number or empty; an empty answer leaves the loop and
    // is handled below.
    for (;;) {
        f = Fuzioni::ChiediInput("RIPASSO", TitoloRipasso, "Inserire il progressivo relativo al primo passaggio", "");
        if (f.isEmpty() || Fuzioni::IsIntero(f))
            break;
        main_prg::MostraMessaggio("!", TitoloRipasso, "Il progressivo deve contenere solo cifre");
    }
    // The first pass must be another work order, so the number of the open one is treated like no
    // answer.
    if (!f.isEmpty() && f.toLongLong() != r.numero) {
        s.primo = f.toLongLong();
        return true;
    }
    // Only XEV may go on without a first pass, and only after confirming; senzaPrecedente then
    // selects the shorter rule in condizioneXev.
    if (r.ente == u"XEV" &&
        main_prg::MostraMessaggio("?", "Assenza precedente tentativo",
                                  "Sei sicuro che non esiste una lavorazione precedente rispetto a quella aperta "
                                  "con progressivo: " +
                                      QString::number(r.numero) + "?")) {
        s.senzaPrecedente = true;
        return true;
    }
    messaggio("Lavorazione non valida");
    return false;
}

bool chiediGiorni(Scelte &s)
{
    for (;;) {
        const auto n = LeggiGiorni(Fuzioni::ChiediInput(
            "RIPASSO", TitoloRipasso, "Inserire il numero di giorni da considerare dall'ultima lettura effettiva", ""));
        // The presence of a number is tested before it is read. s.giorni is set only here, so it
        // never holds a value that rounds to zero.
        if (n && !GiorniZero(*n)) {
            s.giorni = n;
            return true;
        }
        const QString testo = n ? QStringLiteral("Il numero di giorni non può essere zero. Vuoi riprovare?")
                                : QStringLiteral("Non è stato indicata alcuna distanza temporale da considerare. "
                                                 "Vuoi riprovare?");
        // Declining to try again ends the whole run, since the rule cannot be built without the
        // days.
        if (!main_prg::MostraMessaggio("?", "Creazione Ripasso 218 Attenzione!", testo))
            return false;
    }
}

bool noteDellaCartolina(const Richiesta &r, QStringList &note)
{
    MySql::Recordset rs;
    // The codes depend on client and branch, so the same client can have different lists in two
    // branches.
    if (!MySql::Esegui(0, rs, "select codice from segnalazioni where ente_id=? and sede_id=? and flag_cartolina = 1",
                       {r.enteId, r.sede}, "note cartoline ripasso"))
        return false;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        note << rs.Txt("codice");
    return true;
}

enum class Lista { Cartoline, Fissa, Scelta, SceltaConGiorni };

Lista tipoLista(const Richiesta &r)
{
    // The pair counts, not the client alone: LOPU2018 in another installation falls through to the
    // card codes.
    if (r.azienda == u"DORVASCO_LOPU" && r.ente == u"LOPU2018")
        return Lista::Scelta;
    if (ufe(r))
        return Lista::Fissa;
    if (aziendaXz(r.azienda) && tra(r.ente, {"XEV_2021", "XEV", "CUVREL"}))
        return Lista::Scelta;
    if (r.azienda == u"BASE" && clienteBase(r.ente))
        return Lista::SceltaConGiorni;
    return Lista::Cartoline;
}

// The note list; false when the run ends.
bool chiediNote(const Richiesta &r, Scelte &s)
{
    QStringList cartoline;
    // Read before the kind of list is known, so a failure here ends the run even for clients whose
    // notes are fixed or picked.
    if (!noteDellaCartolina(r, cartoline))
        return false;
    switch (tipoLista(r)) {
    case Lista::Fissa:
        s.note = QStringList{"R", "S"};
        return true;
    case Lista::Cartoline:
        // This list may be empty; inLista then turns it into a condition that matches nothing.
        s.note = cartoline;
        return true;
    case Lista::Scelta:
    case Lista::SceltaConGiorni:
        s.note = CodiciDaLista(main_prg::ScegliDaLista("SEGNALAZIONI_NON_LETTURE", "", int(r.appaltoId)));
        // A picked list must hold at least one code, otherwise the run stops here with a message.
        if (s.note.isEmpty()) {
            main_prg::MostraMessaggio(
                "!", TitoloCreazione,
                "Non è stata indicata nessuna segnalazione da considerare, la procedura viene fermata!");
            return false;
        }
        // The plain choice ends here; the other kind goes on to ask for the days, and its answer
        // decides the result.
        return tipoLista(r) == Lista::Scelta || chiediGiorni(s);
    }
    return false;
}

bool fileDaOrigine(const QString &descrizioneEnte)
{
    return tra(descrizioneEnte, {"LOPU2018", "PRUV", "CUVELSTO2000", "UFE", "ACQUE_GAMBRUZI_2020", "DULM_NEW",
                                 "DULM_2022", "DULM_2023", "DULM_WUQ", "DULM_2022_WUQ"});
}

// The name and header rows of the source's first file; false (told) when they cannot be had.
bool intestazioneOrigine(const Richiesta &r, derivate::FileImportato &f)
{
    MySql::Recordset rs;
    const bool letto = MySql::Esegui(1, rs, "select * from caricofile where caricofile_progressivo=? limit 1",
                                     {r.numero}, "file di origine ripasso");
    f.nome = rs.Txt("caricofile_nome");
    f.intestazione = rs.Txt("caricofile_righe_intestazione");
    // A row alone is not enough: the file name and the heading rows must both be filled, or the
    // operator is told and the run stops.
    if (letto && rs.RecordCount() > 0 && !f.nome.isEmpty() && !f.intestazione.isEmpty())
        return true;
    main_prg::MostraMessaggio("!", "",
                              "Impossibile proseguire, non è stato possibile recuperare le righe di intestazione del "
                              "file di origine, avvisare l'assistenza!");
    return false;
}

bool controlli(const Richiesta &r)
{
    return tra(r.ente, {"DULM_NEW", "DULM_2022", "DULM_WUQ", "DULM_2022_WUQ"});
}

void errore(const Richiesta &r, int fase, const QString &testo)
{
    // Only the opening words depend on the client; the phase number tells which step failed.
    const QString inizio = controlli(r) ? QStringLiteral("Errore nella funzione crea crea ripassi C alla fase [ ")
                                        : QStringLiteral("Errore nella funzione crea terzo ripasso alla fase [ ");
    main_prg::MostraMessaggio("#", "Errore", inizio + QString::number(fase) + " ] [ " + testo + " ]");
}

} // namespace

void CREA_RIPASSI_218(const Richiesta &r)
{
    // The work order is taken from the request, so the run needs exactly one selected row.
    if (r.selezionate != 1) {
        messaggio("Questa funzione richiede la selezione di una lavorazione");
        return;
    }
    Scelte s;
    // The questions come before any work on the database orders, so giving up here leaves nothing
    // half done.
    if (r.primoPassaggio && !chiediPrimo(r, s))
        return;
    if (!chiediNote(r, s))
        return;
    const bool dulm = ClienteDulm(r.ente);
    // The notes play no part for these clients, whose condition rests on the office's mark.
    if (dulm)
        s.note.clear();
    const QString nome =
        QString(dulm ? "Controlli della lavorazione " : "Terzo ripasso della lavorazione ") + QString::number(r.numero);
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select lavorazione_ripasso from lavorazione where lavorazione_id=?", {r.id},
                       "ripasso esistente")) {
        errore(r, 3, MySql::UltimoErrore);
        return;
    }
    derivate::Opzioni o;
    o.numeroSorgente = r.numero;
    o.idSorgente = r.id;
    o.sede = r.sede;
    // Zero or less means that no revisit work order exists yet, which the check of the source
    // file's headings below depends on.
    o.idEsistente = rs.TxtNum("lavorazione_ripasso").toLongLong();
    o.blocca = !tra(r.azienda, {"DULM_PROD", "DULM_TEST"});
    o.numeroDellaSede = true;
    o.nome = nome;
    o.dataIn = o.dataOut = QStringLiteral("0");
    o.ente = r.enteId;
    o.file = {nome, QDate::currentDate().toString("dd/MM/yyyy"), "", "", "", r.enteId, AppaltoFile(r)};
    // The source headings are fetched only when a new work order is to be made. The test uses the
    // description of the client, not the `ente` that the other rules look at.
    if (o.idEsistente <= 0 && fileDaOrigine(r.descrizioneEnte) && !intestazioneOrigine(r, o.file))
        return;
    const std::optional<derivate::Sql> condizione = Condizione(r, s);
    // Without a rule nothing is created: going on would leave the selection undefined.
    if (!condizione) {
        errore(r, 62, "nessuna regola di selezione per il cliente " + r.ente);
        return;
    }
    // Every rule is limited to shipped readings. The brackets are needed because a rule may be a
    // bare "or": without them its second half would also select readings in other states.
    o.condizione = {"a.stato='SPE' and (" + condizione->testo + ")", condizione->valori};
    o.escluse = QStringList{"matricola_invertita"};
    o.azzera = AzzeramentoRipasso(r);
    // The end date is the source reading's date plus 30 days: 05/03/2021 gives 04/04/2021. A date
    // that cannot be parsed gives NULL, which ifnull turns into an empty text.
    o.calcola.insert("data_fine", {"ifnull(date_format(date_add(str_to_date(a.data_lettura,'%d/%m/%Y'), interval 30 "
                                   "day),'%d/%m/%Y'),'')",
                                   {}});
    // Registered as a step for after the copy, because it updates readings by the number of the
    // work order that received them. Its result tells the caller whether the update succeeded.
    if (controlli(r))
        o.dopoLaCopia << [](const derivate::Contesto &x) {
            return MySql::Esegui(1, "update letture set progressivo_istruzione = 1 where progressivo=?", {x.numero},
                                 "ripasso controlli");
        };
    const derivate::Esito esito = derivate::Crea(o);
    // Only a finished run reaches Concludi; an empty selection gets a plain message, and a failure
    // is shown with the phase and text that Crea returned.
    switch (esito.stato) {
    case derivate::Stato::Vuota:
        messaggio(tra(r.ente, {"DULM_NEW", "DULM_2022", "DULM_2023", "DULM_WUQ"})
                      ? "Non ci sono utenze che necessitano di un ripasso"
                      : "Non ci sono utenze che necessitano di un terzo ripasso");
        return;
    case derivate::Stato::Guasto:
        errore(r, esito.fase, esito.errore);
        return;
    case derivate::Stato::Fatta:
        derivate::Concludi(esito, r.numero, "Creazione lavorazione ripassi", "Creata lavorazione ripasso ");
        return;
    }
}

} // namespace ripassi
