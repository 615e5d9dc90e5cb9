// A large whole file reads its checks beside its claim, on a connection of its own: the claim is
// committed only when none of them would speak, and given up before any box or question otherwise;
// a read beside it that fails leaves the checks to the run's own connection before the claim.

#include "export/FixtureEsportazione.h"
#include "export/run/Lettura_Accanto.h"
#include "startup/MySql_Prova.h"
#include "support/ModificaInAttesa.h"
#include "support/ScriptedPort.h"

#include <QRegularExpression>
#include <functional>

namespace {

using esportazione::EsitoRun;

// What stood in the database each time the run showed a box or asked a question.
class PortaCheGuarda : public zt::ScriptedPort {
public:
    explicit PortaCheGuarda(std::function<QString()> guarda) : guarda_(std::move(guarda)) {}
    ui::Answer ask(const ui::Request &r) override
    {
        if (r.kind == ui::Kind::Message)
            visti << r.title + ": " + guarda_();
        return ScriptedPort::ask(r);
    }
    QStringList visti;

private:
    std::function<QString()> guarda_;
};

class ControlliAccanto : public zt::EsportazioneProva {
protected:
    void SetUp() override
    {
        EsportazioneProva::SetUp();
        prima_ = std::exchange(esportazione::LettureControlliAccanto, 1);
    }
    void TearDown() override
    {
        esportazione::LettureControlliAccanto = prima_;
        EsportazioneProva::TearDown();
    }
    // Three LET readings of file 7; the second with `acc` and `lettura` and `data` as given.
    void tre(const QString &acc, const QString &lettura, const QString &data)
    {
        fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "acc", "lettura"},
                       {{"1", "LET", "X", "101", "01/03/2024", "", "11"},
                        {"2", "LET", "X", "102", data, acc, lettura},
                        {"3", "LET", "X", "103", "01/03/2024", "", "13"}});
    }
    QString stato()
    {
        // The run's own transaction open is a claim neither committed nor rolled back yet.
        return "prese " + scalar(siteDb(), "select count(*) from letture_in_spedizione") + ", " + stati().join(' ') +
               (MySql::TransazioneAperta(1) ? " in transazione" : "");
    }
    void daCapo()
    {
        for (const char *t : {"letture", "caricofile", "letture_in_spedizione", "trasporto_dati"})
            exec(siteDb(), QString("delete from ") + t);
        ASSERT_TRUE(QDir(main_prg::DirOUT).removeRecursively());
    }
    // How many statements read the checks, and how many of them beside the claim.
    static std::pair<int, int> letture(const MySql::prova::Osservatore &o)
    {
        int tutte = 0, accanto = 0;
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo.startsWith(u"select sum(data_lettura is null")) {
                ++tutte;
                accanto += i.contesto == u"LetturaAccanto";
            }
        return {tutte, accanto};
    }

private:
    qint64 prima_ = 0;
};

// Checks with nothing to say: read once, beside the claim, and the file ships.
TEST_F(ControlliAccanto, SenzaNullaDaDireSonoLettiUnaVoltaAccantoAllaPresa)
{
    tre("", "12", "01/03/2024");
    MySql::prova::Osservatore o;
    const EsitoRun e = esporta();
    ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(letture(o), (std::pair<int, int>{1, 1}));
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
    EXPECT_TRUE(port.saw("", "con successo")) << port.dump().toStdString();
}

// A check that speaks: the claim beside it is given up before the box or the question, which comes
// once, with nothing taken; the checks are read again before the claim, as for a small file.
TEST_F(ControlliAccanto, UnControlloCheParlaVieneDopoLaPresaLasciata)
{
    const struct {
        const char *caso;
        const char *acc, *lettura, *data;
        bool si;            // the answer to the question
        const char *titolo; // of the check's box or question
        EsitoRun::Stato esito;
        QStringList stati;
    } casi[] = {
        {"accessibile non letto, no",
         "A",
         "",
         "01/03/2024",
         false,
         "Conferma spedizione letture",
         EsitoRun::Stato::Annullato,
         {"LET", "LET", "LET"}},
        {"accessibile non letto, sì",
         "A",
         "",
         "01/03/2024",
         true,
         "Conferma spedizione letture",
         EsitoRun::Stato::Concluso,
         {"SPE", "SPE", "SPE"}},
        {"senza data",
         "",
         "12",
         "",
         false,
         "DATA LETTURA NON VALIDA",
         EsitoRun::Stato::Interrotto,
         {"LET", "LET", "LET"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        daCapo();
        tre(c.acc, c.lettura, c.data);
        PortaCheGuarda p([this] { return stato(); });
        p.answerYes(); // the files chosen
        const bool domanda = QString(c.titolo).startsWith(u"Conferma");
        if (domanda) {
            if (c.si)
                p.answerYes();
            else
                p.answerNo();
        }
        MySql::prova::Osservatore o;
        const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
        EXPECT_EQ(int(e.stato), int(c.esito)) << p.dump().toStdString();
        EXPECT_EQ(letture(o), (std::pair<int, int>{2, 1}));
        // Up to the check's own box or question, nothing taken by the run.
        const qsizetype controllo =
            p.visti.indexOf(QRegularExpression("^" + QRegularExpression::escape(c.titolo) + ":.*"));
        ASSERT_GT(controllo, 0) << p.visti.join('\n').toStdString();
        for (qsizetype i = 0; i <= controllo; ++i)
            EXPECT_TRUE(p.visti[i].endsWith(": prese 0, LET LET LET")) << p.visti.join('\n').toStdString();
        // The files chosen, then the check's own question.
        if (domanda)
            EXPECT_EQ(p.count("?"), 2) << p.dump().toStdString();
        else
            EXPECT_TRUE(p.saw("!", c.titolo)) << p.dump().toStdString();
        EXPECT_EQ(stati(), c.stati);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
    }
}

// The read beside the claim failed: the run reads the checks itself before taking the readings, and
// ships as it would have.
TEST_F(ControlliAccanto, UnaLetturaAccantoFallitaLasciaIControlliAllaCorsa)
{
    tre("", "12", "01/03/2024");
    esportazione::ProvaLetturaAccanto = [] { return false; };
    MySql::prova::Osservatore o;
    const EsitoRun e = esporta();
    esportazione::ProvaLetturaAccanto = nullptr;
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(letture(o), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
    EXPECT_TRUE(port.saw("", "con successo")) << port.dump().toStdString();
}

// Another workstation changes the table's definition while the claim's transaction holds it: the
// change waits for the claim, the read beside it waits behind the change while the claim waits for
// that read. The read gives up soon, the claim is given up, and the change goes through; the run then
// reads the checks itself and ships.
TEST_F(ControlliAccanto, UnaModificaDellaTabellaInAttesaNonFermaLaPresa)
{
    // A cluster runs the change at once on every node, undoing the transactions it meets.
    if (!qEnvironmentVariable("ZUX_TEST_DB_NODES").isEmpty()) {
        GTEST_SKIP() << "on a cluster the change does not wait for the run";
    }
    tre("", "12", "01/03/2024");
    std::unique_ptr<zt::AltraTransazione> modifica;
    bool inAttesa = false;
    esportazione::ProvaLetturaAccanto = [&] {
        modifica = zt::ModificaInAttesa(zt::testParams(dbs()->site), inAttesa);
        return true;
    };
    MySql::prova::Osservatore o;
    const EsitoRun e = esporta();
    esportazione::ProvaLetturaAccanto = nullptr;
    EXPECT_TRUE(inAttesa);
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(letture(o), (std::pair<int, int>{2, 1}));
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
    zt::ModificaPassata(modifica, siteDb());
}

} // namespace
