/*
 * Closes the untreated readings of one work order with a single update, after a chain of checks
 * and questions that can each stop it. ChiudiNonTrattate builds one filter for both the count and
 * the update, finds the contract of the counted readings and, through its client name, a rule in
 * regole(). The rule decides which causes are accepted, the segn1 code of each, the extra columns
 * to set and whether a note or a time is required. No reading is written before the update, so a
 * refusal leaves them as they were. ContaNonTrattate supplies the window's counts separately.
 */
#include "tools/Chiusura_Non_Trattate.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QRegularExpression>
#include <QTime>
#include <array>

namespace funzioni_speciali {

namespace {

const QString TitoloChiusura = QStringLiteral("Chiusura Utenze NON TRATTATE");

// A check that a client makes before the cause.
enum class Controllo { Nessuno, SedeFelsorbi, SoloNulSenzaFiltro, SoloInaccessibili };
// How a refused cause is told: "Spiacente, ma per <client>" + the text, the text alone, or the
// "Azione non concessa" warning.
enum class Rifiuto { ConNome, Testo, NonConcessa };

// One row of the client table. segn1 and conferma are indexed by the numeric value of Causa, so
// their order must follow that enum: Cartolina 0, NonTrovato 1, Ingombro 2, Altro 3.
struct Regola {
    QStringList enti;
    std::array<const char *, 4> segn1; // by cause (Cartolina, NON Trovato, Ingombro, Altro); null: refused
    Rifiuto tipo = Rifiuto::Testo;
    QString rifiuto;
    // Makes the update write '0' into segn2 and segn3.
    bool segn23 = false;
    // Makes the update set acc_nuova to 'N', except where acc is 'N' or 'P'.
    bool accNuova = false;
    // A note of at least five characters is then required; without the flag a note is optional but
    // still stored.
    bool nota = false;
    // The operator must type the time; without this flag typing one is refused.
    bool oraRichiesta = false;
    // Skips the general question with the count, for a rule whose own conferma already asks it for
    // every cause.
    bool senzaConfermaGenerale = false;
    std::array<const char *, 4> conferma{}; // the rule's own question, by cause
    Controllo controllo = Controllo::Nessuno;
};

// Sets the parts that differ in nearly every rule. The helpers below take a Regola by value,
// change their own fields and return it, so calls can be nested inside the table.
Regola regola(QStringList enti, std::array<const char *, 4> segn1, Rifiuto tipo = Rifiuto::Testo, QString rifiuto = {})
{
    Regola r;
    r.enti = std::move(enti);
    r.segn1 = segn1;
    r.tipo = tipo;
    r.rifiuto = std::move(rifiuto);
    return r;
}
// accNuova is assigned in both cases, so wrapping a rule a second time without the argument would
// clear it.
Regola zeri(Regola r, bool accNuova = false)
{
    r.segn23 = true;
    r.accNuova = accNuova;
    return r;
}
Regola conNota(Regola r)
{
    r.nota = true;
    return r;
}
// The same text goes under all four causes. Under a refused cause it is not asked, because
// applicaRegola stops at the null code first.
Regola chiede(Regola r, const char *conferma)
{
    r.conferma = {conferma, conferma, conferma, conferma};
    return r;
}
Regola controllata(Regola r, Controllo c)
{
    r.controllo = c;
    return r;
}
Regola conOra(Regola r)
{
    r.oraRichiesta = true;
    return r;
}

QString nonConcessa(const QString &ente, const QString &dal)
{
    return "Attenzione! Non si possono chiudere letture di " + ente + " in modi diversi dal " + dal;
}

// Built once, on the first call, and constant from then on, so the pointers that regolaDi returns
// stay valid. Client names must be in upper case here, because they are compared with the
// upper-cased ente_nome.
const QList<Regola> &regole()
{
    constexpr const char *no = nullptr;
    const auto A = Rifiuto::ConNome;
    const auto B = Rifiuto::NonConcessa;
    static const QList<Regola> tabella = [&] {
        // Altro closes as 101 and the other three causes as 8, so the question differs by cause
        // and cannot come from chiede. It already tells the number of readings, hence the general
        // question is skipped.
        Regola okur = zeri(regola({"7OKUR_CSV"}, {"8", "8", "8", "101"}));
        okur.senzaConfermaGenerale = true;
        const char *cartolina = " Utenze come 8 - Cartolina. Si intende procedere?";
        okur.conferma = {cartolina, cartolina, cartolina,
                         " Utenze come 101 - Calamità naturale. Si intende procedere?"};
        return QList<Regola>{
            chiede(conNota(zeri(regola({"PELGASTRA", "PELGASTRA_2020"}, {no, "240", no, no}, A,
                                       " si può solo chiudere come ALTRO(240 - CTR non trovato)"))),
                   " Utenze come 240 - CTR non trovato. Si intende procedere?"),
            chiede(conNota(zeri(regola({"GOSK"}, {no, no, no, "30"}, A,
                                       " si può solo chiudere con Altro(30 - Varie Generico) indicando una nota che "
                                       "spieghi il motivo."))),
                   " Utenze come 30 - Varie Generico, si vuole proocedere?"),
            chiede(conNota(zeri(regola({"GRAN_BROLT_ACQUA_2020"}, {"K", no, no, no}, A,
                                       " si può solo chiudere come Cartolina(K - Cartolina)"))),
                   " Utenze come K - Cartoline. Si intende procedere?"),
            chiede(
                zeri(regola({"DULM_NEW", "DULM_WUQ", "DULM_2022", "DULM_2022_WUQ"}, {no, no, no, "I"}, Rifiuto::Testo,
                            "Spiacente, ma per DULM_NEW si può solo chiudere come ALTRO(I - contatore in spazio "
                            "confinato)")),
                " Utenze come I - contatore in spazio confinato. Si intende procedere?"),
            regola({"MULSTRANE"}, {"ZZ", no, no, "N1"}, Rifiuto::Testo,
                   "Spiacente, ma per MULSTRANE si può solo chiudere come ALTRO(N1) o come cartolina(ZZ)"),
            controllata(regola({"FELSORBI"}, {"0P", no, no, no}, Rifiuto::Testo,
                               "Spiacente, ma per FELSORBI/WEJ si può solo chiudere come cartolina(0P)"),
                        Controllo::SedeFelsorbi),
            okur,
            regola({"TIBO"}, {"14", no, no, no}, B, nonConcessa("TIBO", "CARTOLINA")),
            conOra(controllata(regola({"SULVANO_BARI"}, {no, no, no, "08"}, Rifiuto::Testo,
                                      "Spiacente, ma per SULVANO_BARI si può solo chiudere come ALTRO e in particolare "
                                      "le letture saranno chiuse con 08 - LETTURA NON RILEVATA PER ..."),
                               Controllo::SoloNulSenzaFiltro)),
            conOra(regola({"ACQUE_GAMBRUZI_2020"}, {"43", no, no, no}, B,
                          nonConcessa("ACQUE GAMBRUZI 2020", "CARTOLINA"))),
            regola({"GALZO"}, {"AS", no, no, no}, B, nonConcessa("GALZO", "CARTOLINA")),
            regola({"TIBO_ACQUA"}, {"Z39", "Z39", "Z39", "Z39"}),
            regola({"BRUK"}, {"80", no, no, no}, B, nonConcessa("BRUK", "CARTOLINA")),
            regola({"BOLVIN"}, {no, "99", no, no}, B, nonConcessa("Bolvin", "NON TROVATO")),
            regola({"JEB", "JEB_2020"}, {"07", "07", "07", "07"}),
            regola({"GURLOP2016"}, {"10", "10", "10", "10"}),
            regola({"KQ"}, {"LA", "LA", "LA", "LA"}),
            regola({"LOPU_SOSTITUZIONI"}, {"97", "97", "97", "97"}),
            regola({"TUZMA_RETI"}, {"A", "A", "A", "A"}),
            regola({"OBLUNDA"}, {no, no, no, "99"}, Rifiuto::Testo,
                   "Spiacente, ma per OBLUNDA si può solo chiudere come ALTRO"),
            // These two give no note code for Altro: refused before anything is written.
            zeri(regola({"VOLPU"}, {"8", "8", "8", no}, A, " non si può chiudere come ALTRO")),
            zeri(regola({"ILVO"}, {no, "15", no, no}, Rifiuto::Testo,
                        "Spiacente, ma per ILVO si può solo chiudere come NON TROVATO"),
                 true),
            controllata(zeri(regola({"SORMELVINATA"}, {"A", no, no, no}, Rifiuto::Testo,
                                    "Spiacente, ma per SORMELVINATA si chiude solo come Utente Assente")),
                        Controllo::SoloInaccessibili),
            zeri(regola({"BRUMEZ_APS_ACQUA", "BRUMEZ_APS_GAS"}, {"052", "001", "052", no}, A,
                        " non si può chiudere come ALTRO"),
                 true),
        };
    }();
    return tabella;
}

// Gives null when no rule names the client, which includes the empty name of a contract that was
// not found. Whole names are matched: "TIBO" does not find the rule of TIBO_ACQUA.
const Regola *regolaDi(const QString &ente)
{
    for (const Regola &r : regole())
        if (r.enti.contains(ente))
            return &r;
    return nullptr;
}

void annullato()
{
    main_prg::MostraMessaggio("!", TitoloChiusura, "Processo annullato");
}

void opzioneNonPermessa(const QString &testo)
{
    main_prg::MostraMessaggio("#", "Opzione non permessa", testo);
}

const QStringList OrdineStati = {"NUL", "RIS", "ASS", "CAR"};

// Keeps the known states once each, in the order of OrdineStati, whatever the caller gives:
// {"CAR", "XXX", "NUL", "CAR"} becomes {"NUL", "CAR"}. An unknown state therefore reaches neither
// the SQL nor the messages.
QStringList statiInOrdine(const QStringList &scelti)
{
    QStringList s;
    for (const QString &st : OrdineStati)
        if (scelti.contains(st))
            s << st;
    return s;
}

// The conditions every statement of the window shares, with their values.
struct Filtro {
    // Starts with " and", so it has to follow an existing condition.
    QString sql;
    // One value for each ? of sql, in the same order.
    QVariantList valori;
};
Filtro filtro(const LavorazioneDaChiudere &lav, const SceltaChiusura &s)
{
    Filtro f;
    f.sql = " and progressivo=? and lavorazione_id=?";
    f.valori = {lav.numero.trimmed().toLongLong(), lav.id.trimmed().toLongLong()};
    if (s.accessibilita == Accessibilita::Accessibili)
        f.sql += " and acc='A'";
    else if (s.accessibilita == Accessibilita::Inaccessibili)
        f.sql += " and acc in ('N','P')";
    QStringList segnaposti;
    // Placeholder and value are added together to keep the two in step. NUL and CAR chosen with
    // Inaccessibili give "... and acc in ('N','P') and stato in (?,?)" with the values numero, id,
    // NUL, CAR.
    for (const QString &st : statiInOrdine(s.stati)) {
        segnaposti << "?";
        f.valori << st;
    }
    // Without a state this would read "in ()", which MySQL rejects; ChiudiNonTrattate refuses an
    // empty choice before calling.
    f.sql += " and stato in (" + segnaposti.join(",") + ")";
    return f;
}

bool primaConferma(const SceltaChiusura &s)
{
    static const std::array<const char *, 4> come = {" come CARTOLINE?", " come NON TROVATE?", " come INGOMBRO?",
                                                     " come ALTRO?"};
    QString acc;
    if (s.accessibilita == Accessibilita::Accessibili)
        acc = " ACCESSIBILI ";
    else if (s.accessibilita == Accessibilita::Inaccessibili)
        acc = " INACCESSIBILI ";
    // The cause is used as an index, so Causa::Nessuna (-1) must have been refused by the caller.
    if (main_prg::MostraMessaggio("?", "ATTENZIONE!",
                                  "Questa azione potrebbe essere pericolosa.\r\nSei sicuro di voler chiudere tutte le "
                                  "letture allo stato " +
                                      statiInOrdine(s.stati).join(", ") + " " + acc + come[size_t(s.causa)]))
        return true;
    main_prg::MostraMessaggio("!", "Azione Annullata", "L'azione è stata annullata dall'utente");
    return false;
}

// The time typed: required and re-formatted for the clients that ask for it, else it must be empty.
bool oraValida(bool richiesta, const QString &testo, QString &ora)
{
    // ora is written on success only; on false the caller must not use it, and the operator has
    // already been told why.
    const QString t = testo.trimmed();
    if (!richiesta) {
        if (t.isEmpty()) {
            ora = "12:00:00";
            return true;
        }
        main_prg::MostraMessaggio("!", "Errore Ora",
                                  "Per quest'appalto non è possibile indicare un'ora, perchè sarà impostata l'ora "
                                  "12:00:00");
        return false;
    }
    if (t.isEmpty()) {
        main_prg::MostraMessaggio("!", "Impostare l'ora di chiusura delle utenze NON TRATTATE", "Processo annullato");
        return false;
    }
    const QRegularExpressionMatch m = QRegularExpression("^(\\d{1,2}):(\\d{1,2}):(\\d{1,2})$").match(t);
    // The pattern checks the shape and QTime the ranges: "25:00:00" matches the pattern but gives
    // an invalid time, the same result as a text that does not match at all.
    const QTime tempo =
        m.hasMatch() ? QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QTime();
    if (!tempo.isValid()) {
        main_prg::MostraMessaggio("!", "Reimpostare l'ora di chiusura perchè non valida", "Processo annullato");
        return false;
    }
    // One-digit parts pass the two tests above, so the length is what demands HH:mm:ss: "9:05:00"
    // is a valid time of seven characters and is refused.
    if (t.size() != 8) {
        main_prg::MostraMessaggio("!", "Formato ora non valido!", "Processo annullato");
        return false;
    }
    ora = tempo.toString("HH:mm:ss");
    return true;
}

// Runs before the cause is looked at, so a wrong branch, state or accessibility is reported even
// when the cause would be refused too. Each refusal shows its own message.
bool controlloDelCliente(const Regola &r, const SceltaChiusura &s)
{
    switch (r.controllo) {
    case Controllo::Nessuno:
        return true;
    case Controllo::SedeFelsorbi:
        // The branch matters in the BASE installation alone; any other installation passes
        // whatever its branch.
        if (main_prg::Azienda.toUpper() == "BASE" && main_prg::Sede_Nome.toUpper() != "DUVODO") {
            main_prg::MostraMessaggio("#", "Funzione non permessa",
                                      "Spiacente, ma per FELSORBI/WEJ la funzione è attiva solo per la sede di DUVODO");
            return false;
        }
        return true;
    case Controllo::SoloNulSenzaFiltro:
        // Compared after ordering and filtering, so repeated or unknown entries beside NUL do not
        // matter, while NUL together with RIS is refused.
        if (statiInOrdine(s.stati) != QStringList{"NUL"}) {
            opzioneNonPermessa("Spiacente, ma per SULVANO_BARI si può solo chiudere le utenze allo stato NUL");
            return false;
        }
        if (s.accessibilita != Accessibilita::Tutte) {
            opzioneNonPermessa("Spiacente, ma per SULVANO_BARI non si può filtrare per accessibilità");
            return false;
        }
        return true;
    case Controllo::SoloInaccessibili:
        if (s.accessibilita != Accessibilita::Inaccessibili) {
            opzioneNonPermessa("Spiacente, ma per SORMELVINATA si chiudono solo i NON ACCESSIBILI o PARZIALMENTE "
                               "ACCESSIBILI");
            return false;
        }
        return true;
    }
    return true;
}

// The rule's checks, cause, note and own question, in that order; the note code when all pass.
bool applicaRegola(const Regola &r, const QString &ente, const SceltaChiusura &s, qint64 tot, QString &segn1)
{
    if (!controlloDelCliente(r, s))
        return false;
    // GOSK with Altro gives "30" and goes on; GOSK with Cartolina gives null and is refused with
    // the client's name in front of the rule's text.
    const char *codice = r.segn1[size_t(s.causa)];
    if (!codice) {
        if (r.tipo == Rifiuto::ConNome)
            opzioneNonPermessa("Spiacente, ma per " + ente + r.rifiuto);
        else if (r.tipo == Rifiuto::NonConcessa)
            main_prg::MostraMessaggio("!", "Azione non concessa", r.rifiuto);
        else
            opzioneNonPermessa(r.rifiuto);
        return false;
    }
    // The note arrives trimmed from ChiudiNonTrattate, so blanks cannot make up the five
    // characters.
    if (r.nota && s.nota.size() < 5) {
        opzioneNonPermessa("Spiacente, ma per " + ente + " è obbligatorio indicare una nota.");
        return false;
    }
    // A null entry means the rule asks nothing itself. With tot 12 and GOSK the question reads
    // "... verranno chiuse 12 Utenze come 30 - Varie Generico ...", which is why each text starts
    // with a blank.
    const char *conferma = r.conferma[size_t(s.causa)];
    if (conferma && !main_prg::MostraMessaggio(
                        "?", "", "Attenzione! Se si procede verranno chiuse " + QString::number(tot) + conferma)) {
        annullato();
        return false;
    }
    segn1 = codice;
    return true;
}

struct Conteggio {
    qint64 tot = 0;
    qint64 appalti = 0;
    int appalto = 0;
};

} // namespace

// Counts everything in one pass: in MySQL a comparison is worth 1 or 0, so summing it counts the
// rows where it holds. On a failed read the operator is told and c keeps its old values.
bool ContaNonTrattate(const LavorazioneDaChiudere &lav, ConteggiNonTrattate &c)
{
    MySql::Recordset rs;
    const QString non = "stato in ('NUL','RIS','ASS','CAR')";
    if (!MySql::Esegui(1, rs,
                       "select sum(" + non + ") as tot, sum(" + non + " and acc='A') as acc, sum(" + non +
                           " and acc in ('N','P')) as inacc, sum(stato='NUL') as nulle, sum(stato='RIS') as ris, "
                           "sum(stato='ASS') as ass, sum(stato='CAR') as car from letture where progressivo=? and "
                           "lavorazione_id=?",
                       {lav.numero.trimmed().toLongLong(), lav.id.trimmed().toLongLong()},
                       "nel contare le utenze non trattate")) {
        main_prg::MostraMessaggio("#", "Errore", "[ Impossibile contare le utenze non trattate ]");
        return false;
    }
    const auto n = [&rs](const char *campo) { return rs.TxtNum(campo).toLongLong(); };
    // The values are assigned by position and must follow the field order of ConteggiNonTrattate;
    // "nulle" fills nul.
    c = {n("tot"), n("acc"), n("inacc"), n("nulle"), n("ris"), n("ass"), n("car")};
    return true;
}

// The order of the steps matters: cause and states are checked before they are used as index and
// filter, the count comes before the questions that quote it, and the contract is known before its
// rule is applied.
EsitoChiusura ChiudiNonTrattate(const LavorazioneDaChiudere &lav, SceltaChiusura &s)
{
    const auto rifiuta = [] { return EsitoChiusura::Rifiutata; };
    if (s.causa == Causa::Nessuna) {
        main_prg::MostraMessaggio("!", "Azione non selezionata", "Non hai scelto una azione");
        return rifiuta();
    }
    if (statiInOrdine(s.stati).isEmpty()) {
        main_prg::MostraMessaggio("!", "Errore", "Devi scegliere almeno un filtro stato letture");
        return rifiuta();
    }
    // Changes the caller's choice, so the trimmed note comes back even when a later step refuses.
    s.nota = s.nota.trimmed();
    if (!primaConferma(s))
        return rifiuta();
    // Built once and used by both statements, so the readings counted for the operator and those
    // updated are chosen by the same conditions.
    const Filtro f = filtro(lav, s);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select count(*) as tot, count(distinct appalto_id) as appalti, min(appalto_id) as appalto "
                       "from letture where not stato in ('LET','SPE')" +
                           f.sql,
                       f.valori, "nel contare le utenze non trattate")) {
        main_prg::MostraMessaggio("#", TitoloChiusura, "Errore nel contare le utenze NON TRATTATE. Processo Annullato");
        return rifiuta();
    }
    // min(appalto_id) stands for the contract of the whole selection because more than one
    // contract is refused below, before the value is used.
    const Conteggio conta{rs.TxtNum("tot").toLongLong(), rs.TxtNum("appalti").toLongLong(),
                          rs.TxtNum("appalto").toInt()};
    if (!Fuzioni::IsData(s.data.trimmed())) {
        main_prg::MostraMessaggio("!", "Errore Data", "Devi specificare una data valida di lettura");
        return rifiuta();
    }
    if (conta.tot == 0) {
        main_prg::MostraMessaggio("!", TitoloChiusura,
                                  "Spiacenti, ma non ci sono utenze NON TRATTATE tra quelle selezionate");
        return rifiuta();
    }
    // One contract's rules cannot be applied to another's readings.
    if (conta.appalti > 1) {
        main_prg::MostraMessaggio("!", TitoloChiusura,
                                  "Le utenze selezionate appartengono a " + QString::number(conta.appalti) +
                                      " appalti diversi: restringere i filtri a un solo appalto. Processo annullato");
        return rifiuta();
    }
    // A contract that is not found leaves ente empty, so no rule matches and the run ends as
    // NonDefinito.
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(conta.appalto);
    const QString ente = appalto ? appalto->ente_nome.toUpper() : QString();
    const Regola *r = regolaDi(ente);
    QString ora;
    // r may still be null here: without a rule the time is not required and must be empty, as for
    // clients that do not ask for one.
    if (!oraValida(r && r->oraRichiesta, s.ora, ora))
        return rifiuta();
    if (!(r && r->senzaConfermaGenerale) &&
        !main_prg::MostraMessaggio("?", "",
                                   "Attenzione! Se si procede verranno chiuse " + QString::number(conta.tot) +
                                       " Utenze. Si intende procedere?")) {
        annullato();
        return rifiuta();
    }
    // Tested after the general question, so the operator may confirm the count first. This is the
    // one path that returns NonDefinito.
    if (!r) {
        main_prg::MostraMessaggio("!", "APPALTO NON DEFINITO",
                                  "Attenzione! Questa funzione speciale non è istruita per trattare le letture "
                                  "dell'appalto " +
                                      ente + "\r\nContattare l'assistenza");
        return EsitoChiusura::NonDefinito;
    }
    QString segn1;
    if (!applicaRegola(*r, ente, s, conta.tot, segn1))
        return rifiuta();
    QString assegna = "stato='LET', data_lettura=?, ora_lettura=?, lettura_eseguita='N', segn1=?";
    // The values follow the placeholders from left to right: date, time, code, then the note if
    // there is one, and last those of the filter. A new assignment with a ? must append its value
    // before f.valori is joined.
    QVariantList valori{Fuzioni::ValoreData(s.data.trimmed()).toString("dd/MM/yyyy"), ora, segn1};
    if (r->segn23)
        assegna += ", segn2='0', segn3='0'";
    if (r->accNuova)
        assegna += ", acc_nuova=case when acc in ('N','P') then acc_nuova else 'N' end";
    // An empty note leaves the column out of the update, so notes already on the readings are
    // kept.
    if (!s.nota.isEmpty()) {
        assegna += ", nota=?";
        valori << s.nota;
    }
    // The filter admits just NUL, RIS, ASS and CAR, and the closed readings become LET, so running
    // the same choice again finds none of them.
    if (!MySql::Esegui(1, "update letture set " + assegna + " where not stato in ('LET','SEL','SPE')" + f.sql,
                       valori + f.valori, "nella chiusura delle utenze non trattate")) {
        main_prg::MostraMessaggio("#", TitoloChiusura, "Errore nell'aprire le utenze NON TRATTATE. Processo Annullato");
        return rifiuta();
    }
    // Taken right after the update, because RigheModificate is shared and a later statement may
    // replace it. The closing message shows this number, not the earlier count.
    const qint64 chiuse = MySql::RigheModificate;
    // The log line first: no step of the run follows its closing.
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Funzione Speciale", "Chiudi letture non trattate per la lav. " + lav.numero,
                                        lav.numero);
    main_prg::MostraMessaggio("", "Processo concluso",
                              "Sono state chiuse con successo " + QString::number(chiuse) + " letture");
    return EsitoChiusura::Chiusa;
}

} // namespace funzioni_speciali
