// The check work order of TESK on the test databases: the marked shipped readings come back under
// contract and client 1 with the first visit's results, the operator's description names it, and a
// refusal or an empty selection writes nothing.

#include "fieldwork/FixtureDerivate.h"
#include "fieldwork/derived/Verifiche_Tesk.h"

#include <QDate>

namespace {

// Four readings of which two qualify: 1 and 4 are both shipped (SPE) and marked. Reading 2 is
// shipped but not marked, and 3 is marked but still LET, so each fails one of the two conditions.
// Reading 4 also carries an end date, to show that it is not copied.
class Verifiche : public zt::DerivateDbTest {
protected:
    void SetUp() override
    {
        zt::DerivateDbTest::SetUp();
        lettura(1, "stato='SPE', flag_controllata='1', segn1='R', flag_foto_4=1, utente_nuovo='BIANCHI'");
        lettura(2, "stato='SPE', flag_controllata='0'");
        lettura(3, "stato='LET', flag_controllata='1'");
        lettura(4, "stato='SPE', flag_controllata='1', data_fine='01/01/2024'");
    }
    derivate::Aperta aperta()
    {
        // The open work order belongs to client 7, which differs from the client 1 expected on the
        // new rows, so a value copied from the source would show.
        derivate::Aperta a;
        a.azienda = "TESK";
        a.enteId = 7;
        a.sede = 1;
        a.numero = Sorgente;
        a.id = IdSorgente;
        return a;
    }
};

TEST_F(Verifiche, TheMarkedShippedReadingsMakeACheckWorkOrder)
{
    // The answers are queued before the call and used in order: first the confirmation, then the
    // description.
    port.answerYes().answerInput("  Verifiche di giugno ");
    verifiche::CreaLavorazionePerVerificheTESK(aperta());
    EXPECT_TRUE(port.saw("", "Processo concluso con successo")) << port.dump().toStdString();
    // The new work order takes the number after the source, here 41 after 40.
    const qint64 numero = Sorgente + 1;
    // The source sorts first, so its row is the one compared: it keeps its own name and client 7,
    // and its lavorazione_ripasso now holds the id of the new work order.
    EXPECT_EQ(valore(true, QString("select concat('[', lavorazione_nome, ']|', ente, '|', lavorazione_ripasso) from "
                                   "lavorazione where lavorazione_progressivo in (%1, %2) order by "
                                   "lavorazione_progressivo")
                               .arg(Sorgente)
                               .arg(numero)),
              valore(true, QString("select concat('[Giro di maggio]|7|', lavorazione_id) from lavorazione where "
                                   "lavorazione_progressivo=%1")
                               .arg(numero)));
    // The description is stored untrimmed. Its closing space and the space that opens the added
    // text give the two spaces before "dalla".
    EXPECT_EQ(
        valore(true, QString("select lavorazione_nome from lavorazione where lavorazione_progressivo=%1").arg(numero)),
        "  Verifiche di giugno  dalla lavorazione: 40");
    EXPECT_EQ(pdr(numero), (QStringList{"1", "4"}));
    // concat_ws skips nulls, so the empty place between the two bars proves that flag_controllata
    // is an empty string and not null. The new reading is therefore unmarked, while the sign, the
    // value, the photo flag and the new user are kept.
    EXPECT_EQ(
        valore(false, QString("select concat_ws('|', stato, codice_ente, appalto_id, periodicita, segn1, lettura, "
                              "flag_foto_4, utente_nuovo, flag_controllata, censimenti) from letture where "
                              "progressivo=%1 and pdr=1")
                          .arg(numero)),
        "NUL|1|1|M|R|123|1|BIANCHI||" + QString(100, '0'));
    // concat gives null if any part is null, so "[]" means an end date that is empty but not null.
    EXPECT_EQ(
        valore(false,
               QString("select concat('[', data_fine, ']') from letture where progressivo=%1 and pdr=4").arg(numero)),
        "[]");
    // Row 90 is there before the run, so leaving it out selects the load file made for the new
    // work order.
    EXPECT_EQ(valore(false, "select concat_ws('|', caricofile_nome, caricofile_data, caricofile_ente_id, "
                            "caricofile_appalto_id) from caricofile where caricofile_id <> 90"),
              "Verifiche_Tesk_Lav_40_" + QDate::currentDate().toString("ddMMyyyy") + "|" +
                  QDate::currentDate().toString("dd/MM/yyyy") + "|1|1");
    // A second run makes a second check work order with the same readings and links that one.
    port.clear();
    // The first run left the source readings shipped and marked, so they qualify again. The new
    // work order is number 42, and its id replaces that of 41 in the source's link.
    port.answerYes().answerInput("Ancora");
    verifiche::CreaLavorazionePerVerificheTESK(aperta());
    EXPECT_EQ(pdr(numero + 1), (QStringList{"1", "4"}));
    EXPECT_EQ(collegamento(), valore(true, QString("select lavorazione_id from lavorazione where "
                                                   "lavorazione_progressivo=%1")
                                               .arg(numero + 1)));
}

// The cases share one database and run in order. The last one removes the marks from the readings,
// so it has to stay last: a case added after it would find nothing to check.
TEST_F(Verifiche, ARefusalOrNothingToCheckWritesNothing)
{
    struct Caso {
        const char *nome;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *messaggio;
    } casi[] = {
        {"No", [](zt::ScriptedPort &p) { p.answerNo(); }, nullptr},
        {"blank description", [](zt::ScriptedPort &p) { p.answerYes().answerInput("   "); },
         "E' obbligatorio inserire una descrizione per la nuova lavorazione delle verifiche!"},
        {"cancelled description", [](zt::ScriptedPort &p) { p.answerYes().cancel(); },
         "E' obbligatorio inserire una descrizione per la nuova lavorazione delle verifiche!"},
        {"nothing marked", [](zt::ScriptedPort &p) { p.answerYes().answerInput("Verifiche"); },
         "Impossibile proseguire, Non ci sono utenze con stato = SPE e contrassegnate con 1 per le verifiche nella "
         "lavorazione: 40"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (QString(c.nome) == "nothing marked")
            exec(siteDb(), "update letture set flag_controllata='0'");
        c.risposte(port);
        verifiche::CreaLavorazionePerVerificheTESK(aperta());
        if (c.messaggio) {
            EXPECT_TRUE(port.saw("", c.messaggio)) << port.dump().toStdString();
        }
        EXPECT_EQ(lavorazioni(), "1");
        // The one load file is the row present from the start, as the one work order above is the
        // source.
        EXPECT_EQ(valore(false, "select count(*) from caricofile"), "1");
        EXPECT_EQ(collegamento(), "0");
        // No answer may be left over. In the "nothing marked" case this shows that the description
        // is asked for before the readings are looked up.
        EXPECT_EQ(port.pendingAnswers(), 0);
        port.clear();
    }
}

} // namespace
