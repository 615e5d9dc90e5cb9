// The meter readers of a branch: the list and its client filter, the free numbers, the counters,
// the creation with its refusals, the device binding and the edits of the reader window.

#include "platform/gui/FlexGrid.h"
#include "readers/FixtureLetturisti.h"
#include "readers/frm_Letturisti.h"
#include "readers/registry/Dispositivi.h"
#include "readers/registry/Letturisti.h"
#include "readers/registry/Messaggi.h"
#include "readers/registry/Nuovo_Letturista.h"
#include "support/IstruzioneDopo.h"
#include "support/Schermate.h"

#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <gtest/gtest.h>

namespace {

using letturisti::EsitoDispositivo;

class LetturistiTest : public zt::LetturistiDbTest {};

QStringList nomi(const QList<letturisti::Letturista> &l)
{
    QStringList n;
    for (const auto &x : l)
        n << x.nome;
    return n;
}

TEST_F(LetturistiTest, IlFiltroClientiConfrontaIdInteri)
{
    letturista(1, "ANNA", 1, "3");
    letturista(2, "BRUNO", 1, "13,30");
    letturista(3, "CARLA", 1, "5,3");
    letturista(4, "DARIO", 1, "");
    letturista(5, "ELIA", 1, "3", 0);
    letturista(6, "FRANCO", 2, "3");
    struct Caso {
        QString enti;
        bool tutti;
        QStringList attesi;
    } casi[] = {
        {"", false, {"ANNA", "BRUNO", "CARLA", "DARIO"}},
        {"", true, {"ANNA", "BRUNO", "CARLA", "DARIO", "ELIA"}},
        {"3", false, {"ANNA", "CARLA"}}, // 13 and 30 are other clients
        {"13", false, {"BRUNO"}},
        {"30,5", false, {"BRUNO", "CARLA"}},
        {"x", false, {}}, // a list with no valid id shows nobody
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.enti.toStdString());
        main_prg::EntiUtilizzatore = c.enti;
        QList<letturisti::Letturista> l;
        ASSERT_TRUE(letturisti::CaricaLetturisti(1, c.tutti, l));
        EXPECT_EQ(nomi(l), c.attesi);
    }
}

TEST_F(LetturistiTest, NumeriLiberiEConteggiInCarico)
{
    letturista(1, "ANNA");
    letturista(7, "BRUNO", 1, {}, 0); // inactive: its number stays taken
    letturista(2, "CARLA", 2);        // another branch
    QSet<int> occupati;
    ASSERT_TRUE(letturisti::NumeriOccupati(1, occupati));
    const QStringList liberi = letturisti::NumeriLiberi(occupati);
    EXPECT_EQ(liberi.value(0), "");
    EXPECT_EQ(liberi.value(1), "002");
    EXPECT_FALSE(liberi.contains("007"));
    EXPECT_EQ(liberi.size(), 1 + 997);
    QSet<int> tutti;
    for (int n = 1; n <= 999; ++n)
        tutti.insert(n);
    EXPECT_EQ(letturisti::NumeriLiberi(tutti), QStringList{""});

    exec(siteDb(), "insert into letture (progressivo, terminale, stato) values (10, 1, 'RIS'), (10, 1, 'RIS'), "
                   "(12, 1, 'ASS'), (12, 7, 'CAR'), (12, 7, 'LET'), (9, 7, 'CAR')");
    QHash<int, letturisti::InCarico> c;
    ASSERT_TRUE(letturisti::ConteggiInCarico("0", c));
    EXPECT_EQ(c[1].ris, 2);
    EXPECT_EQ(c[1].ass, 1);
    EXPECT_EQ(c[7].car, 2);
    ASSERT_TRUE(letturisti::ConteggiInCarico("11", c)); // work orders below 11 are not counted
    EXPECT_EQ(c[1].ris, 0);
    EXPECT_EQ(c[1].ass, 1);
    EXPECT_EQ(c[7].car, 1);
    ASSERT_TRUE(letturisti::ConteggiInCarico("abc", c)); // not numeric: every work order
    EXPECT_EQ(c[7].car, 2);
}

TEST_F(LetturistiTest, VerificaDeiDatiDelNuovoLetturista)
{
    struct Caso {
        QString nome, voce;
        QString titolo;
        int numero;
    } casi[] = {
        {"   ", "042", "Nome letturista mancante", 0},
        {"D'ARCO", "042", "Apostrofo nel nome del letturista non consentito", 0},
        {"ROSSI", "", "Numero terminale mancante", 0},
        {" ROSSI ", "042", "", 42},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        int numero = -1;
        EXPECT_EQ(letturisti::VerificaDati(c.nome, c.voce, numero).titolo, c.titolo);
        EXPECT_EQ(numero, c.numero);
    }
}

TEST_F(LetturistiTest, InserimentoRifiutaUnNumeroPresoNelFrattempo)
{
    letturisti::NuovoLetturista l;
    l.nome = " ROSSI ";
    l.numero = 42;
    l.sede = 1;
    l.conPin = true;
    l.pin = "1234";
    l.userId = 57;
    ASSERT_EQ(letturisti::InserisciLetturista(l), letturisti::EsitoInserimento::Inserito);
    EXPECT_EQ(scalar(mainDb(), "select concat(letturista_nome,'|',user_id,'|',pin_sblocco,'|',dispositivo_id) from "
                               "letturista where letturista_numero=42"),
              "ROSSI|57|1234|0");
    // Another workstation took the number after this one's list was loaded.
    l.nome = "VERDI";
    EXPECT_EQ(letturisti::InserisciLetturista(l), letturisti::EsitoInserimento::NumeroOccupato);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista"), "1");
    l.sede = 2; // the same number in another branch is free
    EXPECT_EQ(letturisti::InserisciLetturista(l), letturisti::EsitoInserimento::Inserito);
    // A device another workstation bound meanwhile refuses the whole reader; a free one goes with it.
    dispositivo(15, 9);
    dispositivo(16, 0);
    l.numero = 43;
    l.sede = 1;
    l.dispositivo = 15;
    EXPECT_EQ(letturisti::InserisciLetturista(l), letturisti::EsitoInserimento::DispositivoOccupato);
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista where letturista_numero=43"), "0");
    l.dispositivo = 16;
    EXPECT_EQ(letturisti::InserisciLetturista(l), letturisti::EsitoInserimento::Inserito);
    EXPECT_EQ(scalar(mainDb(), "select concat(l.dispositivo_id, '|', d.letturista_numero) from letturista l join "
                               "dispositivo d on d.dispositivo_id=l.dispositivo_id where l.letturista_numero=43"),
              "16|43");
}

TEST_F(LetturistiTest, LegameDeiDispositivi)
{
    letturista(5, "ANNA", 1, {}, 1, 12);
    letturista(6, "BRUNO");
    dispositivo(12, 5);
    dispositivo(15, 0);
    dispositivo(16, 0);
    auto stato = [&] {
        return scalar(mainDb(), "select group_concat(dispositivo_id,':',letturista_numero order by dispositivo_id) "
                                "from dispositivo") +
               " " + scalar(mainDb(), "select group_concat(dispositivo_id order by letturista_numero) from letturista");
    };
    // Replacing 12 by 15 binds 15 and frees 12.
    EXPECT_EQ(letturisti::AssegnaDispositivo(5, 1, 12, 15), EsitoDispositivo::Assegnato);
    EXPECT_EQ(stato(), "12:0,15:5,16:0 15,0");
    // A device taken meanwhile is refused and nothing changes.
    EXPECT_EQ(letturisti::AssegnaDispositivo(6, 1, 0, 15), EsitoDispositivo::Occupato);
    EXPECT_EQ(stato(), "12:0,15:5,16:0 15,0");
    // A reader without a device takes 16; no release runs.
    EXPECT_EQ(letturisti::AssegnaDispositivo(6, 1, 0, 16), EsitoDispositivo::Assegnato);
    EXPECT_EQ(stato(), "12:0,15:5,16:6 15,16");
    // "0" takes the device away and frees it.
    EXPECT_EQ(letturisti::AssegnaDispositivo(5, 1, 15, 0), EsitoDispositivo::Assegnato);
    EXPECT_EQ(stato(), "12:0,15:0,16:6 0,16");
    // Devices of another branch or inactive ones are never taken.
    dispositivo(20, 0, 2);
    dispositivo(21, 0, 1, 0);
    EXPECT_EQ(letturisti::AssegnaDispositivo(5, 1, 0, 20), EsitoDispositivo::Occupato);
    EXPECT_EQ(letturisti::AssegnaDispositivo(5, 1, 0, 21), EsitoDispositivo::Occupato);
    // The clean-up deletes only this branch's free devices.
    ASSERT_TRUE(letturisti::PuliziaDispositivi(1));
    EXPECT_EQ(scalar(mainDb(), "select group_concat(dispositivo_id order by dispositivo_id) from dispositivo"),
              "16,20");
}

TEST_F(LetturistiTest, SoloLeColonneModificabiliSonoScritte)
{
    const int id = letturista(5, "ANNA");
    const QString chiave = QString::number(id);
    auto riga = [&] {
        return scalar(mainDb(), "select concat_ws('|', letturista_nome, letturista_numero, letturista_sede_id, "
                                "letturista_attivo, letturista_fine_lavorazione, ifnull(targa_mezzo,'')) from "
                                "letturista where letturista_id=" +
                                    chiave);
    };
    const QString prima = riga();
    struct Caso {
        const char *colonna;
        bool flag;
        bool scritta;
    } casi[] = {
        {"letturista_attivo", true, true},
        {"letturista_fine_lavorazione", true, true},
        {"targa_mezzo", false, true},
        // Columns the window never edits, and a name that would change what the statement does.
        {"letturista_sede_id", true, false},
        {"letturista_numero", false, false},
        {"letturista_nome", true, false},
        {"targa_mezzo", true, false}, // a text column is not a flag
        {"letturista_attivo", false, false},
        {"letturista_nome=letturista_nome, letturista_sede_id", true, false},
        {"letturista_sede_id=9, targa_mezzo", false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + (c.flag ? " flag" : " testo"));
        exec(mainDb(), "update letturista set letturista_attivo=1, letturista_fine_lavorazione=0, targa_mezzo=null "
                       "where letturista_id=" +
                           chiave);
        const bool scritta =
            c.flag ? letturisti::ImpostaFlag(chiave, c.colonna, 0) : letturisti::ImpostaCampo(chiave, c.colonna, "9");
        EXPECT_EQ(scritta, c.scritta);
        if (!c.scritta) {
            EXPECT_EQ(riga(), prima);
        }
    }
    EXPECT_FALSE(letturisti::ImpostaFlag(chiave + " or 1=1", "letturista_attivo", 0));
}

// A message whose id reads as 0 was not recorded: no reader gets a delivery row naming message 0,
// and the closing does not say the messages went.
TEST_F(LetturistiTest, UnMessaggioConIdZeroNonVaAiLetturisti)
{
    const int rossi = letturista(9, "ROSSI", 1, {}, 1, 1);
    dispositivo(1, 9, 1, 1, "tok-9");
    // Without its counter the insert makes no id, and the connection's last one is set to 0.
    exec(mainDb(), "alter table messaggi modify id bigint(20) unsigned NOT NULL DEFAULT 0");
    MySql::Recordset rs;
    const bool azzerato = MySql::ApriRecordset(0, rs, "select last_insert_id(0)");
    int spinte = 0;
    if (azzerato)
        letturisti::InviaEConcludi(0, "Avviso", "Rientrare", {{QString::number(rossi), "9", "1"}},
                                   [&spinte](const QString &, qint64, const QString &, const QString &) {
                                       ++spinte;
                                       return true;
                                   });
    const QString consegne = scalar(mainDb(), "select count(*) from letturista_messaggi");
    const QString messaggi = scalar(mainDb(), "select count(*) from messaggi");
    exec(mainDb(), "delete from messaggi");
    exec(mainDb(), "alter table messaggi modify id bigint(20) unsigned NOT NULL AUTO_INCREMENT");
    ASSERT_TRUE(azzerato);
    EXPECT_EQ(consegne, "0");
    EXPECT_EQ(messaggi, "0");
    EXPECT_EQ(spinte, 0);
    EXPECT_FALSE(port.saw("", "Messaggi inviati correttamente")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "identificativo del messaggio non letto")) << port.dump().toStdString();
}

class FinestraLetturistiTest : public zt::LetturistiDbTest {
protected:
    std::unique_ptr<frm_Letturisti> w;
    void SetUp() override
    {
        zt::LetturistiDbTest::SetUp();
        main_prg::Azienda = "XZ";
        letturista(3, "BIANCHI");
        letturista(9, "ROSSI");
        w = std::make_unique<frm_Letturisti>();
        w->Form_Load();
        w->timer_apertura_Timer();
    }
    void TearDown() override
    {
        w.reset();
        zt::expectNoModalLeft();
        zt::LetturistiDbTest::TearDown();
    }
    int riga(const QString &nome) { return w->Griglia_Letturisti->FindRow(nome, col("nome")); }
    int col(const char *k) { return w->Griglia_Letturisti->ColIndex(QString::fromUtf8(k)); }
    QString campo(const QString &colonna, const QString &nome)
    {
        return scalar(mainDb(), "select " + colonna + " from letturista where letturista_nome='" + nome + "'");
    }
};

TEST_F(FinestraLetturistiTest, ClicEDoppioClicModificanoLaRigaGiusta)
{
    ASSERT_EQ(w->Griglia_Letturisti->Rows(), 3);
    EXPECT_TRUE(w->terminali_android);
    EXPECT_TRUE(w->cPulizia->isEnabled());
    EXPECT_EQ(w->cNumeri->count(), 1 + 997);
    // "fine lav" toggles and paints the row.
    w->Griglia_Letturisti_Click(riga("ROSSI"), col("finelav"));
    EXPECT_EQ(campo("letturista_fine_lavorazione", "ROSSI"), "1");
    EXPECT_EQ(campo("letturista_fine_lavorazione", "BIANCHI"), "0");
    EXPECT_EQ(w->Griglia_Letturisti->CellBackColor(riga("ROSSI"), col("nome")), QColor(255, 224, 224));
    w->Griglia_Letturisti_Click(riga("ROSSI"), col("finelav"));
    EXPECT_EQ(campo("letturista_fine_lavorazione", "ROSSI"), "0");
    // A click elsewhere or on the title row changes nothing.
    w->Griglia_Letturisti_Click(riga("ROSSI"), col("telefono"));
    w->Griglia_Letturisti_Click(0, col("finelav"));
    EXPECT_TRUE(port.requests.isEmpty()) << port.dump().toStdString();

    // Name: an empty answer keeps it, blanks around it are trimmed; quotes go in as text.
    port.answerInput("");
    w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("nome"));
    EXPECT_EQ(campo("count(*)", "ROSSI"), "1");
    port.answerInput("  ROSSI D'ITALIA  ");
    w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("nome"));
    EXPECT_EQ(scalar(mainDb(), "select letturista_nome from letturista where letturista_numero=9"), "ROSSI D'ITALIA");
    EXPECT_EQ(scalar(mainDb(), "select letturista_nome from letturista where letturista_numero=3"), "BIANCHI");
    // Latitude: a point becomes a comma; letters, or a number that is no latitude, are asked again;
    // nothing keeps the value.
    port.clear();
    port.answerInput("abc").answerInput("95").answerInput("1e400").answerInput("45.5");
    w->Griglia_Letturisti_DblClick(riga("BIANCHI"), col("latitudine"));
    EXPECT_EQ(port.count("!"), 3) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Prego selezionare un valore numerico decimale (gradi decimali, da -90 a 90)"));
    EXPECT_EQ(campo("latitudine_casa", "BIANCHI"), "45,5");
    port.clear();
    port.answerInput("-181").answerInput("-179,5");
    w->Griglia_Letturisti_DblClick(riga("BIANCHI"), col("longitudine"));
    EXPECT_TRUE(port.saw("!", "da -180 a 180")) << port.dump().toStdString();
    EXPECT_EQ(campo("longitudine_casa", "BIANCHI"), "-179,5");
    port.answerInput("");
    w->Griglia_Letturisti_DblClick(riga("BIANCHI"), col("latitudine"));
    EXPECT_EQ(campo("latitudine_casa", "BIANCHI"), "45,5");
    // Staff number: a cancelled prompt writes nothing.
    port.cancel();
    w->Griglia_Letturisti_DblClick(riga("BIANCHI"), col("matricola"));
    EXPECT_EQ(campo("matricola", "BIANCHI"), "");
}

// A change the server refuses is told, and the grid shows what is stored, not what was typed.
TEST_F(FinestraLetturistiTest, UnaModificaRifiutataEDettaELaGrigliaMostraIlSalvato)
{
    struct Caso {
        const char *nome;
        const char *colonna; // the grid's column
        std::function<void()> fai;
    } casi[] = {
        {"fine lav", "finelav", [&] { w->Griglia_Letturisti_Click(riga("ROSSI"), col("finelav")); }},
        {"name", "nome",
         [&] {
             port.answerInput("VERDI");
             w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("nome"));
         }},
        {"latitude", "latitudine",
         [&] {
             port.answerInput("45.5");
             w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("latitudine"));
         }},
        {"clients", "enti",
         [&] {
             port.answerChoices({0});
             w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("enti"));
         }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const int r = riga("ROSSI");
        ASSERT_GT(r, 0);
        const QString prima = w->Griglia_Letturisti->TextMatrix(r, col(c.colonna));
        port.clear();
        {
            zt::TriggerDiProva t(mainDb(), "zt_rifiuta_letturista",
                                 zt::TriggerDiProva::Rifiuta("update", "letturista"));
            c.fai();
        }
        // The change's own words, once: not only the action's closing.
        EXPECT_TRUE(port.saw("#", "la griglia mostra i dati salvati")) << port.dump().toStdString();
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
        ASSERT_GT(riga("ROSSI"), 0);
        EXPECT_EQ(w->Griglia_Letturisti->TextMatrix(riga("ROSSI"), col(c.colonna)), prima);
    }
    EXPECT_EQ(campo("letturista_fine_lavorazione", "ROSSI"), "0");
}

TEST_F(FinestraLetturistiTest, CreazioneDallaFinestraEDispositivo)
{
    dispositivo(15, 0);
    w->tNome->setText("  VERDI ");
    w->tTelefono->setText(" 333 ");
    w->tlatitudine->setText("45,07");
    w->tlongitudine->setText("7,68");
    w->tIndirizzoCasa->setText("VIA ROMA 1");
    w->cNumeri->setCurrentIndex(w->cNumeri->findText("042"));
    port.answerChoiceText("15");
    w->btCrea_Click();
    EXPECT_EQ(scalar(mainDb(), "select concat(letturista_nome,'|',letturista_telefono,'|',latitudine_casa,'|',"
                               "indirizzo_casa,'|',dispositivo_id) from letturista where letturista_numero=42"),
              "VERDI|333|45,07|VIA ROMA 1|15");
    EXPECT_EQ(scalar(mainDb(), "select letturista_numero from dispositivo where dispositivo_id=15"), "42");
    EXPECT_EQ(w->tNome->text(), "");
    EXPECT_EQ(w->cNumeri->findText("042"), -1);
    w->resize(1440, 860);
    zt::salvaSchermata(w.get(), "frm_Letturisti");
    // A number another workstation took since the list was loaded.
    letturista(43, "ALTRO");
    w->tNome->setText("NERI");
    w->cNumeri->setCurrentIndex(w->cNumeri->findText("044"));
    exec(mainDb(), "update letturista set letturista_numero=44 where letturista_nome='ALTRO'");
    w->btCrea_Click();
    EXPECT_TRUE(port.saw("!", "Numero terminale già creato"));
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista where letturista_nome='NERI'"), "0");
}

// A new reader and its device are one change: a device that cannot be bound leaves no reader, and
// one box says so.
TEST_F(FinestraLetturistiTest, NuovoLetturistaEDispositivoSonoUnaModifica)
{
    dispositivo(15, 0);
    const struct {
        const char *nome;
        const char *evento, *tabella; // the write the server refuses
    } casi[] = {
        {"the device's row", "update", "dispositivo"},
        {"the reader's device", "update", "letturista"},
        {"the reader", "insert", "letturista"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        w->tNome->setText("VERDI");
        w->cNumeri->setCurrentIndex(w->cNumeri->findText("042"));
        {
            zt::TriggerDiProva t(mainDb(), "zt_rifiuta_dispositivo", zt::TriggerDiProva::Rifiuta(c.evento, c.tabella));
            port.answerChoiceText("15");
            w->btCrea_Click();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista where letturista_numero=42"), "0");
        EXPECT_EQ(scalar(mainDb(), "select letturista_numero from dispositivo where dispositivo_id=15"), "0");
        EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Errore imprevisto durante il salvataggio di un nuovo letturista"))
            << port.dump().toStdString();
        // What was typed stays, to try again.
        EXPECT_EQ(w->tNome->text(), "VERDI");
    }
    // A device list that cannot be read stores nothing either.
    port.clear();
    exec(mainDb(), "rename table dispositivo to dispositivo_via");
    port.answerChoiceText("0");
    w->btCrea_Click();
    exec(mainDb(), "rename table dispositivo_via to dispositivo");
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista where letturista_numero=42"), "0");
    EXPECT_GE(port.count("#"), 1) << port.dump().toStdString();
}

// A new reader stored and the list read again after it: a failed read of the list says nothing to
// do again, and the reader is stored once.
TEST_F(FinestraLetturistiTest, NuovoLetturistaConLaGrigliaNonRilettaNonSiRipete)
{
    const auto crea = [this] {
        w->tNome->setText("VERDI");
        w->cNumeri->setCurrentIndex(w->cNumeri->findText("042"));
        port.answerChoiceText("0");
        w->btCrea_Click();
    };
    // The statement to fail: the first read of the list after the reader's insert.
    const int k = zt::PosizioneDopo(crea, "insert into letturista", "select");
    ASSERT_GT(k, 0) << "no read of the list after the insert";
    exec(mainDb(), "delete from letturista where letturista_numero=42");
    w->timer_apertura_Timer();
    ASSERT_GE(w->cNumeri->findText("042"), 0);

    port.clear();
    ASSERT_TRUE(zt::ConIstruzioneFallita(k, crea));
    QCoreApplication::processEvents();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from letturista where letturista_numero=42"), "1");
    // The read is tried again once and then works: nothing to tell, nothing to do again.
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
    EXPECT_EQ(port.count("#"), 0) << port.dump().toStdString();
    EXPECT_GT(riga("VERDI"), 0);
    EXPECT_EQ(w->tNome->text(), "");
}

// A pick list that could not be read offers nothing to choose from: what the operator picks from it
// is not written over the reader's clients or device.
TEST_F(FinestraLetturistiTest, UnaSceltaNonLettaNonScriveNulla)
{
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE')");
    exec(mainDb(), "update letturista set enti='7', dispositivo_id=1 where letturista_nome='ROSSI'");
    dispositivo(1, 9);
    w->CaricaListaLetturisti();
    const struct {
        const char *nome, *colonna; // the grid's column
        std::function<void()> risposta;
    } casi[] = {
        {"clients", "enti", [&] { port.answerChoices({0}); }},
        {"device", "id_disp", [&] { port.answerChoiceText("0"); }},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const auto fai = [&] {
            c.risposta();
            w->Griglia_Letturisti_DblClick(riga("ROSSI"), col(c.colonna));
        };
        port.clear();
        // The list's read is the action's first.
        const int k = zt::PosizioneDopo(
            [&] {
                port.cancel();
                w->Griglia_Letturisti_DblClick(riga("ROSSI"), col(c.colonna));
            },
            {}, "select");
        ASSERT_GT(k, 0);
        port.clear();
        ASSERT_TRUE(zt::ConIstruzioneFallita(k, fai));
        QCoreApplication::processEvents();
        EXPECT_GE(port.count("#"), 1) << port.dump().toStdString();
        EXPECT_EQ(campo("concat(enti, '|', dispositivo_id)", "ROSSI"), "7|1");
        EXPECT_EQ(scalar(mainDb(), "select letturista_numero from dispositivo where dispositivo_id=1"), "9");
    }
}

TEST_F(FinestraLetturistiTest, DoppioClicSulNumeroESulleTariffe)
{
    QString terminale, nome;
    port.onModal("frm_Stato_Carichi_Letturista", [&](QObject *f) {
        terminale = f->property("terminale").toString();
        nome = f->property("Letturista").toString();
        return 1;
    });
    w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("numero"));
    EXPECT_EQ(terminale, "9");
    EXPECT_EQ(nome, "ROSSI");
    // Pay rates: only the installation and the users that have them.
    w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("€"));
    EXPECT_TRUE(port.saw("", "Funzionalità protetta"));
    main_prg::Azienda = "MULVO";
    main_prg::IdUtilizzatore = 5;
    w->Griglia_Letturisti_DblClick(riga("ROSSI"), col("€"));
    EXPECT_TRUE(port.saw("", "Utente non autorizzato"));
}

} // namespace
