// The file of ready-made notice statements: only single updates of the readings' notice columns with a
// condition are taken, rebuilt with bound values; anything else refuses the whole file; the statements
// run in one transaction, only for an administrator, after the operator confirms them.

#include "import/FixtureRecupero.h"

#include "import/recovery/Recupero_Importatore.h"
#include "import/recovery/Recupero_Istruzioni.h"
#include "support/LogCatturato.h"

using namespace recupero;

// Needs no database: the parser turns a line into a statement with placeholders and a separate
// list of values, and this checks both.
TEST(IstruzioniPreavviso, OnlyAnUpdateOfTheNoticeColumnsWithAConditionIsTaken)
{
    // `valori` holds the bound values joined by `|`, in the order of the placeholders: first those
    // of the set list, then those of the condition.
    struct Caso {
        const char *riga;
        const char *sql; // empty: refused
        const char *valori;
    };
    // Unquoted numbers lose their leading zeros (`00123` becomes 123) while quoted text keeps them
    // (`0039333`). Both ways of escaping a quote, doubled or with a backslash, give a single one.
    // NULL may be assigned but not compared, and a closing semicolon is accepted only with nothing
    // after it.
    const Caso casi[] = {
        {"update letture set modalita_preavviso=1, contatto_preavviso='0039333' where pdr=00123 and progressivo=12;",
         "update letture set modalita_preavviso = ?, contatto_preavviso = ? where pdr = ? and progressivo = ?",
         "1|0039333|123|12"},
        {"UPDATE `letture` SET `data_fine` = \"2024-03-05\" , fascia_oraria='08-12' WHERE codice_utente = 7",
         "update letture set data_fine = ?, fascia_oraria = ? where codice_utente = ?", "2024-03-05|08-12|7"},
        {"update letture set contatto_preavviso = 'l''acqua \\' x' where matricola = 'M1'",
         "update letture set contatto_preavviso = ? where matricola = ?", "l'acqua ' x|M1"},
        {"update letture set contatto_preavviso = NULL where id = 5",
         "update letture set contatto_preavviso = ? where id = ?", "<null>|5"},
        {"update letture set contatto_preavviso = 'x'", "", ""},
        {"update letture set contatto_preavviso = 'x' where id = 1; delete from letture", "", ""},
        {"update letture set contatto_preavviso = 'x' where id = 1; update letture set stato='SPE' where id=1", "", ""},
        {"update letture set stato = 'SPE' where id = 1", "", ""},
        {"update letture set contatto_preavviso = 'x' where id = 1 or 1 = 1", "", ""},
        {"update letture set contatto_preavviso = 'x' where id = (select max(id) from letture)", "", ""},
        {"update letture set contatto_preavviso = 'x' where id = 1 -- commento", "", ""},
        {"update letture set contatto_preavviso = 'x' where id = 1 /* x */", "", ""},
        {"update letture set contatto_preavviso = 'x' where id = NULL", "", ""},
        {"update letture set contatto_preavviso = 'x' where id <> 1", "", ""},
        {"update letture set contatto_preavviso = contatto_preavviso where id = 1", "", ""},
        {"update letture set contatto_preavviso = 'x', contatto_preavviso = 'y' where id = 1", "", ""},
        {"update utilizzatori set amministratore = 1 where id = 1", "", ""},
        // Columns of the notice, but another table's: the statement would run on the readings.
        {"update utilizzatori set contatto_preavviso = 'x' where id = 1", "", ""},
        {"update `letture_archivio` set modalita_preavviso = 1 where pdr = 5", "", ""},
        {"update letture, utilizzatori set contatto_preavviso = 'x' where id = 1", "", ""},
        {"update letture set contatto_preavviso = 'senza fine where id = 1", "", ""},
        {"update letture set modalita_preavviso = 1e3 where id = 1", "", ""},
        {"delete from letture where id = 1", "", ""},
        {"drop table letture", "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga);
        QString motivo;
        const auto ist = istruzioni::Analizza(QString::fromUtf8(c.riga), motivo);
        if (QString(c.sql).isEmpty()) {
            EXPECT_FALSE(ist.has_value());
            // A refusal has to come with its reason, since the operator is shown it next to the
            // number of the line.
            EXPECT_FALSE(motivo.isEmpty());
            continue;
        }
        ASSERT_TRUE(ist.has_value()) << motivo.toStdString();
        EXPECT_EQ(ist->Sql(), c.sql);
        QStringList valori;
        for (const QVariant &v : ist->Valori())
            valori << (v.isNull() ? QString("<null>") : v.toString());
        EXPECT_EQ(valori.join('|'), QString::fromUtf8(c.valori));
    }
}

// Runs the DULM-PREAVVISI key as an administrator on three readings. Readings 1 and 3 share PDR
// 123 but belong to work orders 12 and 13, so a condition on the PDR alone hits both and one that
// adds `progressivo` hits only the first.
class PreavvisiDulm : public zt::RecuperoDbTest {
protected:
    void SetUp() override
    {
        RecuperoDbTest::SetUp();
        exec(siteDb(), "insert into letture (id, progressivo, lavorazione_id, pdr, modalita_preavviso, "
                       "contatto_preavviso) values (1, 12, 12, 123, 0, ''), (2, 12, 12, 124, 0, ''), "
                       "(3, 13, 13, 123, 0, '')");
        main_prg::ModalitaAccesso = 2;
        main_prg::PermessiUtilizzatore.amministratore = true;
    }
    void TearDown() override
    {
        // The access mode and the permissions are globals that outlive the test, so they are put
        // back for the tests that follow.
        main_prg::ModalitaAccesso = 0;
        main_prg::PermessiUtilizzatore = {};
        RecuperoDbTest::TearDown();
    }
    // One `id:mode:contact` group for each reading, so `1:0: 2:0: 3:0:` means that nothing has
    // changed. The contacts start as empty strings and not null, because `concat` gives null as
    // soon as one argument is null.
    QString avvisi()
    {
        return righe("select concat(id, ':', modalita_preavviso, ':', contatto_preavviso) from letture order by id")
            .join(' ');
    }
    // The key run on a file; `conferma` answers the question before the statements run, when asked.
    void avvia(const QString &contenuto, std::optional<bool> conferma = std::nullopt)
    {
        const QString f = file("preavvisi.txt", contenuto.toLatin1());
        port.answerInput("DULM-PREAVVISI").answerFile(f);
        if (conferma)
            *conferma ? port.answerYes() : port.answerNo();
        recupero::Importatore(contesto({}));
    }
};

TEST_F(PreavvisiDulm, TheConfirmedStatementsRunTogether)
{
    avvia("update letture set modalita_preavviso=1, contatto_preavviso='0039333' where pdr=123 and progressivo=12;\r\n"
          "\r\n"
          "update letture set modalita_preavviso=2, contatto_preavviso='a@b.it' where pdr=999\r\n",
          true);
    // Reading 3 has the same PDR but stays as it was, because the first statement also asks for
    // `progressivo` 12. The second statement matches no reading and still counts as one of the 2
    // updates, while the blank line does not; matching nothing is no failure.
    EXPECT_EQ(avvisi(), "1:1:0039333 2:0: 3:0:");
    EXPECT_TRUE(port.saw("?", "Il file contiene 2 aggiornamenti dei preavvisi")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Procedura conclusa"));
}

TEST_F(PreavvisiDulm, TheLogKeepsTheStatementsShapeNeverTheContacts)
{
    // Has to exist before the run to capture its lines.
    zt::LogCatturato log;
    avvia("update letture set modalita_preavviso=1, contatto_preavviso='0039333' where pdr=123 and progressivo=12\r\n"
          "update letture set contatto_preavviso='a@b.it' where pdr=999\r\n",
          true);
    EXPECT_EQ(avvisi(), "1:1:0039333 2:0: 3:0:");
    EXPECT_TRUE(log.contiene("Preavvisi DULM: update letture set modalita_preavviso = ?, contatto_preavviso = ? where "
                             "pdr = ? and progressivo = ? - righe modificate 1"))
        << log.testo().toStdString();
    // A statement that changed nothing is logged too, with its count of 0.
    EXPECT_TRUE(log.contiene("Preavvisi DULM: update letture set contatto_preavviso = ? where pdr = ? - righe "
                             "modificate 0"));
    for (const char *valore : {"0039333", "a@b.it"})
        EXPECT_FALSE(log.testo().contains(valore)) << valore << "\n" << log.testo().toStdString();
}

TEST_F(PreavvisiDulm, OneLineThatIsNotANoticeUpdateRefusesTheFile)
{
    avvia("update letture set modalita_preavviso=1 where pdr=123\r\n"
          "update letture set stato='SPE' where pdr=124\r\n");
    EXPECT_EQ(avvisi(), "1:0: 2:0: 3:0:");
    EXPECT_TRUE(port.saw("!", "riga 2: colonna non ammessa: stato")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("?", "Eseguirli"));
}

TEST_F(PreavvisiDulm, NoOrAFailingStatementLeavesEveryReadingAsItWas)
{
    avvia("update letture set modalita_preavviso=1 where pdr=123\r\n", false);
    EXPECT_EQ(avvisi(), "1:0: 2:0: 3:0:");

    // The trigger makes only the update of reading 2 fail. The first statement, on PDR 123,
    // therefore succeeds and the second, on PDR 124, stops the run, so readings 1 and 3 are back
    // at 0 only if the whole transaction is rolled back.
    exec(siteDb(), "create trigger guasto before update on letture for each row begin if new.id = 2 then signal "
                   "sqlstate '45000' set message_text = 'guasto'; end if; end");
    port.clear();
    avvia("update letture set modalita_preavviso=1 where pdr=123\r\nupdate letture set modalita_preavviso=3 where "
          "pdr=124\r\n",
          true);
    // Dropped before the checks, so that a failed one does not leave the trigger on the table.
    exec(siteDb(), "drop trigger guasto");
    EXPECT_EQ(avvisi(), "1:0: 2:0: 3:0:");
    EXPECT_TRUE(port.saw("#", "Errore [")) << port.dump().toStdString();
}

TEST_F(PreavvisiDulm, OnlyAnAdministratorOrTheSystemCodeRunsThem)
{
    // Only the administrator permission is taken away; the access mode stays as `SetUp` left it.
    main_prg::PermessiUtilizzatore.amministratore = false;
    port.answerInput("DULM-PREAVVISI");
    port.cancel(); // the system section's code is asked, and not given
    recupero::Importatore(contesto({}));
    EXPECT_TRUE(port.saw("!", "Spiacenti, ma non hai i permessi")) << port.dump().toStdString();
    // Looks through every request made to the operator: the permission has to be tested before the
    // file is asked for, so no file dialog may appear among them.
    bool chiestoFile = false;
    for (const ui::Request &r : port.requests)
        chiestoFile = chiestoFile || r.kind == ui::Kind::OpenFile;
    EXPECT_FALSE(chiestoFile);
}
