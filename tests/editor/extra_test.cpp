// The editor's extra functions and the surveyed tap-point pairings: what each asks, what it refuses
// and what it writes to the reading shown; the pairings listed, filtered and saved.
#include "editor/FixtureEditor.h"
#include "editor/reading/Edita_Lettura_Extra.h"
#include "editor/reading/Mappature_Pruv.h"

#include <functional>

namespace {

class Extra : public zt::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        exec(siteDb(),
             "alter table letture add column if not exists progressivo_istruzione int(10) unsigned default 0");
    }
    void TearDown() override
    {
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from censimento_prese");
        EditorTest::TearDown();
    }
    edita::LetturaExtra shown(qint64 id, const char *cliente)
    {
        edita::LetturaExtra l;
        l.id = id;
        l.cliente = QString::fromLatin1(cliente);
        l.griglia.GRIL(10, 2, "0012");
        l.griglia.GRIL(12, 2, "4455667");
        l.griglia.GRIL(13, 2, "15 7");
        l.griglia.GRIL(21, 2, "05/03/2025 08:15");
        l.griglia.GRIL(21, 3, "1112222");
        l.griglia.GRIL(1, 4, "Acqua Potabile");
        l.griglia.GRIL(2, 4, "VIA ROMA");
        l.griglia.GRIL(7, 4, "M123");
        return l;
    }
};

TEST_F(Extra, Appuntamento)
{
    struct Caso {
        const char *testo, *memorizzato;
    } casi[] = {{"05/03/2025 08:15", "2025-03-05 08:15:00"},
                {"1/2/2025 9:30", ""},
                {"31/02/2025 10:00", ""},
                {"05/03/2025 25:00", ""},
                {"05-03-2025 08:15", ""}};
    for (const Caso &c : casi)
        EXPECT_EQ(edita::AppuntamentoDaTesto(QString::fromLatin1(c.testo)), QString::fromLatin1(c.memorizzato))
            << c.testo;
    const qint64 id = lettura({});
    port.answerInput("31/02/2025 10:00");
    edita::EsitoExtra e = edita::FunzioneExtra("Nuovo appuntamento", shown(id, "ALTRO"));
    EXPECT_TRUE(port.saw("!", "Formato data/ora errato"));
    EXPECT_FALSE(e.mostraDiNuovo);
    EXPECT_EQ(colonna(id, "data_ora_appuntamento"), "");
    port.answerInput("06/03/2025 09:30");
    e = edita::FunzioneExtra("NUOVO APPUNTAMENTO", shown(id, "ALTRO"));
    EXPECT_TRUE(port.saw("", "Appuntamento aggiornato"));
    EXPECT_TRUE(e.mostraDiNuovo);
    EXPECT_EQ(colonna(id, "data_ora_appuntamento"), "2025-03-06 09:30:00");
}

TEST_F(Extra, ZonaLibroPagina)
{
    struct Caso {
        const char *nome, *cliente;
        std::function<void(zt::ScriptedPort &)> risposte;
        bool scritto, mostra;
        const char *zona, *libro, *pagina, *istruzione;
        const char *visto; // a question or message expected on the way
    };
    const Caso casi[] = {
        {"zona di quattro cifre rifiutata, poi corretta", "ACQUETORSIE",
         [](auto &p) { p.answerInput("0012").answerYes().answerInput("12").answerInput("123456").answerYes(); }, true,
         true, "12", "0", "123456", "0", "il limite massimo è 999)"},
        {"zona negativa e di qualsiasi lunghezza", "ALTRO",
         [](auto &p) { p.answerInput("-5").answerInput("77").answerInput("9").answerYes(); }, true, true, "-5", "77",
         "9", "0", "Modifiche salvate con successo"},
        {"pagina di sette cifre, rinuncia", "ALTRO",
         [](auto &p) { p.answerInput("1").answerInput("2").answerInput("1234567").answerNo(); }, false, false, "0", "0",
         "0", "0", "Pagina non valida"},
        {"libro non numerico, rinuncia", "ALTRO", [](auto &p) { p.answerInput("1").answerInput("x").answerNo(); },
         false, false, "0", "0", "0", "0", "Libro non valido"},
        {"conferma negata", "ALTRO", [](auto &p) { p.answerInput("1").answerInput("2").answerInput("3").answerNo(); },
         false, true, "0", "0", "0", "0", "Salvataggio modifiche"},
        {"istruzione", "BOVINTA_ENERGIA",
         [](auto &p) { p.answerInput("1").answerInput("2").answerInput("3").answerInput("44").answerYes(); }, true,
         true, "1", "2", "3", "44", "Modifiche salvate con successo"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = lettura({});
        zt::ScriptedPort p;
        c.risposte(p);
        const edita::EsitoExtra e = edita::FunzioneExtra("Modifica Zona Libro Pagina", shown(id, c.cliente));
        EXPECT_EQ(e.mostraDiNuovo, c.mostra);
        EXPECT_TRUE(p.saw("?", QString::fromUtf8(c.visto)) || p.saw("", QString::fromUtf8(c.visto)))
            << p.dump().toStdString();
        EXPECT_EQ(colonna(id, "zona"), QString::fromLatin1(c.zona));
        EXPECT_EQ(colonna(id, "libro"), QString::fromLatin1(c.libro));
        EXPECT_EQ(colonna(id, "pagina"), QString::fromLatin1(c.pagina));
        EXPECT_EQ(colonna(id, "progressivo_istruzione"), QString::fromLatin1(c.istruzione));
        EXPECT_EQ(p.saw("", "Modifiche salvate con successo"), c.scritto);
    }
}

TEST_F(Extra, AnagraficaCivicoEOrdine)
{
    const qint64 id = lettura({});
    const qint64 altra = lettura({{"sequenza", 2}});
    port.answerInput("")
        .answerYes()
        .answerInput("M9")
        .answerChoiceText("Metano")
        .answerInput("cantina")
        .answerChoiceText("kWh")
        .answerYes();
    edita::EsitoExtra e = edita::FunzioneExtra("Modifica Anagrafica", shown(id, "BRUV"));
    EXPECT_TRUE(port.saw("?", "Matricola Nulla")) << port.dump().toStdString();
    EXPECT_TRUE(e.unitaScelta);
    EXPECT_EQ(e.unita, "kWh");
    ASSERT_EQ(e.celle.size(), 3);
    EXPECT_EQ(e.celle[0].riga, 7);
    EXPECT_EQ(e.celle[0].testo, "M9");
    EXPECT_EQ(colonna(id, "matricola"), "M9");
    EXPECT_EQ(colonna(id, "utente"), "Metano");
    EXPECT_EQ(colonna(id, "indirizzo"), "cantina");
    EXPECT_EQ(colonna(id, "extra"), "kWh");
    EXPECT_EQ(colonna(altra, "matricola"), "M123");

    port.clear();
    port.answerInput(" ");
    e = edita::FunzioneExtra("Nuova anagrafica Indirizzo al Civico", shown(id, "ALTRO"));
    EXPECT_TRUE(port.saw("!", "Azione annullata"));
    EXPECT_TRUE(e.celle.isEmpty());
    port.answerInput("12/A");
    e = edita::FunzioneExtra("Nuova anagrafica Indirizzo al Civico", shown(id, "ALTRO"));
    ASSERT_EQ(e.celle.size(), 2);
    EXPECT_EQ(e.celle[0].colonna, 5);
    EXPECT_EQ(e.celle[0].testo, "VIA ROMA");
    EXPECT_EQ(e.celle[1].testo, "12/A");
    EXPECT_FALSE(e.mostraDiNuovo);

    port.clear();
    port.answerInput("x").answerYes().answerInput("20").answerInput("8").answerYes();
    e = edita::FunzioneExtra("Modifica ordine vie e civici", shown(id, "ALTRO"));
    EXPECT_TRUE(port.saw("?", "Ordine via non valido"));
    EXPECT_EQ(port.requests.first().value, "15");
    EXPECT_EQ(colonna(id, "ordine_vie"), "20");
    EXPECT_EQ(colonna(id, "ordine_civici"), "8");
    EXPECT_EQ(colonna(altra, "ordine_vie"), "0");
    // A reading deleted meanwhile: the operator is told that nothing was written.
    exec(siteDb(), QString("delete from letture where id=%1").arg(id));
    port.clear();
    port.answerInput("1").answerInput("2").answerYes();
    edita::FunzioneExtra("Modifica ordine vie e civici", shown(id, "ALTRO"));
    EXPECT_TRUE(port.saw("!", "non esiste più")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "Modifiche salvate con successo"));
    // Any other choice does nothing.
    port.clear();
    EXPECT_FALSE(edita::FunzioneExtra("", shown(id, "ALTRO")).mostraDiNuovo);
    EXPECT_TRUE(port.requests.isEmpty());
}

TEST_F(Extra, MappatureFiltrateEOrdinate)
{
    exec(siteDb(), "insert into censimento_prese (progressivo, sequenza, codice_presa, stacco, matricola, "
                   "matricola_nuova, lettura) values (40, 1, 'P2', 'S1', 'M1', 'N1', '10'), (40, 2, 'P1', 'S1', 'M2', "
                   "'', '20'), (40, 3, 'P1', 'T''2', 'M3', '', '30'), (41, 1, 'P1', 'S1', 'M4', '', '40')");
    struct Caso {
        const char *stacco, *presa;
        QStringList matricole;
    } casi[] = {{"", "", {"M1", "M2", "M3"}},
                {"S1", "", {"M2", "M1"}},
                {"", "P1", {"M2", "M3"}},
                {"T'2", "P1", {"M3"}},
                {"S9", "P1", {}}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.stacco) + "/" + c.presa);
        QList<QStringList> righe;
        ASSERT_TRUE(
            edita::CaricaMappature("40", QString::fromLatin1(c.stacco), QString::fromLatin1(c.presa), 3, righe));
        QStringList matricole;
        for (const QStringList &r : righe) {
            EXPECT_EQ(r.size(), 21);
            matricole << r[10];
        }
        if (c.stacco[0] || c.presa[0])
            EXPECT_EQ(matricole, c.matricole);
        else {
            matricole.sort();
            EXPECT_EQ(matricole, c.matricole);
        }
    }
    EXPECT_EQ(edita::IntestazioneMappature().size(), 21);
    EXPECT_EQ(edita::IntestazioneMappature().value(20), "Stacco N.");
    EXPECT_EQ(edita::NomeFileMappature("40", QDateTime(QDate(2025, 3, 5), QTime(8, 5, 9))),
              "Mappature_Pruv_Lav_40_20250305_080509.xlsx");
}

} // namespace
