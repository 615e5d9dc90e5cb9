// The numbering of a work order's read meters by the tap-point code the readers found on site.

#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "startup/main_prg_Globali.h"
#include "tools/surveys/Numerazione_Punti_Erogazione.h"

#include <gtest/gtest.h>

using namespace punti_erogazione;

TEST(NumerazionePuntiErogazione, CodesAndNumbers)
{
    // A code is one to seven digits once the blanks around it are dropped: " 1234567 " passes and
    // the eight digits of 12345678 do not. Letters, a dot, a sign or nothing at all are refused.
    const std::pair<const char *, bool> codici[] = {{"12", true},   {" 1234567 ", true}, {"12345678", false},
                                                    {"12A", false}, {"", false},         {"1.5", false},
                                                    {"-12", false}};
    for (const auto &[codice, valido] : codici)
        EXPECT_EQ(CodicePresaValido(codice), valido) << codice;
    // Numbers go up by ten. After 32760 the next would be 32770, past the 32767 of a signed 16-bit
    // number, so 0 is returned to say that there is none left.
    EXPECT_EQ(NumeroSeguente(1010), 1020);
    EXPECT_EQ(NumeroSeguente(32750), 32760);
    EXPECT_EQ(NumeroSeguente(32760), 0);
}

// Runs the numbering on the real site database and clears the program's globals after each test,
// since a work order or selection left set would change what the next one does.
class NumerazioneDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // Needed before Chiama can find the function by its name.
        Registra();
        // The column holding the numbers may be missing from the table; adding it conditionally
        // lets the setup run before every test.
        exec(siteDb(), "alter table letture add column if not exists base_di_computo varchar(8) default ''");
        exec(siteDb(), "delete from letture");
    }
    void TearDown() override
    {
        funzioni_speciali::ConsoleAperta = {};
        main_prg::Azienda.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::LavorazioneCorrente.clear();
        zt::ProgramDbTest::TearDown();
    }
    // id, state, pdr, code
    void letture(const QString &valori)
    {
        exec(siteDb(), "insert into letture (id, progressivo, sequenza, stato, pdr, ubicazione_nuova, base_di_computo) "
                       "values " +
                           valori);
    }
    // The whole table as one string, such as "1=1010 2=". A reading without a number shows nothing
    // after the equals sign.
    QString numeri()
    {
        return scalar(siteDb(), "select group_concat(concat(id, '=', base_di_computo) order by id separator ' ') "
                                "from letture");
    }
};

TEST_F(NumerazioneDb, EachCodesReadingsFrom1010)
{
    // Readings 1 and 3 share code 12, one of them with a leading blank, and 2 has 15. The others
    // must keep x, y and z: 4 is not in state LET, 5 has code 0 and 6 belongs to work order 59.
    letture("(1, 58, 1, 'LET', '3001', '12', ''), (2, 58, 2, 'LET', '3002', '15', ''), (3, 58, 3, 'LET', '3003', ' "
            "12', ''),"
            "(4, 58, 4, 'SPE', '3004', '12', 'x'), (5, 58, 5, 'LET', '3005', '0', 'y'), (6, 59, 1, 'LET', '3006', "
            "'12', 'z')");
    const EsitoNumerazione e = NumeraPuntiErogazione("58");
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.numerate, 3);
    // The two readings of 12 take 1010 and 1020 in the database's order; 15 starts again.
    const QString n = numeri();
    EXPECT_TRUE(n == "1=1010 2=1010 3=1020 4=x 5=y 6=z" || n == "1=1020 2=1010 3=1010 4=x 5=y 6=z") << n.toStdString();
}

TEST_F(NumerazioneDb, AWrongCodeStopsTheRunAtItsReading)
{
    // Both wrong codes, one too long and one with a letter, come after the two readings of code 5.
    // These keep 1010 and 1020 when the run stops: the numbers already given are not taken back.
    struct Caso {
        const char *codice;
        const char *attesi;
    } casi[] = {{"55555555", "1=1010 2=1020 3="}, {"9A", "1=1010 2=1020 3="}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        exec(siteDb(), "delete from letture");
        letture(QString("(1, 58, 1, 'LET', '3001', '5', ''), (2, 58, 2, 'LET', '3002', '5', ''), "
                        "(3, 58, 3, 'LET', '3003', '%1', '')")
                    .arg(c.codice));
        const EsitoNumerazione e = NumeraPuntiErogazione("58");
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.testo, "Attenzione! Codice presa errato in corssipondenza del pdr 3003. Procedura interrotta");
        EXPECT_EQ(e.numerate, 2);
        EXPECT_EQ(numeri(), c.attesi);
    }
    // Nothing to number.
    EXPECT_EQ(NumeraPuntiErogazione("77").testo, "la procedura ha generato un errore ");
}

TEST_F(NumerazioneDb, OnlyItsInstallationAndAnOpenWorkOrder)
{
    letture("(1, 58, 1, 'LET', '3001', '12', '')");
    // The permission check comes first: the warning is about the installation although no work
    // order is selected either.
    main_prg::Azienda = "ALTRA";
    funzioni_speciali::Chiama("GeneraPuntoErogazione");
    EXPECT_TRUE(port.saw("!", "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità"));
    main_prg::Azienda = "LINEA_BULMO";
    port.clear();
    funzioni_speciali::Chiama("GeneraPuntoErogazione");
    EXPECT_TRUE(port.saw("!", "Non hai selezionato alcuna lavorazione")) << port.dump().toStdString();
    // The closing message appears even when nothing was selected, so it does not prove that
    // numbering took place; the untouched reading below does.
    EXPECT_EQ(port.lastMessageText(), "Procedura Conclusa");
    EXPECT_EQ(numeri(), "1=");
    // The console supplies the selected rows through this callback. The work order numbered is the
    // first field, 58.
    funzioni_speciali::ConsoleAperta.lavorazioniSelezionate = [] {
        return QList<Fuzioni::RigaLavorazione>{{"58", "3", "LAV 58", ""}};
    };
    main_prg::AppaltoCorrente = "7";
    port.clear();
    funzioni_speciali::Chiama("GeneraPuntoErogazione");
    EXPECT_EQ(port.lastMessageText(), "Procedura Conclusa") << port.dump().toStdString();
    EXPECT_EQ(numeri(), "1=1010");
}
