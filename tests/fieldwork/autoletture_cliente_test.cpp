// CUVELSTO2000's self-readings on the test databases: the list by state, period (the "al:" day
// whole), meter, customer and sequence; the 52-character flow (a golden file) and the shipping of
// its rows only once the file is whole.

#include "fieldwork/selfreadings/Autoletture_Cliente.h"
#include "support/CasiGolden.h"
#include "support/ProgramDb.h"

#include <QFile>
#include <QTemporaryDir>

using namespace autoletture_cliente;

namespace {

// Gives each test the same five readings, so the expected id lists can be checked by hand against
// SetUp. A test builds a Filtri, usually from tutte(), and passes it to Cerca; the flow test hands
// the rows found on to CreaFlusso and then reads the table again to see which states changed.
class AutoletturaCliente : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "delete from autoletture");
        // Rows 1 to 3 are new (LET), row 4 is shipped (SPE) and row 5 has a state that no list
        // shows, not even the one for every state. The odd values each serve a case: meters with a
        // quote, an underscore and a percent sign, a nine-digit customer code and previous
        // reading, an empty date, and times on the first and last second of a day.
        exec(siteDb(), "insert into autoletture (id, data_aggiornamento, codice_utente, progressivo_contatore, "
                       "matricola, data_ora, lettura_precedente, Autolettura, origine, autolettura_id, stato) values "
                       "(1, '2025-03-05', '58', '2', 'AB''12', '2025-03-05 08:15:00', '960', '975', 'app', '4411', "
                       "'LET'), "
                       "(2, '', '123456789', '1', 'X_9', '', '', '12', 'web', '', 'LET'), "
                       "(3, '', '7', '10', 'AB%3', '2025-03-04 23:59:59', '123456789', '5', 'app', 'n.d.', 'LET'), "
                       "(4, '', '58', '1', 'Q1', '2025-03-03 00:00:00', '1', '2', 'app', '', 'SPE'), "
                       "(5, '', '58', '2', 'Q2', '2025-03-05 00:00:00', '1', '2', 'app', '', 'ALT')");
    }
    // Reduces a search to its ids in the order returned, so a comparison checks the sorting as
    // well as the selection.
    QStringList ids(const Filtri &f)
    {
        const Elenco e = Cerca(f);
        QStringList t;
        for (const QStringList &r : e.righe)
            t << r[Id];
        return t;
    }
};

// The neutral filter that the cases start from: both states, and "..." in the two dates, which
// counts as no date typed.
Filtri tutte()
{
    Filtri f;
    f.tipo = Tipo::Tutte;
    f.dal = f.al = "...";
    return f;
}

} // namespace

// A record is 01, the customer code on 8 digits, the sequence on 3, 13 blanks, the previous
// reading on 8, the entry date on 10 and the new reading on 8: 2+8+3+13+8+10+8 = 52. The meter "M"
// of the rows does not appear in it.
TEST(AutoletturaRecord, IlRecordDelFlusso)
{
    struct Caso {
        const char *nome;
        QStringList riga;
        const char *atteso;
    };
    const QString vuoti(13, ' ');
    // Numbers are padded with zeros on the left and cut on the left when too long: 58 becomes
    // 00000058, and 123456789 becomes 23456789. A missing or impossible date such as 31/02/2025
    // still fills its ten places with blanks, so the fields after it do not shift.
    const Caso casi[] = {
        {"the example",
         {"", "1", "58", "2", "M", "05/03/2025 08:15:00", "960", "975", "", ""},
         "0100000058002             0000096005/03/202500000975"},
        {"no entry date: ten blanks",
         {"", "1", "58", "2", "M", "", "960", "975", "", ""},
         "0100000058002             00000960          00000975"},
        {"a date that is not one",
         {"", "1", "58", "2", "M", "31/02/2025 08:00:00", "960", "975", "", ""},
         "0100000058002             00000960          00000975"},
        {"nine digits keep the last eight, empty values are zeros",
         {"", "1", "123456789", "", "M", "05/03/2025", "", "1234", "", ""},
         "0123456789000             0000000005/03/202500001234"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        const QByteArray r = RecordFlusso(k.riga);
        EXPECT_EQ(r, QByteArray(k.atteso) + "\r\n");
        // 52 characters plus the CR and LF that close each record.
        EXPECT_EQ(r.size(), 54);
    }
    // A doubled dot before the extension is reduced to one, and a name without an extension gets
    // .txt.
    EXPECT_EQ(NomeFlusso("/tmp/flusso..txt"), "/tmp/flusso.txt");
    EXPECT_EQ(NomeFlusso("/tmp/flusso"), "/tmp/flusso.txt");
    EXPECT_EQ(DataOraInGriglia(QVariant("2025-03-05 08:15:00")), "05/03/2025 08:15:00");
    EXPECT_EQ(DataOraInGriglia(QVariant(QDateTime(QDate(2025, 3, 5), QTime(8, 15)))), "05/03/2025 08:15:00");
    // Text that is no date is shown as it stands instead of being blanked; only a null value gives
    // an empty cell.
    EXPECT_EQ(DataOraInGriglia(QVariant("ieri")), "ieri");
    EXPECT_EQ(DataOraInGriglia(QVariant()), "");
}

TEST(AutoletturaFoto, LaPaginaDellaFoto)
{
    EXPECT_EQ(MisureFoto("0").larghezza, 370);
    EXPECT_EQ(MisureFoto("0").altezza, 277);
    EXPECT_EQ(MisureFoto("1").larghezza, 266);
    EXPECT_EQ(MisureFoto("").altezza, 355);
    EXPECT_EQ(IndirizzoFoto("http://foto.example/app", "4411", MisureFoto("0")),
              "http://foto.example/app/get_foto_ftp_autolettura.php?id=4411&w=370&h=277");
    // The slash closing the base address is not doubled. Without measures, w and h stay in the
    // query with empty values. An empty base gives no address at all.
    EXPECT_EQ(IndirizzoFoto("http://foto.example/", "4411", std::nullopt),
              "http://foto.example/get_foto_ftp_autolettura.php?id=4411&w=&h=");
    EXPECT_EQ(IndirizzoFoto("", "4411", std::nullopt), "");
    // Both an empty id and the text "n.d." mean that there is no photo to ask for.
    EXPECT_TRUE(HaFoto("4411"));
    EXPECT_FALSE(HaFoto(""));
    EXPECT_FALSE(HaFoto("n.d."));
    EXPECT_TRUE(PaginaSenzaFoto("<div class=x>Pagina NON trovata</div>"));
    EXPECT_TRUE(PaginaSenzaFoto("res://ieframe.dll/errorpagetemplate.css"));
    EXPECT_FALSE(PaginaSenzaFoto("<img src=a.jpg>"));
}

TEST_F(AutoletturaCliente, IFiltriDellElenco)
{
    struct Caso {
        const char *nome;
        std::function<void(Filtri &)> imposta;
        const char *ids;
    };
    // The order comes from data_ora, newest first, so row 2 with its empty date closes the list.
    // In the period case row 4 (3 March at midnight) and row 3 (4 March at 23:59:59) are both
    // inside, while row 2 drops out. The meter is searched anywhere in the text, without the
    // spaces around it; were "B_" a pattern, it would find rows 1 and 3.
    const Caso casi[] = {
        {"every state, newest first", [](Filtri &) {}, "1,3,4,2"},
        {"new", [](Filtri &f) { f.tipo = Tipo::Nuove; }, "1,3,2"},
        {"exported", [](Filtri &f) { f.tipo = Tipo::Esportate; }, "4"},
        {"the period takes the whole al: day",
         [](Filtri &f) {
             f.dal = "03/03/2025";
             f.al = "04/03/2025";
         },
         "3,4"},
        {"one date only: no period", [](Filtri &f) { f.dal = "03/03/2025"; }, "1,3,4,2"},
        {"a meter with a quote, as typed", [](Filtri &f) { f.matricola = " B'1 "; }, "1"},
        {"a percent sign is no wildcard", [](Filtri &f) { f.matricola = "B%"; }, "3"},
        {"an underscore is no wildcard", [](Filtri &f) { f.matricola = "B_"; }, ""},
        {"customer code", [](Filtri &f) { f.codiceUtente = "58"; }, "1,4"},
        {"customer code 12A adds no condition", [](Filtri &f) { f.codiceUtente = "12A"; }, "1,3,4,2"},
        {"customer and sequence",
         [](Filtri &f) {
             f.codiceUtente = "58";
             f.progressivo = "2";
         },
         "1"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        // Each case changes a fresh filter, so no setting passes from one case to the next.
        Filtri f = tutte();
        k.imposta(f);
        EXPECT_EQ(ids(f).join(','), k.ids);
    }
    const Elenco e = Cerca(tutte());
    ASSERT_EQ(e.righe.size(), 4);
    // The first date stays as stored, while the reading's date and time are turned into the
    // day-first form of the grid. The quote comes back single, and the photo id is the last
    // column.
    EXPECT_EQ(e.righe[0],
              (QStringList{"2025-03-05", "1", "58", "2", "AB'12", "05/03/2025 08:15:00", "960", "975", "app", "4411"}));
    Filtri senza = tutte();
    // With no state chosen the search stops with a message; it does not fall back to every state.
    senza.tipo.reset();
    EXPECT_EQ(Cerca(senza).testo, "Attenzione, impostare il tipo Autoletture da filtrare");
    Filtri nessuna = tutte();
    nessuna.matricola = "ZZZ";
    const Elenco n = Cerca(nessuna);
    // An empty result counts as a failure with its own text, so a caller can tell it by ok alone.
    EXPECT_FALSE(n.ok);
    EXPECT_EQ(n.testo, "Attenzione, nessuna autolettura soddisfa i criteri di ricerca impostati");
}

TEST_F(AutoletturaCliente, IlFlussoEDopoLeSpedite)
{
    zt::CasoGolden caso;
    ASSERT_TRUE(zt::LeggiCaso(zt::testDataPath("fieldwork/casi/autoletture_flusso"), "caso.txt", caso));
    Filtri f = tutte();
    f.tipo = Tipo::Nuove;
    const Elenco e = Cerca(f);
    ASSERT_EQ(e.righe.size(), caso.numero("righe"));
    // Declared before the QFile objects, so they are closed before the folder is removed.
    QTemporaryDir cartella;
    const QString file = cartella.filePath("flusso.txt");
    const EsitoFlusso r = CreaFlusso(e.righe, file);
    ASSERT_TRUE(r.ok) << r.testo.toStdString();
    EXPECT_EQ(r.scritte, 3);
    EXPECT_EQ(r.segnate, 3);
    // Opened without the Text flag, so the comparison is byte for byte and includes the CR LF line
    // ends.
    QFile atteso(caso.percorso("atteso.txt")), scritto(file);
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    ASSERT_TRUE(scritto.open(QIODevice::ReadOnly));
    EXPECT_EQ(scritto.readAll(), atteso.readAll());
    // Ids 1, 2 and 3 have joined row 4, which was shipped from the start; row 5 keeps its state
    // and is missing here.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(id order by id) from autoletture where stato='SPE'"), "1,2,3,4");

    // Written again, the shipped rows stay shipped; a file that cannot be written ships nothing.
    exec(siteDb(), "update autoletture set stato='LET' where id=5");
    // The folder non/esiste is never created, so the file cannot be opened. The row is typed by
    // hand with its id in the second place, where Cerca puts it too.
    const EsitoFlusso fallito =
        CreaFlusso({{"", "5", "58", "2", "Q2", "", "1", "2", "", ""}}, cartella.filePath("non/esiste/flusso.txt"));
    EXPECT_FALSE(fallito.ok);
    EXPECT_TRUE(fallito.testo.startsWith("Creazione flusso autolettura per Tormuli [ "));
    // The state must still be LET, or the reading would count as shipped without being in any
    // file.
    EXPECT_EQ(scalar(siteDb(), "select stato from autoletture where id=5"), "LET");
}
