#include "mainwindow/loads/Carichi_Stati.h"

#include "mainwindow/loads/Carichi.h"
#include "shared/database/MySql_Conteggio.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace carichi {

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString n(const QString &t)
{
    return Fuzioni::Trim(t);
}

bool appaltoCon609(const LavorazioneAperta &lav)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(lav.appalto);
    return a && a->legge_609;
}

bool appaltoCon218(const LavorazioneAperta &lav)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(lav.appalto);
    return a && a->legge_218;
}

void logUtente(const LavorazioneAperta &lav, const QString &testo)
{
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Carico letture", testo, lav.numero);
}

// The load ids that are whole numbers, in order.
QStringList idValidi(const QStringList &carichi)
{
    QStringList out;
    for (const QString &c : carichi)
        if (InteroValido(c, 1, Q_INT64_C(9999999999)))
            out << n(c);
    return out;
}

// The readings of one load to be notified by SMS, mail or call, with a contact, inaccessible,
// still reserved.
QString filtroPreavvisi(const LavorazioneAperta &lav, const QString &carico, const QString &p)
{
    return p + "modalita_preavviso>0 and " + p + "modalita_preavviso<4 AND " + p + "contatto_preavviso<>'' AND " + p +
           "acc IN ('N','P') and " + p + "stato='RIS' and " + p + "carico=" + n(carico) + " and " + p +
           "lavorazione_id=" + n(lav.id);
}

QString testoBlocco(const QString &carico, const QString &data, const QString &quanti)
{
    return "Trovato il carico: " + carico + " con data_fine " + data + " con " + quanti + "preavvisi mancanti! " +
           CrLf + "Questo carico non può essere assegnato. " + CrLf +
           "La funzione ASSEGNA_LETTURE_DA_CARICHI viene bloccata.";
}

// A load whose notices could not be read is blocked as one that lacks them.
QString testoNonVerificato(const QString &carico)
{
    return "Impossibile verificare i preavvisi del carico: " + carico + " (lettura non riuscita)." + CrLf +
           "Questo carico non può essere assegnato. " + CrLf + "La funzione ASSEGNA_LETTURE_DA_CARICHI viene bloccata.";
}

} // namespace

QString RigaRapporto(const QString &carico, const QString &cosa, qint64 quante)
{
    return "Carico= " + Fuzioni::RiempiCampo(carico, "SS", 3) + " ->  " + cosa + "= " + QString::number(quante) + CrLf;
}

bool EsitoComando::Riuscito() const
{
    return eseguito && std::all_of(carichi.begin(), carichi.end(), [](const EsitoCarico &c) { return c.ok; });
}

qint64 EsitoComando::Totale() const
{
    qint64 t = 0;
    for (const EsitoCarico &c : carichi)
        t += c.righe;
    return t;
}

QString EsitoComando::Rapporto(const QString &cosa) const
{
    QString r;
    for (const EsitoCarico &c : carichi)
        r += c.ok ? RigaRapporto(c.carico, cosa, c.righe)
                  : "Carico= " + Fuzioni::RiempiCampo(c.carico, "SS", 3) + " ->  " + cosa + "= errore" + CrLf;
    return r;
}

namespace {

// One statement per load: `sql` names the load where it holds "%1".
EsitoComando perOgniCarico(const QStringList &ids, const QString &sql, const QVariantList &parametri,
                           const std::function<void(const EsitoCarico &)> &dopo)
{
    EsitoComando e;
    e.eseguito = true;
    for (const QString &c : ids) {
        EsitoCarico k;
        k.carico = c;
        k.ok = MySql::EseguiQuery(1, sql.arg(c), parametri);
        k.righe = k.ok ? MySql::RigheModificate : 0;
        if (!k.ok && e.errore.isEmpty())
            e.errore = MySql::UltimoErrore;
        e.carichi << k;
        dopo(k);
    }
    return e;
}

// The readings of the work order with an empty `extra`: the operator is warned and asked. A count that
// could not be read stops the command as a "no" would.
bool extraVerificato(const LavorazioneAperta &lav)
{
    if (main_prg::Azienda.toUpper() == "BIRGANO")
        return true;
    const MySql::Conteggio vuoti = MySql::Conta(
        "select count(*) from (select id from letture where extra='' and lavorazione_id=" + n(lav.id) + " limit 1) v");
    if (!vuoti.Letto()) {
        main_prg::MostraPassoFallito("Assegnazione", "Impossibile verificare il campo extra delle letture: nessun "
                                                     "carico è stato modificato.");
        return false;
    }
    if (vuoti.Oppure(0) == 0)
        return true;
    main_prg::MostraMessaggio(
        "!", "Zux 4",
        "ATTENZIONE! rilevato campo extra vuoto, Contattare assistenza TAVREK comunicando il progressivo.");
    main_prg::ScriviLog("Attenzione..lavorazione con extra vuoto lavorazione_id =" + n(lav.id));
    return main_prg::MostraMessaggio("?", "Assegnazione", "Attenzione! Sei sicuro di voler continuare?");
}

} // namespace

QString BloccoPreavvisi(const LavorazioneAperta &lav, const QString &carico)
{
    MySql::Recordset dovute;
    const QString sql = "select distinct data_fine from letture where " + filtroPreavvisi(lav, carico, {}) +
                        " and (((UNIX_TIMESTAMP(data_fine) - UNIX_TIMESTAMP(CURRENT_TIMESTAMP)) DIV 3600) <72)";
    if (!MySql::ApriRecordset(1, dovute, sql))
        return testoNonVerificato(carico);
    if (dovute.Eof())
        return {};
    const QString data = dovute.Txt("data_fine");
    const QString chiavi = " on l.lavorazione_id=e.lavorazione_id and l.sequenza=e.sequenza where ";
    const MySql::Conteggio conEsito = MySql::Conta("select count(*) from letture l inner join esito_preavvisi e" +
                                                   chiavi + filtroPreavvisi(lav, carico, "l."));
    if (!conEsito.Letto())
        return testoNonVerificato(carico);
    if (conEsito.Oppure(0) == 0)
        return testoBlocco(carico, data, {});
    const MySql::Conteggio mancanti =
        MySql::Conta("select count(*) from letture l left join esito_preavvisi e" + chiavi +
                     filtroPreavvisi(lav, carico, "l.") + " and e.data_ora_effettiva is null");
    if (!mancanti.Letto())
        return testoNonVerificato(carico);
    if (mancanti.Oppure(0) > 0)
        return testoBlocco(carico, data, QString::number(mancanti.Oppure(0)) + " ");
    return {};
}

namespace {

void registraCarico(const LavorazioneAperta &lav, const EsitoCarico &k, const QString &statoOld,
                    const QString &statoNew)
{
    if (k.ok)
        logUtente(lav, "carico: " + k.carico + " - lav.: " + lav.numero + " - " + QString::number(k.righe) +
                           " letture da " + statoOld + " a " + statoNew);
}

} // namespace

void RegistraCambioStato(const LavorazioneAperta &lav, const EsitoComando &e, const QString &statoOld,
                         const QString &statoNew)
{
    for (const EsitoCarico &k : e.carichi)
        registraCarico(lav, k, statoOld, statoNew);
}

EsitoComando CambiaStato(const LavorazioneAperta &lav, const QStringList &carichi, const QString &statoOld,
                         const QString &statoNew, bool registra)
{
    static const QStringList stati = {"NUL", "RIS", "ASS", "CAR"};
    const QStringList ids = idValidi(carichi);
    if (ids.isEmpty() || !InteroValido(lav.id, 1, Q_INT64_C(9999999999)) || !stati.contains(statoOld) ||
        !stati.contains(statoNew))
        return {};
    if (!extraVerificato(lav))
        return {};
    // Every load is judged before any moves: a blocked load leaves the whole selection as it was.
    if (appaltoCon609(lav))
        for (const QString &c : ids)
            if (const QString blocco = BloccoPreavvisi(lav, c); !blocco.isEmpty()) {
                main_prg::MostraMessaggio("!", "Vincolo legge 609", blocco);
                return {};
            }
    return perOgniCarico(ids, "update letture set stato=? where stato=? and carico=%1 and lavorazione_id=" + n(lav.id),
                         {statoNew, statoOld}, [&](const EsitoCarico &k) {
                             if (registra)
                                 registraCarico(lav, k, statoOld, statoNew);
                         });
}

QString AssegnazioniReset(bool legge218)
{
    QString s = "stato='NUL', carico=0, terminale=0";
    if (legge218) {
        s += ", data_fine='', fascia_oraria=''";
        if (!Versione_e_Aggiornamenti::NonEsisteCampoDb(1, "letture", "data_limite_avviso"))
            s += ", data_limite_avviso=NULL";
    }
    return s;
}

EsitoComando EscludiDaiCarichi(const LavorazioneAperta &lav, const QStringList &carichi, const QString &stati)
{
    const QStringList ids = idValidi(carichi);
    if (!InteroValido(lav.id, 1, Q_INT64_C(9999999999)) || ids.isEmpty())
        return {};
    return perOgniCarico(ids,
                         "update letture set " + AssegnazioniReset(appaltoCon218(lav)) +
                             " where carico=%1 and stato in (" + stati + ") and lavorazione_id=" + n(lav.id),
                         {}, [&](const EsitoCarico &k) {
                             if (k.ok)
                                 logUtente(lav, "carico: " + k.carico + " - lav.: " + lav.numero + " - " +
                                                    QString::number(k.righe) + " letture escluse");
                         });
}

namespace {

// One group row of the street or building view in its own state, load and terminal.
QString condizioneRigaEsclusione(const Celle &r, bool condomini)
{
    qint64 carico = 0, term = 0;
    if (!InteroValido(r.value("carico"), 0, Q_INT64_C(9999999999), &carico) ||
        !InteroValido(r.value("term"), 0, 99999, &term))
        return {};
    QStringList parti = {"stato=" + Fuzioni::TraApici(r.value("stato")), "carico=" + QString::number(carico),
                         "terminale=" + QString::number(term)};
    QList<std::pair<QString, QString>> celle = {
        {"indirizzo", "indirizzo"}, {"localita", "localita"}, {"comune", "comune"}, {"provincia", "provincia"}};
    if (condomini)
        celle << std::pair<QString, QString>{"condominio", "comune_nuovo"};
    for (const auto &[chiave, colonna] : celle) {
        const QString v = r.value(chiave);
        parti << (Fuzioni::Trim(v).isEmpty() ? "(" + colonna + "='' or " + colonna + " is null)"
                                             : colonna + "=" + Fuzioni::TraApici(v));
    }
    return "(" + parti.join(" and ") + ")";
}

} // namespace

EsitoEsclusione EscludiDaGriglia(const LavorazioneAperta &lav, int vista, const QList<Celle> &righe, int scopo,
                                 const QString &quante)
{
    EsitoEsclusione e;
    const QString s = scopo == 1 ? QStringLiteral("RIS") : QStringLiteral("RIS o ASS o CAR");
    const QStringList codici = s.split(" o ");
    const QString lista = "'" + codici.join("','") + "'";
    if (righe.isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezione mancante",
                                  (vista == 0 ? "Prego selezionare almeno un utente allo stato "
                                              : "Prego selezionare almeno una riga allo stato ") +
                                      s + " da riportare a NUL");
        return e;
    }
    if (!main_prg::MostraMessaggio("?", "Esclusione letture " + s + " da carichi",
                                   "Attenzione! Sono stati selezionati " + quante +
                                       " utenti da riportare dallo stato " + s + " allo stato NULL." + CrLf +
                                       "Si intende procedere?"))
        return e;
    if (vista != 0 && vista != 2 && vista != 9) {
        main_prg::MostraMessaggio("!", "Esclusione letture da carichi",
                                  "Questa funzione vale solo per la visualizzazione utenti o vie o condomini");
        return e;
    }
    e.eseguita = true;
    e.soloRis = scopo == 1;
    const QString reset = AssegnazioniReset(appaltoCon218(lav));
    const QString lavorazione = " and lavorazione_id=" + n(lav.id);
    QString sql;
    if (vista == 0) {
        QStringList ids;
        for (const Celle &r : righe)
            if (codici.contains(Fuzioni::Trim(r.value("stato"))) &&
                InteroValido(r.value("id"), 1, Q_INT64_C(9999999999)))
                ids << n(r.value("id"));
        e.scelte = ids.size();
        if (!ids.isEmpty())
            sql = "update letture set " + reset + " where id in (" + ids.join(',') + ") and stato in (" + lista + ")" +
                  lavorazione;
    } else {
        QStringList condizioni;
        for (const Celle &r : righe)
            if (codici.contains(Fuzioni::Trim(r.value("stato"))))
                if (const QString c = condizioneRigaEsclusione(r, vista == 9); !c.isEmpty()) {
                    condizioni << c;
                    e.scelte += std::max<qint64>(0, Fuzioni::Trim(r.value("tot")).toLongLong());
                }
        // All the chosen groups in one statement.
        if (!condizioni.isEmpty())
            sql = "update letture set " + reset + " where (" + condizioni.join(" or ") + ")" + lavorazione;
    }
    if (!sql.isEmpty()) {
        e.ok = MySql::EseguiQuery(1, sql);
        if (e.ok)
            e.escluse = MySql::RigheModificate;
        else
            e.errore = MySql::UltimoErrore;
    }
    if (e.escluse > 0)
        e.contati = main_prg::RiallineaOAlProssimoAvvio(lav.id, lav.numero, true);
    return e;
}

namespace {

// A load that a reading still names (returned in the meantime, or reserved into it by another
// workstation) stays: the loads' lock rows, taken in one order, make a reservation into one of them
// at this moment wait, or on a cluster begin again and find the load gone.
bool eliminaCarichiVuoti(QStringList ids, qint64 &tolti)
{
    std::sort(ids.begin(), ids.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
    return MySql::InTransazione(1, [&] {
        for (const QString &c : std::as_const(ids))
            if (!MySql::PrendiBlocco(1, BloccoCarico(c.toLongLong())))
                return false;
        if (!MySql::EseguiQuery(1, "delete from caricoterminali where caricoterminali_id in (" + ids.join(',') +
                                       ") and not exists (select 1 from letture l where l.carico=caricoterminali_id)"))
            return false;
        tolti = MySql::RigheModificate;
        return true;
    });
}

} // namespace

EsitoEliminazione EliminaCarichi(const LavorazioneAperta &lav, const QStringList &carichi)
{
    EsitoEliminazione e;
    const QStringList ids = idValidi(carichi);
    if (ids.isEmpty())
        return e;
    // Counted now: a reading returned since the grid was filled keeps its load.
    MySql::Recordset rs;
    const QString sql = "select carico, sum(stato in ('LET','SEL','SPE')) as rese, sum(stato in ('RIS','ASS','CAR')) "
                        "as aperte from letture where carico in (" +
                        ids.join(',') + ") group by carico";
    if (!MySql::ApriRecordset(1, rs, sql)) {
        main_prg::MostraMessaggio("#", "Eliminazione carichi",
                                  "Attenzione! Errore imprevisto nel eliminare i record carichi [ " +
                                      MySql::UltimoErrore + " ]");
        return e;
    }
    QHash<QString, std::pair<qint64, qint64>> conti;
    for (; !rs.Eof(); rs.MoveNext())
        conti.insert(rs.TxtNum("carico"), {rs.TxtNum("rese").toLongLong(), rs.TxtNum("aperte").toLongLong()});
    qint64 aperte = 0;
    for (const QString &c : ids) {
        if (conti.value(c).first > 0) {
            main_prg::MostraMessaggio("!", "Processo interrotto",
                                      "Attenzione! E' impossibile eliminare il carico " + c +
                                          " poichè possiede letture allo stato LET o SPE");
            return e;
        }
        aperte += conti.value(c).second;
    }
    if (aperte > 0 &&
        !main_prg::MostraMessaggio("?", "Carichi con letture",
                                   "Attenzione! Uno o più carichi selezionati per l'eliminazione possiedono letture "
                                   "riservate, assegnate o caricate a terminali. Si intende disassegnarle tutte?"))
        return e;
    e.eseguita = true;
    e.chiesti = ids.size();
    e.esclusione = EscludiDaiCarichi(lav, ids, "'RIS','ASS','CAR'");
    // A load whose readings could not be freed keeps them, and so stays.
    e.cancellazioneOk = eliminaCarichiVuoti(ids, e.tolti);
    if (!e.cancellazioneOk)
        e.errore = MySql::UltimoErrore;
    if (e.tolti > 0)
        logUtente(lav, "Eliminati i carichi " + ids.join(',') + " dalla lav. " + lav.numero);
    // The window recounts again and says whether the counters are true.
    if (!main_prg::RiallineaOAlProssimoAvvio(lav.id, lav.numero, true))
        main_prg::ScriviLog(main_prg::ContatoriAlProssimoAvvio(lav.numero));
    return e;
}

namespace {

const QString TitoloPassa = QStringLiteral("Passa letture tra letturisti");

// The terminal of the reader chosen in the picker (first three characters); empty when cancelled
// or not a terminal number.
QString scegliTerminale(const LavorazioneAperta &lav)
{
    const QString scelta = Fuzioni::Trim(main_prg::ScegliDaCombo("LETTURISTI", {}, lav.appalto.toInt(), false));
    const QString t = scelta.left(3);
    qint64 v = 0;
    return InteroValido(t, 1, 999, &v) ? QString::number(v) : QString();
}

QString nomeCarico()
{
    const QString nome = Fuzioni::Trim(Fuzioni::ChiediInput("S", "Nome nuovo Carico", "nome:", "Riassegnazione"));
    return nome.isEmpty() ? QStringLiteral("Riassegnazione") : nome;
}

} // namespace

EsitoPassaggio PassaCarichi(const LavorazioneAperta &lav, const QStringList &carichi)
{
    EsitoPassaggio e;
    const QStringList ids = idValidi(carichi);
    if (ids.isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloPassa, "Prego selezionare almeno un carico");
        return e;
    }
    const bool l609 = appaltoCon609(lav);
    if (ids.size() > 1) {
        if (!main_prg::MostraMessaggio("?", TitoloPassa,
                                       "Attenzione! Hai selezionato più carichi. Si consiglia di usare questa "
                                       "funzionalità con un carico alla volta. Intendi comunque procedere?"))
            return e;
        if (l609) {
            main_prg::MostraMessaggio("!", TitoloPassa,
                                      "Azione annullata" + CrLf +
                                          "Non è possibile selezionare più di un carico per un appalto con legge 609 "
                                          "attiva!");
            return e;
        }
    }
    const QString t = scegliTerminale(lav);
    const QString nome = nomeCarico();
    QString segno;
    if (l609) {
        segno = Fuzioni::Trim(Fuzioni::ChiediInput("S", "Selezione utenze per contrassegno",
                                                   "carattere da usare (1,2,3,4,5,6,S,C):", {}));
        if (segno.size() != 1) {
            main_prg::MostraMessaggio("!", TitoloPassa,
                                      "Azione annullata" + CrLf + "Contrassegno non valido!" + CrLf +
                                          "Usare solo un carattere tra questi: 1,2,3,4,5,6,S,C");
            return e;
        }
    }
    if (t.isEmpty()) {
        main_prg::MostraMessaggio("!", TitoloPassa, "Azione annullata");
        return e;
    }
    const QString lista = ids.join(',');
    const QString numero = n(lav.numero);
    QString dataIn, dataOut, fascia;
    QString condizioneSegno;
    QVariantList parametri;
    if (l609) {
        const QString base = " from letture where progressivo=" + numero + " and carico in (" + lista +
                             ") and flag_controllata=? and stato in ('RIS','ASS','CAR')";
        MySql::Recordset piani;
        if (!MySql::ApriRecordset(1, piani,
                                  "select distinct data_fine, fascia_oraria" + base +
                                      " and ifnull(data_fine,'')<>'' and ifnull(fascia_oraria,'')<>''",
                                  {segno}))
            return e;
        if (piani.RecordCount() > 1) {
            main_prg::MostraMessaggio("!", TitoloPassa,
                                      "Azione annullata" + CrLf +
                                          "Nel carico selezionato ci sono più scadenze/fasce. " + CrLf +
                                          "Per la riassegnazione occorre indicare una sola data/fascia_oraria!");
            return e;
        }
        if (piani.RecordCount() == 1) {
            const QString d = piani.Txt("data_fine");
            dataIn = dataOut = d.right(2) + "/" + d.mid(5, 2) + "/" + d.left(4);
            fascia = piani.Txt("fascia_oraria");
        } else {
            MySql::Recordset c;
            if (!MySql::ApriRecordset(1, c,
                                      "select count(*) as tot, sum(ifnull(acc,'') in ('A','')) as accessibili" + base +
                                          " and ifnull(data_fine,'')='' and ifnull(fascia_oraria,'')=''",
                                      {segno}))
                return e;
            const qint64 tot = c.TxtNum("tot").toLongLong();
            if (tot == 0) {
                main_prg::MostraMessaggio("!", TitoloPassa,
                                          "Azione annullata" + CrLf +
                                              "Nel carico selezionato non ci sono utenze con: " + segno + CrLf +
                                              " che si possono riassegnare. ");
                return e;
            }
            if (c.TxtNum("accessibili").toLongLong() != tot) {
                main_prg::MostraMessaggio(
                    "!", TitoloPassa,
                    "Azione annullata" + CrLf +
                        "Nel carico selezionato non si riscontrano utenze oggetto di programmazione, quindi il ZUX 4 "
                        "si aspetta siano tutte accessibili o prive di dato di accessibilità, si prega di verificare "
                        "questa condizione");
                return e;
            }
            dataIn = dataOut = QDate::currentDate().toString("dd/MM/yyyy");
        }
        condizioneSegno = " and flag_controllata=?";
        parametri << segno;
    }
    if (!main_prg::MostraMessaggio("?", TitoloPassa,
                                   "Desideri RISERVARE le letture a RIS, ASS e CAR dei seguenti carichi (" + lista +
                                       ") al nuovo letturista " + t + "?"))
        return e;
    const QString nuovo = Fuzioni::CreaNuovoCarico(nome, dataIn, dataOut, t, fascia);
    if (nuovo == "0")
        return e;
    e.eseguito = true;
    e.nuovo = n(nuovo);
    e.terminale = t;
    e.carichi = lista;
    const QString sposta = "update letture set stato='RIS', carico=" + e.nuovo + ", terminale =" + t +
                           " where progressivo=" + numero + condizioneSegno + " and carico in (" + lista +
                           ") and stato in ('RIS','ASS','CAR') ";
    e.ok = MySql::EseguiQuery(1, sposta, parametri);
    if (e.ok)
        e.spostate = MySql::RigheModificate;
    else
        e.errore = MySql::UltimoErrore;
    // A new load that got nothing (a failed move, readings returned or taken meanwhile) does not stay.
    if (e.spostate == 0)
        e.caricoTolto = EliminaSeVuoto(e.nuovo);
    else
        logUtente(lav, "Riassegnati i carichi " + lista + " al terminale " + t + " (carico " + e.nuovo + " - lav. " +
                           lav.numero + ")");
    return e;
}

EsitoCambioTerminale TerminaleDaDescrizione(const LavorazioneAperta &lav, const QList<Celle> &righe)
{
    EsitoCambioTerminale e;
    const QString numero = n(lav.numero);
    for (const Celle &r : righe) {
        const QString id = n(r.value("id"));
        const QString descrizione = Fuzioni::Trim(r.value("descrizione"));
        const QString parola = Fuzioni::Trim(descrizione.mid(descrizione.lastIndexOf(' ') + 1));
        qint64 nuovo = 0, vecchio = 0;
        if (!InteroValido(parola, 1, 999, &nuovo) || !InteroValido(id, 1, Q_INT64_C(9999999999))) {
            main_prg::MostraMessaggio("!", "Errore",
                                      "Il Carico " + id + " non ha il numero palmare nella descrizione" + CrLf);
            continue;
        }
        InteroValido(r.value("terminale"), 0, 99999, &vecchio);
        const QString v3 = Fuzioni::RiempiCampo(QString::number(vecchio), "N", 3);
        const QString n3 = Fuzioni::RiempiCampo(QString::number(nuovo), "N", 3);
        if (nuovo == vecchio) {
            main_prg::MostraMessaggio("!", "Rindondanza", "Il Carico " + id + " ha già il palmare numero " + v3 + " ]");
            continue;
        }
        MySql::Recordset c;
        if (!MySql::ApriRecordset(
                1, c,
                "select count(*) as tot, ifnull(sum(stato='LET'),0) as let, "
                "ifnull(sum(ifnull(flag_controllata,'')='O'),0) as val from letture where progressivo=" +
                    numero + " and carico=" + id + " and terminale=" + QString::number(vecchio))) {
            e.falliti << id;
            continue;
        }
        const qint64 tot = c.TxtNum("tot").toLongLong();
        if (tot != c.TxtNum("let").toLongLong() || tot != c.TxtNum("val").toLongLong()) {
            main_prg::MostraMessaggio("!", "Impedimento",
                                      "Il Carico " + id +
                                          " non è concluso o non è stato tutto validato, quindi verrà ignorato" + CrLf);
            continue;
        }
        if (!main_prg::MostraMessaggio("?", "Cambio numero palmari",
                                       "Carico=" + id + " [ Cambio da " + v3 + " a " + n3 + " ]" + CrLf +
                                           "Intendi Procedere?")) {
            e.fermato = true;
            return e;
        }
        // The load and its readings change together or not at all.
        MySql::Transazione tr(1);
        if (tr.Ok() &&
            MySql::EseguiQuery(1, "update caricoterminali set caricoterminali_terminale=" + QString::number(nuovo) +
                                      " where caricoterminali_id=" + id + " and caricoterminali_lavorazione_id=" +
                                      numero + " and caricoterminali_terminale=" + QString::number(vecchio)) &&
            MySql::EseguiQuery(1, "update letture set terminale=" + QString::number(nuovo) + " where progressivo=" +
                                      numero + " and carico=" + id + " and terminale=" + QString::number(vecchio)) &&
            tr.Commit())
            e.cambiati << id;
        else
            e.falliti << id;
    }
    return e;
}

EsitoComando RiassegnaLavorazioni(const QList<Fuzioni::RigaLavorazione> &lavorazioni)
{
    const QString titolo = QStringLiteral("Cambio letturista");
    EsitoComando e;
    if (lavorazioni.isEmpty()) {
        main_prg::MostraMessaggio("!", titolo, "Devi selezionare almeno una lavorazione");
        return e;
    }
    const QString t = scegliTerminale(LavorazioneCorrente());
    const QString nome = nomeCarico();
    if (t.isEmpty()) {
        main_prg::MostraMessaggio("!", titolo, "Azione annullata");
        return e;
    }
    if (!main_prg::MostraMessaggio("?", titolo,
                                   "Desideri RI-ASSEGNARE le letture a RIS, ASS e CAR delle lavorazioni selezionate al "
                                   "nuovo letturista " +
                                       t + "?"))
        return e;
    e.eseguito = true;
    bool creati = false;
    for (const Fuzioni::RigaLavorazione &l : lavorazioni) {
        if (!InteroValido(l.lav, 1, Q_INT64_C(9999999999)))
            continue;
        main_prg::LavorazioneCorrente = n(l.lav);
        main_prg::IdLavorazioneCorrente = n(l.id);
        EsitoCarico k;
        k.carico = n(l.lav);
        const QString nuovo = Fuzioni::CreaNuovoCarico(nome, {}, {}, t, {});
        if (nuovo != "0") {
            creati = true;
            k.ok = MySql::EseguiQuery(1, "update letture set stato='ASS', carico=" + n(nuovo) + ", terminale =" + t +
                                             " where progressivo=" + n(l.lav) + " and stato in ('RIS','ASS','CAR') ");
            k.righe = k.ok ? MySql::RigheModificate : 0;
            // The new load stays only with the readings it was made for.
            if (k.righe == 0)
                EliminaSeVuoto(nuovo);
        }
        if (!k.ok && e.errore.isEmpty())
            e.errore = MySql::UltimoErrore;
        e.carichi << k;
    }
    if (creati)
        Fuzioni::RileggiCarichiDopoIlLavoro();
    // The readings are moved: a recount that fails is told as not refreshed, never as work to repeat.
    main_prg::AggiornaDopoIlLavoro(QStringLiteral("i conteggi delle lavorazioni"), [&e, &lavorazioni] {
        e.contati = true;
        for (const Fuzioni::RigaLavorazione &l : lavorazioni)
            e.contati = main_prg::RiallineaOAlProssimoAvvio(l.id, l.lav, true) && e.contati;
    });
    main_prg::LavorazioneCorrente.clear();
    main_prg::IdLavorazioneCorrente.clear();
    return e;
}

} // namespace carichi
