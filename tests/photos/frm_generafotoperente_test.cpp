// The photo-set window on a work order of the test database: what it shows when it opens, its
// stored mode and zip limit, the blocked opening, the selection checks of "Genera" and the back
// end's export job against a loopback stub, with a screenshot of each state worth seeing.

#include "photos/photoset/FotoEnte_Apertura.h"
#include "photos/photoset/FotoEnte_Job.h"
#include "photos/photoset/frm_GeneraFotoPerEnte.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "support/Schermate.h"

#include <QDir>
#include <QFrame>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString NessunInvio = "!|Processo bloccato|Non ci sono invii per questa lavorazione";
const QString NonDisponibile = "!|Funzione non disponibile|Questa funzione non è disponibile in questa versione";

class GeneraFoto : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(mainDb(), "alter table ente add column if not exists config_foto_xml text");
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "insert into ente (ente_id, ente_nome, config_foto_xml) values (1, 'ACQUE', ''), "
                       "(2, 'CONFIGURATO', '<foto/>')");
        // Photos 4 to 6 are columns of the upgrade ladder.
        for (const char *c : {"flag_foto_4", "flag_foto_5", "flag_foto_6"})
            exec(siteDb(),
                 QString("alter table letture add column if not exists %1 tinyint(1) unsigned default 0").arg(c));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        exec(siteDb(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome) values "
                       "(71, 7, 'ACQUE_GEN.TXT'), (72, 7, 'ACQUE_FEB.TXT')");
        exec(siteDb(), "insert into letture (progressivo, sequenza, indice_file, numero_invio, stato, "
                       "flag_foto_1, flag_foto_2, flag_foto_3) values (7, 1, 71, 1, 'SPE', 1, 1, 0), "
                       "(7, 2, 71, 1, 'SPE', 1, 0, 0), (7, 3, 71, 2, 'SPE', 1, 1, 1), (7, 4, 72, 1, 'SPE', 1, 0, 0)");
        main_prg::Azienda = "BASE";
        main_prg::Sede_Nome = "Nord";
        main_prg::Sede_id = "3";
        main_prg::DirFOTO = foto_.path() + "/";
        main_prg::LavorazioneCorrente = "7";
        main_prg::IdLavorazioneCorrente = "7";
        main_prg::NomeLavorazioneCorrente = "Letture gennaio";
        main_prg::AppaltoCorrente = "1";
        Fuzioni::TabellaAppalti[1].ente_nome = "ACQUE";
        Fuzioni::TabellaAppalti[2].ente_nome = "CONFIGURATO";
        QDir().mkpath(foto_.path() + "/BASE_Nord/lav_000007");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "");
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_limite_zip", "3499");
    }
    void TearDown() override
    {
        main_prg::Azienda.clear();
        main_prg::ftp_host.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::TokenApi.clear();
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    std::unique_ptr<frm_GeneraFotoPerEnte> apri()
    {
        auto w = std::make_unique<frm_GeneraFotoPerEnte>();
        w->TimerApertura_Timer();
        w->show();
        return w;
    }
    static void seleziona(platform::FlexGrid *g, const QList<int> &righe)
    {
        g->clearSelection();
        for (int r : righe)
            g->selectionModel()->select(g->model()->index(r - 1, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList visto() const { return zt::RichiesteViste(port.requests, true); }
    QTemporaryDir foto_;
};

TEST_F(GeneraFoto, ApreLaLavorazioneConGliInvii)
{
    auto w = apri();
    EXPECT_EQ(visto(), QStringList());
    EXPECT_TRUE(w->btGenera->isEnabled());
    EXPECT_EQ(w->griglia_info->TextMatrix(1, 1), "ACQUE");
    EXPECT_EQ(w->griglia_info->TextMatrix(2, 0), "lavorazione     ");
    EXPECT_EQ(w->griglia_info->TextMatrix(2, 1), "007 - Letture gennaio");
    EXPECT_EQ(w->griglia_info->TextMatrix(3, 1), foto_.path() + "/BASE_Nord/lav_000007/");
    EXPECT_EQ(w->griglia_info->TextMatrix(5, 1), "3499");
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 3499);
    ASSERT_EQ(w->Griglia_invii->Rows(), 4);
    QStringList righe;
    for (int r = 1; r < w->Griglia_invii->Rows(); ++r)
        righe << QStringList{w->Griglia_invii->TextMatrix(r, 0), w->Griglia_invii->TextMatrix(r, 1),
                             w->Griglia_invii->TextMatrix(r, 3), w->Griglia_invii->TextMatrix(r, 4),
                             w->Griglia_invii->TextMatrix(r, 5)}
                     .join('|');
    EXPECT_EQ(righe, QStringList({"71|ACQUE_GEN.TXT|1|2|3", "71|ACQUE_GEN.TXT|2|1|3", "72|ACQUE_FEB.TXT|1|1|1"}));
    ASSERT_EQ(w->griglia_lavorazione->Rows(), 3);
    EXPECT_EQ(w->griglia_lavorazione->TextMatrix(1, 2), "Letture gennaio");
    EXPECT_EQ(w->griglia_lavorazione->TextMatrix(1, 5), "4");
    // No mode stored: per-file, and "file" is written back.
    EXPECT_FALSE(w->stato.ConsideraInteraLavorazione);
    EXPECT_EQ(main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "?"),
              "file");
    EXPECT_TRUE(w->Griglia_invii->isVisible());
    EXPECT_FALSE(w->frameScarichiWeb->isVisible());
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_aperta");
}

TEST_F(GeneraFoto, CartellaFotoLocaleMancante)
{
    QDir(foto_.path() + "/BASE_Nord").removeRecursively();
    const struct {
        const char *azienda;
        QString appalto;
        bool bloccata;
    } casi[] = {{"BASE", "1", true}, {"sombrel_spa", "1", false}, {"LE VARNESSIO", "1", false}, {"BASE", "2", false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2").arg(c.azienda, c.appalto).toStdString());
        main_prg::Azienda = c.azienda;
        main_prg::AppaltoCorrente = c.appalto;
        port.clear();
        auto w = apri();
        EXPECT_EQ(w->btGenera->isEnabled(), !c.bloccata);
        EXPECT_EQ(visto().contains("!|Processo bloccato|Non esiste la tabella foto locale. Prego scaricare la "
                                   "cartella foto FTP di questa lavorazione con il Filezilla"),
                  c.bloccata);
        EXPECT_EQ(w->stato.rinominafoto_suweb, c.appalto == "2");
        if (c.bloccata)
            zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_bloccata");
    }
}

TEST_F(GeneraFoto, SenzaInviiIlMessaggioDueVolte)
{
    main_prg::LavorazioneCorrente = "8";
    auto w = apri();
    // The folder of work order 8 is missing too.
    EXPECT_EQ(visto(), QStringList({NessunInvio, NessunInvio,
                                    "!|Processo bloccato|Non esiste la tabella foto locale. Prego scaricare la "
                                    "cartella foto FTP di questa lavorazione con il Filezilla"}));
    EXPECT_EQ(w->Griglia_invii->Rows(), 1);
    EXPECT_EQ(w->griglia_lavorazione->Rows(), 1);
    EXPECT_FALSE(w->btGenera->isEnabled());
}

TEST_F(GeneraFoto, ModalitaInteraLavorazioneSalvata)
{
    auto w = apri();
    const auto salvato = [] {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", foto::ChiaveModalitaFoto(), "?");
    };
    w->btInteraLav->click();
    EXPECT_TRUE(w->stato.ConsideraInteraLavorazione);
    EXPECT_EQ(salvato(), "lavorazione");
    EXPECT_TRUE(w->griglia_lavorazione->isVisible());
    EXPECT_FALSE(w->Griglia_invii->isVisible());
    zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_intera_lavorazione");
    w->btInteraLav->click();
    EXPECT_EQ(salvato(), "file");
    EXPECT_TRUE(w->Griglia_invii->isVisible());
    // The next opening takes the mode the user left.
    w->btInteraLav->click();
    auto altra = apri();
    EXPECT_TRUE(altra->stato.ConsideraInteraLavorazione);
}

TEST_F(GeneraFoto, LimiteDeiZip)
{
    auto w = apri();
    const auto salvato = [] {
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_limite_zip", "?");
    };
    w->griglia_info->setRow(2);
    w->griglia_info_DblClick(); // rows other than the limit ask nothing
    EXPECT_TRUE(port.requests.isEmpty());
    w->griglia_info->setRow(5);
    port.answerInput("2,5");
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 2);
    EXPECT_EQ(salvato(), "2");
    EXPECT_EQ(w->griglia_info->TextMatrix(5, 1), "2");
    port.answerInput("molte");
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 0);
    EXPECT_EQ(salvato(), "0");
    port.answerInput("900");
    w->griglia_info_DblClick();
    port.cancel();
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 900);
    EXPECT_EQ(salvato(), "900");
    // Beyond 32 bits the limit stays as it was.
    port.answerInput("99999999999");
    w->griglia_info_DblClick();
    EXPECT_EQ(w->stato.ZIP_LIMITE_FOTO, 900);
    EXPECT_EQ(visto(), QStringList({"input [3499]", "input [2]", "input [0]", "input [900]", "input [900]"}));
}

TEST_F(GeneraFoto, ControlliDellaSelezioneDelComando)
{
    auto w = apri();
    const QString mancante = "!|Selezione Mancante|Prego selezionare un invio letture";
    const QString errata = "!|Selezione Errata|Prego selezionare un solo invio letture";
    const struct {
        const char *nome, *azienda;
        bool intera;
        QList<int> file, lavorazione;
        QStringList atteso;
    } casi[] = {
        {"nessun file, lavorazione scelta", "BASE", false, {}, {1}, {mancante}},
        {"due file", "BASE", false, {1, 2}, {}, {errata}},
        {"un file: al passo locale", "BASE", false, {2}, {1, 2}, {NonDisponibile}},
        {"intera senza riga", "BASE", true, {1}, {}, {mancante}},
        {"intera due righe", "BASE", true, {}, {1, 2}, {errata}},
        {"intera una riga", "BASE", true, {}, {2}, {NonDisponibile}},
        {"XZ|JOV senza controlli", "XZ", false, {}, {}, {NonDisponibile}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        main_prg::Azienda = c.azienda;
        w->griglia_info->setTextMatrix(1, 1, QString(c.azienda) == "XZ" ? "JOV" : "ACQUE");
        w->stato.ConsideraInteraLavorazione = c.intera;
        seleziona(w->Griglia_invii, c.file);
        seleziona(w->griglia_lavorazione, c.lavorazione);
        port.clear();
        w->btGenera_Click();
        EXPECT_EQ(visto(), c.atteso);
    }
}

TEST_F(GeneraFoto, OgniComandoAzzeraIRisultati)
{
    auto w = apri();
    w->griglia_foto->AddItem("a\tb");
    w->griglia_errori->AddItem("errore\t1");
    w->stato.foto_generate = 5;
    w->stato.Conta_Errori = 2;
    seleziona(w->Griglia_invii, {1});
    w->btGenera_Click();
    EXPECT_EQ(w->griglia_foto->Rows(), 1);
    EXPECT_EQ(w->griglia_errori->Rows(), 1);
    EXPECT_EQ(w->stato.foto_generate, 0);
    EXPECT_EQ(w->stato.Conta_Errori, 0);
}

TEST_F(GeneraFoto, JobDelBackEndConIlLinkDiSombrel)
{
    zt::LocalServer s(zt::testDataPath("photos/fotoente_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::Azienda = "SOMBREL_SPA";
    Fuzioni::TabellaAppalti[1].ente_nome = "SOMBREL";
    main_prg::TokenApi = "tok";
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_storage_sombrel",
                                "https://storage.example");
    const QString avviato = "|Esito esportazione foto|Job avviato, la conclusione verrà notificata con una mail da "
                            "zux-job all'indirizzo di posta predefinito";
    const QString nonAvviato = "!|Esito esportazione foto|Job non avviato, contattare l'assistenza";
    const QString avviso = "||Se non si dovesse ricevere la mail provare il link riportato nella schermata attendere "
                           "qualche minuto e riprovare.";
    auto w = apri();
    seleziona(w->Griglia_invii, {2});
    const struct {
        QString host;
        QStringList atteso;
        bool link;
    } casi[] = {
        {s.url("/ok"), {avviato, avviso}, true},
        {s.url("/maiuscolo"), {nonAvviato}, false},
        {s.url("/status"), {nonAvviato}, false},
        {QString("http://127.0.0.1:%1").arg(zt::unusedPort()), {}, false},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.host.toStdString());
        main_prg::ftp_host = c.host;
        port.clear();
        w->btGenera_Click();
        const QStringList v = visto();
        if (c.atteso.isEmpty()) {
            ASSERT_EQ(v.size(), 1);
            EXPECT_TRUE(v[0].startsWith("#|Errore|Errore funzione Genera Foto alla fase [ 3 ] [ "))
                << v[0].toStdString();
        } else {
            EXPECT_EQ(v, c.atteso);
        }
        EXPECT_EQ(w->frameScarichiWeb->isVisible(), c.link);
        if (c.link) {
            EXPECT_TRUE(
                w->tscarichidaweb->toPlainText().startsWith("https://storage.example/storage/rinomina_foto/7_71_2_"));
            EXPECT_EQ(w->property("url_zip_sombrel").toString(), w->tscarichidaweb->toPlainText());
            zt::salvaSchermata(w.get(), "frm_GeneraFotoPerEnte_link_sombrel");
        } else {
            EXPECT_TRUE(w->stato.url_zip_sombrel.isEmpty());
        }
    }
}

TEST_F(GeneraFoto, JobInInteraLavorazioneSenzaFileScelto)
{
    main_prg::Azienda = "PRUV";
    Fuzioni::TabellaAppalti[1].ente_nome = "PRUV";
    main_prg::ftp_host = QString("http://127.0.0.1:%1").arg(zt::unusedPort());
    QDir().mkpath(foto_.path() + "/PRUV_Nord/lav_000007");
    auto w = apri();
    w->btInteraLav->click();
    seleziona(w->griglia_lavorazione, {1});
    w->btGenera_Click();
    EXPECT_EQ(visto(), QStringList{"!|Selezione Mancante|Prego selezionare un invio letture"});
}

TEST_F(GeneraFoto, UscitaConConferma)
{
    auto w = apri();
    port.answerNo();
    w->btEsci->click();
    EXPECT_TRUE(w->isVisible());
    port.answerYes();
    w->btEsci->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(visto(), QStringList({"?|Uscita|Sicuro di voler uscire?", "?|Uscita|Sicuro di voler uscire?"}));
}

TEST_F(GeneraFoto, CartellaDiDestinazioneNellaGriglia)
{
    auto w = apri();
    w->stato.numero_invio = "1";
    w->stato.indice_file = "71";
    w->stato.letture_interessate = 2;
    w->CREA_CARTELLA_DI_DESTINAZIONE("");
    const QString cartella = w->griglia_info->TextMatrix(4, 1);
    EXPECT_TRUE(cartella.startsWith(foto_.path() + "/base_nord/ACQUE_P7_F71_I1_L2_D")) << cartella.toStdString();
    EXPECT_EQ(cartella, w->stato.cartella_destinazione);
    EXPECT_TRUE(QDir(cartella).exists());
    // The folder-name question: a refused name leaves the row as it was.
    main_prg::Azienda = "GPS";
    w->griglia_info->setTextMatrix(1, 1, "VARMELOCCA");
    QDir().mkpath(foto_.path() + "/gps_pisa");
    port.answerInput("giro.2");
    w->CREA_CARTELLA_DI_DESTINAZIONE("");
    EXPECT_EQ(w->griglia_info->TextMatrix(4, 1), cartella);
    port.answerInput("giro 2");
    w->CREA_CARTELLA_DI_DESTINAZIONE("");
    EXPECT_EQ(w->griglia_info->TextMatrix(4, 1), foto_.path() + "/gps_pisa/giro 2/");
    const QStringList v = visto();
    ASSERT_EQ(v.size(), 3);
    EXPECT_TRUE(v[1].startsWith("!|Rinomina foto Varmelocca|Nome cartella non valido")) << v[1].toStdString();
}

TEST_F(GeneraFoto, RegistrataPerNome)
{
    QObject *o = ui::makeWindow("frm_GeneraFotoPerEnte");
    ASSERT_NE(qobject_cast<frm_GeneraFotoPerEnte *>(o), nullptr);
    delete o;
}

} // namespace
