// Two workstations reserving every free reading of one work order at the same moment, each into a load
// of its own: real child processes of this test (on a cluster, on two different nodes). One gets the
// readings; the other gets none, or is told in the program's words that another workstation was
// reserving them; neither is told that the server does not answer, and no reading is in two loads.

#include "mainwindow/FixturePrenotazione.h"
#include "mainwindow/loads/Carichi_Prenotazione.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/PostazioneFiglia.h"
#include "support/ProgramDb.h"

#include <QRegularExpression>

namespace {

const char *const VariabileFiglio = "ZUX_FIGLIO_PRENOTA"; // the child's load and terminal, "<load>|<terminal>"

using PrenotazioniConcorrenti = zt::PrenotazioneDbTest<zt::LettoreDbTest>;

// The child: the reservation of one workstation, started when the parent lets it go.
class PrenotazioneFiglia : public zt::ProgramDbTest {};

TEST_F(PrenotazioneFiglia, Figlio)
{
    const QStringList r = qEnvironmentVariable(VariabileFiglio).split('|');
    if (r.size() < 2)
        GTEST_SKIP() << "run by the other tests as a child process";
    zt::ApriLavorazioneDiProva();
    carichi::Prenotazione p;
    p.carico = r[0];
    p.terminale = r[1];
    p.sorgente = "LAVORAZIONE";
    p.lav = carichi::LavorazioneCorrente();
    zt::Riferisci("PRONTO");
    zt::AttendiGenitore();
    const carichi::EsitoPrenotazione e = carichi::Riserva(p);
    zt::Riferisci("ESITO " + QString::number(int(e.eseguita)) + " " + QString::number(e.riservate) + " " +
                  port.dump().replace(QRegularExpression("[\r\n]+"), " | "));
}

TEST_F(PrenotazioniConcorrenti, UnaPostazioneCheArrivaSecondaNonTrovaUnGuasto)
{
    constexpr int letture = 5000;
    exec(siteDb(), "insert into letture (progressivo, lavorazione_id, indice_file, sequenza, stato, carico, "
                   "terminale) select 5, 5, 501, 1000 + seq, 'NUL', 0, 0 from seq_1_to_" +
                       QString::number(letture));
    exec(siteDb(), "insert into caricoterminali (caricoterminali_descrizione, caricoterminali_data_in, "
                   "caricoterminali_data_out, caricoterminali_lavorazione_id, caricoterminali_terminale) values "
                   "('ALTRO', '...', '...', 5, 22)");
    const QString altro = scalar(siteDb(), "select max(caricoterminali_id) from caricoterminali");
    const QString libere = scalar(siteDb(), "select count(*) from letture where progressivo=5 and stato='NUL'");
    zt::PostazioneFiglia a, b;
    const QString databasi = dbs()->main + " " + dbs()->site;
    ASSERT_TRUE(
        a.avvia("PrenotazioneFiglia.Figlio", databasi, {{VariabileFiglio, carico_ + "|21"}, {"ZUX_TEST_NODO", "2"}}));
    ASSERT_TRUE(
        b.avvia("PrenotazioneFiglia.Figlio", databasi, {{VariabileFiglio, altro + "|22"}, {"ZUX_TEST_NODO", "3"}}));
    ASSERT_TRUE(a.riga("PRONTO")) << a.uscita().toStdString();
    ASSERT_TRUE(b.riga("PRONTO")) << b.uscita().toStdString();
    ASSERT_TRUE(a.prosegui());
    ASSERT_TRUE(b.prosegui());
    const std::optional<QString> ea = a.riga("ESITO ", 600000), eb = b.riga("ESITO ", 600000);
    ASSERT_TRUE(ea && eb) << a.uscita().toStdString() << b.uscita().toStdString();
    EXPECT_TRUE(a.fine());
    EXPECT_TRUE(b.fine());
    for (const QString &e : {*ea, *eb}) {
        SCOPED_TRACE(e.toStdString());
        EXPECT_FALSE(e.contains("non risponde"));
        // Reserved, whatever it found left; or refused, told why.
        EXPECT_TRUE(e.startsWith("1 ") || e.contains("un'altra postazione stava assegnando le stesse letture"));
    }
    // Every free reading went to one load or the other, none to both.
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=5 and stato='RIS' and carico in (" +
                                   carico_ + "," + altro + ")"),
              libere);
    EXPECT_EQ(ea->section(' ', 1, 1).toLongLong() + eb->section(' ', 1, 1).toLongLong(), libere.toLongLong());
}

} // namespace
