// A reading written on a reply card stored in its copy in the card work order: the copy cloned on
// first use, found and updated afterwards, two workstations' copies never sharing a number; and the
// client photo configuration check.

#include "shared/readings/Funzioni_Enti_Cartoline.h"
#include "shared/workorders/Sequenze_Lavorazione.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "support/IdNonLetto.h"
#include "support/PostazioneFiglia.h"
#include "support/ProgramDb.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// Work order 457 (id 45) holds the source reading; the card work order is 900 (id 90, file 901).
class Cartoline : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // A child process works on its parent's databases as they stand.
        if (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"))
            return;
        for (const char *colonna :
             {"lavorazione_id int(10) unsigned DEFAULT 0", "flag_foto_4 tinyint(1) unsigned DEFAULT 0",
              "flag_foto_5 tinyint(1) unsigned DEFAULT 0", "flag_foto_6 tinyint(1) unsigned DEFAULT 0"})
            exec(siteDb(), QString("alter table letture add column if not exists %1").arg(colonna));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, indice_file, stato, utente, pdr,"
                       " lettura, segn1, flag_foto_1, flag_foto_3, flag_foto_5, toponomastica) values"
                       " (45, 457, 1203, 4501, 'SPE', 'ROSSI MARIO', 7788, '', 'A', 0, 1, 1, 'VIA X')");
    }
    QString copia(const QString &colonne)
    {
        return scalar(siteDb(), "select concat_ws('|', " + colonne + ") from letture where lavorazione_id = 90");
    }
    int copie() { return scalar(siteDb(), "select count(*) from letture where lavorazione_id = 90").toInt(); }
    void cartaEsistente(int sequenza)
    {
        exec(siteDb(),
             QString("insert into letture (lavorazione_id, progressivo, sequenza) values (90, 900, %1)").arg(sequenza));
    }
    bool salva(const QString &lettura, bool salta, QString &sequenza, QStringList *stati = nullptr)
    {
        return Funzioni_Enti::SalvaLetturaDaCartolina("900", "90", "901", "457", "01203", lettura, "12/03/2026", "",
                                                      sequenza, salta, [stati](const QString &s) {
                                                          if (stati)
                                                              *stati << s;
                                                      });
    }
};

TEST_F(Cartoline, LegameSenzaZeriIniziali)
{
    struct Caso {
        const char *progressivo, *sequenza, *atteso;
    } casi[] = {
        {"457", "01203", "457-1203"}, {"0457", "1", "457-1"}, {" 12 ", "0", "12-0"}, {"457", "12a", ""}, {"", "5", ""}};
    for (const Caso &c : casi)
        EXPECT_EQ(Funzioni_Enti::LegameCartolina(c.progressivo, c.sequenza), c.atteso) << c.progressivo << c.sequenza;
}

TEST_F(Cartoline, LaPrimaCartolinaCloneLaLetturaEPoiLaAggiorna)
{
    QString sequenza;
    QStringList stati;
    ASSERT_TRUE(salva("  123", false, sequenza, &stati)) << port.dump().toStdString();
    EXPECT_EQ(sequenza, "1");
    EXPECT_EQ(stati, (QStringList{"Select...", "Clonazione..."}));
    EXPECT_EQ(copia("progressivo, sequenza, indice_file, stato, toponomastica, lettura, data_lettura, segn1, utente,"
                    " pdr, flag_foto_1, flag_foto_2, flag_foto_3, flag_foto_5"),
              "900|1|901|LET|457-1203|  123|12/03/2026|U|ROSSI MARIO|7788|1|1|0|0");
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(copia("ora_lettura")).hasMatch());
    EXPECT_EQ(scalar(siteDb(), "select concat_ws('|', stato, toponomastica, flag_foto_3) from letture where id = 1 or "
                               "progressivo = 457"),
              "SPE|VIA X|1");

    // A second card of the same reading: the copy is found and updated, not cloned again.
    exec(siteDb(), "update letture set stato = 'ASS', segn1 = '', flag_foto_2 = 0, flag_foto_3 = 1 where "
                   "lavorazione_id = 90");
    sequenza.clear();
    stati.clear();
    ASSERT_TRUE(salva("456", false, sequenza, &stati)) << port.dump().toStdString();
    EXPECT_EQ(sequenza, "1");
    EXPECT_EQ(stati, (QStringList{"Select...", "Update..."}));
    EXPECT_EQ(copie(), 1);
    EXPECT_EQ(copia("stato, lettura, segn1, flag_foto_1, flag_foto_2, flag_foto_3"), "LET|456|U|1|1|0");
    EXPECT_EQ(port.messages().size(), 0) << port.dump().toStdString();
}

// A card updating a copy an export run has taken (claimed beside the table, still LET in it) takes
// it back from the run: its marking no longer finds the reading it wrote, and stops.
TEST_F(Cartoline, LAggiornamentoDiUnaCopiaPresaLaTogliAllaSpedizione)
{
    exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
    const auto pulisci = qScopeGuard([this] { exec(siteDb(), "delete from letture_in_spedizione"); });
    QString sequenza;
    ASSERT_TRUE(salva("123", false, sequenza)) << port.dump().toStdString();
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) select id,"
                   " 'zux_spedizione_prova_7', 'c', progressivo from letture where lavorazione_id = 90");
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) select id,"
                   " 'zux_spedizione_prova_7', 'c', progressivo from letture where progressivo = 457");
    ASSERT_TRUE(salva("456", false, sequenza)) << port.dump().toStdString();
    EXPECT_EQ(copia("stato, lettura"), "LET|456");
    // The copy's claim is gone; the source reading's, which the card does not write, stays.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(progressivo) from letture_in_spedizione"), "457");
}

TEST_F(Cartoline, NumeroDellaCopiaDopoLaPiuAltaDellaLavorazione)
{
    cartaEsistente(7);
    cartaEsistente(3);
    QString sequenza;
    ASSERT_TRUE(salva("10", false, sequenza)) << port.dump().toStdString();
    EXPECT_EQ(sequenza, "8");
    EXPECT_EQ(scalar(siteDb(), "select sequenza from letture where toponomastica = '457-1203'"), "8");
}

TEST_F(Cartoline, ValoreDellaLettura)
{
    struct Caso {
        const char *lettura;
        bool salta, salvata;
        const char *letturaCopia;
    } casi[] = {
        {"12,5", false, true, "12,5"}, {"abc", false, false, ""},          {"", false, false, ""},
        {"", true, true, ""},          {"x'); --", true, true, "x'); --"},
    };
    for (const Caso &c : casi) {
        exec(siteDb(), "delete from letture where lavorazione_id = 90");
        port.clear();
        QString sequenza = "-";
        EXPECT_EQ(salva(c.lettura, c.salta, sequenza), c.salvata) << c.lettura;
        EXPECT_EQ(copie(), c.salvata ? 1 : 0) << c.lettura;
        if (c.salvata)
            EXPECT_EQ(copia("stato, segn1, lettura"), QString("LET|U|") + c.letturaCopia) << c.lettura;
        else
            EXPECT_TRUE(port.saw("!", "Lettura non valida")) << port.dump().toStdString();
    }
}

// Child processes: a workstation saving the card of reading 457/<sequence>, held once (when told) after
// it has the copy's number and before it writes the copy.
const char *const variabileOrigine = "ZUX_TEST_CARTOLINA_ORIGINE";
const char *const variabileFermo = "ZUX_TEST_CARTOLINA_FERMO";

TEST_F(Cartoline, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileOrigine)) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    sequenze::SequenzaLetta = [fermo = zt::FermoUnaVolta(variabileFermo)](qint32, qint32) { fermo(); };
    QString sequenza;
    const bool salvata = Funzioni_Enti::SalvaLetturaDaCartolina(
        "900", "90", "901", "457", qEnvironmentVariable(variabileOrigine), "5", "12/03/2026", "", sequenza, false);
    sequenze::SequenzaLetta = nullptr;
    // A refusal says which it was: how many boxes, and the text of the last.
    const QList<ui::Request> messaggi = port.messages();
    zt::Riferisci("ESITO " + (salvata ? "salvata " + sequenza
                                      : "rifiutata " + QString::number(port.count("#")) + " " +
                                            (messaggi.isEmpty() ? QString() : messaggi.last().text)));
}

// Two workstations save the cards of two readings into the card work order at once, the first held
// once it has its copy's number: on one node the second waits for the first one's commit and numbers
// after it. Across two nodes of a cluster the two commits meet: one copy is refused with the message
// (the card is saved again), and no two copies share a number.
TEST_F(Cartoline, DueCopieAllaStessaOraNonHannoLoStessoNumero)
{
    const bool cluster = !qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty();
    exec(siteDb(),
         "insert into letture (lavorazione_id, progressivo, sequenza, utente) values (45, 457, 1204, 'BIANCHI')");
    struct Caso {
        const char *nome, *nodo2; // the second's node on a cluster (the first works on node 1)
        bool attende;
    } casi[] = {{"one node", "1", true}, {"two nodes", "2", !cluster}};
    const QString databasi = dbs()->main + " " + dbs()->site;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture where lavorazione_id = 90");
        const zt::EsitiDiDue e = zt::DuePostazioniInsieme(
            "Cartoline.Figlio", databasi, {{variabileOrigine, "1203"}, {variabileFermo, "1"}, {"ZUX_TEST_NODO", "1"}},
            {{variabileOrigine, "1204"}, {"ZUX_TEST_NODO", c.nodo2}}, siteDb(), c.attende);
        const QString &esito1 = e.primo, &esito2 = e.secondo;
        EXPECT_EQ(scalar(siteDb(), "select count(*) - count(distinct sequenza) from letture where progressivo = 900"),
                  "0");
        if (c.attende) {
            EXPECT_EQ(esito1.toStdString(), "salvata 1");
            EXPECT_EQ(esito2.toStdString(), "salvata 2");
            EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(sequenza, ' ', toponomastica) order by sequenza) "
                                       "from letture where progressivo = 900"),
                      "1 457-1203,2 457-1204");
        } else {
            EXPECT_EQ(esito2.toStdString(), "salvata 1");
            // The first, sent back by the other node's commit, either saved after it or said so, at
            // whichever statement the cluster undid it: the copy's or the save's commit.
            EXPECT_TRUE(esito1 == "salvata 2" ||
                        (esito1.startsWith("rifiutata 1 Errore n") &&
                         esito1.contains("un'altra postazione ha salvato nello stesso momento una cartolina della "
                                         "lavorazione 900: questa lettura non è stata salvata")))
                << esito1.toStdString();
            EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo = 900"),
                      esito1 == "salvata 2" ? "2" : "1");
        }
    }
}

TEST_F(Cartoline, CloneSenzaLetturaDiOrigineNonEUnSalvataggio)
{
    QString sequenza;
    EXPECT_FALSE(Funzioni_Enti::SalvaLetturaDaCartolina("900", "90", "901", "457", "99", "5", "12/03/2026", "",
                                                        sequenza, false));
    EXPECT_EQ(copie(), 0);
    EXPECT_TRUE(port.saw("#", "Errore nella clonazione lettura tra lavorazioni")) << port.dump().toStdString();

    // A failing statement (a key the copy would break) inserts nothing either.
    port.clear();
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, toponomastica) values (90, 900, 1,"
                   " '457-1203')");
    exec(siteDb(), "alter table letture add unique key prova_copia (lavorazione_id, toponomastica)");
    EXPECT_FALSE(Funzioni_Enti::ClonaLetturaTraLavorazioni("457", "1203", "900", "90", "901", "5", "", sequenza));
    exec(siteDb(), "alter table letture drop key prova_copia");
    EXPECT_EQ(copie(), 1);
    EXPECT_TRUE(port.saw("#", "Errore nella clonazione lettura tra lavorazioni")) << port.dump().toStdString();
}

// The copy's id not given by the database: the copy is not left, and the save says it failed.
TEST_F(Cartoline, UnIdDellaCopiaNonLettoNonLasciaLaCopia)
{
    QString sequenza;
    bool salvata = true;
    const int letti = zt::OgniIdNonLetto(
        [&] {
            port.clear();
            salvata = salva("123", false, sequenza);
        },
        [&](int) {
            EXPECT_FALSE(salvata);
            EXPECT_EQ(copie(), 0);
            EXPECT_TRUE(port.saw("#", "Errore nella clonazione lettura tra lavorazioni")) << port.dump().toStdString();
        },
        1);
    EXPECT_EQ(letti, 1);
}

TEST_F(Cartoline, ConfigurazioneFotoDelCliente)
{
    exec(mainDb(), "alter table ente add column if not exists config_foto_xml text");
    exec(mainDb(), "delete from ente where ente_id >= 201");
    exec(mainDb(), "insert into ente (ente_id, ente_nome, config_foto_xml) values (201, 'CFG_SI', '<foto/>'),"
                   " (202, 'CFG_VUOTA', ''), (203, 'CFG_NULL', NULL)");
    struct Caso {
        const char *ente;
        bool atteso;
    } casi[] = {
        {"CFG_SI", true}, {"CFG_VUOTA", false}, {"CFG_NULL", false}, {"CFG_NESSUNO", false}, {"CFG_SI' or '1", false}};
    for (const Caso &c : casi)
        EXPECT_EQ(Funzioni_Enti::EsisteConfigFotoXml(c.ente), c.atteso) << c.ente;
    EXPECT_EQ(port.messages().size(), 0) << port.dump().toStdString();
}

} // namespace
