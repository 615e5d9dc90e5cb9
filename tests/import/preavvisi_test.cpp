// The customers' pre-notice tools: how a contact cell, a planned date and a band are written, the
// typed period, and the procedures as the operator meets them (the client checks before any dialog,
// a cancel that writes nothing, a file replaced whole with the bytes of its other lines kept).

#include "FixtureFileEnte.h"

#include "support/ScriptedPort.h"
#include "support/TestFiles.h"

#include "import/sidefiles/Preavvisi_Contatti.h"
#include "import/sidefiles/Preavvisi_Date.h"
#include "import/sidefiles/Preavvisi_Felsorbi.h"
#include "import/sidefiles/Procedure_Preavvisi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace file_ente;

namespace {

// Exercises the pre-notice tools from the smallest rule up to the whole procedure. Plain tests
// feed single cells, dates, bands and typed days to the conversion functions. The fixture then
// gives the procedures a temporary folder, readings that share one planned date and band, and a
// client name set by each test. A scripted port answers the dialogs and records the requests, so a
// test can check what the operator saw, in which order things stopped, and which bytes ended up on
// disk.
TEST(Preavvisi, AContactCellIsCleanedAsTheClientWritesIt)
{
    struct Caso {
        const char *parole, *contatto;
        Preavviso atteso;
    };
    // The word picks the mode: 1 for SMS, 2 for e-mail, 3 for telephone, 0 for anything else.
    // Numbers lose their punctuation, stop at a blank and gain 0039 unless they already have it,
    // so 02/123*45#6'& becomes 003902123456. The +39 prefix is turned into 0039 and its blank does
    // not end the number. An unknown word leaves the contact without a prefix, whereas an e-mail
    // without @ loses both mode and contact.
    const Caso casi[] = {
        {"SMS", "+39 3331234567", {1, "00393331234567"}},
        {" sms ", "333-123-4567", {1, "00393331234567"}},
        {"Telefono", "3331234567 3339876543", {3, "00393331234567"}},
        {"TELEFONATA", "0039 02/123*45#6", {3, "0039"}},
        {"telefonata", "02/123*45#6'&", {3, "003902123456"}},
        {"E-MAIL", "Mario.Rossi-X@Example.IT", {2, "mario.rossi-x@example.it"}},
        {"e-mail", "senza chiocciola", {0, ""}},
        {"SMS", "nd", {1, ""}},
        {"nd", "3331234567", {0, "3331234567"}},
        {"", "3331234567", {0, "3331234567"}},
        {"fax", "3331234567", {0, "3331234567"}},
        {"SMS", "0039333", {1, "0039333"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.parole) + " | " + c.contatto);
        const Preavviso p = PreavvisoDaCelle(QString::fromUtf8(c.parole), QString::fromUtf8(c.contatto));
        EXPECT_EQ(p.modo, c.atteso.modo);
        EXPECT_EQ(p.contatto.toStdString(), c.atteso.contatto.toStdString());
    }
}

TEST(Preavvisi, ThePlannedDateAndBandAsEachGroupWritesThem)
{
    using G = GruppoPreavvisi;
    struct Data {
        G gruppo;
        const char *data;
        // An empty optional means the text was refused, which is a different result from an
        // accepted text that yields empty fields.
        std::optional<QString> atteso;
    };
    // Group A writes the day as 20240315, group B as 15/03/2024. The day must exist and be
    // zero-padded: 2024-02-29 passes because 2024 is a leap year, while 2024-02-30 and 2024-3-15
    // are refused.
    const Data date[] = {
        {G::A, "2024-03-15", "20240315"},   {G::B, "2024-03-15", "15/03/2024"}, {G::A, "2024-02-30", std::nullopt},
        {G::B, "2024-3-15", std::nullopt},  {G::A, "", std::nullopt},           {G::A, "2024-03-1x", std::nullopt},
        {G::B, "2024-02-29", "29/02/2024"}, {G::A, "20240315", "20240315"},
    };
    for (const Data &d : date) {
        SCOPED_TRACE(d.data);
        EXPECT_EQ(DataPreavviso(d.gruppo, d.data), d.atteso);
    }
    struct Fascia {
        G gruppo;
        const char *fascia;
        std::optional<QStringList> atteso;
    };
    // Group A gets two fields and group B a single one with seconds, so 08-12 becomes 0800 and
    // 1200, or 08:00:00 - 12:00:00. Four digits without a dash are accepted but give blank fields,
    // as many as the group writes; an hour of one digit is refused.
    const Fascia fasce[] = {
        {G::A, "08-12", QStringList{"0800", "1200"}},
        {G::A, "0800-1200", QStringList{"0800", "1200"}},
        {G::A, "0830-1215", QStringList{"0830", "1215"}},
        {G::B, "08-12", QStringList{"08:00:00 - 12:00:00"}},
        {G::B, "0800-1200", QStringList{"08:00:00 - 12:00:00"}},
        {G::B, "0830-1215", QStringList{"08:30:00 - 12:15:00"}},
        {G::A, "0812", QStringList{"", ""}},
        {G::B, "0812", QStringList{""}},
        {G::A, "8-12", std::nullopt},
        {G::B, "08-1", std::nullopt},
        {G::A, "x", std::nullopt},
    };
    for (const Fascia &f : fasce) {
        SCOPED_TRACE(f.fascia);
        EXPECT_EQ(FasciaPreavviso(f.gruppo, f.fascia), f.atteso);
    }
}

TEST(Preavvisi, ATypedDayOfThePeriodIsTenCharactersAndARealDay)
{
    struct Caso {
        const char *risposta;
        QDate giorno;
        const char *rifiuto;
    };
    // Length is judged before the calendar, so 1/2/2021 gets the message about ten characters,
    // while 31/02/2021 and 2021/02/01, both ten long, get the text passed in by the caller.
    const Caso casi[] = {
        {"01/02/2021", QDate(2021, 2, 1), ""},
        {"29/02/2024", QDate(2024, 2, 29), ""},
        {"1/2/2021", {}, "La data dev'essere di 10 caratteri"},
        {"", {}, "La data dev'essere di 10 caratteri"},
        {"31/02/2021", {}, "non valida"},
        {"2021/02/01", {}, "non valida"},
        {"01-02-2021", {}, "non valida"},
        {"aa/bb/cccc", {}, "non valida"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.risposta);
        const GiornoDigitato g = GiornoDelPeriodo(c.risposta, "non valida");
        // A refused answer has no day, so value_or turns it into the null QDate that the {}
        // entries stand for.
        EXPECT_EQ(g.giorno.value_or(QDate()), c.giorno);
        EXPECT_EQ(g.rifiuto.toStdString(), c.rifiuto);
    }
}

TEST(Preavvisi, TheFelsorbiFileIsNamedByTheDayItIsMadeOn)
{
    // A day and month that are both valid as either one show that the day is written first.
    EXPECT_EQ(NomeFileFelsorbi(QDate(2026, 12, 8)), "servizio20lettura20sicura_08_12_2026.csv");
}

class ProcedurePreavvisi : public zt::FileEnteDb {
protected:
    void SetUp() override
    {
        zt::FileEnteDb::SetUp();
        // DirIN ends with a slash and DirPrg does not; both point to the same folder, so the
        // directory listings below also catch files written through DirPrg.
        main_prg::DirIN = cartella.path() + "/";
        main_prg::DirPrg = cartella.path();
        // Every reading gets the same plan, which is where 15/03/2024 and 08:00:00 - 12:00:00 in
        // the expected files come from.
        exec(siteDb(), "update letture set data_fine = '2024-03-15', fascia_oraria = '08-12'");
    }
    void TearDown() override
    {
        // DirPrg is global and would otherwise go on naming a folder that is deleted together with
        // the fixture.
        main_prg::DirPrg.clear();
        zt::FileEnteDb::TearDown();
    }
    void ente(const char *nome) { Fuzioni::TabellaEnti[5].ente_nome = nome; }
    QString copia(const QByteArray &byte, const QString &nome = "preavvisi.csv")
    {
        const QString f = cartella.filePath(nome);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(zt::writeFile(f, byte));
        return f;
    }
    // Looks through the recorded requests for a file dialog, to prove that a procedure stopped
    // before asking for one.
    static bool chiestoFile(const zt::ScriptedPort &p)
    {
        return std::any_of(p.requests.begin(), p.requests.end(),
                           [](const ui::Request &r) { return r.kind == ui::Kind::OpenFile; });
    }
    QTemporaryDir cartella;
};

// Group B line of customer 125 (reading 4: reserved, waiting for a call).
const QByteArray RigaB = "125;NERI;VIA DUE;TELEFONO;02;;;;;;nota\r\n";

TEST_F(ProcedurePreavvisi, AWorkOrderOfAnotherClientStopsBeforeAnyDialog)
{
    const QString f = copia(RigaB);
    struct Caso {
        const char *nome;
        const char *ente;
        std::function<void()> procedura;
        const char *testo;
    };
    // Each procedure is paired with a client it does not accept. The messages are compared to the
    // letter, double blanks included.
    const Caso casi[] = {
        {"contatti", "KINU", [] { AggiornaUtentiConPreavvisox218("ZOLP"); },
         "Spiacente! la lavorazione 12 non è di ZOLP"},
        {"date", "ZOLP", [] { AggiornaDataeFasciaOrariax218(); }, "Spiacente! la lavorazione: 12  non è abilitata !!"},
        {"felsorbi", "KINU", [] { AggiornaDataeFasciaOrariax218_FELSORBI(); },
         "Spiacente! la lavorazione: 12  non è di FELSORBI !!"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ente(c.ente);
        // A fresh port for each case keeps the requests of the previous one out of the count.
        zt::ScriptedPort p;
        c.procedura();
        EXPECT_TRUE(p.saw("!", "Ente non abilitato")) << p.dump().toStdString();
        EXPECT_EQ(p.lastMessageText(), QString::fromUtf8(c.testo));
        EXPECT_FALSE(chiestoFile(p));
        // The one request is the refusal itself, so no other dialog or question was put to the
        // operator.
        EXPECT_EQ(p.requests.size(), 1) << p.dump().toStdString();
    }
    EXPECT_EQ(zt::readFile(f), RigaB);
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"preavvisi.csv"});
}

TEST_F(ProcedurePreavvisi, ACancelOrAWrongFileWritesNothing)
{
    // The three files hold the same bytes, so only the name can make one of them be refused.
    const QString f = copia(RigaB);
    const QString norb = copia(RigaB, "ABCDR_preavvisi.csv");
    const QString testo = copia(RigaB, "preavvisi.txt");
    struct Caso {
        const char *nome;
        const char *ente;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *titolo;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"annullato", "KINU", [](zt::ScriptedPort &p) { p.cancel(); }, "Processo interrotto",
         "Non hai selezionato il file corretto"},
        {"estensione", "KINU", [testo](zt::ScriptedPort &p) { p.answerFile(testo); }, "Processo interrotto",
         "Non hai selezionato il file corretto"},
        {"ripassi NORB2017", "NORB2017", [norb](zt::ScriptedPort &p) { p.answerFile(norb); }, "Processo interrotto",
         "NON C'E' PIANIFICAZIONE PER I FILE DEI RIPASSI DI NORB !"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ente(c.ente);
        zt::ScriptedPort p;
        c.risposte(p);
        AggiornaDataeFasciaOrariax218();
        EXPECT_TRUE(p.saw("!", c.titolo)) << p.dump().toStdString();
        EXPECT_EQ(p.lastMessageText(), QString::fromUtf8(c.messaggio));
    }
    for (const QString &x : {f, norb, testo})
        EXPECT_EQ(zt::readFile(x), RigaB) << x.toStdString();

    // The contacts' dialog cancelled: the readings keep their contacts.
    ente("ZOLP");
    // Taken before the cancelled dialog, to be compared with the same columns afterwards.
    const QStringList prima = letture("modalita_preavviso, contatto_preavviso");
    zt::ScriptedPort p;
    p.cancel();
    AggiornaUtentiConPreavvisox218("ZOLP");
    EXPECT_TRUE(p.saw("!", "Processo interrotto")) << p.dump().toStdString();
    EXPECT_EQ(letture("modalita_preavviso, contatto_preavviso"), prima);
}

TEST_F(ProcedurePreavvisi, TheFileIsReplacedWholeWithItsOtherBytesKept)
{
    ente("KINU");
    // Windows-1252 bytes ("città €") in a line left alone and in one written, a line ending without CR.
    const QByteArray prima = "CODICE;NOME;VIA;MOD;CONT;;;;DATA;FASCIA;NOTE\r\n"
                             "125;NERI;citt\xe0 \x80;TELEFONO;02;;;;;;\x80\r\n"
                             "999;ALTRO;citt\xe0;SMS;333;;;;;;\xe8\n";
    const QString f = copia(prima);
    zt::ScriptedPort p;
    p.answerFile(f);
    AggiornaDataeFasciaOrariax218();
    EXPECT_TRUE(p.saw("", "Preavvisi: 1")) << p.dump().toStdString();
    EXPECT_TRUE(p.saw("!", "Conteggio preavvisi rilevati")) << p.dump().toStdString();
    EXPECT_EQ(zt::readFile(f),
              QByteArray("CODICE;NOME;VIA;MOD;CONT;;;;DATA;FASCIA;NOTE\r\n"
                         "125;NERI;citt\xe0 \x80;TELEFONO;02;;;;15/03/2024;08:00:00 - 12:00:00;\x80\r\n"
                         "999;ALTRO;citt\xe0;SMS;333;;;;;;\xe8\r\n"));
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"preavvisi.csv"}) << "no file left beside it";

    // A file read as UTF-8 is written back as UTF-8.
    const QByteArray utf8 = "125;NERI;citt\xc3\xa0;TELEFONO;02;;;;;;\r\n";
    // Written under the same default name, so f now points to the UTF-8 content.
    copia(utf8);
    zt::ScriptedPort q;
    q.answerFile(f);
    AggiornaDataeFasciaOrariax218();
    // The letter must come back as the two bytes \xc3\xa0; written as Windows-1252 it would be the
    // single byte \xe0.
    EXPECT_EQ(zt::readFile(f), QByteArray("125;NERI;citt\xc3\xa0;TELEFONO;02;;;;15/03/2024;08:00:00 - 12:00:00;\r\n"));
}

TEST_F(ProcedurePreavvisi, TheFelsorbiPeriodIsAskedAndACancelOrABadDayWritesNoFile)
{
    ente("FELSORBI");
    struct Caso {
        const char *nome;
        std::function<void(zt::ScriptedPort &)> risposte;
        const char *messaggio;
    };
    // The first day is checked before the second is asked for, so the case with a bad start
    // scripts one answer and the case with a bad end scripts two. The cancelled case has no
    // message to compare, only the absence of a file.
    const Caso casi[] = {
        {"annullato", [](zt::ScriptedPort &p) { p.cancel(); }, nullptr},
        {"corta", [](zt::ScriptedPort &p) { p.answerInput("1/2/2021"); }, "La data dev'essere di 10 caratteri"},
        {"inizio", [](zt::ScriptedPort &p) { p.answerInput("31/02/2021"); }, "La data di inizio periodo non è valida"},
        {"fine", [](zt::ScriptedPort &p) { p.answerInput("01/03/2024").answerInput("32/03/2024"); },
         "La data di fine periodo non è valida"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        zt::ScriptedPort p;
        c.risposte(p);
        AggiornaDataeFasciaOrariax218_FELSORBI();
        if (c.messaggio) {
            EXPECT_EQ(p.lastMessageText(), QString::fromUtf8(c.messaggio)) << p.dump().toStdString();
        }
        // The cases share the folder, so a file left by one of them would also fail those after
        // it.
        EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{});
    }
    zt::ScriptedPort p;
    // The period has to contain 15 March 2024, the planned date that SetUp gives to the readings.
    p.answerInput("01/03/2024").answerInput("31/03/2024");
    AggiornaDataeFasciaOrariax218_FELSORBI();
    EXPECT_TRUE(p.saw("", "Report preavvisi Felsorbi")) << p.dump().toStdString();
    const QString nome = NomeFileFelsorbi(QDate::currentDate());
    EXPECT_EQ(p.lastMessageText(),
              "Procedura completata. Il file " + nome + " si trova nella cartella " + cartella.path());
    // The comparison covers the whole file, heading and CR LF included. Codes are padded to ten
    // digits, 125 becoming 0000000125, the date has no separators, and the band 08-12 is split
    // into the two columns 08:00 and 12:00.
    EXPECT_EQ(zt::readFile(cartella.filePath(nome)),
              "CODICECLIENTE;CODICEPUF;DATA PASSAGGIO;ORA DA;ORA A\r\n0000000125;0000880004;20240315;08:00;12:00\r\n"
              "0000000127;0000880007;20240315;08:00;12:00\r\n");
}

} // namespace
