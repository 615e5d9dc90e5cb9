// A run that stops in its second file after a first one shipped with a warning that it must not go
// to the client: its closing lists that file among those to hold back, never among those to deliver.

#include "export/FixtureEsportazione.h"

#include <QScopeGuard>

namespace {

class SpeditiTrattenuti : public zt::EsportazioneProva {};

TEST_F(SpeditiTrattenuti, IlFileSegnalatoNonEDettoDaInviare)
{
    contratto(13, "ENTE DUE", 91).file_tipo_out = 1;
    const auto pulisci = qScopeGuard([] { Fuzioni::TabellaAppalti[13] = Fuzioni::RecordAppalto{}; });
    salvaTracciatoOut(13, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
    // The first file's reading lacks the accessibility census asked for: shipped, not to deliver.
    fileConLetture(12, "F.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "fornitura", "pdr", "acc"},
                   {{"1", "LET", "X", "100", "01/03/2024", "A", "11", ""}});
    // The second file's reading has no date: the run stops there.
    const esportazione::FileDaSpedire due = secondoFile("G.TXT");
    exec(siteDb(), "update letture set data_lettura='' where indice_file=8");
    esportazione::ParametriRun p = parametri();
    p.censimenti = "1" + QString(99, '0');
    port.answerYes();
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT"), due}, p, {});
    EXPECT_NE(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso));
    EXPECT_EQ(e.nonInviare, QStringList{uscita()});
    EXPECT_TRUE(port.saw("!", "I file spediti prima ma da NON inviare all'ente, segnalati durante la spedizione:\r\n" +
                                  uscita()))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("!", "restano validi e vanno inviati all'ente")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select stato from letture where indice_file=8"), "LET");
}

} // namespace
