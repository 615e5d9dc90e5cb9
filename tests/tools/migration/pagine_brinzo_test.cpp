// Page 1 of the listed positions of the single-site work order: the statement file and its report
// (golden), run on the real database after the migration's readings, and the refusals that write
// nothing.

#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "tools/migration/Pagine_Brinzo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace migrazione;

// Stands for a Null column, which is not the same as an empty one: against an empty listed
// position, N must not match while QString("") must.
const ValoreMdb N = std::nullopt;

// Returns the marker "<assente>" when the file cannot be opened, so that a missing file is not
// mistaken for an empty one.
QByteArray contenuto(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
}

TEST(PosizioniPagine, SiConfrontanoComeNumeriOComeTestoSenzaMaiuscole)
{
    // Two numbers match by value, so "123" equals "0123", and outer spaces do not count. Text
    // matches whole and without regard to case: "A12" is not "A1", and "12A" is not "12", so
    // leading digits alone are not enough.
    struct Caso {
        ValoreMdb posizione;
        QString elencata;
        bool uguale;
    } casi[] = {
        {QString("123"), "0123", true},
        {QString(" 123 "), "123", true},
        {QString("123"), "124", false},
        {QString("A12b"), "a12B", true},
        {QString("A12"), "A12 ", true},
        {QString("A12"), "A1", false},
        {N, "", false},
        {QString(""), "", true},
        {QString("12A"), "12", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.posizione.value_or("<Null>").toStdString() + " / " + c.elencata.toStdString());
        EXPECT_EQ(StessaPosizione(c.posizione, c.elencata), c.uguale);
    }
    // The position is the fifth field between bars. A fifth field that is there but empty gives an
    // empty string, while a line of four fields gives no value at all.
    EXPECT_EQ(PosizioneElenco("a|b|c|d|e|f"), QString("e"));
    EXPECT_EQ(PosizioneElenco("a|b|c|d|"), QString(""));
    EXPECT_FALSE(PosizioneElenco("a|b|c|d"));
}

class Pagine : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        ASSERT_TRUE(dati.isValid());
        main_prg::DirPrg = dati.path() + "/";
        // The output folder has to exist beforehand: the run refuses a missing one, as the
        // "cartella mancante" case below shows.
        ASSERT_TRUE(QDir(dati.path()).mkdir("BRINZO_VR"));
        exec(siteDb(), "delete from letture");
        // Sequences 3 and 7 hold the same position written in two ways, "123" and "00123", and 7
        // has no page yet. Sequence 5 holds a position that must keep its page, and the last row
        // has a sequence that is not a number.
        letture = {{"letsequenza", "letposizione", "letpagina"},
                   {{QString("3"), QString("123"), QString("4")},
                    {QString("2"), QString("A12B"), QString("4")},
                    {QString("7"), QString("00123"), N},
                    {QString("5"), QString("555"), QString("4")},
                    {QString("x"), QString("X"), QString("4")}}};
    }

    ParametriPagine parametri()
    {
        ParametriPagine p;
        p.fileMdb = dati.filePath("DB_000940.mdb");
        p.fileElenco = zt::testDataPath("tools/migration/pagine/vicenza.csv");
        p.cartellaStatement = dati.filePath("BRINZO_VR");
        // Serves the table from memory, so no Access file is needed on disk. The table is copied
        // from the fixture at the moment of opening, and any other path fails with a message that
        // names it.
        p.apri = [this](const QString &percorso, QString &errore) -> std::unique_ptr<LettoreMdb> {
            if (!percorso.endsWith("DB_000940.mdb")) {
                errore = "Impossibile aprire " + percorso;
                return nullptr;
            }
            auto db = std::make_unique<LettoreMdbMemoria>();
            db->Aggiungi("LETTURE", letture);
            return db;
        };
        return p;
    }

    QString uscita(const QString &nome) const { return dati.filePath("BRINZO_VR/" + nome); }

    QTemporaryDir dati;
    TabellaMdb letture;
};

TEST_F(Pagine, ScriveLeIstruzioniEIlResocontoAttesi)
{
    const EsitoPagine e = PagineBrinzo(parametri());
    ASSERT_TRUE(e.eseguito) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("", "Finito!"));
    // The closing message names the migration's own statement file, the one to be run before the
    // page file written here.
    EXPECT_TRUE(port.lastMessageText().contains("LAV_000940_QUERY_BRINZOVR.sql"));
    for (const char *nome : {"LAV_000940_PAGINE_BRINZOVR.sql", "LAV_000940_PAGINE_BRINZOVR.txt"}) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(
            QString::fromLatin1(contenuto(uscita(nome))).toStdString(),
            QString::fromLatin1(contenuto(zt::testDataPath(QString("tools/migration/pagine/") + nome))).toStdString());
    }
    // Sequences 2, 3 and 7, the same three that end on page 1 in the table below.
    EXPECT_EQ(e.pagine.letture, 3);

    // Run by the server after the migration's readings: only the listed readings of 940 change.
    exec(siteDb(), "insert into letture (progressivo, sequenza, pagina) values (940, 3, 4), (940, 2, 4), "
                   "(940, 7, 4), (940, 5, 4), (941, 3, 4)");
    // Each line that is not blank is sent as a statement of its own, so a statement must not run
    // over two lines.
    for (const QByteArray &riga : contenuto(e.statement).split('\n'))
        if (!riga.trimmed().isEmpty())
            exec(siteDb(), QString::fromLatin1(riga.trimmed()));
    // Sequence 5 keeps page 4 because its position is not listed, and sequence 3 of 941 keeps it
    // because the statements are bound to work order 940.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(progressivo, ':', sequenza, ':', pagina) order by "
                               "progressivo, sequenza) from letture"),
              "940:2:1,940:3:1,940:5:4,940:7:1,941:3:4");
}

TEST_F(Pagine, UnFileMancanteNonScriveNulla)
{
    struct Caso {
        const char *nome;
        // Spoils one parameter of an otherwise good set, so that the refusal can come from that
        // parameter alone.
        std::function<void(ParametriPagine &)> cambia;
        const char *messaggio;
    } casi[] = {
        {"elenco mancante", [](ParametriPagine &p) { p.fileElenco = "/nessuna/vicenza.csv"; }, "vicenza.csv"},
        {"access mancante", [](ParametriPagine &p) { p.fileMdb = "/nessuna/altro.mdb"; }, "altro.mdb"},
        {"cartella mancante", [](ParametriPagine &p) { p.cartellaStatement += "_NO"; }, "non esiste"},
        {"tabella mancante",
         [](ParametriPagine &p) {
             // The file opens without trouble but has no tables, which is a different failure from
             // a file that cannot be opened.
             p.apri = [](const QString &, QString &) { return std::make_unique<LettoreMdbMemoria>(); };
         },
         "LETTURE"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Drops the messages of the case before, which could otherwise satisfy the check on this
        // one.
        port.clear();
        ParametriPagine p = parametri();
        c.cambia(p);
        EXPECT_FALSE(PagineBrinzo(p).eseguito);
        EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        EXPECT_FALSE(QFile::exists(uscita(NomeFilePagine(940))));
        EXPECT_FALSE(QFile::exists(uscita(NomeResocontoPagine(940))));
    }
}

} // namespace
