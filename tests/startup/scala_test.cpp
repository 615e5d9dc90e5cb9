// The schema upgrade ladder on a real database: from the base schema through its restart steps, then
// once more.
#include "support/LadderDb.h"

#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "startup/MySql.h"
#include "startup/Versione_e_Aggiornamenti.h"
#include "startup/main_prg_Globali.h"

namespace {

using namespace Versione_e_Aggiornamenti;

using Scala = zt::LadderDbTest;

TEST_F(Scala, FromTheBaseSchemaToTheProgramsVersionThroughItsRestartSteps)
{
    apri("scala_base");
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, ente) values (1, 1, 5)");
    exec(mainDb(), "insert into appalto (appalto_id, obbligo_due_foto) values (1, 1), (2, 0)");
    ASSERT_EQ(versione(), "1.0.1");

    // Each restart step stores its version and asks for a new start.
    const QStringList attese = {"1.0.23", "1.0.24", "1.0.25", "1.0.26", "1.0.28", "1.0.30", "1.0.34"};
    for (const QString &v : attese) {
        SCOPED_TRACE(v.toStdString());
        ASSERT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::Riavvio) << port.dump().toStdString();
        EXPECT_EQ(versione(), v);
    }
    EXPECT_EQ(port.count("!"), 0); // the start-up runs its phases again by itself
    ASSERT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::Aggiornato) << port.dump().toStdString();
    EXPECT_EQ(versione(), main_prg::VersioneProgramma);
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();

    struct Caso {
        bool main;
        const char *tabella, *campo, *atteso;
    } casi[] = {
        {true, "lavorazione", "censimenti", "varchar(100)|''|YES"},
        {true, "appalto", "tipo_di_appalto", "varchar(3)|'LET'|YES"},
        {true, "system", "versione_zux_pc", "varchar(20)|'1.0.60'|YES"},
        {true, "appalto", "precisione_minima_gps", "int(11)|-1|YES"},
        {true, "appalto", "flag_defalchi", "tinyint(1) unsigned|0|YES"},
        {true, "letturista", "targa_mezzo", "varchar(30)|'0'|YES"},
        {true, "system", "token_autorizzativo", "mediumtext|NULL|YES"},
        {true, "system", "intervallo_aggiornamento_gps", "int(3)|10|NO"},
        {true, "configurazioni", "print_label", "text|-|NO"},
        {true, "segnalazioni", "priorita_out", "tinyint(2)|0|YES"},
        {false, "locazioni", "ente_id", "smallint(5) unsigned|0|YES"},
        {false, "ripassi", "ripasso_lavorazione_id_ripasso", "double unsigned|0|YES"},
        {false, "caricoterminali", "caricoterminali_fascia_oraria", "varchar(10)|''|YES"},
        {false, "letture", "data_limite_avviso", "date|NULL|YES"},
        {false, "letture", "ANNOMESE_STIPENDIO", "varchar(4)|'----'|YES"},
        {false, "spedizione_bruv", "modificata", "timestamp(6)|NULL|YES"},
        {false, "spedizione_letture", "copia_bruv", "int(10) unsigned|NULL|YES"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(colonna(c.main, c.tabella, c.campo), c.atteso);
    }
    for (const char *t : {"tracker", "operazioni", "letturista_messaggi", "messaggi"})
        EXPECT_TRUE(tabella(true, t)) << t;
    for (const char *t : {"log_scarichi_foto_a_pc", "categorie_cataloghi", "nuovi_pdr", "ripassi", "foto_ripassi",
                          "letture_attivita", "esito_preavvisi", "errori_preavvisi", "foto_ripassi_nuova"})
        EXPECT_TRUE(tabella(false, t)) << t;
    expectSpecchiUguali();
    // A cluster can carry every table: each has a primary key and is InnoDB.
    for (QSqlDatabase db : {mainDb(), siteDb()})
        EXPECT_EQ(scalar(db, "select count(*) from information_schema.tables t where t.table_schema = database() and "
                             "t.table_type = 'BASE TABLE' and (t.engine <> 'InnoDB' or not exists (select 1 from "
                             "information_schema.table_constraints c where c.table_schema = t.table_schema and "
                             "c.table_name = t.table_name and c.constraint_type = 'PRIMARY KEY'))"),
                  "0");

    // The data updates, the token the start-up needs, the after-ladder indexes and view.
    EXPECT_EQ(scalar(mainDb(), "select enti from lavorazione where lavorazione_progressivo = 1"), "5");
    EXPECT_EQ(scalar(mainDb(), "select group_concat(obbligo_n_foto order by appalto_id) from appalto"), "2,0");
    EXPECT_EQ(scalar(mainDb(), "select concat('[', token_autorizzativo, ']') from `system`"), "[]");
    EXPECT_EQ(scalar(mainDb(), "select versione_zux_pc from `system`"), "1.0.60");
    const QString indici = "select group_concat(distinct concat(table_name, '.', index_name) order by table_name, "
                           "index_name) from information_schema.statistics where table_schema = '" +
                           dbs->site +
                           "' and table_name in ('letture', 'archivio_ripassi', 'locazioni', 'foto_ripassi_nuova') "
                           "and index_name in ('lavid_seq_momefoto', 'lavorazione_sequenza', "
                           "'lavorazione_stato_carico', 'ente_codice')";
    EXPECT_EQ(scalar(mainDb(), indici), "archivio_ripassi.lavorazione_sequenza,foto_ripassi_nuova.lavid_seq_momefoto,"
                                        "letture.lavorazione_sequenza,letture.lavorazione_stato_carico,"
                                        "locazioni.ente_codice");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from information_schema.columns where table_schema = database() and "
                               "table_name = 'letture_view'"),
              QString::number(scalar(siteDb(), "select count(*) from information_schema.columns where table_schema = "
                                               "database() and table_name = 'letture'")
                                  .toInt() +
                              1));

    // A second run from the start changes nothing, and the users' data stays as they left it.
    exec(mainDb(), "update lavorazione set enti = '5,7'");
    exec(mainDb(), "update appalto set obbligo_n_foto = 3 where appalto_id = 1");
    const QStringList prima = snapshot();
    const int alterMain = zt::alterEseguite(0), alterSede = zt::alterEseguite(1);
    QString raggiunta = "1.0.1";
    int r;
    while ((r = AggiornaStrutturaDb(raggiunta, raggiunta)) == ScalaRiavvio) {
    }
    EXPECT_EQ(r, ScalaCompletata);
    EXPECT_EQ(snapshot(), prima);
    EXPECT_EQ(zt::alterEseguite(0), alterMain);
    // Only the after-ladder script's own guarded ALTER runs again on the branch.
    EXPECT_EQ(zt::alterEseguite(1), alterSede + IstruzioniScript(ScriptDopoScala()).filter("ALTER TABLE").size());
    EXPECT_EQ(scalar(mainDb(), "select enti from lavorazione"), "5,7");
    EXPECT_EQ(scalar(mainDb(), "select group_concat(obbligo_n_foto order by appalto_id) from appalto"), "3,0");

    // A database at the program's version does not enter the ladder.
    port.clear();
    EXPECT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::Aggiornato);
    EXPECT_EQ(zt::alterEseguite(0), alterMain);
    EXPECT_TRUE(port.requests.isEmpty()) << port.dump().toStdString();
}

TEST_F(Scala, ADatabaseOfTheLastVersionDropsTheStateIndexesNoStatementReads)
{
    // `letture`'s, `letture_attivita`'s and `spedizione_letture`'s indexes, one "table.index(columns)" each.
    const auto indici = [&] {
        return scalar(mainDb(), "select group_concat(concat(table_name, '.', index_name, '(', colonne, ')') order by "
                                "table_name, index_name separator ' ') from (select table_name, index_name, "
                                "group_concat(column_name order by seq_in_index) as colonne from "
                                "information_schema.statistics where table_schema = '" +
                                    dbs->site +
                                    "' and table_name in ('letture', 'letture_attivita', 'spedizione_letture') "
                                    "group by table_name, index_name) i")
            .split(' ');
    };
    apri("scala_indici");
    portaA("1.0.124");
    const QStringList prima = indici();
    ASSERT_TRUE(prima.contains("letture.ente_pdr_stato(codice_ente,pdr,stato)")) << prima.join(' ').toStdString();
    exec(siteDb(),
         "insert into letture (progressivo, sequenza, codice_ente, pdr, stato) values (1, 1, 5, 4711, 'LET')");

    ASSERT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::Aggiornato) << port.dump().toStdString();
    EXPECT_EQ(versione(), main_prg::VersioneProgramma);
    const QStringList dopo = indici();
    struct Caso {
        const char *indice;
        bool presente;
    } casi[] = {
        {"letture.ente_pdr(codice_ente,pdr)", true},
        {"letture.ente_chiave(codice_ente,chiave_univoca)", true},
        {"letture.ente_pdp(codice_ente,pdp)", true},
        {"letture.ente_pdr_stato(codice_ente,pdr,stato)", false},
        {"letture.ente_chiave_stato(codice_ente,chiave_univoca,stato)", false},
        {"letture.ente_pdp_stato(codice_ente,pdp,stato)", false},
        // The readers' counts by terminal read this one instead of the rows.
        {"letture.terminale_stato(terminale,stato)", true},
        // A file's readings by the file alone: no state change moves its entries.
        {"letture.progressivo_file_stato(progressivo,indice_file,stato,sequenza)", false},
        {"letture.progressivo_file_sequenza(progressivo,indice_file,sequenza)", true},
        {"letture.stato(stato)", false},
        {"letture.progressivo_stato_indirizzo(progressivo,stato,carico,terminale,indirizzo,civico,localita,comune,"
         "cap,provincia,ordine_vie,zona,libro,comune_nuovo,acc,indice_file)",
         true},
        {"letture.lavorazione_stato_carico(lavorazione_id,stato,carico,terminale)", true},
        {"letture_attivita.id_lettura(id_lettura)", true},
        {"spedizione_letture.matricola(matricola)", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.indice);
        EXPECT_EQ(dopo.contains(c.indice), c.presente) << dopo.join(' ').toStdString();
    }
    EXPECT_EQ(scalar(siteDb(), "select concat(pdr, stato) from letture where codice_ente = 5"), "4711LET");
}

} // namespace

namespace {

// A database of the last version before the carry-over table was narrowed, with rows in it.
TEST_F(Scala, TheCarryOverTableKeepsItsRowsNarrowedAndPointingAtTheirReadings)
{
    apri("scala_trasporto");
    portaA("1.0.126");
    // The table as the ladder made it before: every column of `letture`.
    exec(siteDb(), "drop table trasporto_dati");
    exec(siteDb(), "create table trasporto_dati like letture");
    exec(siteDb(), "insert into letture (id, progressivo, sequenza, codice_ente, pdr, stato, lettura, scala) values "
                   "(41, 7, 1, 5, 4711, 'SPE', '120', 'A'), (42, 7, 2, 5, 4712, 'SPE', '130', 'B'), "
                   "(43, 7, 1, 6, 4711, 'SPE', '999', 'C')");
    // Rows of readings still there (one per client) and one whose reading is gone.
    exec(siteDb(), "insert into trasporto_dati (progressivo, sequenza, codice_ente, pdr, stato, lettura, scala, "
                   "ubicazione) values (7, 1, 5, 4711, 'SPE', '120', 'A', 'CANTINA'), (7, 1, 6, 4711, 'SPE', '999', "
                   "'C', ''), (3, 9, 5, 4799, 'SPE', '77', 'Z', 'GARAGE')");

    ASSERT_EQ(VerificaAggiornamenti(), EsitoAggiornamento::Aggiornato) << port.dump().toStdString();
    EXPECT_EQ(versione(), main_prg::VersioneProgramma);
    EXPECT_EQ(colonna(false, "trasporto_dati", "scala"), "");
    EXPECT_EQ(colonna(false, "trasporto_dati", "id_lettura"), "int(10) unsigned|NULL|YES");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat_ws(':', pdr, codice_ente, lettura, ubicazione, "
                               "ifnull(id_lettura, '-')) order by id) from trasporto_dati"),
              "4711:5:120:CANTINA:41,4711:6:999::43,4799:5:77:GARAGE:-");
    // Once narrowed, a new column of `letture` reaches it only when it is one the table keeps.
    EXPECT_TRUE(CreaCampo(1, "letture", "zt_nuova", "int", "0"));
    EXPECT_EQ(colonna(false, "trasporto_dati", "zt_nuova"), "");
    expectSpecchiUguali();
    // Run again (a restart in the middle of the step): nothing more changes.
    const QString prima = scalar(siteDb(), "select group_concat(concat_ws(':', id, id_lettura)) from trasporto_dati");
    EXPECT_TRUE(RestringiTrasportoDati(1));
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat_ws(':', id, id_lettura)) from trasporto_dati"), prima);
}

// The base schema's table is the one the step leaves: the same columns as the program keeps.
TEST_F(Scala, TheBaseSchemasCarryOverTableHoldsTheKeptColumns)
{
    apri("scala_trasporto_base");
    QStringList attese{"id"};
    attese << trasporto::Colonne() << trasporto::IdLettura;
    EXPECT_EQ(scalar(siteDb(), "select group_concat(column_name order by ordinal_position) from "
                               "information_schema.columns where table_schema = database() and table_name = "
                               "'trasporto_dati'"),
              attese.join(','));
}

} // namespace
