// The anomalous-consumption notices: which readings become notices (once per reading and branch),
// the values a notice takes, and the notice server on a loopback stub, whose failed call is never
// read as its answer; the console's question and what a No leaves.

#include "import/FixtureFileEnte.h"

#include "support/LocalServer.h"
#include "support/ScriptedPort.h"
#include "support/TestFiles.h"

#include "fieldwork/notices/Consumi_Anomali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QUrl>

using namespace consumi_anomali;

namespace {

// A fixed date lets data_importazione be compared as text, "10/06/2030". The firm and branch names
// given here are written into each notice as well.
const Ambiente Qui{"BASE", "SEDE NORD", "3", QDate(2030, 6, 10)};

class ConsumiAnomali : public zt::FileEnteDb {
protected:
    // The order of the updates matters: the one without a condition makes the readings eligible,
    // then ids 2 to 5 lose one requirement each. Work order 12 is left with four that qualify,
    // sequences 1, 6, 7 and 8.
    void SetUp() override
    {
        zt::FileEnteDb::SetUp();
        exec(siteDb(), "delete from avvisi_consumi_anomali");
        // Has to run before id 5 is given index 99, which this update would otherwise put back to
        // 70.
        exec(siteDb(), "update letture set indice_file = 70 where progressivo = 12");
        exec(siteDb(), "update letture set indice_file = 80 where progressivo = 13");
        // Above the maximum, marked, by e-mail: the readings that become notices unless a case says.
        exec(siteDb(), "update letture set flag = 'A', flag_controllata = 'C', modalita_preavviso = 2, "
                       "contatto_preavviso = 'a@b.it', consumo = '120', segn1 = 'AN'");
        // Apostrophes in the name and the address show that the copy keeps them. They are doubled
        // only for the SQL literal; the notice reads D'ANGELO ALDO.
        exec(siteDb(), "update letture set utente = 'D''ANGELO ALDO', indirizzo = 'VIA DELL''ORTO' where id = 1");
        exec(siteDb(), "update letture set modalita_preavviso = 1 where id = 2");
        exec(siteDb(), "update letture set flag = '' where id = 3");
        exec(siteDb(), "update letture set flag_controllata = '' where id = 4");
        // No imported file goes with index 99, so this reading stays out although its flag, mark
        // and contact mode are right.
        exec(siteDb(), "update letture set indice_file = 99 where id = 5");
    }
    QString valore(const QString &sql) { return righe(siteDb(), sql).value(0); }
    QStringList avvisi()
    {
        // The branch comes first in the order so that the notices of two branches would not
        // interleave; within a branch they follow the reading sequence.
        return righe(siteDb(), "select nome_ditta, nome_sede, nome_file, lavorazione_id, sequenza, pdr, utente, "
                               "indirizzo, modalita_preavviso, contatto_preavviso, consumo, segn1, stato, "
                               "data_importazione, codice_ente, flag_contrassegno from avvisi_consumi_anomali "
                               "order by nome_sede, sequenza");
    }
};

TEST_F(ConsumiAnomali, TheMarkedEmailReadingsBecomeNoticesOncePerBranch)
{
    const EsitoCarico e = CaricaAvvisi("12", Qui);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.inseriti, 4);
    EXPECT_EQ(avvisi(), (QStringList{
                            "BASE|SEDE NORD|CONSEGNA_12.TXT|7|1|880001|D'ANGELO ALDO|VIA DELL'ORTO|2|a@b.it|120|AN|"
                            "DA AVVISARE|10/06/2030|5|C",
                            "BASE|SEDE NORD|CONSEGNA_12.TXT|7|6|880006|GIALLI PIA||2|a@b.it|120|AN|DA AVVISARE|"
                            "10/06/2030|5|C",
                            "BASE|SEDE NORD|CONSEGNA_12.TXT|7|7|880007|BRUNI EVA||2|a@b.it|120|AN|DA AVVISARE|"
                            "10/06/2030|5|C",
                            "BASE|SEDE NORD|CONSEGNA_12.TXT|7|8|880008|BIANCO UGO||2|a@b.it|120|AN|DA AVVISARE|"
                            "10/06/2030|5|C",
                        }))
        << "SMS, no 'A', no mark, no imported file and the other work order stay out";
    EXPECT_EQ(TestoCarico(e.inseriti),
              QString::fromUtf8("Sono state inserite 4 nuove utenze oggetto di avviso, si può procedere al lancio"));

    // Once more: nothing new. A reading marked since is added; another branch has notices of its own.
    const EsitoCarico ancora = CaricaAvvisi("12", Qui);
    EXPECT_EQ(ancora.inseriti, 0);
    EXPECT_EQ(TestoCarico(0), "Non sono state trovate nuove utenze con consumo anomalo");
    // Id 4 lacked only the mark, so setting it makes this the one reading the next load adds.
    exec(siteDb(), "update letture set flag_controllata = 'C' where id = 4");
    EXPECT_EQ(CaricaAvvisi("12", Qui).inseriti, 1);
    Ambiente altra = Qui;
    altra.sedeNome = "SEDE SUD";
    // The second branch starts with no notices and takes all five eligible readings, the first
    // four and id 4. With the 4 + 1 of SEDE NORD that gives the 10 rows counted below.
    EXPECT_EQ(CaricaAvvisi("12", altra).inseriti, 5);
    EXPECT_EQ(valore("select count(*) from avvisi_consumi_anomali"), "10");
}

TEST_F(ConsumiAnomali, AFailedCopyIsAnErrorAndWritesNothing)
{
    // The notice of the seventh reading is refused: the ones before it are not kept either.
    exec(siteDb(), "create trigger guasto before insert on avvisi_consumi_anomali for each row begin if "
                   "new.sequenza = 7 then signal sqlstate '45000' set message_text = 'avviso rifiutato'; end if; end");
    const EsitoCarico e = CaricaAvvisi("12", Qui);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.tipo, "#");
    // The text carries the database's own message, while the title says which function failed.
    EXPECT_TRUE(e.testo.contains("avviso rifiutato")) << e.testo.toStdString();
    EXPECT_TRUE(e.titolo.startsWith("Errore nella funzione speciale di caricamento del file degli utenti con consumi "
                                    "anomali per "))
        << e.titolo.toStdString();
    EXPECT_EQ(valore("select count(*) from avvisi_consumi_anomali"), "0");
}

TEST_F(ConsumiAnomali, TheServersAnswerIsReadOnlyWhenItAnswered)
{
    // The base address may end with a slash or not: both forms give a single slash before
    // "preavvisi".
    EXPECT_EQ(IndirizzoLancio("http://avvisi.example/", "3"),
              "http://avvisi.example/preavvisi/invio_avvisi_consumi_anomali.php?stato=1&sede=3");
    // The branch id is percent-encoded, so a space or an "&" in it stays inside the sede value and
    // adds no parameter to the query.
    EXPECT_EQ(IndirizzoLancio("http://avvisi.example", "3 &x=1"),
              "http://avvisi.example/preavvisi/invio_avvisi_consumi_anomali.php?stato=1&sede=3%20%26x%3D1");
    // A blank base address gives an empty result instead of a path without a server.
    EXPECT_EQ(IndirizzoLancio("  ", "3"), "");

    // chiamata says that the page answered, riuscito that the answer reports no error. An "ERRORE"
    // body with status 200 is therefore called but not successful, and its text is kept. With
    // status 500 both are false and the body is dropped, even though it reads like a good answer.
    // Each <BR>, in either case, becomes a comma and two spaces.
    struct Caso {
        const char *nome;
        int stato;
        const char *corpo;
        bool chiamata, riuscito;
        const char *risposta;
    };
    const Caso casi[] = {
        {"due righe", 200, "Avvisi inviati: 4<BR>In coda: 0", true, true, "Avvisi inviati: 4,  In coda: 0"},
        {"errore del server", 200, "ERRORE: nessun avviso<br>", true, false, "ERRORE: nessun avviso,  "},
        {"stato di errore", 500, "Avvisi inviati: 4", false, false, ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The stub takes the status and the body as arguments, so each case starts a server of its
        // own.
        zt::LocalServer server(zt::testDataPath("fieldwork/avvisi_stub.py"), {QString::number(c.stato), c.corpo});
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        const EsitoLancio l = LanciaAvvisi(IndirizzoLancio(server.url("/"), "3"), PaginaWeb());
        EXPECT_EQ(l.chiamata, c.chiamata) << l.errore.toStdString();
        EXPECT_EQ(l.riuscito, c.riuscito);
        EXPECT_EQ(l.risposta.toStdString(), c.risposta);
        if (!c.chiamata) {
            EXPECT_FALSE(l.errore.isEmpty());
        }
    }
    // Nothing listens on this port, so the call fails before any status arrives. The outcome is
    // the same as for status 500: not called, not successful, no answer.
    const EsitoLancio nessuno =
        LanciaAvvisi(IndirizzoLancio("http://127.0.0.1:" + QString::number(zt::unusedPort()), "3"), PaginaWeb());
    EXPECT_FALSE(nessuno.chiamata);
    EXPECT_FALSE(nessuno.riuscito);
    EXPECT_EQ(nessuno.risposta, "");
}

TEST_F(ConsumiAnomali, TheConsoleAsksBeforeCallingTheServer)
{
    // CaricaConsumiAnomali takes no arguments: the branch id set here is the one that appears in
    // the address requested after the Yes.
    main_prg::Sede_Nome = "SEDE NORD";
    main_prg::Sede_id = "3";
    zt::LocalServer server(zt::testDataPath("fieldwork/avvisi_stub.py"), {"200", "Avvisi inviati: 4<BR>In coda: 0"});
    ASSERT_TRUE(server.ok()) << server.error().toStdString();
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_preavvisi_base", server.url("/"));
    // Asks the stub which requests it has received. The stub leaves this query out of its list,
    // which is why the second check finds the launch address alone after an earlier look.
    const auto chieste = [&server] {
        QString corpo, errore;
        PaginaWeb()(server.url("/requests"), corpo, errore);
        return corpo;
    };
    {
        // Each run has its own port, so boxes shown after the No cannot satisfy the checks made
        // after the Yes.
        zt::ScriptedPort p;
        p.answerNo();
        // A No still returns true: the load has succeeded and its four notices stay stored,
        // waiting to be sent.
        EXPECT_TRUE(CaricaConsumiAnomali());
        EXPECT_TRUE(p.saw("!", "Sono state inserite 4")) << p.dump().toStdString();
        EXPECT_TRUE(p.saw("?", "Lancio avvisi di consumo anomalo ALTO")) << p.dump().toStdString();
        EXPECT_EQ(chieste(), "") << "a No calls no page";
        EXPECT_EQ(valore("select group_concat(distinct stato) from avvisi_consumi_anomali"), "DA AVVISARE");
    }
    {
        zt::ScriptedPort p;
        p.answerYes();
        // The launch is offered even when the load adds nothing, so notices left by an earlier No
        // can still be sent.
        EXPECT_TRUE(CaricaConsumiAnomali());
        EXPECT_TRUE(p.saw("!", "Non sono state trovate nuove utenze")) << p.dump().toStdString();
        EXPECT_EQ(p.lastMessageText(), "Avvisi inviati: 4,  In coda: 0");
        EXPECT_EQ(chieste(), "/preavvisi/invio_avvisi_consumi_anomali.php?stato=1&sede=3");
    }
    // The setting and the branch globals outlive the test, so they are emptied to keep later tests
    // from using this stub's address.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_preavvisi_base", "");
    main_prg::Sede_Nome.clear();
    main_prg::Sede_id.clear();
}

} // namespace
