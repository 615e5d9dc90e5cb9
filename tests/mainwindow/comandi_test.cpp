// The main window's commands that open the windows of other areas: each behind its right or its
// section lock, with the refusals the operator reads; the reading editor from the readings grid;
// the note and alarm filters; the export command.

#include "ConsegneDb.h"
#include "FinestraPrincipale.h"
#include "mainwindow/Finestre.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/gui/GrigliaPaginata.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QStringList invocati; // "window.method(arguments)" of the stand-in windows

// Stands in for the special-functions window: records the calls the main window makes.
class FunzioniFinte : public QObject {
    Q_OBJECT
public:
    // This class is local to the test, so the main window can reach its methods just by name
    // through Qt's meta-object. Q_INVOKABLE puts them there; without it a call by name would find
    // no method and nothing would be recorded.
    Q_INVOKABLE void RicercaSuLavorazioni() { invocati << "RicercaSuLavorazioni"; }
    Q_INVOKABLE void Impostazione_Orario_Spedizione_Automatica()
    {
        invocati << "Impostazione_Orario_Spedizione_Automatica";
    }
    Q_INVOKABLE void AGGIUNTA_MANUALE_RECORD_LETTURA() { invocati << "AGGIUNTA_MANUALE_RECORD_LETTURA"; }
    Q_INVOKABLE void CANCELLAZIONE_MANUALE_RECORD_LETTURA() { invocati << "CANCELLAZIONE_MANUALE_RECORD_LETTURA"; }
    Q_INVOKABLE void duplica_lavorazione() { invocati << "duplica_lavorazione"; }
    // The argument is written into the record, so the test can check the value handed over as well
    // as the name: for NORB the entry reads AggiornaDataeFasciaOrariax218(NORB2017).
    Q_INVOKABLE void AggiornaDataeFasciaOrariax218(const QString &a)
    {
        invocati << "AggiornaDataeFasciaOrariax218(" + a + ")";
    }
    Q_INVOKABLE void EseguiComando(int indice) { invocati << "EseguiComando(" + QString::number(indice) + ")"; }
};

// Stand-ins for the windows of areas not written yet; the layout and contract editors are the real ones.
const QStringList Vere = {"frm_Tracciati", "frm_Config_Appalti"};
// Each of these names gets a plain QDialog in SetUp. The names in Vere get no such factory, so the
// program's own windows are created for them; both lists share the same modal handler.
const QStringList Finestre = {"frm_Modifica_Segnalazioni",
                              "frm_FunzioniDiServizio",
                              "frm_Letturisti",
                              "frm_Query",
                              "frm_Utilizzatori_Gestione",
                              "frm_Funzioni_Speciali",
                              "frm_GeneraFotoPerEnte",
                              "frm_Edita_Lettura",
                              "frm_OUT"};

// The database rows are made once and shared by the tests of this class, while the main window,
// the access rights and the window factories are set up afresh for each one. A test that changes
// the readings would therefore alter what the later ones count.
class ComandiTest : public zt::ProgramDbTest {
protected:
    static inline bool creata = false;
    std::unique_ptr<frm_main> w;
    QStringList aperte;          // the windows shown, in order
    QStringList classi;          // their classes
    QVariantMap proprietaEditor; // the reading editor's `row` when it opened

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // The flag is raised at the end of the block, after work order 5 has been created. The
        // ASSERT leaves SetUp early on failure, so the flag then stays false.
        if (!creata) {
            exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
            zt::LavorazioneDiProva l;
            l.progressivo = 5;
            // The filter test counts on these 60 readings: 60 rows unfiltered, 4 with the alarm
            // and 5 with the notes.
            l.letture = 60;
            l.nome = "Giro di prova";
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
            // The alarm texts come from the view beside the readings; here four readings have one.
            exec(siteDb(), "create or replace sql security invoker view letture_view as select letture.*, "
                           "cast(if(sequenza <= 4, 'A07', '') as char(255)) as allarmi from letture");
            // Codes are spread over two different note columns on purpose: three readings carry 10
            // in segn1 and two carry 20 in segn3. A filter that looked at segn1 alone would find 3
            // rows instead of 5.
            exec(siteDb(), "update letture set segn1='10' where progressivo=5 and sequenza between 11 and 13");
            exec(siteDb(), "update letture set segn3='20' where progressivo=5 and sequenza between 21 and 22");
            zt::AggiungiColonneCopie(siteDb());
            creata = true;
        }
        // The installation file is removed first, so no value from an earlier test remains. The
        // code is then stored encrypted under the admin section, and the sections named sistema
        // are opened with the same code in the tests.
        QFile::remove(main_prg::FileInstallazione());
        ASSERT_TRUE(main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta("Adm1n", "CRIPTA")));
        // Access mode 0 with empty rights is the starting point. Tests that check a right switch
        // to mode 2 and then grant single fields of PermessiUtilizzatore.
        main_prg::ModalitaAccesso = 0;
        main_prg::PermessiUtilizzatore = {};
        main_prg::Azienda = "DEMO";
        Fuzioni::TabellaAppalti[1].ente_id = 1;
        Fuzioni::TabellaAppalti[1].ente_nome = "ACQUE BERGAMO";
        invocati.clear();
        for (const QString &nome : Finestre)
            ui::registerWindow(nome, [nome] {
                // The dialog takes the registered name as its object name, the same name under
                // which its modal handler is set below.
                auto *d = new QDialog;
                d->setObjectName(nome);
                return d;
            });
        for (const QString &nome : Finestre + Vere) {
            port.onModal(nome, [this, nome](QObject *o) {
                aperte << nome;
                classi << QString::fromLatin1(o->metaObject()->className());
                if (nome == "frm_Edita_Lettura")
                    proprietaEditor.insert("row", o->property("row"));
                return 1;
            });
        }
        // The main window comes last, when the installation code, the contract table, the rights
        // and the modal handlers are already in place.
        w = zt::FinestraPrincipaleAperta();
    }

    void TearDown() override
    {
        w.reset();
        for (const QString &nome : Finestre)
            ui::registerWindow(nome, nullptr);
        main_prg::ModalitaAccesso = 0;
        main_prg::PermessiUtilizzatore = {};
        QFile::remove(main_prg::FileInstallazione());
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }

    // Opens work order 5 as a double click in the list would. The ASSERT inside leaves this helper
    // alone, not the calling test, so a caller that depends on the open work order has to check it
    // itself.
    void apri()
    {
        const int r = w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav"));
        ASSERT_GT(r, 0);
        w->Griglia_Lav->setRow(r);
        // FlexGrid rows count from 1 below the heading row, while the Qt view counts data rows
        // from 0: grid row 1 is view row 0. Both the current row and the selection are set before
        // the double click.
        w->Griglia_Lav->selectRow(r - 1);
        w->Griglia_Lav_DblClick();
    }
};

TEST_F(ComandiTest, OgniFinestraSiApreSoloColSuoDirittoOColCodiceDellaSezione)
{
    using Comando = void (frm_main::*)();
    struct Caso {
        const char *nome;
        Comando comando;
        const char *finestra;
        const char *sezione; // the lock asked, or nullptr
        // A pointer to the field lets the loop grant exactly the right that belongs to the row. It
        // is null for commands behind a section lock, which take the other branch.
        bool main_prg::Permessi::*diritto;
        const char *tipoRifiuto, *testoRifiuto; // the refusal of a user without the right
    };
    const Caso casi[] = {
        {"Segnalazioni", &frm_main::ModificaSegnalazioni_Click, "frm_Modifica_Segnalazioni", "sistema", nullptr, "",
         ""},
        {"Tracciati", &frm_main::ConfiguraTracciati_Click, "frm_Tracciati", "admin", nullptr, "", ""},
        {"Appalti", &frm_main::menu_config_appalti_Click, "frm_Config_Appalti", "sistema", nullptr, "", ""},
        {"Funzioni di Servizio", &frm_main::funzioni_di_servizio_Click, "frm_FunzioniDiServizio", "admin", nullptr, "",
         ""},
        {"Gestione Letturisti", &frm_main::menu_gestione_letturisti_Click, "frm_Letturisti", nullptr,
         &main_prg::Permessi::Letturisti, "#", "Non hai i permessi per accedere a questa funzionalità"},
        {"Image3", &frm_main::Image3_Click, "frm_Letturisti", nullptr, &main_prg::Permessi::Letturisti, "#",
         "Non hai i permessi per accedere a questa funzionalità"},
        {"Query", &frm_main::Menu_Query_Click, "frm_Query", nullptr, &main_prg::Permessi::STORICO, "!",
         "Le autorizzazioni non permettono di utilizzare questa funzionalità"},
        {"Credenziali", &frm_main::CredenzialiAccessoZUX4_Click, "frm_Utilizzatori_Gestione", nullptr,
         &main_prg::Permessi::amministratore, "#", "Non hai i permessi per utilizzare questa applicazione"},
        {"Funzioni Speciali", &frm_main::menu_funzioni_speciali_Click, "frm_Funzioni_Speciali", nullptr,
         &main_prg::Permessi::funzioni_speciali, "#", "Non hai i permessi per accedere a questa funzionalità"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.sezione) {
            // A wrong code (said, and the second prompt cancelled), a cancelled prompt, the right code.
            for (const char *codice : {"sbagliato", static_cast<const char *>(nullptr), "Adm1n"}) {
                aperte.clear();
                port.clear();
                // A null codice stands for a cancelled prompt, so it is tested before a QString is
                // built from it for the comparison.
                const bool giusto = codice && QString(codice) == "Adm1n";
                if (codice)
                    port.answerInput(codice);
                else
                    port.cancel();
                if (codice && !giusto)
                    port.cancel();
                (w.get()->*c.comando)();
                // The count includes the window itself. A cancelled prompt makes 1 request; the
                // right code makes 2, prompt and window; a wrong one makes 3, prompt, message and
                // second prompt.
                ASSERT_EQ(port.requests.size(), !codice ? 1u : giusto ? 2u : 3u) << port.dump().toStdString();
                EXPECT_EQ(port.requests[0].title, "Questa sezione è protetta");
                EXPECT_EQ(port.requests[0].text, QString("Password ") + c.sezione);
                EXPECT_EQ(aperte, codice && QString(codice) == "Adm1n" ? QStringList{c.finestra} : QStringList{});
            }
            // The list of classes isn't emptied between codes, but the right code is tried last,
            // so its last entry belongs to the window this command has just opened.
            if (Vere.contains(c.finestra)) {
                EXPECT_EQ(classi.last(), c.finestra) << "the real editor opens";
            }
            continue;
        }
        // With mode 2 and every right cleared, the command must refuse. Then one right is granted
        // and the same command must open its window without any message, which ties the command to
        // that right and no other.
        main_prg::ModalitaAccesso = 2;
        main_prg::PermessiUtilizzatore = {};
        aperte.clear();
        port.clear();
        (w.get()->*c.comando)();
        EXPECT_TRUE(aperte.isEmpty());
        EXPECT_TRUE(port.saw(c.tipoRifiuto, c.testoRifiuto));
        main_prg::PermessiUtilizzatore.*c.diritto = true;
        port.clear();
        (w.get()->*c.comando)();
        EXPECT_EQ(aperte, QStringList{c.finestra});
        EXPECT_EQ(port.count("#") + port.count("!"), 0);
        main_prg::ModalitaAccesso = 0;
    }
}

TEST_F(ComandiTest, LOrdinamentoDelleVieChiedeUnaLavorazioneAperta)
{
    QStringList ordinamenti;
    for (const QString nome : {"frm_Ordinamento_Utenti", "frm_Ordinamento_Utenti_da_zonalibro"})
        port.onModal(nome, [&ordinamenti, nome](QObject *) {
            ordinamenti << nome;
            return 0;
        });
    // The current work order is a global that survives from one test to the next, so it is cleared
    // here; otherwise an order opened earlier could let the commands through.
    main_prg::IdLavorazioneCorrente.clear();
    w->btOrdinamento->click();
    w->btOrdinaVieDaZonaLibro->click();
    EXPECT_TRUE(port.saw("!", "Prego aprire una lavorazione alla quale si vogliono ordinare le vie"));
    EXPECT_TRUE(port.saw("!", "Prego aprire una lavorazione alla quale si vogliono ordinare le vie per zona e libro"));
    EXPECT_TRUE(ordinamenti.isEmpty());
    apri();
    ASSERT_FALSE(main_prg::IdLavorazioneCorrente.isEmpty());
    w->btOrdinamento->click();
    w->btOrdinaVieDaZonaLibro->click();
    EXPECT_EQ(ordinamenti, (QStringList{"frm_Ordinamento_Utenti", "frm_Ordinamento_Utenti_da_zonalibro"}));
}

TEST_F(ComandiTest, LoStradarioNonChiedeLavorazioni)
{
    bool aperto = false;
    port.onModal("frmStradarioBOVINTAEnergia", [&aperto](QObject *) {
        aperto = true;
        return 0;
    });
    main_prg::IdLavorazioneCorrente.clear();
    w->BtStradario->click();
    EXPECT_TRUE(aperto);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

TEST_F(ComandiTest, LeFunzioniSpecialiSeguonoLInstallazione)
{
    // Replaces the plain dialog that SetUp registered under this name, since these commands call
    // methods on the window and a QDialog has none of them.
    ui::registerWindow("frm_Funzioni_Speciali", [] {
        auto *f = new FunzioniFinte;
        f->setObjectName("frm_Funzioni_Speciali");
        return f;
    });
    main_prg::ModalitaAccesso = 2;
    main_prg::PermessiUtilizzatore.funzioni_speciali = true;
    main_prg::Azienda = "U7U";
    w->menu_funzioni_speciali_Click();
    EXPECT_TRUE(port.saw("!", "Funzionalità non permessa")) << "U7U without the right storico";
    EXPECT_TRUE(invocati.isEmpty());
    // The right to special functions was already granted when U7U was refused, so this second
    // right is what lets the call through. BRUV then goes to a different method, which gives the
    // two entries in this order.
    main_prg::PermessiUtilizzatore.STORICO = true;
    w->menu_funzioni_speciali_Click();
    main_prg::Azienda = "BRUV";
    w->menu_funzioni_speciali_Click();
    EXPECT_EQ(invocati, (QStringList{"RicercaSuLavorazioni", "Impostazione_Orario_Spedizione_Automatica"}));

    // The other entries of the special functions act on the work order that is open and selected.
    apri();
    invocati.clear();
    main_prg::Azienda = "NORB";
    w->menu_altre_funzioni_Click();
    w->menu_duplica_lavorazione_Click();
    w->menu_aggiungi_nuova_utenza_Click();
    w->menu_cancella_utenza_Click();
    EXPECT_EQ(invocati, (QStringList{"AggiornaDataeFasciaOrariax218(NORB2017)", "duplica_lavorazione",
                                     "AGGIUNTA_MANUALE_RECORD_LETTURA", "CANCELLAZIONE_MANUALE_RECORD_LETTURA"}));
    // BRUV, whose console is closed, picks one of its own console rows there.
    invocati.clear();
    main_prg::Azienda = "BRUV";
    // Two answers are queued for two presses of the same command: the first picks an entry by its
    // text, the second cancels. One recorded call after two presses shows that cancelling runs
    // nothing.
    port.answerChoiceText("Acquisisci contatori").cancel();
    w->menu_altre_funzioni_Click();
    w->menu_altre_funzioni_Click();
    EXPECT_EQ(invocati, QStringList{"EseguiComando(73)"});
    const auto scelta = std::find_if(port.requests.begin(), port.requests.end(),
                                     [](const ui::Request &r) { return r.kind == ui::Kind::Choice; });
    // The iterator is dereferenced next, so the test has to stop here if no choice was offered.
    ASSERT_NE(scelta, port.requests.end());
    EXPECT_EQ(scelta->items, QStringList({"Rigenera lavorazione", "Acquisisci contatori"}));
    // Elsewhere "Altre funzioni" says it has nothing for the installation instead of doing nothing.
    invocati.clear();
    port.clear();
    main_prg::Azienda = "BASE";
    w->menu_altre_funzioni_Click();
    EXPECT_TRUE(invocati.isEmpty());
    EXPECT_TRUE(port.saw("!", "Per questa installazione non sono previste altre funzioni"))
        << port.dump().toStdString();
    ui::registerWindow("frm_Funzioni_Speciali", nullptr);
}

TEST_F(ComandiTest, LEditorSiApreDallaGrigliaESiRiapplicaIlFiltro)
{
    apri();
    // Rows() counts the heading too, so more than 3 means that grid row 3 exists.
    ASSERT_GT(w->Griglia->Rows(), 3);
    zt::LogCatturato log;
    w->Griglia->setRow(3);
    emit w->Griglia->RigaAttivata(3);
    EXPECT_EQ(aperte, QStringList{"frm_Edita_Lettura"});
    EXPECT_EQ(proprietaEditor.value("row").toInt(), 3);
    EXPECT_TRUE(log.contiene("Edita letture 3"));
    EXPECT_TRUE(log.contiene("Chiuso Edita"));
    // Reapplying the filter reloads the grid after the editor closes; the operator must still be
    // on row 3 afterwards, both in the label and in the grid.
    EXPECT_EQ(w->lRigaCorrente->text(), "Riga 3");
    EXPECT_EQ(w->Griglia->Row(), 3);
}

TEST_F(ComandiTest, IFiltriDiSegnalazioniEAllarmiSiAccendonoESiSpengono)
{
    apri();
    // Choosing every state and filtering again gives a fixed base of 60 rows, against which each
    // later filter and its removal is compared.
    w->cStato->setCurrentText("TUTTI");
    w->btFiltra_Click();
    const int tutte = w->Griglia->Rows() - 1;
    ASSERT_EQ(tutte, 60);

    // The picker's own answers: a list in parentheses for notes, a quoted pattern for alarms.
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        // One picker serves both commands, and its allarmi property says which list is wanted. The
        // pattern matches the A07 that the view gives to the first four readings, hence 4 rows.
        o->setProperty("CodiceSelezionato", o->property("allarmi").toBool() ? "'^A0'" : "('10','20')");
        return 1;
    });
    w->btAllarmi_Click();
    EXPECT_EQ(w->Griglia->Rows() - 1, 4);
    EXPECT_EQ(w->btAllarmi->palette().color(QPalette::Button), frm_main::ColoreAttivo());
    w->btAllarmi_Click(); // a second press takes the filter away
    EXPECT_EQ(w->Griglia->Rows() - 1, tutte);
    EXPECT_TRUE(w->qAllarmi.isEmpty());

    w->btSegnalazioni_Click();
    EXPECT_EQ(w->Griglia->Rows() - 1, 5) << w->qSegn.toStdString();
    EXPECT_EQ(w->Tipo_Griglia, 0);
    w->btSegnalazioni_Click();
    EXPECT_EQ(w->Griglia->Rows() - 1, tutte);

    // Nothing ticked ("(" and a lone "'") sets no filter.
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", o->property("allarmi").toBool() ? "'" : "(");
        return 1;
    });
    w->btAllarmi_Click();
    w->btSegnalazioni_Click();
    EXPECT_TRUE(w->qAllarmi.isEmpty() && w->qSegn.isEmpty());
    EXPECT_EQ(w->Griglia->Rows() - 1, tutte);

    // A cancelled picker changes nothing.
    port.onModal("frm_Segnalazioni", [](QObject *o) {
        o->setProperty("CodiceSelezionato", "###CANCELLASEGN###");
        return 0;
    });
    w->btSegnalazioni_Click();
    EXPECT_TRUE(w->qSegn.isEmpty());
    EXPECT_EQ(w->Griglia->Rows() - 1, tutte);
}

TEST_F(ComandiTest, LEsportazioneApreLaFinestraOPerBruvDiceComeEAndata)
{
    // The work order is selected in the list but not opened here: the export command takes it from
    // the selected row and makes it current, as the check on LavorazioneCorrente shows.
    const int r = w->Griglia_Lav->FindRow("5", w->Griglia_Lav->ColIndex("lav"));
    w->Griglia_Lav->selectRow(r - 1);
    // A user without the export right is refused before the window opens.
    main_prg::ModalitaAccesso = 2;
    w->btOut_Click();
    EXPECT_TRUE(aperte.isEmpty());
    EXPECT_TRUE(port.saw("#", "Non hai i permessi per accedere a questa funzionalità")) << port.dump().toStdString();
    main_prg::PermessiUtilizzatore.esporta = true;
    w->btOut_Click();
    EXPECT_EQ(aperte, QStringList{"frm_OUT"});
    main_prg::ModalitaAccesso = 0;
    EXPECT_EQ(main_prg::LavorazioneCorrente, "5");
    aperte.clear();
    main_prg::Azienda = "BRUV";
    QTemporaryDir uscita;
    main_prg::DirOUT = uscita.path();
    w->btOut_Click();
    EXPECT_TRUE(aperte.isEmpty());
    EXPECT_TRUE(port.saw("", "Il file è stato creato con successo")) << port.dump().toStdString();
    EXPECT_EQ(port.messages().last().title, "Creazione file Letture BRUV");
    // For BRUV no window opens; the command writes one file straight into its own subfolder of
    // DirOUT, which it has to create, since the temporary folder starts empty.
    EXPECT_EQ(QDir(uscita.filePath("Bruv/Miste Mensili")).entryList(QDir::Files).size(), 1);
    // DirOUT is a global and the temporary folder disappears when the test ends, so the path must
    // not be left behind.
    main_prg::DirOUT.clear();
}

} // namespace

#include "comandi_test.moc"
