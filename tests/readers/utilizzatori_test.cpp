// The program's users: creation by access mode, passwords as digests made in the program, the
// guards on the last administrator and on the user at work, the action log and the check marks.

#include "platform/gui/FlexGrid.h"
#include "readers/FixtureLetturisti.h"
#include "readers/Utilizzatori.h"
#include "readers/frm_Utilizzatori_Gestione.h"
#include "startup/MySql_Prova.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Login.h"
#include "support/IstruzioneDopo.h"
#include "support/LogCatturato.h"
#include "support/Schermate.h"

#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using esiti::Esito;

class UtilizzatoriTest : public zt::LetturistiDbTest {
protected:
    int utente(const QString &nome, int admin = 0, const QString &password = {})
    {
        exec(mainDb(), QString("insert into utilizzatori (nome, password, amministratore) values ('%1', '%2', %3)")
                           .arg(nome, password.isEmpty() ? QString() : main_prg::Md5Password(password))
                           .arg(admin));
        return scalar(mainDb(), "select max(id) from utilizzatori").toInt();
    }
};

const QString SenzaAccesso =
    "Gli utilizzatori si creano solo quando ZUX 4 chiede le credenziali di accesso. La modalità di accesso si imposta "
    "nel database principale, tabella system, colonna Credenziali_Accesso_Zux_4 (1 = solo password, 2 = nome utente e "
    "password), e vale dal successivo avvio del programma";

TEST_F(UtilizzatoriTest, CreazionePerModalitaDiAccesso)
{
    zt::LogCatturato log;
    struct Caso {
        int modalita;
        QString nome, password, testo;
        int righe; // users afterwards
    } casi[] = {
        {1, "  ", "x", "Non hai specificato il nome del nuovo utilizzatore", 0},
        {1, "ANNA", " ", "Non hai specificato la password del nuovo utilizzatore", 0},
        {1, " ANNA ", " segreta ", "", 1},
        {1, "BRUNO", "segreta", "Attenzione! Password già utilizzata da un'altro utente. Cambiare la password", 1},
        {1, "ANNA", "altra", "", 2}, // the same name with another password is accepted
        {2, "CARLA", "ignorata", "", 3},
        {2, "CARLA", "", "Attenzione! Nome già utilizzato", 3},
        {0, "DARIO", "x", SenzaAccesso, 3}, // without a log-in nothing is written, and it says where the mode is set
        {3, "DARIO", "x", SenzaAccesso, 3},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome.toStdString() + " " + std::to_string(c.modalita));
        int id = 0;
        EXPECT_EQ(letturisti::CreaUtente(c.modalita, c.nome, c.password, id).testo, c.testo);
        EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori").toInt(), c.righe);
    }
    EXPECT_EQ(scalar(mainDb(), "select password from utilizzatori where nome='ANNA' order by id limit 1"),
              main_prg::Md5Password("segreta"));
    EXPECT_EQ(scalar(mainDb(), "select password from utilizzatori where nome='CARLA'"), "");
    // The password travels only as its digest: never in a statement or the log.
    EXPECT_FALSE(MySql::UltimaQuery.contains("segreta"));
    EXPECT_FALSE(log.testo().contains("segreta"));

    // A new user gets the template settings, its "operatore" its own name.
    exec(mainDb(), "insert into regedit (id_utilizzatore, sezione, chiave, valore) values (0, 'PARAMETRI', "
                   "'operatore', 'X'), (0, 'PARAMETRI', 'Sede_id', '1')");
    const int carla = scalar(mainDb(), "select id from utilizzatori where nome='CARLA'").toInt();
    const QString impostazioni = QString("select count(*) from regedit where id_utilizzatore=%1").arg(carla);
    {
        // Its transaction not begun: nothing copied.
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        EXPECT_FALSE(letturisti::CopiaImpostazioniModello(carla, "CARLA"));
        EXPECT_EQ(o.Rifiutata().testo, "START TRANSACTION");
    }
    EXPECT_EQ(scalar(mainDb(), impostazioni), "0");
    ASSERT_TRUE(letturisti::CopiaImpostazioniModello(carla, "CARLA"));
    EXPECT_EQ(scalar(mainDb(), QString("select group_concat(chiave,'=',valore order by chiave) from regedit where "
                                       "id_utilizzatore=%1")
                                   .arg(carla)),
              "operatore=CARLA,Sede_id=1");
}

// With its transaction not begun, a user is neither created nor deleted, and the caller hears it.
TEST_F(UtilizzatoriTest, SenzaLaTransazioneNessunUtilizzatoreCreatoOEliminato)
{
    const int bruno = utente("BRUNO");
    const QString tutti = QStringLiteral("select group_concat(nome order by nome) from utilizzatori");
    port.tolerant = true;
    for (int modalita : {1, 2}) {
        SCOPED_TRACE(modalita);
        int id = -1;
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        EXPECT_FALSE(letturisti::CreaUtente(modalita, "CARLA", "segreta", id, true).ok);
        EXPECT_EQ(o.Rifiutata().testo, "START TRANSACTION");
        EXPECT_EQ(id, 0);
    }
    {
        MySql::prova::Osservatore o;
        o.FallisciLa(1);
        EXPECT_FALSE(letturisti::EliminaUtente(bruno, true));
        EXPECT_EQ(o.Rifiutata().testo, "START TRANSACTION");
    }
    port.tolerant = false;
    EXPECT_EQ(scalar(mainDb(), tutti), "BRUNO");
}

TEST_F(UtilizzatoriTest, PasswordPermessiEGuardie)
{
    const int anna = utente("ANNA", 1, "uno");
    const int bruno = utente("BRUNO", 0, "due");
    bool cambiato = false;
    EXPECT_EQ(letturisti::CambiaPassword(bruno, "uno", &cambiato).testo,
              "Attenzione! Password già utilizzata da un'altro utente. Cambiare la password");
    EXPECT_FALSE(cambiato);
    EXPECT_TRUE(letturisti::CambiaPassword(bruno, "due", &cambiato).ok); // its own password again
    EXPECT_TRUE(cambiato);
    EXPECT_TRUE(letturisti::RinominaUtente(anna, "ANNA", "  ", &cambiato).ok);
    EXPECT_FALSE(cambiato);
    EXPECT_TRUE(letturisti::RinominaUtente(anna, "ANNA", "ANNA", &cambiato).ok);
    EXPECT_FALSE(cambiato);

    // Rights toggle; the last administrator keeps the right and cannot be deleted.
    EXPECT_TRUE(letturisti::InvertiPermesso(bruno, "edita", "").ok);
    EXPECT_EQ(scalar(mainDb(), QString("select edita from utilizzatori where id=%1").arg(bruno)), "1");
    EXPECT_TRUE(letturisti::InvertiPermesso(bruno, "edita", "1").ok);
    EXPECT_EQ(scalar(mainDb(), QString("select edita from utilizzatori where id=%1").arg(bruno)), "0");
    EXPECT_FALSE(letturisti::InvertiPermesso(anna, "amministratore", "1").ok);
    EXPECT_FALSE(letturisti::VerificaEliminazione(anna).ok);
    EXPECT_FALSE(letturisti::InvertiPermesso(bruno, "password", "1").ok); // not a right
    // With a second administrator, the user at work still cannot demote or delete itself.
    EXPECT_TRUE(letturisti::InvertiPermesso(bruno, "amministratore", "0").ok);
    main_prg::ModalitaAccesso = 1;
    main_prg::IdUtilizzatore = anna;
    EXPECT_FALSE(letturisti::InvertiPermesso(anna, "amministratore", "1").ok);
    EXPECT_FALSE(letturisti::VerificaEliminazione(anna).ok);
    EXPECT_TRUE(letturisti::VerificaEliminazione(bruno).ok);
    EXPECT_TRUE(letturisti::AmministratoreAttivo());
    main_prg::IdUtilizzatore = bruno;
    EXPECT_TRUE(letturisti::InvertiPermesso(anna, "amministratore", "1").ok); // bruno is one too now
    main_prg::IdUtilizzatore = anna;
    EXPECT_FALSE(letturisti::AmministratoreAttivo()); // the right is read from the table, not from the log-in
}

// Each read the last administrator's guards judge by, refused in turn: the deletion and the removal of
// the right are refused as the clean read refuses them, and the administrator stays one.
TEST_F(UtilizzatoriTest, UnaLetturaFallitaLasciaLUltimoAmministratore)
{
    const int anna = utente("ANNA", 1, "uno");
    utente("BRUNO", 0, "due");
    struct Caso {
        const char *nome;
        std::function<Esito()> prova;
    } casi[] = {
        {"deletion", [&] { return letturisti::VerificaEliminazione(anna); }},
        {"the right removed", [&] { return letturisti::InvertiPermesso(anna, "amministratore", "1"); }},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        qint64 letture = 0;
        {
            MySql::prova::Osservatore o;
            ASSERT_FALSE(c.prova().ok);
            letture = o.Inviate();
        }
        ASSERT_GT(letture, 0);
        for (qint64 k = 1; k <= letture; ++k) {
            SCOPED_TRACE(k);
            port.clear();
            Esito e;
            {
                MySql::prova::Osservatore o;
                o.FallisciLa(k);
                e = c.prova();
            }
            EXPECT_FALSE(e.ok);
            EXPECT_TRUE(e.testo.startsWith("Impossibile verificare gli amministratori: ")) << e.testo.toStdString();
            EXPECT_EQ(scalar(mainDb(), QString("select amministratore from utilizzatori where id=%1").arg(anna)), "1");
        }
    }
}

TEST_F(UtilizzatoriTest, FiltroDelLogEVerificaControlli)
{
    const int anna = utente("ANNA");
    utente("BRUNO");
    exec(mainDb(),
         QString("insert into utilizzatori_logs (id_utilizzatore, data, lavorazione_progressivo, azione, log) "
                 "values (%1, '2024-02-29 23:59:59', '10', 'INVERTI FOTO', 'a'), (%1, '2024-03-01 00:00:00', "
                 "'10', 'INVERTI FOTO', 'b'), (%1, '2024-03-31 23:00:00', '11', 'Carico letture', 'c'), (%1, "
                 "'2024-04-01 08:00:00', '11', 'INVERTI FOTO', 'd')")
             .arg(anna));
    struct Caso {
        letturisti::FiltroLog f;
        QString testo;
        int righe;
    } casi[] = {
        {{"", "", "", "", ""}, "Attenzione, compilare almeno un campo", 0},
        {{"31/02/2024", "", "", "", ""}, "Attenzione, compilare almeno un campo", 0}, // no valid day
        {{"", "", "", "INVERTI FOTO", ""}, "", 3},
        {{"01/03/2024", "31/03/2024", "", "", ""}, "", 2},
        {{"", "", "ANNA", "", "11"}, "", 2},
        {{"", "", "BRUNO", "", ""}, "", 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.f.dataDa.toStdString() + c.f.azione.toStdString() + c.f.utente.toStdString());
        MySql::Recordset rs;
        EXPECT_EQ(letturisti::FiltraLog(c.f, rs).testo, c.testo);
        EXPECT_EQ(rs.RecordCount(), c.righe);
    }
    // 1,000 rows are refused with an empty result.
    exec(mainDb(), QString("insert into utilizzatori_logs (id_utilizzatore, azione) select %1, 'Funzione Speciale' "
                           "from seq_1_to_1000")
                       .arg(anna));
    MySql::Recordset rs;
    EXPECT_EQ(letturisti::FiltraLog({"", "", "", "Funzione Speciale", ""}, rs).testo,
              "Attenzione, il filtro impostato ritorna più di 1000 record, attivare un filtro più selettivo");
    EXPECT_EQ(rs.RecordCount(), 0);

    exec(mainDb(), "update utilizzatori set id=77 where nome='BRUNO'");
    exec(mainDb(), QString("update utilizzatori set id=7 where id=%1").arg(anna));
    exec(siteDb(), "insert into letture (progressivo, sequenza, controllata_da) values (10, 5, 'O;007;15/03/2024 "
                   "10:12:00'), (10, 6, ''), (10, 8, 'x;1;y'), (10, 8, 'x;1;y')");
    QString r;
    EXPECT_TRUE(letturisti::VerificaControllo("10", "5", r).ok);
    EXPECT_EQ(r, "Il record è stato contrassegnato con O dall'operatore '007 - ANNA' il giorno 15/03/2024 10:12:00");
    EXPECT_EQ(letturisti::VerificaControllo("10", "", r).testo,
              "Attenzione, compilare il campo lavorazione e sequenza");
    EXPECT_EQ(letturisti::VerificaControllo("10", "9", r).testo, "Attenzione! sequenza non trovata");
    EXPECT_EQ(letturisti::VerificaControllo("10", "8", r).testo,
              "Attenzione! problema nel trovare la sequenza. Contattare l'assistenza");
    EXPECT_TRUE(letturisti::VerificaControllo("10", "6", r).ok);
    EXPECT_EQ(r, "Il record non è stato contrassegnato");
}

TEST_F(UtilizzatoriTest, LaFinestraNonMostraLePassword)
{
    const int anna = utente("ANNA", 1, "uno");
    utente("BRUNO", 0, "due");
    main_prg::ModalitaAccesso = 1;
    main_prg::IdUtilizzatore = anna;
    frm_Utilizzatori_Gestione w;
    w.TimerApertura_Timer();
    ASSERT_EQ(w.Griglia->Rows(), 3);
    EXPECT_EQ(w.Griglia->TextMatrix(1, 2), "••••");
    for (int r = 1; r < w.Griglia->Rows(); ++r)
        for (int c = 0; c < w.Griglia->Cols(); ++c)
            EXPECT_FALSE(w.Griglia->TextMatrix(r, c).contains(main_prg::Md5Password("uno")));
    // A right toggled by double click; the last administrator keeps its own.
    w.Griglia_DblClick(2, w.Griglia->ColIndex("edita"));
    EXPECT_EQ(scalar(mainDb(), "select edita from utilizzatori where nome='BRUNO'"), "1");
    w.Griglia_DblClick(1, w.Griglia->ColIndex("amministratore"));
    EXPECT_TRUE(port.saw("!", "Non è possibile togliere il permesso di amministratore a se stessi"));
    EXPECT_EQ(scalar(mainDb(), "select amministratore from utilizzatori where nome='ANNA'"), "1");
    w.resize(1300, 600);
    zt::salvaSchermata(&w, "frm_Utilizzatori_Gestione");
}

// Without a log-in "Crea" writes nothing and says so, with where the log-in mode is set.
TEST_F(UtilizzatoriTest, CreaSenzaAccessoLoDice)
{
    utente("ANNA", 1);
    main_prg::ModalitaAccesso = 0;
    frm_Utilizzatori_Gestione w;
    w.TimerApertura_Timer();
    w.tNome->setText("DARIO");
    port.clear();
    w.btCrea->click();
    EXPECT_EQ(port.messages().size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", SenzaAccesso)) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori"), "1");
    EXPECT_EQ(w.Griglia->Rows(), 2);
}

// A user whose id reads as 0 is not created: its settings could not name it.
TEST_F(UtilizzatoriTest, UnUtenteConIdZeroNonVieneCreato)
{
    const QString colonna = scalar(mainDb(), "select column_type from information_schema.columns where "
                                             "table_schema=database() and table_name='utilizzatori' and "
                                             "column_name='id'");
    // Without its counter the insert makes no id, and the connection's last one is set to 0.
    exec(mainDb(), "alter table utilizzatori modify id " + colonna + " NOT NULL DEFAULT 0");
    MySql::Recordset rs;
    const bool azzerato = MySql::ApriRecordset(0, rs, "select last_insert_id(0)");
    int id = -1;
    const Esito e = azzerato ? letturisti::CreaUtente(2, "CARLA", {}, id, true) : Esito{};
    const QString utenti = scalar(mainDb(), "select count(*) from utilizzatori");
    exec(mainDb(), "delete from utilizzatori");
    exec(mainDb(), "alter table utilizzatori modify id " + colonna + " NOT NULL AUTO_INCREMENT");
    ASSERT_TRUE(azzerato);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(utenti, "0");
}

// A client list that could not be read offers nothing to choose from: what the operator picks from it
// is not written over the user's clients.
TEST_F(UtilizzatoriTest, UnElencoClientiNonLettoNonScriveNulla)
{
    const int anna = utente("ANNA", 1, "uno");
    utente("BRUNO");
    exec(mainDb(), "update utilizzatori set enti='7' where nome='BRUNO'");
    exec(mainDb(), "insert into ente (ente_id, ente_nome) values (4, 'ACQUE')");
    main_prg::ModalitaAccesso = 1;
    main_prg::IdUtilizzatore = anna;
    frm_Utilizzatori_Gestione w;
    w.TimerApertura_Timer();
    const int r = w.Griglia->FindRow("BRUNO", 1);
    ASSERT_GT(r, 0);
    const auto fai = [&w, r, this] {
        port.answerChoices({0});
        w.Griglia_DblClick(r, 13);
    };
    // The list's read is the action's first.
    ASSERT_TRUE(zt::ConIstruzioneFallita(1, fai));
    QCoreApplication::processEvents();
    EXPECT_GE(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select enti from utilizzatori where nome='BRUNO'"), "7");
}

// With the settings in the database a new user and its settings are one change: settings that cannot
// be copied leave no user, and one box says so.
TEST_F(UtilizzatoriTest, NuovoUtenteEImpostazioniSonoUnaModifica)
{
    const int anna = utente("ANNA", 1, "uno");
    main_prg::ModalitaAccesso = 2;
    main_prg::IdUtilizzatore = anna;
    const QString app = std::exchange(main_prg::AppImpostazioni, main_prg::AppDatabase);
    exec(mainDb(), "insert into regedit (id_utilizzatore, sezione, chiave, valore) values (0, 'PARAMETRI', "
                   "'operatore', 'X')");
    frm_Utilizzatori_Gestione w;
    w.TimerApertura_Timer();
    const struct {
        const char *nome, *evento; // the write on regedit the server refuses, none for the clean one
    } casi[] = {{"the copy", "insert"}, {"the name", "update"}, {"clean", nullptr}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        w.tNome->setText("DARIO");
        {
            std::unique_ptr<zt::TriggerDiProva> t;
            if (c.evento)
                t = std::make_unique<zt::TriggerDiProva>(mainDb(), "zt_rifiuta_regedit",
                                                         zt::TriggerDiProva::Rifiuta(c.evento, "regedit"));
            w.btCrea_Click();
        }
        QCoreApplication::processEvents();
        const QString utenti = scalar(mainDb(), "select count(*) from utilizzatori where nome='DARIO'");
        const QString impostazioni =
            scalar(mainDb(), "select group_concat(r.valore) from regedit r join utilizzatori u on "
                             "u.id=r.id_utilizzatore where u.nome='DARIO'");
        if (c.evento) {
            EXPECT_EQ(utenti, "0");
            EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
            EXPECT_TRUE(port.saw("#", "l'utilizzatore non è stato creato")) << port.dump().toStdString();
            EXPECT_EQ(w.tNome->text(), "DARIO"); // kept, to try again
        } else {
            EXPECT_EQ(utenti, "1");
            EXPECT_EQ(impostazioni, "DARIO");
            EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
            // Stored: the name leaves its box, so that "Crea" again makes no second user.
            EXPECT_EQ(w.tNome->text(), "");
            EXPECT_EQ(w.Griglia->Rows(), 3);
        }
    }
    main_prg::AppImpostazioni = app;
}

} // namespace
