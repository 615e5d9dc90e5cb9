// The QOX state synchronisation over a folder of state workbooks: each file's name, work order and
// headers checked, its rows worked until a sheet saved with numbers in place of codes, and the
// report file by file with each file's own anomalies.

#include "FixtureQox.h"

#include "import/outside/Qox_Sincronizzazione.h"

#include <gtest/gtest.h>

using namespace qox;

namespace {

const QString Cartella = zt::testDataPath("import/qox");
const QString Quando = QStringLiteral("06/03/2026 09:05:07 File: ");

} // namespace

class SincronizzazioneQox : public zt::QoxDb {};

TEST_F(SincronizzazioneQox, EveryFileOfTheFolderIsReportedInNameOrder)
{
    const QStringList file = FileDiStato(Cartella);
    ASSERT_EQ(file, (QStringList{"40517_68_a.xls", "40517_68_b.xls", "40517_68_tracciato.xls", "40517_68_vuoto.xls",
                                 "99_70.xls", "ABC_68.xls"}));
    const EsitoSincronizzazione e = SincronizzaStati(Cartella, file, nullptr, corsa.ora);
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.rapporto,
              Quando + "40517_68_a.xls  -  Aggiornati 2 su 3 record.\r\n" + Quando +
                  "40517_68_a.xls  -  Controllo: trovato id duplicato, id= 300 and contratto SAP = K3 Rivolgersi "
                  "all'assistenza Tavrek \r\n" +
                  Quando +
                  "40517_68_b.xls  -  NON conforme al tracciato QOX valori inaspettati: GE0ERL - rifare il file con "
                  "formato testo\r\n" +
                  Quando + "40517_68_tracciato.xls  -  NON conforme al tracciato QOX\r\n" + Quando +
                  "40517_68_vuoto.xls  -  Aggiornati 0 su 0 record.\r\n" + Quando +
                  "99_70.xls  -  lavorazione non trovata e non QOX\r\n" + Quando +
                  "ABC_68.xls  -  codice comune QOX non valido\r\n\r\n\r\n06/03/2026 09:05:07 Procedura conclusa. ");
    // The rows before the bad value stand; the row after it was not worked.
    EXPECT_EQ(
        righe("select id, stato, segn1, matricola_correttore_nuova from letture where id in (1, 3, 6) order by id"),
        (QStringList{"1|LET|51|Da Validare", "3|SPE||Validato", "6|LET|52|Chiusa"}));
    EXPECT_EQ(righe("select count(*) from query_update_sincronizzazione_qox where esito = 'OK'"), QStringList{"3"});
}

TEST_F(SincronizzazioneQox, AnEmptyFolderGivesTheClosingLineAlone)
{
    const EsitoSincronizzazione e = SincronizzaStati(Cartella, {}, nullptr, corsa.ora);
    EXPECT_EQ(e.rapporto, "\r\n\r\n06/03/2026 09:05:07 Procedura conclusa. ");
}

TEST_F(SincronizzazioneQox, ALookupThatCannotRunStopsTheRun)
{
    exec(siteDb(), "rename table letture to letture_via");
    const EsitoSincronizzazione e = SincronizzaStati(Cartella, {"40517_68_a.xls"}, nullptr, corsa.ora);
    exec(siteDb(), "rename table letture_via to letture");
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.errore.isEmpty());
}
