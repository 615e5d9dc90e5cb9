// The warnings the client rules give about single readings reach the run's closing message.

#include "export/FixtureEsportazione.h"
#include "export/Smistamento.h"

namespace {

// Checks the summary of warnings twice: RiepilogoAvvisi by itself with lists of zero, two and
// twelve entries, then its text inside the last message of a JOV shipment that concludes. The
// second part needs a layout and a client record that fit together, so that the warning comes from
// the reading's code and not from the import.
TEST(RiepilogoAvvisi, PrimiAvvisiEQuantiAltri)
{
    using esportazione::RiepilogoAvvisi;
    EXPECT_EQ(RiepilogoAvvisi({}), "");
    const QString due = RiepilogoAvvisi({"primo", "secondo"});
    EXPECT_TRUE(due.contains("(2, scritti anche nel log)") && due.contains("\r\n- primo\r\n- secondo"))
        << due.toStdString();
    EXPECT_FALSE(due.contains("altri"));
    QStringList dodici;
    for (int i = 1; i <= 12; ++i)
        dodici << "avviso " + QString::number(i);
    const QString molti = RiepilogoAvvisi(dodici);
    // Ten of the twelve warnings are listed and the rest are counted, 12 - 10 = 2.
    EXPECT_TRUE(molti.contains("- avviso 10") && !molti.contains("- avviso 11")) << molti.toStdString();
    EXPECT_TRUE(molti.endsWith("\r\n... e altri 2")) << molti.toStdString();
}

class AvvisiNellaSpedizione : public zt::EsportazioneDbTest {};

TEST_F(AvvisiNellaSpedizione, CodiceTroppoLungoDiJovNelMessaggioFinale)
{
    Fuzioni::RecordAppalto &a = contratto(12, "JOV");
    a.file_tipo_out = 1;
    // The two fields cover positions 1-324 and 325-428 of the client record, which is why the
    // reading carries exactly 428 characters.
    salvaTracciatoOut(12, {{1, "extra", "SERVIZIO", 1, 324, 324, "IN/OUT", "SD", ""},
                           {2, "extra", "CONTATORE", 325, 104, 104, "IN/OUT", "SD", ""}});
    fileConLetture(12, "JOV03.TXT", {"sequenza", "stato", "extra", "segn1", "data_lettura"},
                   {{"1", "LET", QString(428, 'x'), "AB", "01/03/2024"}});
    port.answerYes();
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "JOV03.TXT")}, parametri(), {});
    ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    ASSERT_FALSE(port.messages().isEmpty());
    const QString fine = port.messages().last().text;
    EXPECT_TRUE(fine.contains("Avvisi sulle singole letture (1") && fine.contains("segn1 [AB]")) << fine.toStdString();
    EXPECT_TRUE(fine.contains("non inviare all'ente questi file")) << fine.toStdString();
}

} // namespace
