// The address census of one client, from the survey results window: the month's findings always
// written into the client list, the month's rows delivered as the client's file, and a cancelled
// save that writes no file.

#include "fieldwork/CensimentiDiProva.h"
#include "fieldwork/frm_VisualizzaCensimenti.h"
#include "support/CasiGolden.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class CensimentoIndirizzi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        zt::ImpostaNomiMesi();
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from nuove_utenze");
        exec(siteDb(), "delete from censimento_indirizzi_trobiga");
        exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                       "lavorazione_nome) values (30, 1, 300, 'LETTURE ANNUALI SUD MARZO 2015'), "
                       "(31, 1, 301, 'ANNUALI SUD MARZO 2015 BIS'), (32, 1, 302, 'ANNUALI SUD APRILE 2015')");
        // 222 was found in another month of the same work order; 999 is in no list; 333 is a new
        // customer, not a census finding.
        exec(siteDb(),
             "insert into nuove_utenze (id, progressivo, pdr, Localita, toponomastica, indirizzo, cap, civico, "
             "indirizzo_nuovo, scala, piano, interno, data_lettura, flag_controllata) values "
             "(1, 300, 111, 'BORGO', 'CONTRADA SU', 'VIA D''ANNUNZIO', '90100', '12', 'PAL B', 'A', '2', '5', "
             "'03/03/2015', 'I'), (2, 300, 222, 'XX', '', 'VIA NUOVA', '90100', '7/B', '', '', '', '', '28/02/2015', "
             "'I'), "
             "(3, 300, 999, 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', '03/03/2015', 'I'), "
             "(4, 300, 333, 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', '03/03/2015', 'N'), "
             "(5, 301, 111, 'ALTRA', '', '', '', '', '', '', '', '', '03/03/2015', 'I')");
        exec(siteDb(), "update nuove_utenze set Localita='' where id=2");
        exec(siteDb(),
             "insert into censimento_indirizzi_trobiga (sede_tecnica, annomese, matricola_contatore, tipo, ACC, "
             "nome_lista, codice_fiscale, data_ultima, indirizzo_sap, telefono, via_cliente, indirizzo_fatturazione, "
             "indirizzo_file, localita, provincia, nome_via, civico, frazione) values "
             "('111', 201502, 'M111', 'A', 'S', 'LISTA 1', 'RSSMRA', '01/02/2015', 'VIA VECCHIA 1', '0901', 'VIA C', "
             "'VIA F', 'VIA COMUNE', 'TROBIGA', 'PA', '', '', ''), "
             "('222', 0, 'M222', '', '', '', '', '', '', '', '', '', '', 'TROBIGA', 'PA', '', '', ''), "
             "('333', 201502, 'M333', '', '', '', '', '', '', '', '', '', '', '', '', 'INTATTA', '', ''), "
             "('555', 201503, 'M555', '', '', '', '', '', '', '', '', '', '', '', '', 'VIA;GIA\\r\\n', '1', 'FRAZ')");
    }
    void TearDown() override
    {
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // The window on `mese`, its export run with the save dialog answered by `file` (empty: cancelled).
    void esporta(const QString &mese, const QString &file)
    {
        frm_VisualizzaCensimenti w;
        w.cMese->addItem(mese);
        w.cMese->setCurrentIndex(w.cMese->count() - 1);
        if (file.isEmpty())
            port.cancel();
        else
            port.answerFile(file);
        w.SPEDISCI_CENSIMENTO_INDIRIZZO_TROBIGA();
    }
    QString riga(const QString &sede)
    {
        return scalar(siteDb(), "select concat_ws('|', annomese, frazione, contrada, nome_via, cap, civico, isolato, "
                                "scala, piano, interno) from censimento_indirizzi_trobiga where sede_tecnica='" +
                                    sede + "'");
    }
    QTemporaryDir cartella;
};

} // namespace

TEST_F(CensimentoIndirizzi, IlFileDelMeseConIRilieviScritti)
{
    zt::CasoGolden caso;
    ASSERT_TRUE(zt::LeggiCaso(zt::testDataPath("fieldwork/casi/censimento_indirizzi"), "caso.txt", caso));
    const QString file = cartella.filePath("censimento.csv");
    esporta(caso.valore("mese"), file);
    EXPECT_TRUE(port.saw("", "Fatto")) << port.dump().toStdString();
    EXPECT_EQ(riga("111"), "201503|BORGO|CONTRADA SU|VIA D'ANNUNZIO|90100|12|PAL B|A|2|5");
    EXPECT_EQ(riga("222"), "201503|||VIA NUOVA|90100|7/B||||");
    EXPECT_EQ(riga("333"), "201502|||INTATTA||||||");
    QFile atteso(caso.percorso("atteso.csv")), scritto(file);
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritto.readAll(), atteso.readAll());
}

TEST_F(CensimentoIndirizzi, IRilieviSonoScrittiAncheQuandoIConteggiCoincidono)
{
    esporta("    MARZO 2015", cartella.filePath("primo.csv"));
    // Three findings, three rows stamped: a new value of a finding is written all the same.
    exec(siteDb(), "update nuove_utenze set civico='14' where id=1");
    esporta("    MARZO 2015", cartella.filePath("secondo.csv"));
    EXPECT_EQ(riga("111"), "201503|BORGO|CONTRADA SU|VIA D'ANNUNZIO|90100|14|PAL B|A|2|5");
}

TEST_F(CensimentoIndirizzi, UnAnnulloNonScriveIlFileMaIRilieviRestano)
{
    const QString file = cartella.filePath("annullato.csv");
    esporta("    MARZO 2015", {});
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(QDir::home().filePath("TROBIGA_censimento MULVO 2014.csv"))); // the proposed name
    EXPECT_FALSE(port.saw("", "Fatto"));
    EXPECT_EQ(riga("111").left(12), "201503|BORGO");
}

TEST_F(CensimentoIndirizzi, MeseSenzaLavorazioneOSenzaRighe)
{
    {
        frm_VisualizzaCensimenti w;
        w.cMese->addItem("   GIUGNO 2015");
        w.SPEDISCI_CENSIMENTO_INDIRIZZO_TROBIGA(); // no save dialog is asked
    }
    EXPECT_TRUE(port.saw("!", "Attenzione! Non si è trovata la lavorazine ANNUALI SUD GIUGNO 2015. Contattare "
                              "l'assistenza"))
        << port.dump().toStdString();
    const QString file = cartella.filePath("aprile.csv");
    esporta("   APRILE 2015", file);
    EXPECT_TRUE(port.saw("!", "Non si è trovato alcun censimento per il mese selezionato"));
    EXPECT_FALSE(port.saw("", "Fatto"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("\r\n"), 1); // the heading line alone
}

// A finding the list refuses: the month's file is not made short of it, and the error says how many.
TEST_F(CensimentoIndirizzi, UnRilievoNonScrittoNonDaIlFile)
{
    {
        zt::TriggerDiProva t(
            siteDb(), "zt_rifiuta",
            "before update on censimento_indirizzi_trobiga for each row begin if new.sede_tecnica="
            "'111' then signal sqlstate '45000' set message_text='rifiutato dalla prova'; end if; end");
        frm_VisualizzaCensimenti w;
        w.cMese->addItem("    MARZO 2015");
        w.cMese->setCurrentIndex(w.cMese->count() - 1);
        w.SPEDISCI_CENSIMENTO_INDIRIZZO_TROBIGA(); // no save dialog is asked
    }
    EXPECT_TRUE(port.saw("#", "1 censimenti indirizzo su 3 non sono stati scritti: il file non viene creato"))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "rifiutato dalla prova"));
    EXPECT_FALSE(port.saw("", "Fatto"));
    EXPECT_EQ(riga("222").left(6), "201503"); // the others are written
}

// A file that cannot be written once the findings are stored says both, in one box.
TEST_F(CensimentoIndirizzi, UnFileNonScrittoDiceCheIRilieviSonoScritti)
{
    esporta("    MARZO 2015", cartella.filePath("manca/censimento.csv"));
    EXPECT_EQ(port.count("#"), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "I censimenti indirizzo sono stati scritti; il file non è stato salvato."))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Impossibile scrivere il file"));
    EXPECT_FALSE(port.saw("", "Fatto"));
    EXPECT_EQ(riga("222").left(6), "201503");
}
