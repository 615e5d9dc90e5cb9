/*
 * Holds the ladder of database versions as a list of steps, and climbs it. EseguiScala passes over
 * the steps the database already has, runs the actions of the others in order, and moves the
 * reached version on only when a whole step has succeeded. Neighbouring column additions to one
 * table are merged into a single change; the other actions go one by one through EseguiAzione.
 * When a table is held by others the same action is tried again after a pause, while any other
 * failure ends the climb. This relies on steps listed in ascending order and on actions that can
 * be repeated, because a step that failed halfway is run again from its first action.
 */
#include "startup/Versione_e_Aggiornamenti.h"

#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/Versione_e_Aggiornamenti_Scala_Tenuta.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/after_ladder_sql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QCoreApplication>

namespace Versione_e_Aggiornamenti {

namespace {

// Common base of the column actions. `aziende` stays empty, which EseguiAzione reads as "for every
// installation". The two defaults are separate because the page and the direct route may be given
// different ones.
Azione colonna(TipoAzione tipo, int target, const char *tabella, const char *campo, const char *definizione,
               const char *predefinito, const char *predefinitoWeb)
{
    Azione a;
    a.tipo = tipo;
    a.target = target;
    a.tabella = QString::fromUtf8(tabella);
    a.campo = QString::fromUtf8(campo);
    a.definizione = QString::fromUtf8(definizione);
    a.predefinito = QString::fromUtf8(predefinito);
    a.predefinitoWeb = QString::fromUtf8(predefinitoWeb);
    return a;
}

// A column added on the program's connection.
Azione diretto(int target, const char *tabella, const char *campo, const char *tipo, const char *predefinito = "")
{
    // The page's default is filled in as well, although only a CampoWeb action makes use of it.
    return colonna(TipoAzione::Campo, target, tabella, campo, tipo, predefinito, predefinito);
}

// A column the back-end page is asked for first (when the installation uses it).
Azione web(int target, const char *tabella, const char *campo, const char *tipo, const char *predefinito = "")
{
    // The direct route still follows the page, so `predefinito` matters here even when the page is
    // in use.
    return colonna(TipoAzione::CampoWeb, target, tabella, campo, tipo, predefinito, predefinito);
}

// The same, where the page is asked for another default than the direct route uses.
Azione web2(int target, const char *tabella, const char *campo, const char *tipo, const char *predefinitoWeb,
            const char *predefinito)
{
    // Mind the order: this function takes the page's default first, colonna takes it last. Both
    // are plain texts, so swapping them would compile. For flag_defalchi the page is sent an empty
    // default and the direct route uses 0.
    return colonna(TipoAzione::CampoWeb, target, tabella, campo, tipo, predefinito, predefinitoWeb);
}

// The table is fixed to `letture` on target 1, so ModificaCampo carries the change to the mirrors
// too. `aziende` names the installations it applies to; on the others the action is passed over
// and the step still counts as done.
Azione modifica(const char *campo, const char *tipo, const char *predefinito, const QStringList &aziende)
{
    Azione a = colonna(TipoAzione::Modifica, 1, "letture", campo, tipo, predefinito, predefinito);
    a.aziende = aziende;
    return a;
}

// The text is sent as one statement, without splitting; several statements need script(). It runs
// again whenever its step is repeated, so it must bear that, as an update limited to rows still
// NULL does.
Azione istruzione(int target, const char *sql)
{
    Azione a;
    a.tipo = TipoAzione::Istruzione;
    a.target = target;
    a.istruzione = QString::fromUtf8(sql);
    return a;
}

// `definizione` carries the name of the model table. CREATE TABLE ... LIKE copies the columns and
// indexes the model has when the step runs, but none of its rows.
Azione tabellaCome(int target, const char *tabella, const char *modello)
{
    Azione a;
    a.tipo = TipoAzione::TabellaCome;
    a.target = target;
    a.tabella = QString::fromUtf8(tabella);
    a.definizione = QString::fromUtf8(modello);
    return a;
}

// The general fields are reused: `campo` holds the index name and `definizione` its column list,
// written as it goes between the parentheses.
Azione indice(int target, const char *tabella, const char *nome, const char *colonne)
{
    Azione a;
    a.tipo = TipoAzione::Indice;
    a.target = target;
    a.tabella = QString::fromUtf8(tabella);
    a.campo = QString::fromUtf8(nome);
    a.definizione = QString::fromUtf8(colonne);
    return a;
}

// The text may hold many statements; EseguiAzione cuts it with IstruzioniScript and sends them one
// at a time.
Azione script(int target, const QString &testo)
{
    Azione a;
    a.tipo = TipoAzione::Script;
    a.target = target;
    a.istruzione = testo;
    return a;
}

// Only the target is needed: ChiaviEMotori finds the tables to change by itself. With no table
// name set, messages about a held table use a general wording.
Azione chiavi(int target)
{
    Azione a;
    a.tipo = TipoAzione::Chiavi;
    a.target = target;
    return a;
}

// Like chiavi(), this carries just the target; the work is done by RestringiTrasportoDati.
Azione restringiTrasporto(int target)
{
    Azione a;
    a.tipo = TipoAzione::Trasporto;
    a.target = target;
    return a;
}

// The false is the restart flag: after such a step the climb goes straight on to the next.
Passo passo(const char *versione, QVector<Azione> azioni)
{
    return Passo{QString::fromUtf8(versione), false, azioni};
}
// With the flag set, EseguiScala stops after this step and returns ScalaRiavvio, even if later
// steps are still due.
Passo riavvio(const char *versione, QVector<Azione> azioni)
{
    return Passo{QString::fromUtf8(versione), true, azioni};
}

// Values of main_prg::Azienda for which the `modifica` steps 1.0.56 and 1.0.57 do their work. The
// comparison is exact, upper and lower case included.
const QStringList matricoleLunghe{"RUVI", "BRAMVOLDERISCO"};
const QStringList codiciMarche{"XZ"};

// Every step is safe to run again: columns, tables and indexes are looked for before they are
// made, and the data updates only touch rows the step has not filled yet.
QVector<Passo> costruisciPassi()
{
    using namespace Tabelle;
    // Keep the steps in ascending order: each step that runs sets the reached version, so one out
    // of place would move it backwards. Gaps are allowed, as between 1.0.2 and 1.0.6. Order inside
    // a step matters too: 1.0.62 adds `enti` before the update that fills it. A column that exists
    // keeps its definition, so priorita_out added by 1.0.14 with default 0 is not changed by
    // 1.0.17, which names 1.
    return {
        passo("1.0.2", {diretto(0, "lavorazione", "censimenti", "varchar(100)", "''"),
                        web(1, "letture", "lavorazione_id", "int(10) unsigned", "0")}),
        passo("1.0.6", {diretto(1, "letture", "numero_invio_autoletture", "tinyint(2)", "0"),
                        diretto(1, "letture", "lettura_nuova", "varchar(14)", "''")}),
        passo("1.0.7", {diretto(0, "appalto", "struttura_file_in", "tinyint(1)", "1")}),
        passo("1.0.8", {diretto(0, "appalto", "record_utente", "varchar(10)", "''"),
                        diretto(0, "appalto", "record_indirizzo", "varchar(10)", "''"),
                        diretto(0, "appalto", "record_localita", "varchar(10)", "''"),
                        diretto(0, "appalto", "record_contatore", "varchar(10)", "''"),
                        diretto(0, "appalto", "record_note", "varchar(10)", "''")}),
        passo("1.0.9", {diretto(0, "segnalazioni", "lettura_in_note", "varchar(20)", "''"),
                        diretto(0, "segnalazioni", "cifre_in_note", "varchar(20)", "''"),
                        diretto(0, "segnalazioni", "indirizzo_in_note", "varchar(20)", "''"),
                        diretto(0, "segnalazioni", "civico_in_note", "varchar(20)", "''"),
                        diretto(0, "segnalazioni", "matricola_in_note", "varchar(20)", "''")}),
        passo("1.0.10", {diretto(0, "appalto", "gps_on", "tinyint(1)", "'0'")}),
        passo("1.0.12", {istruzione(1, LogScarichiFotoAPc)}),
        passo("1.0.14", {diretto(0, "segnalazioni", "flag_consumo", "varchar(1)", "''"),
                         diretto(0, "segnalazioni", "priorita_out", "tinyint(2)", "0")}),
        passo("1.0.15", {diretto(0, "segnalazioni", "lettura_a_zero", "tinyint(1)", "0")}),
        passo("1.0.16", {diretto(0, "appalto", "dividi_indcivbar", "tinyint(1)", "0")}),
        // 1.0.17 and 1.0.18 only add what 1.0.14 may have missed.
        passo("1.0.17", {diretto(0, "segnalazioni", "priorita_out", "tinyint", "1"),
                         diretto(0, "segnalazioni", "flag_consumo", "varchar(1)", "''"),
                         diretto(0, "appalto", "obbligo_segn_su_consumo_alto", "tinyint(1)", "0")}),
        passo("1.0.18", {diretto(0, "segnalazioni", "priorita_out", "tinyint", "1"),
                         diretto(0, "segnalazioni", "flag_consumo", "varchar(1)", "''"),
                         diretto(0, "appalto", "obbligo_segn_su_consumo_alto", "tinyint(1)", "0")}),
        passo("1.0.19", {diretto(0, "appalto", "crea_letmin_letmax", "tinyint(1)", "0")}),
        passo("1.0.20", {tabellaCome(1, "trasporto_dati", "letture")}),
        passo("1.0.22", {diretto(0, "segnalazioni", "localita_in_note", "varchar(20)", "''"),
                         diretto(1, "letture", "profilo_di_prelievo", "varchar(10)", "''"),
                         diretto(1, "letture", "base_di_computo", "varchar(8)", "''")}),
        riavvio("1.0.23", {diretto(0, "appalto", "localita_in_nome_file", "tinyint(1)", "0")}),
        riavvio("1.0.24", {diretto(0, "appalto", "localita_codificata", "tinyint(1)", "0")}),
        riavvio("1.0.25", {diretto(1, "locazioni", "ente_id", "smallint(5) unsigned", "0")}),
        riavvio("1.0.26", {diretto(0, "appalto", "avvisa_numero_letture_in_spe", "tinyint(1)", "0")}),
        passo("1.0.27", {diretto(1, "letture", "ANNOMESE_STIPENDIO", "varchar(4)", "'----'"),
                         web(1, "letture", "materiale", "smallint(6)", "0"),
                         web(1, "letture", "materiale_nuovo", "smallint(6)", "0")}),
        riavvio("1.0.28", {diretto(0, "appalto", "riempire_da_colonna_per_file_tipo_4", "tinyint", "0")}),
        passo("1.0.29", {diretto(0, "lavorazione", "SEL", "int", "0")}),
        riavvio("1.0.30", {diretto(0, "appalto", "file_con_record_a_righe_multiple", "tinyint", "0")}),
        passo("1.0.31", {diretto(0, "system", "foto_su_blob", "tinyint", "1")}),
        riavvio("1.0.34", {diretto(0, "appalto", "flag_tipo_rilevazioni", "varchar(3)", "'100'")}),
        passo("1.0.36", {diretto(0, "appalto", "recupera_coordinate_gps", "tinyint(1)", "'0'")}),
        passo("1.0.37", {diretto(0, "appalto", "abilita_triorarie_energia", "tinyint(1)", "0")}),
        passo("1.0.38", {diretto(0, "appalto", "perc_letmin", "int(10)", "0"),
                         diretto(0, "appalto", "perc_letmax", "int(10)", "0"),
                         diretto(0, "appalto", "consumo_minimo", "int(10)", "0")}),
        passo("1.0.39", {diretto(0, "appalto", "appalto_recupera_matricola_correttore", "tinyint(1)", "0")}),
        passo("1.0.40", {diretto(0, "system", "obbligo_richiesta_censimenti_in_importa_lav", "tinyint(1)", "0")}),
        passo("1.0.41", {diretto(0, "segnalazioni", "flag_autolettura", "tinyint(1)", "0")}),
        passo("1.0.42", {diretto(0, "letturista", "letturista_attivo", "tinyint(1)", "1")}),
        passo("1.0.43", {diretto(0, "system", "foto_in_locale", "tinyint(1)", "0")}),
        passo("1.0.46", {diretto(0, "lavorazione", "RILEVATE", "int", "0")}),
        passo("1.0.47", {diretto(0, "system", "Credenziali_Accesso_Zux_4", "tinyint", "0")}),
        passo("1.0.48", {diretto(1, "cataloghi", "categoria_id", "smallint(5) unsigned", "0"),
                         istruzione(1, CategorieCataloghi)}),
        passo("1.0.49", {diretto(0, "appalto", "perc_min", "smallint(5) unsigned", "0"),
                         diretto(0, "appalto", "perc_max", "smallint(5) unsigned", "0")}),
        passo("1.0.50", {istruzione(1, NuoviPdr)}),
        passo("1.0.51", {diretto(1, "locazioni", "sottende", "varchar(1) null")}),
        passo("1.0.52", {diretto(0, "appalto", "gestione_data_limite", "tinyint", "0")}),
        passo("1.0.53", {diretto(1, "letture", "data_inizio", "varchar(10)", "''"),
                         diretto(1, "letture", "data_fine", "varchar(10)", "''"),
                         diretto(1, "letture", "lettura_accantonata", "varchar(14)", "''"),
                         diretto(1, "letture", "data_lettura_accantonata", "varchar(10)", "''"),
                         diretto(1, "letture", "ora_lettura_accantonata", "varchar(8)", "''")}),
        passo("1.0.54", {diretto(0, "letturista", "matricola", "varchar(5)", "''"),
                         diretto(0, "letturista", "tipo_contratto", "varchar(10)", "''"),
                         diretto(0, "letturista", "includi_in_paghe", "varchar(1)", "''")}),
        passo("1.0.55", {diretto(0, "segnalazioni", "flag_non_trovato", "varchar(1)", "'0'")}),
        passo("1.0.56", {modifica("matricola", "varchar(30)", "''", matricoleLunghe),
                         modifica("matricola_nuova", "varchar(30)", "''", matricoleLunghe),
                         modifica("matricola_correttore", "varchar(30)", "''", matricoleLunghe),
                         modifica("matricola_correttore_nuova", "varchar(30)", "''", matricoleLunghe)}),
        passo("1.0.57", {modifica("fabbricante", "smallint(5) unsigned", "0", codiciMarche),
                         modifica("fabbricante_nuovo", "smallint(5) unsigned", "0", codiciMarche),
                         modifica("modello", "smallint(5) unsigned", "0", codiciMarche),
                         modifica("modello_nuovo", "smallint(5) unsigned", "0", codiciMarche),
                         modifica("marca", "smallint(5) unsigned", "0", codiciMarche),
                         modifica("marca_nuova", "smallint(5) unsigned", "0", codiciMarche)}),
        passo("1.0.58", {web(1, "letture", "flag_contatore_padre", "tinyint(1)", "0"),
                         web(1, "letture", "flag_contatore_figlio", "tinyint(1)", "0"),
                         web(1, "letture", "matricola_contatore_padre", "varchar(20)")}),
        passo("1.0.60", {web(0, "system", "versione_zux_pc", "varchar(20)", "'1.0.60'")}),
        passo("1.0.61", {web(0, "system", "versione_motorola_mc67", "smallint(5)", "0")}),
        passo("1.0.62", {web(0, "lavorazione", "enti", "varchar(50)"),
                         istruzione(0, "update lavorazione set enti=ente where enti is null")}),
        passo("1.0.63",
              {web(0, "appalto", "obbligo_n_foto", "tinyint(1)", "0"),
               istruzione(0, "update appalto set obbligo_n_foto=2 where obbligo_due_foto=1 and obbligo_n_foto=0")}),
        passo("1.0.64", {web(1, "letture", "presenza_sigillo", "tinyint(1)", "0")}),
        passo("1.0.65", {web(0, "appalto", "legge_117", "tinyint(1)", "0"), istruzione(1, Ripassi)}),
        passo("1.0.67", {web(1, "letture", "controllata_da", "varchar(50)")}),
        passo("1.0.68", {web(1, "ripassi", "ripasso_lavorazione_id", "double unsigned", "0"),
                         web(1, "ripassi", "ripasso_lavorazione_id_ripasso", "double unsigned", "0")}),
        passo("1.0.69", {istruzione(1, FotoRipassi)}),
        passo("1.0.71", {web(0, "appalto", "tipo_di_appalto", "varchar(3)", "'LET'")}),
        passo("1.0.72", {web(1, "letture", "progressivo_istruzione", "int(10) unsigned", "0")}),
        passo("1.0.73", {web(0, "appalto", "gestisci_girocontatore", "tinyint(1)", "0")}),
        passo("1.0.74", {web(0, "appalto", "fasce_appalto", "varchar(200)"),
                         istruzione(0, "update appalto set fasce_appalto='' where fasce_appalto is null")}),
        passo("1.0.75", {web(0, "system", "presenze", "tinyint(1)", "0"),
                         istruzione(0, "update `system` set presenze=0 where presenze is null")}),
        passo("1.0.76", {web(0, "appalto", "calcolo_consumo_terminale", "tinyint(1)", "0")}),
        passo("1.0.77", {web(0, "letturista", "dispositivo_id", "smallint(5)", "0")}),
        passo("1.0.78", {web(0, "appalto", "legge_218", "tinyint(2)", "0"),
                         web(0, "appalto", "censimento_dettaglio_ubicazione", "tinyint(4)", "1"),
                         web(0, "appalto", "obbligo_primo_passaggio", "varchar(50)", "''"),
                         web(0, "letturista", "kiosk_mode", "int(11)", "1")}),
        passo("1.0.79",
              {web(0, "ente", "ente_nome_dettaglio", "varchar(30)", "''"),
               web(0, "ente", "ente_telefono", "varchar(30)", "''"), web(0, "ente", "ente_email", "varchar(30)", "''"),
               web(0, "ente", "fascie_orarie", "varchar(30)", "''"), web(0, "ente", "sms_text", "varchar(250)", "''"),
               web(0, "ente", "mail_text", "text", "''"), web(0, "ente", "call_text", "varchar(500)", "''"),
               web(1, "caricoterminali", "caricoterminali_fascia_oraria", "varchar(10)", "''")}),
        passo("1.0.80",
              {web(1, "letture", "modalita_preavviso", "tinyint(1) unsigned", "0"),
               web(1, "letture", "contatto_preavviso", "varchar(50)"),
               web(1, "letture", "fascia_oraria", "varchar(10)"), web(1, "letture", "esito_contatto", "varchar(50)")}),
        passo("1.0.81", {web(0, "utilizzatori", "storico", "tinyint(1) unsigned", "1")}),
        passo("1.0.82", {web(1, "letture", "altitudine", "varchar(15)", "''"),
                         web(1, "letture", "accuratezza_gps", "varchar(15)", "''")}),
        passo("1.0.83", {web(0, "appalto", "obbligo_segn_su_consumo_nullo", "tinyint(1) unsigned", "0"),
                         web(0, "appalto", "obbligo_segn_su_consumo_basso", "tinyint(1) unsigned", "0"),
                         web(0, "appalto", "flag_acc_da_locazione", "tinyint(1) unsigned", "0")}),
        passo("1.0.84", {web(0, "lavorazione", "descrizione", "varchar(200)")}),
        passo("1.0.86", {web(0, "appalto", "extra_num_foto", "tinyint(1) unsigned", "1"),
                         web(0, "appalto", "flag_range_temporale", "tinyint(2) unsigned", "0")}),
        passo("1.0.87", {web(0, "appalto", "extra_obbligo_locazione", "tinyint(1) unsigned", "1")}),
        passo("1.0.88", {web(0, "lavorazione", "lavorazione_ripasso", "int(11) unsigned", "0")}),
        passo("1.0.89", {web(0, "appalto", "flag_blocco_lette", "tinyint(1) unsigned", "0"),
                         web(0, "appalto", "num_retry_lettura_anomala", "tinyint(1) unsigned", "1"),
                         web(0, "appalto", "distanza_da_precedente", "tinyint(1) unsigned", "0"),
                         web(1, "letture", "flag_foto_4", "tinyint(1) unsigned", "0"),
                         web(1, "letture", "flag_foto_5", "tinyint(1) unsigned", "0"),
                         web(1, "letture", "flag_fuori_giro", "tinyint(1) unsigned", "0"),
                         web(1, "letture", "retry_lettura_anomala", "tinyint(2) unsigned", "0")}),
        passo("1.0.90", {diretto(0, "letturista", "tracker", "int(11) unsigned", "0"), istruzione(0, Tracker),
                         istruzione(0, Operazioni), web(0, "configurazioni", "print_label", "TEXT NOT NULL"),
                         web(0, "configurazioni", "print_label_close", "TEXT NOT NULL"),
                         diretto(0, "segnalazioni", "flag_chiusura", "tinyint(1) unsigned", "0"),
                         istruzione(1, LettureAttivita)}),
        passo("1.0.91", {web(0, "appalto", "obbligo_foto_cambio_acc", "tinyint(1) unsigned", "0"),
                         web(0, "segnalazioni", "print_label", "TEXT NOT NULL")}),
        passo("1.0.92", {web(0, "ente", "config_foto_xml", "TEXT NOT NULL"),
                         web(0, "segnalazioni", "flag_firma", "tinyint(1) unsigned", "0")}),
        passo("1.0.93", {web(0, "appalto", "flag_chiusi_da_non_leggere", "tinyint(1) unsigned", "0")}),
        passo("1.0.94", {web(0, "system", "google_maps_key", "varchar(255)"),
                         web(0, "appalto", "flag_censimento_prese", "tinyint(1) unsigned", "0"),
                         web(0, "appalto", "navigazione_rotte", "tinyint(1) unsigned", "0")}),
        passo("1.0.95", {web(0, "system", "intervallo_aggiornamento_gps", "INT(3) NOT NULL", "10")}),
        passo("1.0.96", {web(0, "lavorazione", "lavorazione_ora", "VARCHAR(50)", "''"),
                         web(0, "lavorazione", "lavorazione_contabilita", "VARCHAR(50)", "''"),
                         web(0, "letturista", "app_version_code", "INT(3) NOT NULL", "0"),
                         web(0, "dispositivo", "fcm_token", "VARCHAR(255)", "NULL"), istruzione(0, LetturistaMessaggi),
                         istruzione(0, Messaggi)}),
        // -1 needs a signed column.
        passo("1.0.97", {web(0, "appalto", "precisione_minima_gps", "int(11)", "-1"),
                         web2(0, "appalto", "flag_defalchi", "tinyint(1) unsigned", "", "0")}),
        passo("1.0.98", {istruzione(1, EsitoPreavvisi), istruzione(1, ErroriPreavvisi)}),
        passo("1.0.99", {web2(0, "appalto", "flag_magazzino", "tinyint(1) unsigned", "", "0"),
                         web2(0, "segnalazioni", "flag_mancata_sostituzione", "tinyint(1) unsigned", "", "0")}),
        passo("1.0.100", {web2(0, "configurazioni", "flag_correttore", "tinyint(1) unsigned", "", "0")}),
        passo("1.0.101", {web(0, "configurazioni", "stato_contatore", "varchar(1)")}),
        passo("1.0.102", {web(1, "caricofile", "caricofile_localita", "varchar(100)")}),
        passo("1.0.103", {web(1, "letture", "ora_inizio", "varchar(8)"),
                          web(1, "letture", "flag_foto_6", "tinyint(1) unsigned", "0")}),
        // A NULL token stops the start-up's load of `system`: the existing row gets the empty text.
        passo("1.0.104",
              {web(0, "system", "token_autorizzativo", "MEDIUMTEXT"),
               istruzione(0, "update `system` set token_autorizzativo='' where token_autorizzativo is null")}),
        passo("1.0.105", {web(1, "letture", "alert", "TEXT")}),
        passo("1.0.106", {web(0, "system", "lavorazioni_archiviate_dalla", "smallint(5)", "0")}),
        passo("1.0.107", {web(0, "utilizzatori", "funzioni_speciali", "tinyint(1) unsigned", "1")}),
        passo("1.0.108", {web(0, "letturista", "enti", "varchar(50)", "''")}),
        passo("1.0.109", {web(1, "letture", "data_limite_avviso", "date", "NULL")}),
        passo("1.0.110", {web(0, "letturista", "latitudine_casa", "varchar(15)", "''"),
                          web(0, "letturista", "longitudine_casa", "varchar(15)", "''"),
                          web(0, "letturista", "indirizzo_casa", "varchar(150)", "''")}),
        passo("1.0.111", {web(1, "letture", "codice_sblocco", "varchar(30)", "NULL")}),
        passo("1.0.112", {web(0, "appalto", "obbligo_coordinate_manuali", "tinyint(1) unsigned NOT NULL", "0")}),
        passo("1.0.113", {istruzione(1, FotoRipassiNuova)}),
        passo("1.0.114", {web(0, "letturista", "user_id", "int(10) unsigned", "0")}),
        passo("1.0.115", {web2(0, "letturista", "targa_mezzo", "varchar(30)", "NULL", "0"),
                          web(0, "lavorazione", "obiettivo_percentuale", "tinyint(1)", "100")}),
        passo("1.0.116", {indice(1, "foto_ripassi_nuova", "lavid_seq_momefoto", "lavorazione_id,sequenza, nome_foto")}),
        passo("1.0.117", {web(0, "lavorazione", "lavorazione_master", "tinyint(1)", "0")}),
        passo("1.0.118", {web(0, "ente", "azioni", "varchar(100)", "''")}),
        passo("1.0.119", {web(0, "appalto", "flag_richiesti_decimali", "tinyint(1) unsigned NOT NULL", "0")}),
        passo("1.0.120", {web(0, "appalto", "hide_primo_passaggio", "tinyint(1) unsigned NOT NULL", "0"),
                          web(0, "appalto", "has_to_datetime_sync", "tinyint(1) unsigned NOT NULL", "0")}),
        passo("1.0.121", {web(1, "letture", "coordinate_manuali", "tinyint(1) unsigned NOT NULL", "0")}),
        passo("1.0.123", {web(0, "appalto", "legge_609", "tinyint(3)", "0"),
                          web(0, "segnalazioni", "flag_lettura_facoltativa_609", "tinyint(1) unsigned", "0")}),
        passo("1.0.124", {web(0, "appalto", "ripassi_609", "varchar(10)", "''")}),
        passo("1.0.125", {script(1, IndiciStatoLetture), indice(1, "letture_attivita", "id_lettura", "id_lettura")}),
        // The last step also runs the after-ladder script (indexes on ladder columns, the readings
        // view): keep it on whichever step comes last.
        passo("1.0.126", {chiavi(0), chiavi(1)}),
        passo("1.0.127", {restringiTrasporto(1)}),
        passo("1.0.128", {script(1, IndiciFiltriLetture)}),
        passo("1.0.129", {script(1, IndiciSpedizioni)}),
        passo("1.0.130", {istruzione(1, LettureInSpedizione)}),
        passo("1.0.131", {script(1, IndiciSenzaStato)}),
        passo("1.0.133", {diretto(1, ColonneCopie[0].tabella, ColonneCopie[0].campo, ColonneCopie[0].definizione),
                          diretto(1, ColonneCopie[1].tabella, ColonneCopie[1].campo, ColonneCopie[1].definizione),
                          diretto(1, ColonneCopie[2].tabella, ColonneCopie[2].campo, ColonneCopie[2].definizione)}),
        passo("1.0.134", {diretto(1, "letture_in_spedizione", "stato_prima", "char(3) DEFAULT NULL")}),
        passo("1.0.135", {script(1, IndiciPreseRidotti), script(1, ScriptDopoScala())}),
    };
}

// Names an action for the error line of the log. For a merged group EseguiScala passes only the
// first action, so the column named need not be the one that failed.
QString descrizione(const Azione &a)
{
    switch (a.tipo) {
    case TipoAzione::Campo:
    case TipoAzione::CampoWeb:
        return "campo " + a.tabella + "." + a.campo;
    case TipoAzione::Modifica:
        return "modifica campo " + a.tabella + "." + a.campo;
    case TipoAzione::Istruzione:
        // Keeps what stands before the first parenthesis and folds line breaks into spaces: a
        // CREATE TABLE is cut before its column list, while an UPDATE without parentheses is shown
        // whole.
        return "istruzione " + a.istruzione.section('(', 0, 0).simplified();
    case TipoAzione::TabellaCome:
        return "tabella " + a.tabella;
    case TipoAzione::Indice:
        return "indice " + a.tabella + "." + a.campo;
    case TipoAzione::Script:
        // Used for every script action, whichever step it belongs to; the version logged beside it
        // tells them apart.
        return "script finale";
    case TipoAzione::Chiavi:
        return "chiavi primarie e motore InnoDB";
    case TipoAzione::Trasporto:
        return "trasporto dati ristretto";
    }
    return {};
}

// An action limited to some installations must stay out of a group: that limit is tested in
// EseguiAzione, which a merged group does not pass through.
bool aggiungeColonna(const Azione &a)
{
    return (a.tipo == TipoAzione::Campo || a.tipo == TipoAzione::CampoWeb) && a.aziende.isEmpty();
}

// Columns that a step adds one after the other to the same table go in one statement.
int fineGruppo(const QVector<Azione> &azioni, int i)
{
    // Returns the index after the group's last action, at least i + 1, so the caller's loop always
    // advances. In 1.0.79 the seven columns of `ente` give 7 from i = 0; the next call, from 7,
    // gives 8 for the single column of `caricoterminali`. Only neighbours are joined, so the order
    // of the actions is preserved.
    int j = i + 1;
    if (aggiungeColonna(azioni[i]))
        while (j < azioni.size() && aggiungeColonna(azioni[j]) && azioni[j].target == azioni[i].target &&
               azioni[j].tabella == azioni[i].tabella)
            ++j;
    return j;
}

// The group must not be empty, and all its actions must share target and table, since both are
// read from the first one. fineGruppo ensures this for merged groups, and EseguiAzione passes a
// single action.
[[nodiscard]] bool eseguiColonne(const QVector<Azione> &gruppo)
{
    QVector<NuovoCampo> campi;
    for (const Azione &a : gruppo) {
        // The page's answer does not matter: the direct route finds the column or adds it.
        if (a.tipo == TipoAzione::CampoWeb && ColonneDaPaginaWeb)
            CreaCampoWeb(a.target, MySql::NomeDatabase(a.target), a.tabella, a.campo, a.definizione, a.predefinitoWeb);
        // Every column is listed here, including those the page has just been asked for: CreaCampi
        // checks the presence of each and adds only what is still missing.
        campi.append({a.campo, a.definizione, a.predefinito});
    }
    // Called once for the whole group, so the table gets one ALTER; for `letture` on target 1 this
    // is also where the mirrors follow.
    return CreaCampi(gruppo.first().target, gruppo.first().tabella, campi);
}

// The caller looks for the object first and passes the answer in. An unknown answer is a failure,
// because creating blindly could meet an object that is already there.
bool creaSeManca(Presenza p, int target, const QString &istruzioneSql)
{
    if (p == Presenza::Presente)
        return true;
    if (p == Presenza::Ignota)
        return false;
    return MySql::EseguiQuery(target, istruzioneSql);
}

} // namespace

const QVector<Passo> &PassiScala()
{
    // Built on the first call and then kept, so the returned reference stays valid while the
    // program runs.
    static const QVector<Passo> passi = costruisciPassi();
    return passi;
}

// The same text is the last script of step 1.0.135, where it runs after the columns it depends on
// have been added.
QString ScriptDopoScala()
{
    return QString::fromUtf8(AfterLadderSql);
}

// Cuts a script at lines that end with a semicolon. "a;", "-- note", "b", "c;" on four lines give
// two statements: "a", and "b" and "c" joined by a line break. A semicolon in the middle of a line
// does not cut, so each statement has to end its own line.
QStringList IstruzioniScript(const QString &script)
{
    QStringList out;
    QString corrente;
    for (const QString &riga : script.split('\n')) {
        const QString t = riga.trimmed();
        // Empty lines and lines starting with two dashes are dropped even inside a statement. A
        // comment after code on the same line stays, and would hide a closing semicolon from the
        // test below.
        if (t.isEmpty() || t.startsWith("--"))
            continue;
        // The untrimmed line is added, so indentation is kept; the line break stops the last word
        // of one line from running into the first of the next.
        corrente += (corrente.isEmpty() ? QString() : QStringLiteral("\n")) + riga;
        if (t.endsWith(';')) {
            // Trimming comes before the cut: with a space left after the semicolon, chop would
            // remove the space and leave the semicolon.
            corrente = corrente.trimmed();
            corrente.chop(1);
            out << corrente;
            corrente.clear();
        }
    }
    // A last statement without its semicolon is still returned.
    if (!corrente.trimmed().isEmpty())
        out << corrente.trimmed();
    return out;
}

[[nodiscard]] bool EseguiAzione(const Azione &a)
{
    // An installation outside the list reports success, not failure: otherwise the step could
    // never complete there and the later ones would not be reached.
    if (!a.aziende.isEmpty() && !a.aziende.contains(main_prg::Azienda))
        return true;
    switch (a.tipo) {
    case TipoAzione::Campo:
    case TipoAzione::CampoWeb:
        // A lone column takes the same road as a group, so page, presence check and mirrors work
        // alike.
        return eseguiColonne({a});
    case TipoAzione::Modifica:
        return ModificaCampo(a.target, a.tabella, a.campo, a.definizione, a.predefinito);
    case TipoAzione::Istruzione:
        return MySql::EseguiQuery(a.target, a.istruzione);
    case TipoAzione::TabellaCome:
        // Only the table's name is checked: an existing table counts as done whatever its columns
        // are.
        return creaSeManca(PresenzaTabella(a.target, a.tabella), a.target,
                           "create table " + a.tabella + " like " + a.definizione);
    case TipoAzione::Indice:
        // The index is looked for by name alone. Changing the column list under the same name has
        // no effect where the index already exists.
        return creaSeManca(PresenzaIndice(a.target, a.tabella, a.campo), a.target,
                           "ALTER TABLE " + a.tabella + " ADD INDEX " + a.campo + " (" + a.definizione + ")");
    case TipoAzione::Script:
        // The first failure ends the script, and what ran before it stays done. A new try starts
        // again from the first statement, so each one has to bear being repeated.
        for (const QString &s : IstruzioniScript(a.istruzione))
            if (!MySql::EseguiQuery(a.target, s))
                return false;
        return true;
    case TipoAzione::Chiavi:
        return ChiaviEMotori(a.target);
    case TipoAzione::Trasporto:
        return RestringiTrasportoDati(a.target);
    }
    // Reached only if `tipo` holds a value none of the cases names; a new kind of action without
    // its case would fail here instead of being passed over.
    return false;
}

namespace {

// How the progress line and the last message name the table.
QString laTabella(const QString &tabella)
{
    // Statements, scripts, keys and the `Trasporto` action carry no table name, so they get the
    // general wording.
    return tabella.isEmpty() ? QStringLiteral("Una tabella dell'aggiornamento") : "La tabella " + tabella;
}

// One try of the actions [i, j) of a step; a failure it may meet (the table held) is the ladder's
// to tell, not the database's box. `inizio` is the target's clock as the try begins.
bool prova(const QVector<Azione> &azioni, int i, int j, InizioTentativo &inizio)
{
    // It has to be a named local: it lives until the return below has finished the action, whereas
    // an unnamed temporary would be gone at the end of this line.
    const MySql::ErroreAtteso atteso(azioni[i].target);
    // Read before the action starts, and again at each try, so that ChiTiene is given the
    // beginning of the latest try and not of the first.
    inizio = LeggiInizioTentativo(azioni[i].target);
    // A group of two or more goes straight to eseguiColonne, which is possible because fineGruppo
    // joins only column additions without a limit on installations. A single action needs
    // EseguiAzione, which tests that limit.
    return j - i > 1 ? eseguiColonne(azioni.mid(i, j - i)) : EseguiAzione(azioni[i]);
}

} // namespace

// Climbs from `versioneDb` and leaves the last completed version in `versioneRaggiunta`, also when
// it fails. `tenuta` may be null; it is written only when the climb is given up over a held table,
// so the caller has to initialise it to tell that case from other failures.
int EseguiScala(const QVector<Passo> &passi, const QString &versioneDb, QString &versioneRaggiunta,
                TabellaTenuta *tenuta)
{
    // Set before any check, so that an early return hands back the version the caller passed in.
    versioneRaggiunta = versioneDb;
    // Without a readable version there is no telling which steps are due, so nothing is run.
    if (VersioneNumerica(versioneDb).isEmpty()) {
        main_prg::ScriviLog("### Errore aggiornamento DB: versione non valida [ " + versioneDb + " ]");
        return ScalaFallita;
    }
    // Kept in a named variable so that it spans all the steps and ends at whichever return is
    // taken.
    const AttesaBreve attesa;
    for (const Passo &p : passi) {
        // The comparison is with the starting version, which does not change during the climb.
        // From 1.0.131 the steps 1.0.133, 1.0.134 and 1.0.135 run, and all earlier ones are passed
        // over.
        if (!VersionePrecedente(versioneDb, p.versione))
            continue;
        main_prg::ScriviLog("Aggiornamento DB alla versione " + p.versione);
        // The loop header has no increment: `i` jumps to the end of the group once the group has
        // succeeded.
        for (int i = 0; i < p.azioni.size();) {
            const int j = fineGruppo(p.azioni, i);
            InizioTentativo inizio;
            bool ok = prova(p.azioni, i, j, inizio);
            // Each action is safe to run again: it finds done what was done.
            for (int tentativo = 1; !ok && TabellaTenutaDaAltri(); ++tentativo) {
                // The first action can speak for the whole group, since all of them have the same
                // target and table.
                const Azione &a = p.azioni[i];
                // May come back empty, in which case the message leaves out the workstation.
                const QString chi = ChiTiene(a.target, a.tabella, inizio);
                const QString inUso =
                    laTabella(a.tabella) + " è in uso" + (chi.isEmpty() ? QString() : " dalla postazione " + chi);
                // Tested before the pause, so no time is spent waiting once the last try has
                // failed.
                if (tentativo >= TentativiTabella) {
                    main_prg::ScriviLog("### " + inUso + ": aggiornamento alla versione " + p.versione +
                                        " fermato dopo " + QString::number(tentativo) + " tentativi " +
                                        MySql::UltimoErrore);
                    // Gives the caller the table and its holder for a message of its own; the
                    // table name is empty for actions that carry none.
                    if (tenuta)
                        *tenuta = {true, a.tabella, chi};
                    return ScalaFallita;
                }
                // The number shown is that of the try about to start, hence the + 1: after the
                // first failure the text announces try 2.
                const QString testo = inUso + ": aggiornamento alla versione " + p.versione + ", tentativo " +
                                      QString::number(tentativo + 1) + " di " + QString::number(TentativiTabella) +
                                      " tra " + QString::number(PausaTabellaSecondi) + " secondi";
                main_prg::ScriviLog(testo);
                // Shown before the pause, so the user can read the reason for the wait while it
                // lasts.
                MostraAggiornamento(testo);
                PausaTraTentativi();
                // The whole group is tried again, not just what failed; it also renews `inizio`
                // for the next question about the holder.
                ok = prova(p.azioni, i, j, inizio);
            }
            // Reached with `ok` false only when the failure is not a held table, since a held one
            // either succeeds in the loop or returns from it. Waiting would not help here, so
            // there is no retry.
            if (!ok) {
                main_prg::ScriviLog("### Errore aggiornamento DB alla versione " + p.versione + " [ " +
                                    descrizione(p.azioni[i]) + " ] " + MySql::UltimoErrore);
                // `versioneRaggiunta` still names the step before this one. Actions of this step
                // that already succeeded are not undone; the next climb from that version repeats
                // them and then goes on.
                return ScalaFallita;
            }
            i = j;
        }
        // Moved on only after the last action, so a version is never reported for a step done in
        // part.
        versioneRaggiunta = p.versione;
        // Lets the interface react between steps, including those that show no progress text of
        // their own.
        QCoreApplication::processEvents();
        // The version is already updated at this point. From 1.0.22 the climb returns after 1.0.23
        // alone; called again with 1.0.23 it does 1.0.24 and stops once more, so the caller has to
        // pass on the version reached.
        if (p.riavvio)
            return ScalaRiavvio;
    }
    // Also the answer when no step was due; the version reached then equals the one passed in.
    return ScalaCompletata;
}

// The entry point for the program's own ladder; EseguiScala takes the list as a parameter, so it
// can climb any other list of steps by the same rules.
int AggiornaStrutturaDb(const QString &versioneDb, QString &versioneRaggiunta, TabellaTenuta *tenuta)
{
    return EseguiScala(PassiScala(), versioneDb, versioneRaggiunta, tenuta);
}

} // namespace Versione_e_Aggiornamenti
