// The report grids' frame: rows added from one text, the clearing after each result file, the
// dispatch by client key, and the end of the export for JUZ's workbook.

#include "export/reports/Report_Run.h"
#include "support/ScriptedPort.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace esportazione;

QList<QStringList> celle(const GrigliaReport &g)
{
    QList<QStringList> out;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList riga;
        for (int c = 0; c < g.Cols(); ++c)
            riga << g.TextMatrix(r, c);
        out << riga;
    }
    return out;
}

// TAB separates the cells from column 0 on; pieces beyond the last column are dropped; a text
// without TAB lands whole in column 0.
TEST(GriglieSegnalazioni, RigaDaUnTesto)
{
    struct Caso {
        int colonne;
        QString testo;
        QStringList riga;
    };
    const Caso casi[] = {
        {3, "a\tb\tc", {"a", "b", "c"}},
        {3, "a\tb", {"a", "b", ""}},
        {2, "a\tb\tc\td", {"a", "b"}},
        {2, "a\tb\t", {"a", "b"}}, // a trailing TAB adds nothing
        {5, "1;2;3;4;5;6", {"1;2;3;4;5;6", "", "", "", ""}},
        {1, "x\ty", {"x"}},
        {0, "senza colonne", {"senza colonne"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        GrigliaReport g;
        g.SetCols(c.colonne);
        g.AddItem(c.testo);
        EXPECT_EQ(celle(g), QList<QStringList>{c.riga});
    }
}

// Grids 1 to 3 lose their rows and keep their columns; grid 4 and the rest stay.
TEST(GriglieSegnalazioni, AzzeroTieneGriglia4)
{
    StatoGriglie s;
    for (int n = 1; n <= 4; ++n) {
        s.g(n).SetCols(n + 1);
        s.g(n).AddItem("riga\t" + QString::number(n));
    }
    s.esiti218.SetCols(1);
    s.esiti218.AddItem("esito");
    s.contatore_assegnate = 3;
    s.Azzero_Griglie_segnalazioni();
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(s.g(n).Rows(), 0);
        EXPECT_EQ(s.g(n).Cols(), n + 1);
    }
    EXPECT_EQ(celle(s.g(4)), (QList<QStringList>{{"riga", "4", "", "", ""}}));
    EXPECT_EQ(s.esiti218.Rows(), 1);
    EXPECT_EQ(s.contatore_assegnate, 3);
    EXPECT_FALSE(s.ConRighe());
}

// Only grid 1 (and the notice-outcome grid) start each result file without rows and columns.
TEST(GriglieSegnalazioni, InizioFileSvuotaSoloGriglia1)
{
    StatoGriglie s;
    for (int n = 1; n <= 4; ++n) {
        s.g(n).SetCols(2);
        s.g(n).AddItem("a\tb");
    }
    ReportInizioFile(s);
    EXPECT_EQ(s.g(1).Rows(), 0);
    EXPECT_EQ(s.g(1).Cols(), 0);
    for (int n = 2; n <= 4; ++n)
        EXPECT_EQ(s.g(n).Rows(), 1);
}

// A client key without a branch leaves every grid and all state as it was.
TEST(GriglieSegnalazioni, ChiaveSenzaRamo)
{
    StatoGriglie s;
    s.g(2).SetCols(1);
    s.g(2).AddItem("prima");
    Fuzioni::RecordAppalto a;
    a.ente_nome = "NESSUNO";
    RecordLettura l;
    ContestoGriglie c{s, l, a, 5, "NESSUNO", "PROVA"};
    RIEMPI_EVENTUALE_GRIGLIA_SEGNALAZIONI(c);
    EXPECT_EQ(RamoPerChiave("NESSUNO"), nullptr);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(s.g(n).Rows(), n == 2 ? 1 : 0);
    EXPECT_EQ(s.contatore_assegnate, 0);
}

// After the last file: JUZ's workbook (grid 1 had rows) takes the result file's place; without it
// the result file stays as it is.
TEST(GriglieSegnalazioni, WorkbookJuzAlPostoDelRisultato)
{
    QTemporaryDir dir;
    zt::ScriptedPort port;
    auto scrivi = [](const QString &percorso, const QByteArray &testo) {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    auto leggi = [](const QString &percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    };
    FileReport f;
    f.chiave = "JUZ";
    f.percorso = dir.path() + "/R.xls";
    f.griglia1ConRighe = true;
    scrivi(f.percorso, "testo");
    scrivi(f.percorso + ".temp", "workbook");
    WorkbookJuzAlPostoDellUscita(f);
    EXPECT_EQ(leggi(f.percorso), "workbook");
    EXPECT_FALSE(QFile::exists(f.percorso + ".temp"));

    struct Caso {
        const char *chiave;
        bool conRighe, conWorkbook;
    };
    for (const Caso &c : {Caso{"JUZ", false, true}, Caso{"TESK", true, true}, Caso{"JUZ", true, false}}) {
        SCOPED_TRACE(std::string(c.chiave) + (c.conRighe ? " righe" : "") + (c.conWorkbook ? " workbook" : ""));
        QFile::remove(f.percorso + ".temp");
        scrivi(f.percorso, "testo");
        if (c.conWorkbook)
            scrivi(f.percorso + ".temp", "workbook");
        f.chiave = c.chiave;
        f.griglia1ConRighe = c.conRighe;
        WorkbookJuzAlPostoDellUscita(f);
        EXPECT_EQ(leggi(f.percorso), "testo");
    }
    EXPECT_EQ(port.count("#"), 0);
}

} // namespace
