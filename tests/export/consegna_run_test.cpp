// The export run's side of delivery: a result whose contract asks for publication is handed over
// with its list of files and last record; one that was not delivered is named in the run's last
// message, which then claims no success; one flagged "do not send" is not published at all.

#include "export/FixtureEsportazione.h"

namespace {

using esportazione::DatiPubblicazione;
using esportazione::EsitoPubblicazione;
using esportazione::EsitoRun;

class ConsegnaRun : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        Fuzioni::RecordAppalto &a = contratto(12, "ENTE DI PROVA");
        a.file_tipo_out = 1;
        a.pubblica_file_out_su_ftp = true;
        salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                               {2, "data_lettura", "", 7, 0, 8, "OUT", "YYYYMMDD", ""}});
        f.pubblica = [this](const DatiPubblicazione &d) {
            viste << QStringList{d.percorsoOut, d.nomeFileOut, d.idFile, d.recordOut, d.listaFtp};
            EsitoPubblicazione e;
            e.eseguita = true;
            e.ok = consegna;
            if (!consegna)
                e.errore = "server non raggiungibile";
            return e;
        };
    }
    QString uscita() { return main_prg::DirOUT + "ENTE DI PROVA/ACQUA/F.TXT"; }

    esportazione::Finestra f;
    QList<QStringList> viste;
    bool consegna = true;
};

TEST_F(ConsegnaRun, AResultNotDeliveredIsNamedAndTheRunClaimsNoSuccess)
{
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "data_lettura"},
                   {{"1", "LET", "X", "100", "01/03/2024"}, {"2", "LET", "X", "101", "02/03/2024"}});
    consegna = false;
    port.answerYes();
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), f);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    ASSERT_EQ(viste.size(), 1);
    EXPECT_EQ(viste[0], (QStringList{uscita(), "F.TXT", QString::number(riga(12, "F.TXT").id), "00010120240302",
                                     uscita() + "@F.TXT|"}));
    // Written and shipped, but not delivered: the file stays and the operator is told which.
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
    EXPECT_TRUE(QFile::exists(uscita()));
    EXPECT_EQ(e.consegna.nonConsegnati, QStringList{uscita() + " (server non raggiungibile)"});
    EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
    EXPECT_TRUE(port.saw("!", "NON sono stati consegnati all'ente (restano sul disco):\r\n" + uscita()))
        << port.dump().toStdString();

    // Delivered: the usual message.
    exec(siteDb(), "update letture set stato='LET'");
    consegna = true;
    port.clear();
    port.answerYes();
    const EsitoRun dopo = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT", 1)}, parametri(), f);
    EXPECT_TRUE(dopo.consegna.nonConsegnati.isEmpty());
    EXPECT_TRUE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
}

TEST_F(ConsegnaRun, AFileFlaggedDoNotSendIsNotPublished)
{
    fileConLetture(12, "F.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "fornitura", "pdr", "acc"},
                   {{"1", "LET", "X", "100", "01/03/2024", "A", "11", ""}});
    esportazione::ParametriRun p = parametri();
    p.censimenti = "1" + QString(99, '0');
    port.answerYes();
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, f);
    EXPECT_EQ(e.nonInviare, QStringList{uscita()});
    EXPECT_TRUE(viste.isEmpty()) << "published although the operator was told not to send it";
    EXPECT_EQ(e.consegna.trattenuti, QStringList{uscita()});
    EXPECT_TRUE(
        port.saw("!", "non sono stati pubblicati automaticamente perché segnalati da non inviare:\r\n" + uscita()))
        << port.dump().toStdString();
}

} // namespace
