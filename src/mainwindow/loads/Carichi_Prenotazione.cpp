#include "mainwindow/loads/Carichi_Prenotazione.h"

#include "mainwindow/grid/Letture_Viste.h"
#include "mainwindow/loads/Carichi.h"
#include "mainwindow/loads/Carichi_Regole.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

namespace carichi {

namespace {

// A cell of a group row and the readings column it matches.
struct CellaGruppo {
    const char *chiave;
    const char *colonna;
    bool numerica;
};

struct SorgenteGruppi {
    const char *sorgente;
    QList<CellaGruppo> celle;
    bool filtroFile;
    bool accessibilita;
    const char *log;    // what was looked for, in the log line when no group is free
    const char *scelta; // what the operator chose, in the messages
};

const QList<SorgenteGruppi> &sorgentiGruppi()
{
    static const CellaGruppo civico{"civico", "civico", false}, indirizzo{"indirizzo", "indirizzo", false},
        localita{"localita", "Localita", false}, comune{"comune", "Comune", false}, cap{"cap", "cap", false},
        provincia{"provincia", "Provincia", false}, ordVie{"ord_vie", "ordine_vie", true}, zona{"zona", "zona", true},
        libro{"libro", "libro", true}, condominio{"condominio", "comune_nuovo", false};
    static const QList<SorgenteGruppi> s = {
        {"VIE+CIVICI",
         {civico, indirizzo, localita, comune, cap, provincia, ordVie},
         true,
         true,
         "vie",
         "le vie selezionate"},
        {"VIE", {indirizzo, localita, comune, cap, provincia, ordVie}, true, true, "vie", "le vie selezionate"},
        {"LOCALITA", {localita, comune, cap, provincia}, true, true, "località", "le località selezionate"},
        {"COMUNI", {comune, cap, provincia}, true, true, "comuni", "i comuni selezionati"},
        {"CAP", {cap, provincia}, false, true, "cap", "i cap selezionati"},
        {"PROVINCE", {provincia}, true, true, "province", "le province selezionate"},
        {"ZONE", {zona, libro}, true, true, "Zone", "le zone selezionate"},
        {"CONDOMINI", {condominio, comune, cap, provincia}, true, false, "comuni", "i condomini selezionati"},
    };
    return s;
}

const SorgenteGruppi *gruppi(const QString &sorgente)
{
    for (const SorgenteGruppi &g : sorgentiGruppi())
        if (sorgente == QLatin1String(g.sorgente))
            return &g;
    return nullptr;
}

QString rigaLog(const char *cosa)
{
    return "!!! Si è cercato di assegnare " + QString::fromUtf8(cosa) +
           " che però non ci sono o sono già assegnate ad altri carichi";
}

QString idLavorazione(const LavorazioneAperta &lav)
{
    return " and lavorazione_id=" + Fuzioni::Trim(lav.id);
}

bool libera(const Celle &riga)
{
    return riga.value("stato") == "NUL";
}

bool inCarico(const QString &stato)
{
    return stato == "RIS" || stato == "ASS" || stato == "CAR";
}

QString listaId(const QStringList &ids)
{
    QStringList valide;
    for (const QString &id : ids)
        if (InteroValido(id, 1, Q_INT64_C(9223372036854775807)))
            valide << Fuzioni::Trim(id);
    return valide.join(',');
}

const QString Libere = QStringLiteral("carico=0 and terminale=0 and stato='NUL'");
const QString Movibili = QStringLiteral("stato in ('NUL','RIS','ASS','CAR')");

} // namespace

LavorazioneAperta LavorazioneCorrente()
{
    return {main_prg::IdLavorazioneCorrente, main_prg::LavorazioneCorrente, main_prg::AppaltoCorrente};
}

bool InteroValido(const QString &testo, qint64 minimo, qint64 massimo, qint64 *valore)
{
    const QString t = testo.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (QChar c : t)
        if (c < '0' || c > '9')
            return false;
    const qint64 v = t.toLongLong();
    if (v < minimo || v > massimo)
        return false;
    if (valore)
        *valore = v;
    return true;
}

QString SorgenteDaVista(int tipoGriglia)
{
    switch (tipoGriglia) {
    case letture::VistaVieCivici:
        return "VIE+CIVICI";
    case letture::VistaVie:
        return "VIE";
    case letture::VistaLocalita:
        return "LOCALITA";
    case letture::VistaComuni:
        return "COMUNI";
    case letture::VistaCap:
        return "CAP";
    case letture::VistaProvince:
        return "PROVINCE";
    case letture::VistaZone:
        return "ZONE";
    case letture::VistaCondomini:
        return "CONDOMINI";
    case letture::VistaLavorazione:
        return "LAVORAZIONE";
    default:
        return "UTENTI";
    }
}

QString CondizioneGruppo(const QString &sorgente, const Celle &riga)
{
    const SorgenteGruppi *g = gruppi(sorgente);
    if (!g)
        return {};
    QStringList parti;
    for (const CellaGruppo &c : g->celle) {
        const QString colonna = QString::fromLatin1(c.colonna);
        const QString valore = riga.value(QString::fromLatin1(c.chiave));
        // A blank cell is a group of readings without that value, not a wildcard: the group of
        // the readings with no locality must not take every locality of the town.
        if (Fuzioni::Trim(valore).isEmpty()) {
            parti << (c.numerica ? colonna + " is null" : "(" + colonna + "='' or " + colonna + " is null)");
            continue;
        }
        if (c.numerica) {
            if (InteroValido(valore, 0, Q_INT64_C(999999999999)))
                parti << colonna + "=" + Fuzioni::Trim(valore);
            continue; // a cell that is not a number says nothing about the group
        }
        parti << colonna + "=" + Fuzioni::TraApici(valore);
    }
    return parti.isEmpty() ? QStringLiteral("1=1") : parti.join(" and ");
}

QString CondizioneAccessibilita(bool a, bool n, bool p)
{
    QStringList parti;
    if (a)
        parti << "acc='A'";
    if (n)
        parti << "acc='N'";
    if (p)
        parti << "acc='P'";
    return parti.isEmpty() ? QString() : "(" + parti.join(" or ") + ")";
}

Selezione ComponiSelezione(const Prenotazione &p, bool confermaSpostamento)
{
    Selezione s;
    const QString lav = idLavorazione(p.lav);
    if (const SorgenteGruppi *g = gruppi(p.sorgente)) {
        const bool sposta = p.spostamento && (p.sorgente == "VIE+CIVICI" || p.sorgente == "VIE");
        QStringList condizioni;
        for (const Celle &riga : p.righe) {
            if (sposta) {
                const QString stato = riga.value("stato");
                if (inCarico(stato))
                    s.daSpostare = true;
                if (inCarico(stato) && !confermaSpostamento)
                    continue;
                if (stato != "NUL" && !inCarico(stato))
                    continue;
                // The group row's own state, load and terminal: only the chosen groups move, not
                // readings of the same street that the operator did not select.
                qint64 carico = 0, term = 0;
                if (!InteroValido(riga.value("carico"), 0, Q_INT64_C(9999999999), &carico) ||
                    !InteroValido(riga.value("term"), 0, 99999, &term))
                    continue;
                ++s.prese;
                condizioni << "(stato=" + Fuzioni::TraApici(stato) + " and carico=" + QString::number(carico) +
                                  " and terminale=" + QString::number(term) + " and " +
                                  CondizioneGruppo(p.sorgente, riga) + ")";
                continue;
            }
            if (!libera(riga)) {
                ++s.saltate;
                continue;
            }
            ++s.prese;
            condizioni << "(" + CondizioneGruppo(p.sorgente, riga) + ")";
        }
        if (condizioni.isEmpty()) {
            s.rigaLog = rigaLog(g->log);
            return s;
        }
        QString c = (sposta ? Movibili : Libere) + " and (" + condizioni.join(" or ") + ")";
        if (g->filtroFile && !p.qFile.trimmed().isEmpty())
            c += " " + p.qFile.trimmed();
        const QString acc = g->accessibilita ? CondizioneAccessibilita(p.accA, p.accN, p.accP) : QString();
        if (!acc.isEmpty())
            c += " and " + acc;
        s.condizione = c + lav;
        return s;
    }
    if (p.sorgente == "FILE") {
        QStringList ids;
        for (const Celle &riga : p.righe) {
            ids << riga.value("id");
            qint64 nul = 0;
            if (InteroValido(riga.value("nul"), 0, Q_INT64_C(999999999), &nul))
                s.prese += int(nul);
        }
        const QString lista = listaId(ids);
        if (lista.isEmpty())
            return s;
        s.qFile = " and indice_file in (" + lista + ") ";
        s.condizione = Libere + " and indice_file in (" + lista + ")" + lav;
        return s;
    }
    if (p.sorgente == "LAVORAZIONE") {
        s.condizione = Libere + lav;
        return s;
    }
    // Single readings of the readings grid.
    QStringList libere, occupate;
    for (const Celle &riga : p.righe) {
        const QString stato = riga.value("stato");
        if (stato == "NUL") {
            ++s.prese;
            libere << riga.value("id");
        } else if (p.spostamento && inCarico(stato)) {
            ++s.saltate;
            occupate << riga.value("id");
        } else if (!p.spostamento) {
            ++s.saltate;
        }
    }
    s.daSpostare = p.spostamento && !occupate.isEmpty();
    s.idDaSpostare = occupate;
    if (confermaSpostamento)
        libere << occupate;
    const QString lista = listaId(libere);
    if (lista.isEmpty()) {
        s.rigaLog = rigaLog("utenze");
        return s;
    }
    s.condizione = "id in (" + lista + ") and " + (p.spostamento ? Movibili : Libere) + lav;
    return s;
}

namespace {

const QString TitoloAssegnazione = QStringLiteral("Assegnazione letture");

bool chiediSpostamento()
{
    return main_prg::MostraMessaggio(
        "?", TitoloAssegnazione,
        "Attenzione! hai selezionato utenze già assegnate. Vuoi continuare e spostarle sul nuovo carico?");
}

void erroreImprevisto(const Prenotazione &p, const QString &descrizione)
{
    main_prg::MostraMessaggio("#", TitoloAssegnazione,
                              "Errore imprevisto nell'assegnare letture al carico=" + p.carico + " con terminale=" +
                                  p.terminale + " dalla sorgente= " + p.sorgente + " [ " + descrizione + " ]");
}

// What the operator chose to reserve, as the messages name it.
QString scelta(const Prenotazione &p)
{
    if (const SorgenteGruppi *g = gruppi(p.sorgente))
        return QString::fromUtf8(g->scelta);
    if (p.sorgente == "FILE")
        return "le letture dei file selezionati";
    if (p.sorgente == "LAVORAZIONE")
        return "le letture libere della lavorazione " + Fuzioni::Trim(p.lav.numero);
    return "le utenze selezionate";
}

// A statement that failed: what was being done and the server's reason.
void erroreDatabase(const QString &titolo, const QString &cosa, const QString &dopo = {})
{
    main_prg::MostraMessaggio("#", titolo, cosa + " [ " + MySql::UltimoErrore + " ]" + dopo);
}

enum class StatoCarico { Esiste, Manca, NonLetto };

// The load is still there, filed under the open work order.
StatoCarico caricoEsiste(const Prenotazione &p, qint64 carico)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select count(*) as n from caricoterminali where caricoterminali_id=? and "
                       "caricoterminali_lavorazione_id=?",
                       {carico, Fuzioni::Trim(p.lav.numero).toLongLong()}, "nel cercare il carico") ||
        rs.Eof())
        return StatoCarico::NonLetto;
    return rs.TxtNum("n").toLongLong() > 0 ? StatoCarico::Esiste : StatoCarico::Manca;
}

// What the reservation's transaction found, told once it gave up (never inside it: a transaction
// begun again after a conflict would tell it twice).
struct Passaggio {
    StatoCarico carico = StatoCarico::NonLetto;
    qint64 riservate = 0;
    qint64 prima = -1, dopo = -1; // the load's reserved readings before the statement and after it
};

// The readings reserved in the load for its terminal.
bool nelCarico(const Prenotazione &p, qint64 carico, qint64 terminale, qint64 &n)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select count(*) as n from letture where lavorazione_id=? and stato='RIS' and carico=? and "
                       "terminale=?",
                       {Fuzioni::Trim(p.lav.id).toLongLong(), carico, terminale},
                       "nel contare le letture del carico") ||
        rs.Eof())
        return false;
    n = rs.TxtNum("n").toLongLong();
    return true;
}

// The load's shared lock row, its check and the reservation, in one transaction: a workstation that
// deletes the load at the same moment (on another node of a cluster too) either waits or makes this
// transaction begin again, and then the check finds the load gone. The load's count before and after
// tells, should the COMMIT's answer be lost, whether it went through.
bool riservaInTransazione(const Prenotazione &p, qint64 carico, qint64 terminale, const QString &sql, Passaggio &x)
{
    x = Passaggio{};
    if (!MySql::PrendiBlocco(1, BloccoCarico(carico)))
        return false;
    x.carico = caricoEsiste(p, carico);
    if (x.carico != StatoCarico::Esiste)
        return false;
    if (PassoPrenotazione)
        PassoPrenotazione("controllato");
    if (!nelCarico(p, carico, terminale, x.prima) || !MySql::EseguiQuery(1, sql))
        return false;
    x.riservate = MySql::RigheModificate;
    return nelCarico(p, carico, terminale, x.dopo);
}

// After a COMMIT whose answer was lost: the load holds what the transaction left in it (true), what it
// held before (false), or neither.
std::optional<bool> riservate(const Prenotazione &p, qint64 carico, qint64 terminale, const Passaggio &x)
{
    qint64 n = 0;
    if (x.dopo == x.prima)
        return true; // it changed nothing either way
    if (!nelCarico(p, carico, terminale, n))
        return std::nullopt;
    if (n == x.dopo)
        return true;
    if (n == x.prima)
        return false;
    return std::nullopt;
}

// Why the reservation's transaction did not go through, in the program's words, when it is not a
// statement the server refused: another workstation's work on the same readings, or a COMMIT whose
// answer was lost that the server had not performed. The driver's text stays in the log.
QString spiegazione()
{
    if (MySql::UltimoConflitto(1))
        return "un'altra postazione stava assegnando le stesse letture nello stesso momento e nessuna lettura è "
               "stata assegnata: controllare il carico e ripetere l'assegnazione";
    if (MySql::CommitPersoNonEseguito(1))
        return MySql::CommitNonRegistrato("dell'assegnazione") +
               ": nessuna lettura è stata assegnata, ripetere l'assegnazione";
    return {};
}

// The reservation failed: the operator is told what was being done and why, in the program's words
// when the server stopped answering (once for the whole reservation). `transazione`: the
// reservation's transaction ran, and what it met tells why.
void spiegaRifiuto(const Prenotazione &p, qint64 carico, const QString &sql, const Passaggio &x, bool transazione,
                   main_prg::CorsaUnMessaggio &corsa)
{
    QString titolo = TitoloAssegnazione, cosa, dopo;
    switch (x.carico) {
    case StatoCarico::Manca:
        main_prg::MostraMessaggio("!", TitoloAssegnazione,
                                  "Il carico " + QString::number(carico) +
                                      " non esiste più in questa lavorazione: nessuna lettura è stata assegnata");
        return;
    case StatoCarico::NonLetto:
        cosa =
            "Non si riesce a controllare il carico " + QString::number(carico) + " prima di assegnargli " + scelta(p);
        dopo = ": nessuna lettura è stata assegnata";
        break;
    case StatoCarico::Esiste:
        titolo = p.sorgente == "VIE" || p.sorgente == "VIE+CIVICI" ? "Errore Assegnazione Vie"
                                                                   : "Errore Assegnazione letture";
        cosa = "Non si riesce ad assegnare " + scelta(p) + " al carico " + QString::number(carico);
        main_prg::ScriviLog("### Query che ha dato errore > " + sql);
        break;
    }
    if (MySql::CommitIncerto(1)) {
        cosa = "Non si sa ancora se " + scelta(p) + " siano state assegnate al carico " + QString::number(carico);
        dopo = ": controllare il carico prima di ripetere l'assegnazione";
    }
    if (corsa.ServerPerso())
        corsa.DiciServerNonRisponde(titolo, cosa.left(1).toLower() + cosa.mid(1) +
                                                (dopo.isEmpty() ? ": nessuna lettura è stata assegnata" : dopo) +
                                                ".\r\nRipetere quando il server risponderà di nuovo.");
    else if (MySql::CommitIncerto(1))
        main_prg::MostraMessaggio("#", titolo, "Attenzione! " + cosa + dopo);
    else if (const QString perche = transazione ? spiegazione() : QString(); !perche.isEmpty())
        main_prg::MostraMessaggio("#", titolo, cosa + ": " + perche);
    else
        erroreDatabase(titolo, cosa, dopo);
}

EsitoPrenotazione riserva(const Prenotazione &p, main_prg::CorsaUnMessaggio &corsa);

} // namespace

EsitoPrenotazione Riserva(const Prenotazione &p)
{
    main_prg::CorsaUnMessaggio corsa;
    EsitoPrenotazione e = riserva(p, corsa);
    // Reserved, but the server went away after: the one message says so, and the panels are not read again.
    if (e.eseguita && corsa.ServerPerso()) {
        corsa.DiciServerNonRisponde(TitoloAssegnazione, "le letture sono state assegnate al carico " +
                                                            Fuzioni::Trim(p.carico) +
                                                            ", ma i conteggi della lavorazione verranno ricalcolati "
                                                            "al prossimo avvio.");
        e.ok = false;
    }
    return e;
}

namespace {

EsitoPrenotazione riserva(const Prenotazione &p, main_prg::CorsaUnMessaggio &corsa)
{
    EsitoPrenotazione e;
    qint64 carico = 0, terminale = 0;
    if (!InteroValido(p.carico, 1, Q_INT64_C(9999999999), &carico) || !InteroValido(p.terminale, 0, 999, &terminale) ||
        !InteroValido(p.lav.id, 1, Q_INT64_C(9999999999)) || !InteroValido(p.lav.numero, 1, Q_INT64_C(9999999999))) {
        erroreImprevisto(p, "carico, terminale o lavorazione non validi");
        return e;
    }
    const Fuzioni::RecordAppalto *appalto = Fuzioni::AppaltoDaId(p.lav.appalto);
    if (!appalto) {
        erroreImprevisto(p, "appalto " + p.lav.appalto + " non valido");
        return e;
    }
    Selezione s = ComponiSelezione(p);
    if (s.daSpostare) {
        if (!chiediSpostamento()) {
            e.ok = true;
            return e;
        }
        s = ComponiSelezione(p, true);
    }
    e.prese = s.prese;
    e.saltate = s.saltate;
    e.qFile = s.qFile;
    if (s.condizione.isEmpty()) {
        if (!s.rigaLog.isEmpty())
            main_prg::ScriviLog(s.rigaLog);
        e.ok = true;
        return e;
    }
    // Checked before the questions too, and again inside the reservation's transaction.
    Passaggio x;
    x.carico = caricoEsiste(p, carico);
    if (x.carico != StatoCarico::Esiste) {
        spiegaRifiuto(p, carico, {}, x, false, corsa);
        return e;
    }
    if (appalto->legge_609 && !ControlloLegge609(p.lav, s.condizione, QString::number(carico)))
        return e;
    // The visit plan is checked before anything is written, so that a load without a usable end
    // date stops the reservation whole.
    Piano218 piano;
    if (appalto->legge_218 &&
        !PreparaPianificazione218(p.lav, *appalto, QString::number(carico), p.spostamento, piano)) {
        erroreImprevisto(p, {});
        return e;
    }
    const QString sql = "update letture set stato='RIS', carico=" + QString::number(carico) +
                        ", terminale=" + QString::number(terminale) + " where " + s.condizione;
    if (!MySql::InTransazione(
            1, [&] { return riservaInTransazione(p, carico, terminale, sql, x); },
            [&] { return riservate(p, carico, terminale, x); })) {
        spiegaRifiuto(p, carico, sql, x, true, corsa);
        return e;
    }
    e.eseguita = true;
    e.riservate = x.riservate;
    if (appalto->flag_defalchi) {
        const std::optional<qint64> aggiunte =
            VerificaDefalchi(p.lav, QString::number(carico), QString::number(terminale));
        e.defalchi = aggiunte.value_or(0);
        e.defalchiIncompleti = !aggiunte;
    }
    if (appalto->legge_218)
        e.pianoFallito = !ImpostaPianificazione218(p.lav, QString::number(carico), piano);
    // A recount the dead server cut short is done by the next start; the window recounts and tells.
    if (!main_prg::RiallineaOAlProssimoAvvio(p.lav.id, p.lav.numero, true))
        main_prg::ScriviLog(main_prg::ContatoriAlProssimoAvvio(p.lav.numero));
    e.ok = true;
    return e;
}

} // namespace

QString MessaggioPrenotazione(const EsitoPrenotazione &e, const QString &sorgente, bool spostamento)
{
    // Where a grid row is one reading (single readings, files) the count is what the database
    // changed: a reading taken meanwhile by another workstation counts among those already assigned.
    qint64 prese = e.prese, saltate = e.saltate;
    if (sorgente == "UTENTI" || sorgente == "FILE" || sorgente == "LAVORAZIONE") {
        const qint64 selezionate = qint64(e.prese) + e.saltate;
        prese = e.riservate;
        saltate = std::max<qint64>(0, selezionate - prese);
        if (sorgente == "LAVORAZIONE")
            saltate = 0;
    }
    const qint64 n = prese + e.defalchi;
    QString t = "Sono stati assegnate con successo " + QString::number(n) + " righe su un totale di " +
                QString::number(n + saltate) + ". ";
    if (!spostamento && saltate > 0)
        t += "\r\nLe rimanenti " + QString::number(saltate) + " righe erano già assegnate a questo o altri carichi";
    // A row of a grouped view is a street or a place: say how many readings it gave too.
    if (sorgente != "UTENTI" && sorgente != "FILE" && sorgente != "LAVORAZIONE")
        t += "\r\nLetture assegnate: " + QString::number(e.riservate + e.defalchi);
    return t;
}

} // namespace carichi
