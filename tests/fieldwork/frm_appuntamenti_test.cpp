// The appointment window: the walk down the main window's readings grid, the day board, and two
// workstations booking the same read reading at the same moment (real child processes).

#include "fieldwork/AppuntamentiDiProva.h"
#include "fieldwork/appointments/Appuntamenti_Quadro.h"
#include "fieldwork/frm_appuntamenti.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Ganci_Strumenti.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char *const variabileFiglio = "ZUX_FIGLIO_APPUNTAMENTO"; // the child's reader

class FrmAppuntamenti : public zt::AppuntamentiDb {
protected:
    void SetUp() override
    {
        zt::AppuntamentiDb::SetUp();
        if (!qEnvironmentVariableIsSet(variabileFiglio))
            prepara();
        Fuzioni::GrigliaLetturePrincipale = [this] {
            Fuzioni::GrigliaLetture g;
            g.rigaCorrente = rigaCorrente;
            g.righe = int(ids.size()) + 1;
            g.selezionate = selezionate;
            g.id = [this](int r) { return r >= 1 && r <= ids.size() ? ids[r - 1] : QString(); };
            return g;
        };
        main_prg::RiapriLavorazione = [this] { ++ricaricata; };
    }
    void TearDown() override
    {
        for (auto &f : figli_)
            if (f->state() != QProcess::NotRunning) {
                f->kill();
                f->waitForFinished();
            }
        Fuzioni::GrigliaLetturePrincipale = nullptr;
        main_prg::RiapriLavorazione = nullptr;
        zt::expectNoModalLeft();
        zt::AppuntamentiDb::TearDown();
    }

    QProcess &avvia(const QString &letturista)
    {
        figli_.push_back(std::make_unique<QProcess>());
        QProcess &p = *figli_.back();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabileFiglio, letturista);
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        p.setProcessEnvironment(env);
        p.setProgram(QCoreApplication::applicationFilePath());
        p.setArguments({"--gtest_filter=FrmAppuntamenti.Figlio"});
        p.start();
        EXPECT_TRUE(p.waitForStarted());
        return p;
    }
    static bool attendi(QProcess &p, QByteArray &uscita, const char *riga)
    {
        while (!uscita.contains(riga)) {
            if (!p.waitForReadyRead(120000) && p.state() == QProcess::NotRunning)
                break;
            uscita += p.readAllStandardOutput();
        }
        return uscita.contains(riga);
    }

    QStringList ids;
    int rigaCorrente = 1, selezionate = 1, ricaricata = 0;
    std::vector<std::unique_ptr<QProcess>> figli_;
};

QStringList riga(const platform::FlexGrid *g, int r)
{
    QStringList celle;
    for (int c = 0; c < g->Cols(); ++c)
        celle << g->TextMatrix(r, c);
    return celle;
}

} // namespace

TEST_F(FrmAppuntamenti, SenzaUnaSolaRigaSceltaSiChiude)
{
    lettura(1, 1, "NUL");
    ids = {"1"};
    for (int n : {0, 2}) {
        SCOPED_TRACE(n);
        selezionate = n;
        ricaricata = 0;
        port.clear();
        frm_appuntamenti w;
        w.show();
        w.Timer_appuntamenti_Timer();
        EXPECT_TRUE(port.saw("", "Attenzione. Selezionare una riga")) << port.dump().toStdString();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ricaricata, 1);
    }
}

TEST_F(FrmAppuntamenti, DueAppuntamentiUnoDopoLAltro)
{
    Fuzioni::TabellaAppalti[5].ente_nome = "PEBROLANTE";
    QString extra(170, ' ');
    extra.replace(43, 9, "035123456");
    lettura(1, 1, "NUL", "data_fine='2026-03-04', fascia_oraria='08-11', terminale=16, acc='A', extra='" + extra + "'");
    lettura(2, 2, "RIS", "terminale=0");
    // The day's board: reader 15 with four in one band and three in another, reader 16 with one.
    for (int i = 0; i < 4; ++i)
        lettura(10 + i, 10 + i, "ASS",
                "data_fine='2026-03-05', fascia_oraria='08-11', terminale=15, indirizzo='VIA A'");
    for (int i = 0; i < 3; ++i)
        lettura(20 + i, 20 + i, i == 2 ? "CAR" : "ASS",
                "data_fine='2026-03-05', fascia_oraria='09-12', terminale=15, indirizzo='VIA B'");
    lettura(30, 30, "ASS", "data_fine='2026-03-05', fascia_oraria='14-17', terminale=16, indirizzo='VIA C'");
    lettura(31, 31, "RIS", "data_fine='2026-03-05', fascia_oraria='14-17', terminale=16"); // not released
    lettura(32, 32, "ASS", "data_fine='2026-03-05', fascia_oraria='14-17', terminale=99"); // no such reader
    lettura(33, 33, "ASS", "data_fine='2026-03-05', fascia_oraria='14-17', terminale=17"); // another branch's
    ids = {"1", "2"};

    frm_appuntamenti w;
    w.show();
    QStringList lettori;
    for (int i = 0; i < w.cLetturista->count(); ++i)
        lettori << w.cLetturista->itemText(i);
    EXPECT_EQ(lettori, QStringList({"15-ROSSI MARIO", "16-VERDI LUCA"}));
    EXPECT_EQ(w.griglia_riepilogo->TextMatrix(0, 2), "08-11");
    EXPECT_EQ(w.griglia_riepilogo->TextMatrix(0, 6), "");
    EXPECT_EQ(w.lDataAppuntamento->text(), "...");
    w.Timer_appuntamenti_Timer();
    EXPECT_EQ(w.lProgressivo->text(), "120");
    EXPECT_EQ(w.lIndirizzo->text(), "VIA ROMA 1");
    EXPECT_EQ(w.lDataAppuntamentoOrig->text(), "04/03/2026");
    EXPECT_EQ(w.lLetturistaOrig->text(), "16");
    EXPECT_EQ(w.lAccOrig->text(), "A");
    EXPECT_EQ(w.lRecapito->text(), "035123456 -  -  - ");

    w.Command1_Click(); // no day yet
    EXPECT_TRUE(port.saw("", "Attenzione! Inserire tutti i campi obbligatori"));
    EXPECT_EQ(q("select stato from letture where id=1"), "NUL");

    port.answerDate(QDate(2026, 3, 5));
    w.btCalendarioOut_Click();
    EXPECT_EQ(w.lDataAppuntamento->text(), "05/03/2026");
    ASSERT_EQ(w.griglia_riepilogo->Rows(), 3);
    EXPECT_EQ(riga(w.griglia_riepilogo, 1).mid(0, 6), QStringList({"15", "ROSSI MARIO", "4", "3", "0", "0"}));
    EXPECT_EQ(riga(w.griglia_riepilogo, 2).mid(0, 6), QStringList({"16", "VERDI LUCA", "0", "0", "1", "0"}));
    EXPECT_EQ(w.griglia_riepilogo->CellBackColor(1, 2), QColor(255, 128, 128));
    EXPECT_FALSE(w.griglia_riepilogo->CellBackColor(1, 3).isValid());
    ASSERT_EQ(w.griglia_appuntamenti->Rows(), 9);
    EXPECT_EQ(riga(w.griglia_appuntamenti, 1), QStringList({"15", "ROSSI MARIO", "08-11", "BERGAMO", "VIA A 10"}));
    // Groups by reader and band: light blue, white, light blue.
    EXPECT_EQ(w.griglia_appuntamenti->CellBackColor(4, 4), QColor(192, 192, 255));
    EXPECT_EQ(w.griglia_appuntamenti->CellBackColor(5, 0), QColor(255, 255, 255));
    EXPECT_EQ(w.griglia_appuntamenti->CellBackColor(8, 0), QColor(192, 192, 255));

    // A reader's row narrows the list to that reader; the same row again shows everybody.
    w.griglia_riepilogo_DblClick(2);
    EXPECT_EQ(w.griglia_appuntamenti->Rows(), 2);
    EXPECT_EQ(w.griglia_riepilogo->CellBackColor(2, 0), QColor(192, 192, 255));
    w.griglia_riepilogo_DblClick(1);
    EXPECT_EQ(w.griglia_appuntamenti->Rows(), 8);
    EXPECT_FALSE(w.griglia_riepilogo->CellBackColor(2, 0).isValid());
    w.griglia_riepilogo_DblClick(1);
    EXPECT_EQ(w.griglia_appuntamenti->Rows(), 9);

    w.cFasciaOraria->setCurrentIndex(1);
    w.cLetturista->setCurrentIndex(0);
    w.oNonAccessibile->setChecked(true);
    w.tUbicazione->setText("cantina");
    zt::salvaSchermata(&w, "frm_appuntamenti");
    port.clear();
    w.Command1_Click();
    EXPECT_EQ(port.messages().size(), 0) << port.dump().toStdString();
    EXPECT_EQ(q("select concat_ws('|', stato, terminale, data_fine, fascia_oraria, acc, ubicazione) from letture "
                "where id=1"),
              "ASS|15|2026-03-05|09-12|N|cantina");
    // The next row: the inputs are empty again, the board is back to its headers.
    EXPECT_EQ(w.num_riga_corrente, 2);
    EXPECT_EQ(w.lDataAppuntamento->text(), "");
    EXPECT_EQ(w.cFasciaOraria->currentIndex(), -1);
    EXPECT_FALSE(w.oNonAccessibile->isChecked());
    EXPECT_EQ(w.griglia_riepilogo->Rows(), 1);
    w.Timer_appuntamenti_Timer();
    EXPECT_EQ(w.lIDrecord->text(), "2");
    w.Command1_Click(); // the day must be picked again
    EXPECT_TRUE(port.saw("", "Attenzione! Inserire tutti i campi obbligatori"));
    port.answerDate(QDate(2026, 3, 6));
    w.btCalendarioOut_Click();
    w.cFasciaOraria->setCurrentIndex(0);
    w.cLetturista->setCurrentIndex(1);
    w.Command1_Click();
    EXPECT_TRUE(port.saw("", "Fine Archivio")) << port.dump().toStdString();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ricaricata, 1);
    EXPECT_EQ(q("select concat(stato, terminale, fascia_oraria) from letture where id=2"), "ASS1608-11");
    EXPECT_EQ(q("select ordine_utenti from letture where id=2"), "12");
}

TEST_F(FrmAppuntamenti, IlQuadroDiUnGiornoVuotoEIlDoppioClickSuNiente)
{
    lettura(1, 1, "NUL");
    lettura(2, 2, "LET", "data_fine='2026-03-05', terminale=15");
    ids = {"1"};
    frm_appuntamenti w;
    w.Timer_appuntamenti_Timer();
    port.answerDate(QDate(2026, 3, 5));
    w.btCalendarioOut_Click();
    EXPECT_EQ(w.griglia_riepilogo->Rows(), 1);
    EXPECT_EQ(w.griglia_appuntamenti->Rows(), 1);
    w.griglia_riepilogo_DblClick(1);
    EXPECT_EQ(w.griglia_appuntamenti->Rows(), 1);
    const QList<QStringList> righe = {
        {"15", "", "08-11"}, {"15", "", "08-11"}, {"15", "", "09-12"}, {"16", "", "09-12"}};
    EXPECT_EQ(campo::GruppiOmbreggiati(righe), QList<bool>({true, true, false, true}));
    for (const auto &[cella, piena] : std::vector<std::pair<QString, bool>>{{"3", false}, {"4", true}, {"", false}})
        EXPECT_EQ(campo::FasciaPiena(cella), piena) << cella.toStdString();
}

// The child: one workstation's save of the read reading 1, started when the parent says so.
TEST_F(FrmAppuntamenti, Figlio)
{
    const QString letturista = qEnvironmentVariable(variabileFiglio);
    if (letturista.isEmpty()) {
        GTEST_SKIP() << "run by the other tests as a child process";
    }
    const campo::Appuntamento a = appuntamento(1, letturista);
    std::printf("PRONTO\n");
    std::fflush(stdout);
    char r[16];
    ASSERT_TRUE(std::fgets(r, sizeof r, stdin));
    const campo::EsitoAppuntamento e = campo::SalvaAppuntamento(a, {});
    std::printf("ESITO %d %s\n", int(e.ok), qPrintable(e.testo));
    std::fflush(stdout);
}

TEST_F(FrmAppuntamenti, DuePostazioniSullaStessaLetturaLetta)
{
    for (int giro = 0; giro < 3; ++giro) {
        SCOPED_TRACE(giro);
        prepara();
        lettura(1, 5, "LET", "segn1='2', terminale=16, carico=7, lettura='123'");
        carico(15);
        carico(16);
        figli_.clear();
        QProcess &a = avvia("15-ROSSI MARIO");
        QProcess &b = avvia("16-VERDI LUCA");
        QByteArray uscitaA, uscitaB;
        ASSERT_TRUE(attendi(a, uscitaA, "PRONTO\n")) << uscitaA.toStdString() << a.readAllStandardError().toStdString();
        ASSERT_TRUE(attendi(b, uscitaB, "PRONTO\n")) << uscitaB.toStdString() << b.readAllStandardError().toStdString();
        a.write("VIA\n");
        b.write("VIA\n");
        ASSERT_TRUE(attendi(a, uscitaA, "ESITO ")) << uscitaA.toStdString();
        ASSERT_TRUE(attendi(b, uscitaB, "ESITO ")) << uscitaB.toStdString();
        a.waitForFinished();
        b.waitForFinished();
        // One booking went through; the other found the reading reopened and wrote nothing.
        EXPECT_EQ(int(uscitaA.contains("ESITO 1")) + int(uscitaB.contains("ESITO 1")), 1)
            << uscitaA.toStdString() << uscitaB.toStdString();
        EXPECT_TRUE((uscitaA + uscitaB).contains("modificata da un'altra postazione"))
            << uscitaA.toStdString() << uscitaB.toStdString();
        EXPECT_EQ(q("select count(*) from archivio_ripassi"), "1");
        EXPECT_EQ(q("select concat(stato, lettura) from archivio_ripassi"), "LET123");
        EXPECT_EQ(q("select concat(stato, '|', flag_controllata, '|', lettura) from letture where id=1"), "ASS|R|");
    }
}
