// The cluster node the program works on killed (SIGKILL) in the middle of an import: the program
// goes on through another node, where the run either stops and is undone or ends whole; the next
// start finds nothing half done. Runs on a cluster of its own, under scripts/test --cluster.

#include "import/FixtureImportazione.h"
#include "import/VistaCheUccide.h"
#include "import/run/Copia_Letture.h"
#include "import/run/Importazione_InCorso.h"
#include "startup/MySql.h"
#include "support/ClusterProprio.h"

using namespace importazione;

namespace {

constexpr int Letture = 3000;

} // namespace

class ImportaNodoCaduto : public zt::SuClusterProprio<zt::ImportazioneDbTest> {
protected:
    void TearDown() override
    {
        PassoImportazione = {};
        RighePerBlocco = 50000;
        SuClusterProprio::TearDown();
    }
    void uccidiNodo() { ASSERT_TRUE(cluster().uccidiNodoDi(MySql::Connessione(1))); }
};

TEST_F(ImportaNodoCaduto, TheRunEndsWholeOrLeavesNothingThroughAnotherNode)
{
    for (const char *passo : {"", "staging", "finiture", "copia", "conteggi"}) {
        SCOPED_TRACE(*passo ? passo : "lettura");
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        port.clear();
        contrattoFisso(30, "Acquedotto");
        QStringList righe;
        for (int i = 1; i <= Letture; ++i)
            righe << QString("M%1").arg(i, 9, 10, QChar('0')) + QString("UTENTE %1").arg(i).leftJustified(20) +
                         QString("%1").arg(i, 8, 10, QChar('0'));
        consegna(30, "GIRO.TXT", righe);
        RighePerBlocco = 500;
        zt::VistaCheUccide v;
        const QString p = passo;
        if (p.isEmpty())
            v.barra.uccidi = [this] { uccidiNodo(); };
        else
            PassoImportazione = [this, p](const char *n) {
                if (p == QLatin1String(n))
                    uccidiNodo();
            };
        port.answerYes();
        const EsitoImportazione e = ImportaLetture(tutti(), v);
        PassoImportazione = {};
        // Whatever the run could not finish, the next start does (on a node that answers).
        QString log;
        if (ImportazioneInSospeso()) {
            ASSERT_TRUE(RipristinaImportazioneInterrotta(&log)) << log.toStdString();
        }
        EXPECT_FALSE(ImportazioneInSospeso());

        // The killed node back in the cluster holds what the others did meanwhile.
        ASSERT_TRUE(cluster().riavviaUccisi());
        dbs()->forgetConnections();
        const QString lavorazioni = scalar(mainDb(), "select count(*) from lavorazione");
        const QString copiate = scalar(siteDb(), "select count(*) from letture");
        SCOPED_TRACE((e.conclusa ? "concluded " : "stopped ") + log.toStdString() + " " + port.dump().toStdString());
        if (lavorazioni == "0") {
            EXPECT_EQ(copiate, "0");
            EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
        } else {
            EXPECT_EQ(lavorazioni, "1");
            EXPECT_EQ(copiate, QString::number(Letture));
            EXPECT_EQ(scalar(siteDb(), "select count(distinct sequenza) from letture"), QString::number(Letture));
        }
        EXPECT_EQ(scalar(siteDb(), "select count(*) from information_schema.tables where table_schema=database() "
                                   "and table_name like 'importazione\\_letture\\_%'"),
                  "0");
    }
}
