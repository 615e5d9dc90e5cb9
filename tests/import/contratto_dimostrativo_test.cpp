// The demonstration contract as the private installation ships it (its layout from db/, its delivery
// from the script that writes it): imported twice, the second work order takes each customer's last
// shipped reading and no one else's; a layout without a meter key takes none at all.

#include "import/FixtureImportazione.h"
#include "import/run/Importa_Lavorazione.h"
#include "import/run/Recupero_Passato.h"

#include <QFile>
#include <QProcess>

using namespace importazione;

namespace {

constexpr int Clienti = 40;

} // namespace

class ContrattoDimostrativo : public zt::ImportazioneDbTest {
protected:
    void SetUp() override
    {
        ImportazioneDbTest::SetUp();
        RecuperaDatiDalPassato = &Fuzioni::RecuperaDatiDalPassato;
        main_prg::Azienda = "BASE";
        exec(siteDb(), "delete from trasporto_dati");
        exec(mainDb(), "delete from appalto where appalto_id=1");
        exec(mainDb(), "delete from ente where ente_id=1");
        exec(mainDb(), "delete from custom_schema where id=1");
        exec(mainDb(), "insert ignore into fornitura (fornitura_id, fornitura_tipo, fornitura_descrizione) values "
                       "('A', 'M', 'ACQUA')");
        QFile demo(zt::sourcePath("db/demo_embedded.sql"));
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        QString errore;
        ASSERT_TRUE(zt::runSqlScript(dbs()->main, QString::fromUtf8(demo.readAll()), &errore)) << errore.toStdString();
        ASSERT_TRUE(Fuzioni::CaricaAppalti());
        ASSERT_EQ(Fuzioni::TabellaAppalti[1].ente_nome, "ENTE DIMOSTRATIVO");
    }

    // The delivery that the private installation puts into the contract's import folder.
    void consegnaDimostrativa()
    {
        QDir().mkpath(cartellaContratto(1));
        QProcess p;
        p.start("python3", {zt::sourcePath("scripts/lib/demo-delivery.py"), cartellaContratto(1) + "/DEMO_LETTURE.TXT",
                            QString::number(Clienti)});
        ASSERT_TRUE(p.waitForFinished(30000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // Every reading of the work order read and shipped, then kept as the last shipment's data.
    void lettaESpedita(int numero)
    {
        const QString n = QString::number(numero);
        exec(siteDb(), "update letture set lettura=5000+sequenza, data_lettura='10/03/2026', stato='SPE' where "
                       "progressivo=" +
                           n);
        exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, codice_utente, matricola, lettura, "
                       "data_lettura, stato) select codice_ente, pdr, codice_utente, matricola, lettura, data_lettura, "
                       "stato from letture where progressivo=" +
                           n);
    }
};

TEST_F(ContrattoDimostrativo, TheSecondWorkOrderTakesEachCustomersOwnLastReading)
{
    struct Caso {
        const char *nome;
        bool senzaChiave; // the layout without its supply point, as it first was
    } casi[] = {{"the layout as shipped", false}, {"a layout without a meter key", true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        SetUp();
        if (c.senzaChiave) {
            exec(mainDb(), "delete from tracciato where tracciato_appalto_id=1 and tracciato_campo='pdr'");
            ASSERT_TRUE(MySql::CaricaTracciato(1));
        }
        consegnaDimostrativa();
        const EsitoImportazione primo = importa(tutti("Giro di marzo"));
        ASSERT_TRUE(primo.conclusa) << port.dump().toStdString();
        ASSERT_EQ(primo.letture, Clienti);
        // Each meter's position as the client gives it, in decimal degrees, around the client's towns.
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where progressivo=" + QString::number(primo.numero) +
                                       " and latitudine regexp '^45[.][0-9]{6}$' and longitudine regexp "
                                       "'^11[.][0-9]{6}$'"),
                  QString::number(Clienti));
        lettaESpedita(primo.numero);

        consegnaDimostrativa();
        const EsitoImportazione secondo = importa(tutti("Giro di aprile"));
        ASSERT_TRUE(secondo.conclusa) << port.dump().toStdString();
        ASSERT_EQ(secondo.letture, Clienti);

        // Row by row: the customer's own reading of March, or nothing.
        QStringList attese;
        for (int i = 1; i <= Clienti; ++i)
            attese << QString::number(100000 + i) + "|" + (c.senzaChiave ? QString() : QString::number(5000 + i));
        EXPECT_EQ(righe("select codice_utente, ifnull(lettura_precedente_ditta,'') from letture where progressivo=" +
                        QString::number(secondo.numero) + " order by sequenza"),
                  attese);
        if (!c.senzaChiave) {
            EXPECT_EQ(scalar(siteDb(), "select count(distinct pdr) from letture where progressivo=" +
                                           QString::number(secondo.numero) + " and pdr>0"),
                      QString::number(Clienti));
        }
    }
}
