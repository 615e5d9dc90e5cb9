// The database server killed (SIGKILL) in the middle of an import: the run tells it once, in one
// message that says what was kept and what is left; whatever the run could not undo or finish stays
// named in its mark, and the next start, with the server back, does it.

#include "import/FixtureImportazione.h"
#include "import/VistaCheUccide.h"
#include "import/run/Copia_Letture.h"
#include "import/run/Importazione_InCorso.h"
#include "support/ServerProprio.h"

#include <QFileInfo>

using namespace importazione;

namespace {

// The expected messages below spell out 3000, so a change here must be made there too.
constexpr int Letture = 3000;

} // namespace

class ImportaServerCaduto : public zt::SuServerProprio<zt::ImportazioneDbTest> {
protected:
    // Both values are global and would carry over into later tests. The hook also captures the
    // fixture, so it must be cleared before the fixture is gone.
    void TearDown() override
    {
        PassoImportazione = {};
        RighePerBlocco = 50000;
        SuServerProprio::TearDown();
    }

    // Each row is 38 characters wide: "M" with nine digits, the name padded to 20 and an
    // eight-digit reading. Row 7 is "M000000007", "UTENTE 7" with its padding, then "00000007".
    void consegnaGiro()
    {
        QStringList righe;
        for (int i = 1; i <= Letture; ++i)
            righe << QString("M%1").arg(i, 9, 10, QChar('0')) + QString("UTENTE %1").arg(i).leftJustified(20) +
                         QString("%1").arg(i, 8, 10, QChar('0'));
        consegna(30, "GIRO.TXT", righe);
    }

    // Counts the tables named importazione_letture_ plus a suffix. The escaped underscores are
    // literal in LIKE, so importazione_letture itself is not counted.
    QString tabelleDellaCorsa()
    {
        return scalar(siteDb(), "select count(*) from information_schema.tables where table_schema=database() and "
                                "table_name like 'importazione\\_letture\\_%'");
    }
};

TEST_F(ImportaServerCaduto, WhatTheRunCouldNotUndoOrFinishIsDoneByTheNextStart)
{
    // Each case kills the server at another point. Only at "conteggi" are the readings already
    // committed, so only there does the next start complete the import; in the others it undoes
    // it.
    struct Caso {
        const char *passo; // "" while the file is read
        bool copiata;      // the copy had committed when the server died
    } casi[] = {{"", false}, {"staging", false}, {"finiture", false}, {"copia", false}, {"conteggi", true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(*c.passo ? c.passo : "lettura");
        // The counts at the end of each turn are exact, so nothing of the previous case may
        // remain.
        exec(mainDb(), "delete from lavorazione");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        port.clear();
        contrattoFisso(30, "Acquedotto");
        consegnaGiro();
        // With 500 rows to a block the 3000 readings take six blocks, not one.
        RighePerBlocco = 500;
        zt::VistaCheUccide v;
        const QString passo = c.passo;
        // The reading phase is interrupted through the view's progress bar, the later phases
        // through the hook that receives the name of each step.
        if (passo.isEmpty())
            v.barra.uccidi = [this] { server().uccidi(); };
        else
            PassoImportazione = [this, passo](const char *n) {
                if (passo == QLatin1String(n))
                    server().uccidi();
            };
        port.answerYes();
        ImportaLetture(tutti(), v);
        // Cleared at once, so that nothing run later in the turn can kill the restarted server.
        PassoImportazione = {};
        EXPECT_FALSE(port.saw("", "Importazione conclusa con successo")) << port.dump().toStdString();
        // One message for the outage, in the program's words.
        EXPECT_EQ(port.count("#") + port.count("!"), 1) << port.dump().toStdString();
        EXPECT_TRUE(port.lastMessageText().startsWith("Il server del database non risponde: "))
            << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", c.copiata ? "Le 3000 letture sono state importate nella lavorazione 1.\r\nI "
                                              "conteggi della lavorazione verranno ricalcolati al prossimo avvio"
                                            : "Nessuna lettura è stata importata: i file restano nella cartella di "
                                              "importazione.\r\nL'importazione verrà completata o annullata al "
                                              "prossimo avvio"))
            << port.dump().toStdString();
        EXPECT_FALSE(port.dump().contains("Contattare l'assistenza")) << port.dump().toStdString();
        // The mark stays for what the dead server kept the run from doing.
        EXPECT_TRUE(ImportazioneInSospeso());

        ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
        QString log;
        // The recovery is called directly, as the next start would do, and its log must tell which
        // of the two ways it took.
        ASSERT_TRUE(RipristinaImportazioneInterrotta(&log));
        EXPECT_TRUE(log.contains(c.copiata ? "completata" : "annullata")) << log.toStdString();
        EXPECT_FALSE(ImportazioneInSospeso());
        EXPECT_EQ(tabelleDellaCorsa(), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from importazione_letture"), "0");
        if (c.copiata) {
            // The expected "1|1|3000" means one work order, marked as imported, with its NULLE
            // count recalculated to all the readings.
            EXPECT_EQ(scalar(mainDb(), "select concat_ws('|', count(*), max(lavorazione_importata), max(NULLE)) from "
                                       "lavorazione"),
                      "1|1|" + QString::number(Letture));
            EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "1");
            // The join counts only readings whose indice_file leads to an existing caricofile row,
            // so an orphan would lower the total.
            EXPECT_EQ(scalar(siteDb(), "select count(*) from letture l join caricofile c on "
                                       "c.caricofile_id=l.indice_file"),
                      QString::number(Letture));
            EXPECT_FALSE(QFileInfo::exists(cartellaContratto(30) + "/GIRO.TXT"));
        } else {
            EXPECT_EQ(scalar(mainDb(), "select count(*) from lavorazione"), "0");
            EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "0");
            EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), "0");
            // The file is still in the folder, so the same round can be imported again.
            EXPECT_TRUE(QFileInfo::exists(cartellaContratto(30) + "/GIRO.TXT"));
        }
    }
}

// While the undoing of a dead run cannot be done, no other import starts on this workstation: its
// mark would be lost.
TEST_F(ImportaServerCaduto, NoImportStartsWhileTheLastOneCannotBeUndone)
{
    contrattoFisso(30, "Acquedotto");
    consegnaGiro();
    // Dying at "staging" leaves a run to be undone, with its mark set.
    PassoImportazione = [this](const char *n) {
        if (QLatin1String(n) == QLatin1String("staging"))
            server().uccidi();
    };
    port.answerYes();
    ImportaLetture(tutti(), vista);
    PassoImportazione = {};
    ASSERT_TRUE(ImportazioneInSospeso());
    port.clear();
    // The server is still down, so the pending undo fails and this import must stop before it
    // replaces the mark.
    const EsitoImportazione e = ImportaLetture(tutti("Altro giro"), vista);
    EXPECT_FALSE(e.conclusa);
    EXPECT_TRUE(port.saw("#", "non è ancora stata annullata o completata")) << port.dump().toStdString();
    EXPECT_TRUE(ImportazioneInSospeso());
    ASSERT_TRUE(riavviaServer()) << server().errore().toStdString();
    port.clear();
    // No recovery is called here: the import itself first settles the pending run. One work order,
    // one file and 3000 readings afterwards show that nothing of the first attempt was left or
    // counted twice.
    const EsitoImportazione dopo = importa(tutti("Altro giro"));
    EXPECT_TRUE(dopo.conclusa) << port.dump().toStdString();
    EXPECT_EQ(scalar(mainDb(), "select group_concat(lavorazione_nome) from lavorazione"), "Altro giro");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture"), QString::number(Letture));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from caricofile"), "1");
}
