// The editor and a reading an export run has taken from LET (claimed beside the table, still LET in
// it): the copy of results leaves it alone as a SEL one, a save takes it back from the run.

#include "editor/Copia_Letture.h"
#include "editor/FixtureEditor.h"
#include "editor/reading/Edita_Lettura_Dati.h"
#include "editor/reading/Edita_Lettura_Salva.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"

namespace {

class LettureInSpedizione : public zt::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
    }
    void TearDown() override
    {
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from letture_in_spedizione");
        EditorTest::TearDown();
    }
    void prendi(qint64 id, qint64 progressivo)
    {
        exec(siteDb(), QString("insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) values "
                               "(%1, 'zux_spedizione_prova_7', 'c', %2)")
                           .arg(id)
                           .arg(progressivo));
    }
    QString prese() { return scalar(siteDb(), "select count(*) from letture_in_spedizione"); }
};

TEST_F(LettureInSpedizione, LaCopiaNonSovrascriveUnaLetturaPresa)
{
    lettura({{"progressivo", 40}, {"sequenza", 1}, {"pdr", 100}, {"lettura", "555"}});
    lettura({{"progressivo", 40}, {"sequenza", 2}, {"pdr", 200}, {"lettura", "666"}});
    const qint64 presa =
        lettura({{"progressivo", 41}, {"sequenza", 1}, {"pdr", 100}, {"stato", "LET"}, {"lettura", "1"}});
    const qint64 libera =
        lettura({{"progressivo", 41}, {"sequenza", 2}, {"pdr", 200}, {"stato", "LET"}, {"lettura", "2"}});
    prendi(presa, 41);
    const copia::Esito e = copia::Vai("40", "41", "/tmp/foto/", {});
    QStringList eventi;
    for (const copia::Evento &ev : e.eventi)
        eventi << ev.testo + ":" + ev.valore;
    EXPECT_TRUE(eventi.contains("Lettura in SEL non sovrascritta:100")) << eventi.join(", ").toStdString();
    EXPECT_EQ(colonna(presa, "lettura"), "1");
    EXPECT_EQ(colonna(libera, "lettura"), "666");
}

// Saved LET by the operator, the reading is no longer the one the run took: the claim goes (the run's
// marking then counts one reading less and stops), as a SEL reading became LET.
TEST_F(LettureInSpedizione, IlSalvataggioTogliLaLetturaAllaSpedizione)
{
    const qint64 a = lettura({{"stato", "LET"}, {"presenza_sigillo", 0}});
    const qint64 b = lettura({{"stato", "LET"}, {"sequenza", 9}});
    prendi(a, 40);
    prendi(b, 40);
    edita::DatiSalvataggio d;
    d.lettura_id = a;
    d.Appalto_id = 3;
    d.idLavorazione = "400";
    d.Progressivo = "40";
    d.azienda = "DEMO";
    d.tipoRilevazione = "Lettura";
    d.data = QDate(2025, 6, 30).toString("dd/MM/yyyy");
    d.ora = "10:00:00";
    d.lettura = "175";
    d.slot = {"   01 - Lettura regolare", "", ""};
    d.consumo = "50";
    d.flag = "L";
    ASSERT_TRUE(edita::btSalva(d, QDate(2025, 6, 30))) << port.dump().toStdString();
    EXPECT_EQ(colonna(a, "lettura"), "175");
    EXPECT_EQ(scalar(siteDb(), "select group_concat(id_lettura) from letture_in_spedizione"), QString::number(b));
}

// The editor shows a taken reading SEL, and does not offer to delete it, as a SEL one.
TEST_F(LettureInSpedizione, LEditorLaMostraSel)
{
    const struct {
        const char *stato;
        bool presa;
        const char *mostrato;
        bool elimina;
    } casi[] = {{"LET", false, "LET", true}, {"LET", true, "SEL", false}, {"SPE", false, "SPE", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.stato) + (c.presa ? " presa" : ""));
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from letture_in_spedizione");
        const qint64 id = lettura({{"stato", c.stato}});
        if (c.presa)
            prendi(id, 40);
        edita::Ambiente a;
        a.azienda = "DEMO";
        a.sedeId = "1";
        edita::Visualizzazione v;
        QString errore;
        ASSERT_TRUE(edita::ComponiVisualizzazione(id, a, v, &errore)) << errore.toStdString();
        EXPECT_EQ(v.stato, c.mostrato);
        EXPECT_EQ(v.eliminaAbilitato, c.elimina);
    }
}

} // namespace
