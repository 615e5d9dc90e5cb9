/*
 * Marks readings of the current work order through two commands, each bound to one installation.
 * The first copies candidate NORB readings into a scratch table, keeps those whose meter number
 * differs from trasporto_dati and writes the change back to letture; the second sets the POZZETTO
 * profile on readings matched by meter number or note. Both work on the shared LavorazioneCorrente
 * and IdLavorazioneCorrente, and each does its writes inside one transaction, so a failure part
 * way leaves no half-marked work order.
 */
#include "tools/Contrassegni_Letture.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

#include <QDateTime>
#include <QStringList>

namespace funzioni_speciali {

// Work orders whose meters are looked up in letture_archivio only.
const QList<int> LavorazioniPozzettiArchivio = {526, 531, 535, 554, 558, 561, 571, 576, 588, 596, 598, 600, 605, 614,
                                                618, 642, 644, 649, 655, 661, 671, 682, 699, 704, 719, 732, 739, 744,
                                                754, 764, 771, 780, 782, 792, 802, 805, 809, 816, 829, 834, 836, 838,
                                                846, 849, 868, 873, 881, 887, 896, 905, 922, 923, 929, 941, 953, 972};
// Work orders whose meters are looked up in both letture_archivio and letture.
const QList<int> LavorazioniPozzettiRecenti = {978, 991, 1002, 1022};

namespace {

// Its two placeholders take the values of corrente(), in that order; other values must be bound
// according to their place around it.
const QString DellaLavorazione = "progressivo=? and lavorazione_id=?";

// A text that is not a number becomes 0 here without any error, which is why TIBO_pozzetti tests
// the number first.
QVariantList corrente()
{
    return {main_prg::LavorazioneCorrente.trimmed().toLongLong(),
            main_prg::IdLavorazioneCorrente.trimmed().toLongLong()};
}

// Gives for example "978,991,1002,1022". The text goes straight into the SQL, which works without
// quoting because it is made from integers.
QString elenco(const QList<int> &numeri)
{
    QStringList testi;
    for (int n : numeri)
        testi << QString::number(n);
    return testi.join(",");
}

// Three steps of one narrowing: readings copied, those with another meter number, those written
// back. A run that stops early leaves the later counts at 0.
struct ConteggiCambi {
    qint64 anomale = 0;
    qint64 cambiate = 0;
    qint64 processate = 0;
};

// The candidates are narrowed in a scratch table of this session only, so two workstations never
// share one; it is dropped on every way out.
class TabellaCambi {
public:
    TabellaCambi() : nome_("CambiNorb_" + QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss")) {}
    // Runs when marcaCambi returns, before the caller commits. The word temporary matters: in
    // MySQL a plain drop table would commit the open transaction.
    ~TabellaCambi()
    {
        // A temporary table left behind goes with the session: nothing the operator is told.
        if (creata_)
            (void)MySql::EseguiQuery(1, "drop temporary table if exists " + nome_);
    }
    bool Crea()
    {
        // creata_ records the outcome, so the destructor does not drop a table that was never
        // made.
        creata_ = MySql::Esegui(1, "create temporary table " + nome_ + " like letture", {}, contesto());
        return creata_;
    }
    const QString &Nome() const { return nome_; }
    static QString contesto() { return "nel contrassegno dei contatori cambiati"; }

private:
    QString nome_;
    bool creata_ = false;
};

// False means a failed statement, and the caller then gives up the transaction. Finding nothing to
// mark is no failure: the operator is told and true is returned with the counts reached so far.
bool marcaCambi(ConteggiCambi &c)
{
    const QVariantList w = corrente();
    TabellaCambi tabella;
    const QString &t = tabella.Nome();
    const QString contesto = TabellaCambi::contesto();
    if (!tabella.Crea() || !MySql::Esegui(1,
                                          "insert into " + t + " select * from letture where " + DellaLavorazione +
                                              " and stato='LET' and codice_ente=? and ifnull(segn1,'')<>'C' and "
                                              "ifnull(matricola_nuova,'')='' and flag in ('I','G','N','B','A')",
                                          w + QVariantList{EnteNorb}, contesto))
        return false;
    // Read before the next statement runs, since each one replaces RigheModificate.
    c.anomale = MySql::RigheModificate;
    if (c.anomale == 0) {
        main_prg::MostraMessaggio("!", "Nessuna lettura processata",
                                  "Non ci sono letture NORB allo stato let da processare");
        return true;
    }
    // The mark is set in the scratch table, not in letture. A missing meter number on either side
    // leaves the comparison NULL in SQL, so that reading is not marked.
    if (!MySql::Esegui(1,
                       "update " + t +
                           " c join trasporto_dati d on c.pdr=d.pdr and c.codice_ente=d.codice_ente set "
                           "c.flag_controllata='!' where c.codice_ente=? and c.matricola<>d.matricola",
                       {EnteNorb}, contesto))
        return false;
    c.cambiate = MySql::RigheModificate;
    if (c.cambiate == 0) {
        main_prg::MostraMessaggio("!", "Nessuna lettura processata",
                                  "Spiacente! Non si è trovato alcun utente NORB allo stato LET soggetto ad un cambio "
                                  "contatore rispetto la volta scorsa");
        return true;
    }
    // Once the unmarked rows are gone, the join by id reaches only the changed meters. The
    // readings written back get segn1 'C', which the first selection excludes, so a second run
    // does not take them again.
    if (!MySql::Esegui(1, "delete from " + t + " where ifnull(flag_controllata,'')<>'!'", {}, contesto) ||
        !MySql::Esegui(1,
                       "update letture l join " + t +
                           " c on l.id=c.id set l.segn1='C', l.flag_controllata='1', l.cifre_nuove=l.cifre, "
                           "l.matricola_nuova=l.matricola where l.progressivo=? and l.lavorazione_id=?",
                       w, contesto))
        return false;
    c.processate = MySql::RigheModificate;
    return true;
}

} // namespace

bool ContrassegnaContatoriCambiatiConLetPreVetusta()
{
    if (main_prg::Azienda != "ZAQ_METERS") {
        main_prg::MostraMessaggio("!", "Accesso negato", "Spiacenti! Non hai i permessi di utilizzare questa funzione");
        return false;
    }
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select count(*) as tot, ifnull(sum(if(stato='LET', 1,0)),0) as LETTE from letture where " +
                           DellaLavorazione,
                       corrente(), TabellaCambi::contesto())) {
        main_prg::MostraMessaggio("#", "Errore", MySql::UltimoErrore);
        return false;
    }
    if (!main_prg::MostraMessaggio("?", "Avviso",
                                   "La procedura analizzerà " + rs.TxtNum("LETTE") +
                                       " letture NORB allo stato LET su un totale di " + rs.TxtNum("tot") +
                                       ". Intendi procedere?"))
        return false;
    ConteggiCambi c;
    {
        // The braces end the transaction before the closing message and the registration below.
        MySql::Transazione t(1);
        // Each step runs only if the one before succeeded: no marking without an open transaction,
        // no commit after a failed marking.
        if (!t.Ok() || !marcaCambi(c) || !t.Commit()) {
            main_prg::MostraMessaggio("#", "Errore", MySql::UltimoErrore + "; nessuna lettura modificata");
            return false;
        }
    }
    main_prg::MostraMessaggio("", "Processo concluso",
                              "Individuati " + QString::number(c.anomale) +
                                  " consumi anomali allo stato LET \r\nDi "
                                  "questi ci sono " +
                                  QString::number(c.cambiate) +
                                  " letture con matricola diversa rispetto la volta precedente.\r\nProcessate "
                                  "correttamente " +
                                  QString::number(c.processate) + " letture.");
    RegistraFunzioneSpeciale("Contrassegna contatori cambiati per la lav. ", main_prg::LavorazioneCorrente);
    // True only if some reading was changed; a run that found nothing is still registered above
    // but returns false.
    return c.processate > 0;
}

bool TIBO_pozzetti()
{
    if (main_prg::Azienda != "MULVO") {
        main_prg::MostraMessaggio("#", "Funzioni speciali", "ATTENZIONE! Questa funzione non è utilizzabile");
        return false;
    }
    // Without a registered console hook the selection is empty.
    const QList<Fuzioni::RigaLavorazione> scelte = ConsoleAperta.lavorazioniSelezionate
                                                       ? ConsoleAperta.lavorazioniSelezionate()
                                                       : QList<Fuzioni::RigaLavorazione>();
    if (!Fuzioni::ControllaSelezioneLavorazione("APERTA", scelte)) {
        main_prg::MostraMessaggio("", "", "Devi prima entrare nella lavorazione");
        return false;
    }
    bool numerica = false;
    main_prg::LavorazioneCorrente.trimmed().toLongLong(&numerica);
    qint64 cambiate = 0;
    // With a work order that is not a number no update is tried: the closing message still appears
    // and the result is false.
    if (numerica) {
        const QString pozzetto = "update letture set profilo_di_prelievo='POZZETTO' where " + DellaLavorazione;
        const QString matricolaDi = " and matricola in (select matricola from %1 where progressivo in (%2))";
        // The first argument names the table and the second the list, as in "... from
        // letture_archivio where progressivo in (526,531,...)". The note condition is not passed
        // through arg, so its % signs stay plain LIKE wildcards.
        const QStringList condizioni = {matricolaDi.arg("letture_archivio", elenco(LavorazioniPozzettiArchivio)),
                                        matricolaDi.arg("letture_archivio", elenco(LavorazioniPozzettiRecenti)),
                                        matricolaDi.arg("letture", elenco(LavorazioniPozzettiRecenti)),
                                        " and (note like '%POZ%' or note like '%EST%')"};
        MySql::Transazione t(1);
        bool ok = t.Ok();
        for (const QString &c : condizioni) {
            // After the first failure ok stays false and the remaining statements are skipped.
            // Otherwise cambiate adds up the rows reported by the four updates.
            ok = ok && MySql::Esegui(1, pozzetto + c, corrente(), "nel profilo di prelievo dei pozzetti");
            cambiate += ok ? MySql::RigheModificate : 0;
        }
        if (!ok || !t.Commit()) {
            main_prg::MostraMessaggio("#", "Funzioni speciali",
                                      "Errore [ " + MySql::UltimoErrore + "; nessuna lettura modificata ]");
            return false;
        }
    }
    main_prg::MostraMessaggio("", "", "Finito!");
    return cambiate > 0;
}

void RegistraContrassegni()
{
    // Both commands return their own result to the console, so a refusal, a failure and a run that
    // changed nothing all arrive as false.
    RegistraProcedura("ContrassegnaContatoriCambiatiConLetPreVetusta",
                      [](const QVariantList &) { return ContrassegnaContatoriCambiatiConLetPreVetusta(); });
    RegistraProcedura("TIBO_pozzetti", [](const QVariantList &) { return TIBO_pozzetti(); });
}

} // namespace funzioni_speciali
