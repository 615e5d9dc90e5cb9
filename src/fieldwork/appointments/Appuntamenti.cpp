#include "fieldwork/appointments/Appuntamenti.h"

#include "shared/Fuzioni_Permessi.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDate>

namespace campo {

namespace {

// The earlier visit's result that a reopened reading loses; photo flags 4 to 6 stay.
const char *const SvuotaTesto[] = {"utente_nuovo",
                                   "indirizzo_nuovo",
                                   "civico_nuovo",
                                   "barrato_nuovo",
                                   "localita_nuova",
                                   "comune_nuovo",
                                   "matricola_nuova",
                                   "cifre_nuove",
                                   "cifre_correttore_nuove",
                                   "anno_nuovo",
                                   "acc_nuova",
                                   "matricola_correttore_nuova",
                                   "tipo_quadrante_nuovo",
                                   "portata_nuova",
                                   "note_nuove",
                                   "ubicazione_nuova",
                                   "data_primo_passaggio",
                                   "ora_primo_passaggio",
                                   "data_lettura",
                                   "ora_lettura",
                                   "lettura",
                                   "lettura_correttore",
                                   "lettura_corretta",
                                   "consumo",
                                   "segn1_causa",
                                   "segn2_causa",
                                   "segn3_causa",
                                   "flag",
                                   "nota",
                                   "lettura_eseguita",
                                   "data_reale_lettura"};
const char *const SvuotaNumero[] = {"locazione_nuova",
                                    "classe_nuova",
                                    "categoria_merceologica_nuova",
                                    "fabbricante_nuovo",
                                    "modello_nuovo",
                                    "marca_nuova",
                                    "segn1",
                                    "segn2",
                                    "segn3",
                                    "tentativi",
                                    "flag_foto_1",
                                    "flag_foto_2",
                                    "flag_foto_3",
                                    "oltre_al_max",
                                    "delta_tempo",
                                    "editata_da_programma",
                                    "autolettura"};

QString pulizia()
{
    QStringList parti;
    for (const char *c : SvuotaTesto)
        parti << QString::fromLatin1(c) + "=''";
    for (const char *c : SvuotaNumero)
        parti << QString::fromLatin1(c) + "=0";
    return parti.join(", ");
}

EsitoAppuntamento rifiuto(const QString &tipo, const QString &titolo, const QString &testo)
{
    EsitoAppuntamento e;
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore(tipo, titolo, testo);
    return e;
}

QString terminaleDi(const QString &voce)
{
    return voce.section('-', 0, 0).trimmed();
}

// The statement that writes the reading, with its values.
struct Aggiornamento {
    QString testo;
    QVariantList valori;
};

Aggiornamento aggiornamento(const Appuntamento &a, int caso, const QString &carico)
{
    const QString giorno = GiornoMemorizzato(a.giorno);
    const QString t = terminaleDi(a.letturista);
    const LetturaAppuntamento &l = a.lettura;
    if (caso == 1)
        return {"update letture set data_fine=?, fascia_oraria=? where id=? and stato=?",
                {giorno, a.fascia, l.id, l.stato}};
    if (caso == 2)
        return {"update letture set stato='ASS', carico=?, terminale=?, data_fine=?, fascia_oraria=?, "
                "flag_controllata='R', " +
                    pulizia() + " where id=? and stato=?",
                {carico, t, giorno, a.fascia, l.id, l.stato}};
    const QString campoTesto = TestoInNote(a.azienda) ? QStringLiteral("note") : QStringLiteral("ubicazione");
    const QVariantList coda{a.acc, a.testo.trimmed(), l.id, l.stato};
    if (l.stato == u"CAR" && t == l.letturistaOrig) {
        const bool assegna = a.azienda.toUpper() == u"GPS" && a.ente.toUpper() == u"SULVANO_BARI";
        QVariantList v{giorno, a.fascia};
        v << coda;
        return {"update letture set " + QString(assegna ? "stato='ASS', " : "") +
                    "data_fine=?, fascia_oraria=?, acc=?, " + campoTesto + "=? where id=? and stato=?",
                v};
    }
    QVariantList v{carico, t, giorno, a.fascia};
    v << coda;
    return {"update letture set stato='ASS', carico=?, terminale=?, data_fine=?, fascia_oraria=?, acc=?, " +
                campoTesto + "=? where id=? and stato=?",
            v};
}

// The load of reader `t` in the work order: its only one, the operator's choice among several, or
// "" when a new one must be made ("0" when the operator chose none).
QString caricoEsistente(const QString &progressivo, const QString &t, const std::function<QString()> &scegli,
                        bool &errore)
{
    MySql::Recordset rs;
    errore = !MySql::Esegui(1, rs,
                            "select caricoterminali_id from caricoterminali where caricoterminali_lavorazione_id=? "
                            "and caricoterminali_terminale=? order by caricoterminali_id",
                            {progressivo, t}, "nel cercare il carico dell'appuntamento");
    if (errore || rs.RecordCount() == 0)
        return {};
    if (rs.RecordCount() == 1)
        return rs.TxtNum("caricoterminali_id");
    const QString scelto = scegli ? scegli().trimmed() : QString();
    return Fuzioni::IsIntero(scelto) ? scelto : QStringLiteral("0");
}

bool rinumera(const QString &progressivo)
{
    // The user variable lives on connection 1: both statements run there, one after the other.
    return MySql::Esegui(1, "SET @conta := 0", {}, "nel rinumerare il giro") &&
           MySql::Esegui(1,
                         "UPDATE letture SET ordine_utenti= ( SELECT @conta:= @conta + 1 ) where progressivo = ? "
                         "and stato IN ('ASS','CAR') order by data_fine, fascia_oraria, id",
                         {progressivo}, "nel rinumerare il giro");
}

} // namespace

QStringList FasceOrarie(const QString &azienda, int enteId)
{
    if (azienda != u"GPS")
        return {"08-11", "09-12", "14-17", "15-18"};
    if (enteId == 20)
        return {"08-10", "09-11", "10-12", "11-13", "12-14", "13-15", "14-16", "15-17", "16-18", "00-24"};
    return {"08-11", "09-12", "13-16", "14-17"};
}

QString GiornoMemorizzato(const QString &mostrato)
{
    if (mostrato.size() != 10)
        return {};
    return mostrato.right(4) + "-" + mostrato.mid(3, 2) + "-" + mostrato.left(2);
}

QString GiornoMostrato(const QString &memorizzato)
{
    const QString g = memorizzato.trimmed();
    if (g.size() < 10)
        return {};
    return g.mid(8, 2) + "/" + g.mid(5, 2) + "/" + g.left(4);
}

QString RecapitiAppuntamento(const QString &enteNome, const QString &extra)
{
    // 1-based start positions and their lengths in the raw record.
    auto campi = [&](std::initializer_list<std::pair<int, int>> posti) {
        QStringList p;
        for (const auto &[inizio, lunghezza] : posti)
            p << extra.mid(inizio - 1, lunghezza).trimmed();
        return p.join(" - ");
    };
    const QString e = enteNome.toUpper();
    if (e == u"PEBROLANTE")
        return campi({{44, 30}, {74, 30}, {104, 30}, {134, 30}});
    if (e == u"DULM_SOSTITUZIONI" || e == u"ATI_BOFU_SONTREVI")
        return campi({{107, 15}, {122, 15}});
    return {};
}

bool TestoInNote(const QString &azienda)
{
    return azienda == u"DULM" || azienda == u"DULM_PROD" || azienda == u"DULM_TEST";
}

QStringList LetturistiAppuntamento()
{
    // Terminal numbers are the branch's own: a reader of another branch may carry the same number.
    MySql::Recordset rs;
    QStringList voci;
    if (!MySql::Esegui(0, rs,
                       "select letturista_numero, letturista_nome from letturista where letturista_attivo = 1 and "
                       "letturista_sede_id = ? order by letturista_numero",
                       {Fuzioni::ValoreNumerico(main_prg::Sede_id)}, "nel leggere i letturisti"))
        return voci;
    for (; !rs.Eof(); rs.MoveNext())
        voci << rs.TxtNum("letturista_numero") + "-" + rs.Txt("letturista_nome");
    return voci;
}

bool LeggiLetturaAppuntamento(const QString &id, const QString &azienda, const QString &enteNome,
                              LetturaAppuntamento &l, QString &errore)
{
    l = {};
    if (!Fuzioni::IsIntero(id)) {
        errore = "Nessuna lettura nella riga scelta";
        return false;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select * from letture where id = ?", {id}, "nel leggere la lettura dell'appuntamento")) {
        errore = MySql::UltimoErrore;
        return false;
    }
    if (rs.Eof()) {
        errore = "La lettura " + id + " non esiste più";
        return false;
    }
    l.id = rs.TxtNum("id");
    l.progressivo = rs.TxtNum("progressivo");
    l.sequenza = rs.TxtNum("sequenza");
    l.stato = rs.Txt("stato");
    l.utente = rs.Txt("utente");
    l.indirizzo = rs.Txt("indirizzo") + " " + rs.Txt("civico");
    l.comune = rs.Txt("comune");
    l.recapito = RecapitiAppuntamento(enteNome, rs.Txt("extra"));
    l.giornoOrig = GiornoMostrato(rs.Txt("data_fine"));
    l.fasciaOrig = rs.Txt("fascia_oraria");
    const QString t = rs.TxtNum("terminale");
    l.letturistaOrig = Fuzioni::ValoreNumerico(t) == 0 ? QString() : t;
    l.accOrig = rs.Txt("acc");
    l.ubicazioneOrig = rs.Txt(TestoInNote(azienda) ? "note" : "ubicazione");
    l.segn = rs.Txt("segn1");
    return true;
}

int CasoAppuntamento(const Appuntamento &a)
{
    const LetturaAppuntamento &l = a.lettura;
    const bool letta =
        a.ente.toUpper() != u"SULVANO_BARI" && l.stato == u"LET" && Fuzioni::ValoreNumerico(l.sequenza) > 0;
    if (letta && (l.segn.trimmed() == u"1" || l.segn.trimmed() == u"4"))
        return 1;
    return letta ? 2 : 3;
}

EsitoAppuntamento SalvaAppuntamento(const Appuntamento &a, const std::function<QString()> &scegliCarico)
{
    const QString titolo = QStringLiteral("Appuntamenti");
    // The refusal of the right has been shown already ("Accesso Negato").
    if (!Fuzioni::VerificaPermesso("carichi")) {
        EsitoAppuntamento e;
        e.ok = false;
        return e;
    }
    if (a.giorno.size() != 10 || !Fuzioni::IsData(a.giorno) || a.fascia.isEmpty() ||
        !Fuzioni::IsIntero(terminaleDi(a.letturista)) || !Fuzioni::IsIntero(a.lettura.id))
        return rifiuto("", titolo, "Attenzione! Inserire tutti i campi obbligatori");
    EsitoAppuntamento esito;
    esito.caso = CasoAppuntamento(a);
    const QString p = a.lettura.progressivo;
    const QString t = terminaleDi(a.letturista);
    const bool serveCarico = esito.caso != 1 && !(a.lettura.stato == u"CAR" && t == a.lettura.letturistaOrig);
    if (serveCarico) {
        bool errore = false;
        esito.carico = caricoEsistente(p, t, scegliCarico, errore);
        if (errore)
            return rifiuto("#", titolo, "Errore imprevisto nel cercare il carico [ " + MySql::UltimoErrore + " ]");
        // No load chosen: the reading must not go into a missing one.
        if (esito.carico == u"0")
            return rifiuto("!", titolo, "Nessun carico scelto: l'appuntamento non è stato registrato");
    }
    const bool nuovoCarico = serveCarico && esito.carico.isEmpty();
    const QString giorno = a.giorno;
    bool senzaCarico = false, cambiata = false;
    const bool ok = MySql::InTransazione(1, [&] {
        if (nuovoCarico) {
            esito.carico = Fuzioni::CreaNuovoCarico("Terminale n. " + t, giorno,
                                                    QDate::currentDate().toString("dd/MM/yyyy"), t, {});
            senzaCarico = esito.carico.isEmpty() || esito.carico == u"0";
            if (senzaCarico)
                return false;
        }
        // The earlier result is cleared only once its copy is in the archive. Both statements hold
        // the state the operator saw: a reading another workstation moved meanwhile is left alone.
        if (esito.caso == 2) {
            if (!MySql::Esegui(1,
                               "insert into archivio_ripassi select * from letture where progressivo=? and "
                               "sequenza=? and id=? and stato=?",
                               {p, a.lettura.sequenza, a.lettura.id, a.lettura.stato},
                               "nell'archivio ripassi dell'appuntamento"))
                return false;
            cambiata = MySql::RigheModificate < 1;
            if (cambiata)
                return false;
        }
        const Aggiornamento u = aggiornamento(a, esito.caso, esito.carico);
        if (!MySql::Esegui(1, u.testo, u.valori, "nel registrare l'appuntamento"))
            return false;
        cambiata = MySql::RigheModificate < 1;
        if (cambiata)
            return false;
        MySql::SostituisciParametri(u.testo, u.valori, esito.istruzione);
        return esito.caso == 1 || rinumera(p);
    });
    if (!ok) {
        // CreaNuovoCarico has shown its own message.
        if (senzaCarico)
            return rifiuto("!", titolo, "Nessun carico disponibile: l'appuntamento non è stato registrato");
        if (cambiata)
            return rifiuto("!", titolo,
                           "La lettura è stata modificata da un'altra postazione: l'appuntamento non è stato "
                           "registrato. Riaprire gli appuntamenti per vederla com'è ora");
        return rifiuto("#", titolo,
                       "Errore nel registrare l'appuntamento: nulla è stato modificato [ " + MySql::UltimoErrore +
                           " ]");
    }
    if (esito.caso != 1 && main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Appuntamenti", "Registrato appuntamento - Query: " + esito.istruzione, p);
    if (nuovoCarico)
        Fuzioni::RileggiCarichiDopoIlLavoro();
    return esito;
}

} // namespace campo
