// Weeks of reply cards: the week list, the names made from a week, the weekly work order and the
// card file on the database, and the repair of missing file rows.

#include "import/replycards/Cartoline_Riparazione.h"
#include "import/replycards/Cartoline_Settimane.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/main_prg_Globali.h"
#include "support/PostazioneFiglia.h"
#include "support/ProgramDb.h"

#include <gtest/gtest.h>

namespace {

TEST(SettimaneCartoline, Elenco)
{
    struct Caso {
        const char *nome;
        QDate oggi;
        const char *prima, *ultima; // oldest and newest label
    };
    const Caso casi[] = {
        {"inizia di sabato: settimana 00",
         {2024, 3, 13},
         "00 - 01/01/2022 - 02/01/2022",
         "10 - 04/03/2024 - 10/03/2024"},
        {"di lunedì: la settimana appena finita",
         {2024, 3, 11},
         "00 - 01/01/2022 - 02/01/2022",
         "10 - 04/03/2024 - 10/03/2024"},
        {"il primo gennaio", {2025, 1, 1}, "00 - 01/01/2023 - 01/01/2023", "52 - 23/12/2024 - 29/12/2024"},
        {"inizia di lunedì: settimana 01",
         {2026, 2, 1},
         "01 - 01/01/2024 - 07/01/2024",
         "04 - 19/01/2026 - 25/01/2026"},
        {"settimana 53 a cavallo d'anno",
         {2027, 1, 12},
         "01 - 01/01/2025 - 05/01/2025",
         "01 - 04/01/2027 - 10/01/2027"},
    };
    for (const Caso &c : casi) {
        const QStringList l = cartoline::ElencoSettimane(c.oggi);
        ASSERT_FALSE(l.isEmpty()) << c.nome;
        EXPECT_EQ(l.last(), c.prima) << c.nome;
        EXPECT_EQ(l.first(), c.ultima) << c.nome;
    }
    const QStringList l = cartoline::ElencoSettimane({2027, 1, 12});
    EXPECT_EQ(l.value(1), "53 - 28/12/2026 - 03/01/2027");
    EXPECT_EQ(cartoline::ElencoSettimane({2024, 1, 12}).first(), "01 - 01/01/2024 - 07/01/2024");
}

TEST(SettimaneCartoline, NomiDallaSettimana)
{
    EXPECT_EQ(cartoline::NomeLavorazioneCartoline("CARTOLINE", "15 - 08/04/2024 - 14/04/2024"),
              "CARTOLINE Settimana 15 2024");
    EXPECT_EQ(cartoline::NomeLavorazioneCartoline("CARTOLINE", "53 - 28/12/2026 - 03/01/2027"),
              "CARTOLINE Settimana 53 2027");
    EXPECT_EQ(cartoline::CodiceSettimana("05 - 29/01/2024 - 04/02/2024"), "052024");
    EXPECT_EQ(cartoline::CodiceSettimana("53 - 29/12/2025 - 04/01/2026"), "532026");

    const QStringList zaq = cartoline::ComuniInstallazione("ZAQ_METERS");
    EXPECT_EQ(zaq.size(), 47);
    EXPECT_EQ(cartoline::ComuniInstallazione("DORVASCO").size(), 51);
    EXPECT_TRUE(cartoline::ComuniInstallazione("ALTRA").isEmpty());
    EXPECT_EQ(cartoline::GetComune(zaq, "029"), "Rivoli");
    EXPECT_EQ(cartoline::GetComune(zaq, "999"), "???");
    zt::ScriptedPort port;
    EXPECT_EQ(cartoline::GetCodComuneNORB(zaq, "rivoli"), "029");
    EXPECT_EQ(port.count("#"), 0);
    EXPECT_EQ(cartoline::GetCodComuneNORB(zaq, "Atlantide"), "");
    EXPECT_TRUE(port.saw("#", "Non si trova il codice del comune Atlantide"));
    const auto gps = cartoline::CreaEnteEAppaltoId("GPS");
    EXPECT_EQ(gps.ente + '/' + gps.appalto, "6/11");
    const auto altra = cartoline::CreaEnteEAppaltoId("ALTRA");
    EXPECT_EQ(altra.ente + '/' + altra.appalto, "0/0");
    EXPECT_TRUE(port.saw("#", "Non è stato configurato un Ente ID ed un Appalto ID per l'azienda ALTRA"));
}

class LavorazioniCartoline : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // A child process works on its parent's databases as they stand.
        if (qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"))
            return;
        exec(siteDb(), "alter table caricofile add column if not exists caricofile_localita varchar(100)");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from lavorazione");
    }
    cartoline::RichiestaFile richiesta(const QString &modo, const QString &comune)
    {
        return {
            modo, "15 - 08/04/2024 - 14/04/2024", "301", "7", comune, "DORVASCO", {"1", "1", true}, QDate(2024, 4, 20)};
    }
};

TEST_F(LavorazioniCartoline, LavorazioneDellaSettimanaTrovataOCreata)
{
    // The same name in another branch does not count; the number is the table's highest plus one.
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome) values "
                   "(2, 300, 'CARTOLINE Settimana 15 2024'), (1, 12, 'altra')");
    int aggiornate = 0;
    Fuzioni::AggiornaListaLavorazioni = [&] { ++aggiornate; };
    const auto l = cartoline::GeneraNuovaLavorazioneCartoline("CARTOLINE", "15 - 08/04/2024 - 14/04/2024", "1");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->progressivo, "301");
    EXPECT_EQ(scalar(mainDb(), "select concat(lavorazione_sede_id,'|',lavorazione_nome,'|',lavorazione_data_in,'|',"
                               "lavorazione_data_out,'|',ente) from lavorazione where lavorazione_id=" +
                                   l->id),
              "1|CARTOLINE Settimana 15 2024|20240408|20240414|0");
    EXPECT_EQ(aggiornate, 1);
    // Again: reused, nothing written.
    const auto di_nuovo = cartoline::GeneraNuovaLavorazioneCartoline("CARTOLINE", "15 - 08/04/2024 - 14/04/2024", "1");
    ASSERT_TRUE(di_nuovo);
    EXPECT_EQ(di_nuovo->id, l->id);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "3");
    EXPECT_EQ(aggiornate, 1);
    Fuzioni::AggiornaListaLavorazioni = nullptr;
}

// Child processes: a workstation asking for a week's card work order, held once (when told) after it
// found none and before it writes one.
const char *const variabileSettimana = "ZUX_TEST_SETTIMANA_CARTOLINE";
const char *const variabileFermo = "ZUX_TEST_SETTIMANA_FERMO";

TEST_F(LavorazioniCartoline, Figlio)
{
    if (!qEnvironmentVariableIsSet(variabileSettimana)) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    cartoline::LavorazioneCartolineDaCreare = zt::FermoUnaVolta(variabileFermo);
    const auto l =
        cartoline::GeneraNuovaLavorazioneCartoline("CARTOLINE", qEnvironmentVariable(variabileSettimana), "1");
    cartoline::LavorazioneCartolineDaCreare = nullptr;
    zt::Riferisci("ESITO " + (l ? l->progressivo + " " + l->id : QString("nessuna")));
}

// Two workstations ask for a card work order at the same moment, the first held before it writes its
// own: the same week's gives both the one work order, another week's the next number. On one node the
// second waits for the first one's commit; across two nodes of a cluster the later commit meets the
// other and begins again.
TEST_F(LavorazioniCartoline, TwoWorkstationsAskingAtOnceGetOneWorkOrderPerWeek)
{
    const bool cluster = !qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty();
    struct Caso {
        const char *nome, *settimana2;
        const char *nodo2; // the second's node on a cluster (the first works on node 1)
        bool attende;      // the second waits for the first
        const char *nomi;  // the work orders made
    } casi[] = {
        {"the same week", "15 - 08/04/2024 - 14/04/2024", "1", true, "301 CARTOLINE Settimana 15 2024"},
        {"another week", "16 - 15/04/2024 - 21/04/2024", "1", true,
         "301 CARTOLINE Settimana 15 2024, 302 CARTOLINE Settimana 16 2024"},
        {"the same week on another node", "15 - 08/04/2024 - 14/04/2024", "2", !cluster,
         "301 CARTOLINE Settimana 15 2024"},
    };
    const QString databasi = dbs()->main + " " + dbs()->site;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome) "
                       "values (2, 300, 'altra')");
        const zt::EsitiDiDue e = zt::DuePostazioniInsieme(
            "LavorazioniCartoline.Figlio", databasi,
            {{variabileSettimana, "15 - 08/04/2024 - 14/04/2024"}, {variabileFermo, "1"}, {"ZUX_TEST_NODO", "1"}},
            {{variabileSettimana, c.settimana2}, {"ZUX_TEST_NODO", c.nodo2}}, mainDb(), c.attende);
        EXPECT_EQ(scalar(mainDb(), "select group_concat(concat(lavorazione_progressivo, ' ', lavorazione_nome) order "
                                   "by lavorazione_progressivo separator ', ') from lavorazione where "
                                   "lavorazione_sede_id=1")
                      .toStdString(),
                  c.nomi);
        // Each was given the work order of its own week.
        for (const QString &l : {e.primo, e.secondo})
            EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione where concat(lavorazione_progressivo, ' ', "
                                       "lavorazione_id)='" +
                                           l + "'"),
                      "1")
                << l.toStdString();
        EXPECT_EQ(e.primo == e.secondo, QString(c.settimana2).startsWith("15"));
    }
}

TEST_F(LavorazioniCartoline, FileDelleCartoline)
{
    const QString extra = QString(20, 'a') + "K" + QString(13, 'b') + "XY" + QString(30, 'c');
    exec(siteDb(), "insert into letture (progressivo, sequenza, extra) values (7, 1, '" + extra + "')");
    struct Caso {
        const char *modo, *comune, *nome, *localita;
    };
    const Caso casi[] = {
        {"CARTOLINE", "133", "2415CARC00.INP", "Cartoline 2024 Settimana 15"},
        {"CARTOLINE", "150", "2415CARC00.INP", "Cartoline 2024 Settimana 15"}, // one per week
        {"AUTOLETTURE", "133", "XY0K133A15.INP", ""},
    };
    QString primo;
    for (const Caso &c : casi) {
        const auto id = cartoline::GeneraNuovoFileCartoline(richiesta(c.modo, c.comune));
        ASSERT_TRUE(id) << c.nome;
        if (primo.isEmpty())
            primo = *id;
        EXPECT_EQ(scalar(siteDb(), "select concat(caricofile_progressivo,'|',caricofile_nome,'|',caricofile_data,'|',"
                                   "caricofile_data_in,'|',caricofile_data_out,'|',caricofile_ente_id,'|',"
                                   "ifnull(caricofile_localita,'-')) from caricofile where caricofile_id=" +
                                       *id),
                  QString("301|%1|20/04/2024|08/04/2024|14/04/2024|1|%2").arg(c.nome, c.localita))
            << c.nome;
    }
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "2");
    // Week 01 that begins in December takes the new year; week 53 keeps the first day's year.
    QString nome;
    auto r = richiesta("CARTOLINE", "133");
    r.etichetta = "01 - 29/12/2025 - 04/01/2026";
    ASSERT_TRUE(cartoline::NomeFileCartoline(r, nome).ok);
    EXPECT_EQ(nome, "2601CARC00.INP");
    r.etichetta = "53 - 28/12/2026 - 03/01/2027";
    ASSERT_TRUE(cartoline::NomeFileCartoline(r, nome).ok);
    EXPECT_EQ(nome, "2653CARC00.INP");
    // A source work order without readings: "???.INP".
    r.progressivoFonte = "8";
    ASSERT_TRUE(cartoline::NomeFileCartoline(r, nome).ok);
    EXPECT_EQ(nome, "???.INP");
}

TEST_F(LavorazioniCartoline, FileRifiutati)
{
    exec(siteDb(), "insert into letture (progressivo, sequenza, extra) values (7, 1, 'x')");
    // A municipality that is not coded: refused with the message, nothing written.
    const auto id = cartoline::GeneraNuovoFileCartoline(richiesta("CARTOLINE", "???"));
    EXPECT_FALSE(id);
    EXPECT_TRUE(port.saw("#", "Comune non codificato"));
    // No weekly work order: refused, never a file of work order 0.
    auto r = richiesta("CARTOLINE", "133");
    r.progressivo.clear();
    EXPECT_FALSE(cartoline::GeneraNuovoFileCartoline(r));
    EXPECT_TRUE(port.saw("#", "Errore nel creare un nuovo file cartoline"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
    // On ZAQ_METERS the code is not checked.
    r = richiesta("CARTOLINE", "???");
    r.azienda = "ZAQ_METERS";
    EXPECT_TRUE(cartoline::GeneraNuovoFileCartoline(r));
}

TEST_F(LavorazioniCartoline, RiparazioneDeiFileMancanti)
{
    exec(mainDb(), "insert into lavorazione (lavorazione_sede_id, lavorazione_progressivo, lavorazione_nome, "
                   "lavorazione_data, lavorazione_data_in, lavorazione_data_out) values "
                   "(1, 7, 'CARTOLINE Settimana 15 2024', '2024-04-15 10:00:00', '20240408', '20240414'), "
                   "(1, 8, 'Corto', '2024-05-01 10:00:00', '20240501', '20240502')");
    const QString e1 = QString(61, ' ') + "001", e2 = QString(61, ' ') + "029";
    exec(siteDb(),
         "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values (5, 7, 'c')");
    exec(siteDb(), "insert into letture (progressivo, sequenza, indice_file, extra) values "
                   "(7, 1, 40, '" +
                       e1 + "'), (7, 2, 40, '" + e2 + "'), (8, 1, 40, '" + e2 +
                       "'), "
                       "(8, 2, 41, '" +
                       e2 + "'), (7, 3, 5, '" + e1 + "'), (7, 4, 0, ''), (9, 1, 42, '" + e1 + "')");
    const cartoline::EsitoRiparazione e = cartoline::RiparaCaricoFile({"1", "1", true});
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.ripristinati, 2);
    EXPECT_EQ(e.falliti, 1); // work order 9 does not exist
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(caricofile_id,'|',caricofile_progressivo,'|',"
                               "caricofile_nome,'|',caricofile_data,'|',caricofile_data_in,'|',caricofile_data_out) "
                               "order by caricofile_id separator ' ; ') from caricofile where caricofile_id > 5"),
              "40|7|CAR_001000_152024.INP|15/04/2024|08/04/2024|14/04/2024 ; "
              "41|8|CAR_029000_Corto.INP|01/05/2024|01/05/2024|02/05/2024");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile where caricofile_id=0"), "0");
    // A second run finds nothing to do.
    const cartoline::EsitoRiparazione di_nuovo = cartoline::RiparaCaricoFile({"1", "1", true});
    EXPECT_EQ(di_nuovo.ripristinati, 0);
}

} // namespace
