// The notice-outcome grid filled reading by reading, and the notice-outcome report saved from it.

#include "export/FixtureEsportazione.h"
#include "export/RegoleProva.h"
#include "export/reports/Esiti_218.h"
#include "export/reports/Report_Run.h"
#include "platform/Spreadsheet.h"
#include "shared/files/TestoAnsi.h"

#include <QDir>
#include <QRegularExpression>

namespace {

using esportazione::EsitoPreavviso;
using esportazione::GrigliaReport;

// A reading as "column=value" pairs.
struct Lettura {
    MySql::Recordset rs;
    esportazione::RecordLettura l;
    // Builds a recordset of one row from the pairs and reads the record from it. Names stay
    // unique, so a test can append its own pairs to Base and override single columns without
    // writing out the whole reading.
    explicit Lettura(const QString &coppie)
    {
        QStringList nomi;
        QVector<QVariant> valori;
        for (const auto &[n, v] : zt::Coppie(coppie)) { // a later pair of a column wins
            // An empty piece, such as a bar at the end of the string could leave, must not become
            // a column without a name.
            if (n.isEmpty())
                continue;
            // The value is replaced where the column first stood, which keeps names and values
            // aligned by index.
            if (const qsizetype i = nomi.indexOf(n); i >= 0) {
                valori[i] = v;
                continue;
            }
            nomi << n;
            valori << v;
        }
        rs.Riempi(nomi, {valori});
        l.Leggi(rs);
    }
};

// Joins a row's cells with bars. Empty cells stay visible as adjoining bars, so a value written
// one column too far changes the string and fails the comparison.
QString riga(const GrigliaReport &g, int r)
{
    QStringList celle;
    for (int c = 0; c < g.Cols(); ++c)
        celle << g.TextMatrix(r, c);
    return celle.join('|');
}

// A contract with just the name, which picks the layout, and the flag that picks how outcomes are
// read. Inside EsitiNellaSpedizione the same name finds the fixture's member instead, which takes
// the contract's number and returns a reference.
Fuzioni::RecordAppalto contratto(const QString &cliente, bool legge609 = false)
{
    Fuzioni::RecordAppalto a;
    a.ente_nome = cliente;
    a.legge_609 = legge609;
    return a;
}

// A name look-up that finds nobody, for tests whose layout does not depend on the terminal's name.
QString nessunNome(const QString &)
{
    return {};
}

// The flag changes the vocabulary of the stored state: words such as RECEIVED without it, codes
// such as 200.20 with it.
struct CasoEsito {
    const char *codice, *stato, *esitoContatto;
    bool legge609;
    const char *atteso;
};

TEST(Esiti218, EsitoPerCanaleEDelibera)
{
    // Words are found inside a longer state and in either case: "mail DELIVERED" gives RICEVUTA.
    // With the flag on, words no longer count and the same state gives FALLITA. The channel
    // matters too: 200.30 is SPEDITA for channel 2 but FALLITO for channel 1. Channel 4 ignores
    // the state altogether and asks for a date in the contact outcome, so FAILED with 03/03/2024
    // 10:15 is RILASCIATO, while "non posato" gives nothing.
    const CasoEsito casi[] = {
        {"1", "Delivered: RECEIVED", "", false, "RICEVUTO"},
        {"1", "recieved", "", false, "RICEVUTO"},
        {"1", "sent", "", false, "SPEDITO"},
        {"1", "ERROR", "", false, "FALLITO"},
        {"1", "", "03/03/2024 10:00", false, "FALLITO"}, // no stored outcome
        {"1", "200.20", "", true, "RICEVUTO"},
        {"1", "200.10 ok", "", true, "SPEDITO"},
        {"1", "200.30", "", true, "FALLITO"}, // sent only for e-mail
        {"1", "RECEIVED", "", true, "FALLITO"},
        {"2", "mail DELIVERED", "", false, "RICEVUTA"},
        {"2", "mail DELIVERED", "", true, "FALLITA"},
        {"2", "read", "", false, "RICEVUTA"},
        {"2", "complaints", "", false, "RICEVUTA"},
        {"2", "inviata", "", false, "SPEDITA"},
        {"2", "BOUNCE", "", false, "FALLITA"},
        {"2", "200.30", "", true, "SPEDITA"},
        {"2", "200.20", "", true, "RICEVUTA"},
        {"3", "call completed", "", false, "EFFETTUATA"},
        {"3", "risposto", "", false, "EFFETTUATA"},
        {"3", "BUSY", "", false, "FALLITA"},
        {"3", "200.99", "", true, "EFFETTUATA"},
        {"3", "20", "", true, "FALLITA"},
        {"4", "FAILED", "03/03/2024 10:15", false, "RILASCIATO"},
        {"4", "", "03/03/2024 10:15", true, "RILASCIATO"},
        {"4", "DELIVERED", "non posato", false, ""},
        {"0", "DELIVERED", "03/03/2024 10:15", false, ""},
        {"", "DELIVERED", "03/03/2024 10:15", false, ""},
        {"01", "DELIVERED", "03/03/2024 10:15", false, ""}, // compared as text
    };
    for (const CasoEsito &c : casi) {
        SCOPED_TRACE(std::string(c.codice) + " / " + c.stato + " / " + (c.legge609 ? "609" : "-"));
        EXPECT_EQ(esportazione::EsitoDelPreavviso(c.codice, c.stato, c.esitoContatto, c.legge609).toStdString(),
                  std::string(c.atteso));
    }
    // A code outside the known channels gives an empty name rather than falling back to one of
    // them.
    EXPECT_EQ(esportazione::CanalePreavviso("3"), "CALL");
    EXPECT_EQ(esportazione::CanalePreavviso("5"), "");
}

// The reading every layout case starts from; a case adds or replaces pairs.
const char *const Base = "codice_utente=00123|pdr=456|utente=ROSSI|Localita=BORGO|matricola=M1|"
                         "matricola_contatore_padre=PDP9|progressivo=58|terminale=7|lettura=1234|"
                         "data_lettura=05/03/2024|ora_lettura=10:20|latitudine=45,1|longitudine=9,2|segn1=|segn2=|"
                         "contatto_preavviso=333|esito_contatto=03/03/2024 10:15|data_fine=2024-03-05|"
                         "fascia_oraria=08-12|modalita_preavviso=1|extra=AAAAAAAAAAAAAASSXCCCCCCCCCCCPPP";

// The pairs in lettura are added to Base. A null didascalie skips the caption check, because an
// earlier row of the table has already checked the captions of that layout.
struct CasoLayout {
    const char *cliente, *lettura;
    bool legge609;
    const char *didascalie, *attesa;
};

TEST(Esiti218, RigaPerLayout)
{
    // In order: state, detail, type, request date, request time, effective date and time. The
    // request (01/03), the effective moment (02/03) and the reading's own esito_contatto (03/03)
    // all differ, so each expected row shows which source its layout takes the date from.
    const EsitoPreavviso e{"SMS RECEIVED", "Testo inviato", "SMS", "01/03/2024", "09:00", "2024-03-02 08:30:45"};
    // The dates tell the layouts apart: SOMBREL writes 02/03/2024 08:30 from the stored outcome,
    // but for channel 4 turns to esito_contatto and writes 03/03/2024 10:15. FELSORBI fills its
    // request columns from esito_contatto, XEV from the stored request. Service and progressive
    // are cut from fixed places of extra, which differ by client: PRUV ends with PPP where PULTENA
    // takes CCC. The user code loses its leading zeros, 00123 becoming 123. In LOPU2018, 120 in
    // segn2 gives SI and in segn1 NO.
    const CasoLayout casi[] = {
        {"pruv", "", false,
         "CODICE UTENTE|SERVIZIO|PROGRESSIVO UTENTE|CODICE STACCO|DATA PREAVVISO|ORA PREAVVISO|"
         "MODALITA DI PREAVVISO CONCORDATA|ESITO PREAVVISO",
         "123|SS|PPP|CCCCCCCCCCC|03/03/2024|10:15|SMS|RICEVUTO"},
        {"CUVELSTO2000",
         "extra=aaaaaaaaaaaaaaaaaaSVbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbPRGcccccccccccccccccccccc"
         "STACCO01|modalita_preavviso=2",
         false, nullptr, "123|SV|PRG|STACCO01|03/03/2024|10:15|EMAIL|RICEVUTA"},
        {"XEV", "", false,
         "LOCALITA'|UTENTE|CODICE UTENTE|MATRICOLA|MODALITA PREAVVISO|TIPO|CONTATTO PREAVVISO|DATA RICHIESTA|"
         "ORA RICHIESTA|DATA ORA EFFETTIVA|STATO|DETTAGLIO PREAVVISO|DATA PASSAGGIO|FASCIA ORARIA",
         "BORGO|ROSSI|123|M1|1|SMS|333|01/03/2024|09:00|2024-03-02 08:30:45|SMS RECEIVED|Testo "
         "inviato|2024-03-05|08-12"},
        {"JUX_2024", "", false,
         "LOCALITA'|UTENTE|PDP|MATRICOLA|MODALITA PREAVVISO|TIPO|CONTATTO PREAVVISO|DATA RICHIESTA|ORA RICHIESTA|"
         "DATA ORA EFFETTIVA|STATO|DETTAGLIO PREAVVISO|DATA PASSAGGIO|FASCIA ORARIA",
         "BORGO|ROSSI|PDP9|M1|1|SMS|333|01/03/2024|09:00|2024-03-02 08:30:45|SMS RECEIVED|Testo "
         "inviato|2024-03-05|08-12"},
        {"FELSORBI", "", false,
         "PDR|MATRICOLA|TIPO|CONTATTO PREAVVISO|DATA RICHIESTA|ORA RICHIESTA|DATA ORA EFFETTIVA|STATO|"
         "DETTAGLIO PREAVVISO|DATA PASSAGGIO|FASCIA ORARIA",
         "456|M1|SMS|333|03/03/2024|10:15|2024-03-02 08:30:45|SMS RECEIVED|Testo inviato|2024-03-05|08-12"},
        {"PULTENA", "", false,
         "CODICE UTENTE|SERVIZIO|PROGRESSIVO UTENTE|DATA PREAVVISO|ORA PREAVVISO|MODALITA DI PREAVVISO CONCORDATA|"
         "ESITO PREAVVISO|TESTO PREAVVISO|LETTURA|DATA LETTURA|ORA LETTURA|LATITUDINE|LONGITUDINE",
         "123|456|CCC|03/03/2024|10:15|SMS|RICEVUTO|Testo inviato|1234|05/03/2024|10:20|45,1|9,2"},
        {"PULTENA", "modalita_preavviso=3", false, nullptr,
         "123|456|CCC|03/03/2024|10:15|CALL|FALLITA||1234|05/03/2024|10:20|45,1|9,2"},
        // A code that is no number is no channel: the row is whole.
        {"PULTENA", "modalita_preavviso=x", false, nullptr,
         "123|456|CCC|03/03/2024|10:15||||1234|05/03/2024|10:20|45,1|9,2"},
        {"SOMBREL", "", false,
         "CODICE UTENTE|SERVIZIO|PROGRESSIVO UTENTE|DATA PREAVVISO|ORA PREAVVISO|MODALITA DI PREAVVISO CONCORDATA|"
         "ESITO PREAVVISO|LAVORAZIONE|TERMINALE|DATA LETTURA|ORA LETTURA|ORDINE LETTURA SAP",
         "123|C||02/03/2024|08:30|SMS|RICEVUTO|58|7 BIANCHI|05/03/2024|10:20|AAAAAAAAAAAAAA"},
        {"SOMBREL_WUQ", "modalita_preavviso=4|terminale=8", false, nullptr,
         "123|C||03/03/2024|10:15|CARTELLO|RILASCIATO|58|8|05/03/2024|10:20|AAAAAAAAAAAAAA"},
        {"LOPU2018", "modalita_preavviso=4|segn2=120", false,
         "CODICE UTENTE|SERVIZIO|PROGRESSIVO UTENTE|DATA LETTURA|ORA LETTURA|DATA PREAVVISO|ORA PREAVVISO|"
         "MODALITA DI PREAVVISO CONCORDATA|ESITO PREAVVISO|UTENTE PRESENTE",
         "123|SS|CCC|05/03/2024|10:20|03/03/2024|10:15|CARTELLO|RILASCIATO|SI"},
        {"LOPU2018", "segn1=120", true, nullptr, "123|SS|CCC|05/03/2024|10:20|02/03/2024|08:30|SMS|FALLITO|NO"},
        {"LOPU2018", "modalita_preavviso=0|segn1=120", false, nullptr,
         "123|SS|CCC|05/03/2024|10:20|02/03/2024|08:30|||NO"},
        {"ACQUE_GAMBRUZI", "modalita_preavviso=2", false,
         "CODICE UTENTE|SERVIZIO|PROGRESSIVO UTENTE|DATA PREAVVISO|ORA PREAVVISO|MODALITA DI PREAVVISO CONCORDATA|"
         "ESITO PREAVVISO",
         "123|SS|CCC|03/03/2024|10:15|EMAIL|RICEVUTA"},
    };
    // Knows terminal 7 alone, so the table covers both forms of the cell: "7 BIANCHI" when a name
    // is found, and the bare "8" when it is not.
    auto nomi = [](const QString &t) { return t == u"7" ? QStringLiteral("BIANCHI") : QString(); };
    for (const CasoLayout &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.lettura);
        // Base comes first because the later pair of a column wins; the other way round the case's
        // own values would be lost.
        Lettura l(QString::fromUtf8(Base) + (*c.lettura ? "|" + QString::fromUtf8(c.lettura) : QString()));
        // A new grid for each case: captions are written only into an empty one, and the two rows
        // expected below are the captions and this reading.
        GrigliaReport g;
        esportazione::RiempiEsiti218(g, l.l, contratto(QString::fromUtf8(c.cliente), c.legge609), e, nomi);
        ASSERT_EQ(g.Rows(), 2);
        if (c.didascalie) {
            EXPECT_EQ(riga(g, 0).toStdString(), std::string(c.didascalie));
        }
        EXPECT_EQ(riga(g, 1).toStdString(), std::string(c.attesa));
        EXPECT_TRUE(g.ColonnaTesto(g.Cols() - 1));
    }
}

TEST(Esiti218, IntestazioneUnaVoltaESoloPerIClientiElencati)
{
    const EsitoPreavviso vuoto;
    GrigliaReport g;
    // These two differ from Base in one blank column each. Either blank, the time band or the
    // contact outcome, is enough to deny the reading a row in this layout.
    Lettura senzaFascia(QString::fromUtf8(Base) + "|fascia_oraria=");
    Lettura senzaEsito(QString::fromUtf8(Base) + "|esito_contatto=");
    Lettura piena(QString::fromUtf8(Base) + "|modalita_preavviso=4|data_lettura=06/03/2024");
    // A client without a layout leaves the grid as it is, even empty.
    esportazione::RiempiEsiti218(g, piena.l, contratto("ENTE_QUALSIASI"), vuoto, nessunNome);
    // Checked before a listed client touches the grid, since afterwards it could no longer be seen
    // that the unlisted one added neither row nor column.
    EXPECT_EQ(g.Rows(), 0);
    EXPECT_EQ(g.Cols(), 0);
    // The first reading of the file gives the captions even when it gets no row of its own.
    esportazione::RiempiEsiti218(g, senzaFascia.l, contratto("acque_gambruzi"), vuoto, nessunNome);
    // The name is in lower case here and in upper case in the later calls, which go on filling the
    // same layout without a second caption row.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Cols(), 7);
    esportazione::RiempiEsiti218(g, senzaEsito.l, contratto("ACQUE_GAMBRUZI"), vuoto, nessunNome);
    esportazione::RiempiEsiti218(g, piena.l, contratto("ACQUE_GAMBRUZI"), vuoto, nessunNome);
    esportazione::RiempiEsiti218(g, piena.l, contratto("ACQUE_GAMBRUZI"), vuoto, nessunNome);
    // One caption row, nothing for the reading without contact outcome, then one row for each of
    // the two calls with piena: 1 + 0 + 1 + 1 = 3. The same reading passed twice is not merged.
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(riga(g, 0).left(13), "CODICE UTENTE");
    // The stored outcome is empty, yet the row is complete: for channel 4, date, time and
    // RILASCIATO all come from the reading's esito_contatto.
    EXPECT_EQ(riga(g, 2), "123|SS|CCC|03/03/2024|10:15|CARTELLO|RILASCIATO");
}

// A look-up that fails ends the reading's row where it was: the cells before it stay.
TEST(Esiti218, ErroreDiLetturaLasciaLeCellePrecedenti)
{
    GrigliaReport g;
    Lettura l(QString::fromUtf8(Base));
    // The return type must be written out: a body that only throws would otherwise be deduced as
    // void and could not stand in for a look-up returning a QString.
    auto guasto = [](const QString &) -> QString { throw std::runtime_error("server assente"); };
    // SOMBREL is used because its layout asks for the terminal's name midway through the row. The
    // exception is not swallowed here but reaches the caller.
    EXPECT_THROW(esportazione::RiempiEsiti218(g, l.l, contratto("SOMBREL"), {}, guasto), std::runtime_error);
    ASSERT_EQ(g.Rows(), 2);
    // The cells up to the work number 58 were written before the look-up; the terminal and those
    // after it stay empty. The "//" is what an empty effective date leaves once it is cut into
    // day, month and year.
    EXPECT_EQ(riga(g, 1), "123|C||//||SMS|FALLITO|58||||");
}

// The two numbers are column indexes counted from zero: PRUV has eight columns, so its last
// caption is at 7. They are -1 for SOMBREL and 0 for the text file.
struct CasoFile {
    const char *cliente, *azienda, *nome; // nome: "" no file; "@" the path the delivery reads
    bool testo;
    int intestazione, adattate;
};

TEST(Esiti218, NomeEFormatoDelReport)
{
    const QString out = "/out/CLIENTE/ACQUA/F.TXT";
    // A fixed moment makes the name predictable: 5 March 2024, 14:07:09 becomes 20240305-140709.
    const QDateTime adesso(QDate(2024, 3, 5), QTime(14, 7, 9));
    // Three ways of naming. PRUV, CUVELSTO2000, LOPU2018 and ACQUE_GAMBRUZI append to the result's
    // full name, F.TXT included; JUX, XEV and SOMBREL replace that name but stay in its folder;
    // FELSORBI uses the prepared name without any time, and only on the listed installations. Of
    // the second way, JUX and XEV are also marked for delivery, SOMBREL is not.
    const CasoFile casi[] = {
        {"PRUV", "X", "/out/CLIENTE/ACQUA/F.TXT_ESITI_PREAVVISI_20240305-140709.xls", false, 7, 7},
        {"CUVELSTO2000", "X", "/out/CLIENTE/ACQUA/F.TXT_ESITI_PREAVVISI_20240305-140709.xls", false, 7, 7},
        {"LOPU2018", "X", "/out/CLIENTE/ACQUA/F.TXT_ESITI_PREAVVISI_20240305-140709.xls", false, 9, 6},
        {"ACQUE_GAMBRUZI", "X", "/out/CLIENTE/ACQUA/F.TXT_ESITI_PREAVVISI_20240305-140709.xls", false, 6, 6},
        {"JUX", "X", "@/out/CLIENTE/ACQUA/ESITI_PREAVVISI_20240305-140709.xls", false, 13, 13},
        {"XEV_2021", "X", "@/out/CLIENTE/ACQUA/ESITI_PREAVVISI_20240305-140709.xls", false, 13, 13},
        {"SOMBREL", "X", "/out/CLIENTE/ACQUA/ESITI_PREAVVISI_20240305-140709.xls", false, -1, -1},
        {"FELSORBI", "xz", "/out/CLIENTE/ACQUA/FASCE.csv", true, 0, 0},
        {"FELSORBI", "Base", "/out/CLIENTE/ACQUA/FASCE.csv", true, 0, 0},
        {"FELSORBI", "XZ_PROD", "/out/CLIENTE/ACQUA/FASCE.csv", true, 0, 0},
        {"FELSORBI", "xz_test", "", false, 0, 0}, // compared exactly
        {"FELSORBI", "ALTRA", "", false, 0, 0},
    };
    for (const CasoFile &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.azienda);
        const auto f = esportazione::FileEsitiPreavvisi(c.cliente, c.azienda, out, "FASCE.csv", adesso);
        QString nome = QString::fromUtf8(c.nome);
        // An empty name stands for no report. The rest of the loop reads through f, so the case
        // has to end here.
        if (nome.isEmpty()) {
            EXPECT_FALSE(f);
            continue;
        }
        ASSERT_TRUE(f);
        // The mark must be read before the path is compared, because remove() takes the "@" out of
        // nome itself.
        const bool consegna = nome.startsWith('@');
        EXPECT_EQ(f->percorso, nome.remove('@'));
        EXPECT_EQ(f->perConsegna, consegna);
        EXPECT_EQ(f->testo, c.testo);
        EXPECT_EQ(f->ultimaIntestazione, c.intestazione);
        EXPECT_EQ(f->ultimaAdattata, c.adattate);
    }
}

// Tests the saving step without a database: the grid is filled by hand, the files go to a
// temporary folder that is deleted with the fixture, and the port collects whatever the function
// would show to the operator.
class FileEsiti : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The ending slash is needed because every path below is made by joining strings.
        cartella = dir.path() + "/";
        // From here on report() and riempi() read the contract, not cliente. A test that wants
        // another client must change a.ente_nome, and do so before filling the grid.
        a = contratto(cliente);
    }
    // Built anew at each call, so changes to the contract or to azienda made in between are picked
    // up. It holds a pointer to the fixture's contract and must not outlive the test.
    esportazione::FileReport report()
    {
        esportazione::FileReport f;
        f.appalto = &a;
        f.chiave = a.ente_nome.toUpper();
        f.azienda = azienda;
        f.cartella = cartella;
        f.nomeOut = "F.TXT";
        f.percorso = cartella + f.nomeOut;
        return f;
    }
    // Passes an empty stored outcome, so the type, state and detail columns stay blank in every
    // report of these tests.
    void riempi(esportazione::StatoGriglie &g, const QStringList &letture)
    {
        for (const QString &l : letture) {
            Lettura r(QString::fromUtf8(Base) + "|" + l);
            esportazione::RiempiEsiti218(g.esiti218, r.l, a, {}, nessunNome);
        }
    }
    QStringList file() { return QDir(cartella).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir;
    QString cartella, cliente = "XEV", azienda = "PROVA";
    Fuzioni::RecordAppalto a;
    zt::ScriptedPort port;
};

// The group whose report travels in the delivery: a real workbook beside the result, its path
// kept for the delivery; a caption row alone still gives the file.
TEST_F(FileEsiti, CartellaDelClienteEPercorsoPerLaConsegna)
{
    esportazione::StatoGriglie g;
    // A blank time band keeps the reading out of the grid but still brings in the captions, which
    // is the smallest grid that must produce a file.
    riempi(g, {"fascia_oraria="});
    ASSERT_EQ(g.esiti218.Rows(), 1);
    esportazione::GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(g, report());
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    ASSERT_EQ(file().size(), 1) << file().join(',').toStdString();
    // The function takes the time from the clock, so only the shape of the name can be checked.
    EXPECT_TRUE(QRegularExpression("^ESITI_PREAVVISI_\\d{8}-\\d{6}\\.xls$").match(file()[0]).hasMatch());
    EXPECT_EQ(g.file_report_esiti_avvisi, cartella + file()[0]);
    // Reading it back through the spreadsheet reader shows that the file is a workbook, not text
    // under an .xls name.
    const auto celle = platform::spreadsheet::readSheet(g.file_report_esiti_avvisi, 0);
    ASSERT_TRUE(celle);
    ASSERT_EQ(celle->size(), 1);
    EXPECT_EQ(celle->at(0).value(0), "LOCALITA'");
    EXPECT_EQ(celle->at(0).value(13), "FASCIA ORARIA");
}

// FELSORBI on the listed installations: ";" text under the name the file naming prepared.
TEST_F(FileEsiti, TestoSeparatoPerFelsorbi)
{
    // Set before riempi(), since the name chooses the layout of the grid and later also the kind
    // of file.
    a.ente_nome = "FELSORBI";
    azienda = "xz";
    esportazione::StatoGriglie g;
    // The text report has no name of its own: it takes this one from the shared state, so the
    // field has to be filled before the report is generated.
    g.nomeFileSegnalazioni2 = "FASCE_PASSAGGI_LETTURE_X.csv";
    riempi(g, {"matricola=MÈ1"});
    // A file already lies under the same name. It must be replaced, not appended to: old bytes
    // left ahead of the captions would break the exact comparison below.
    QFile vecchio(cartella + g.nomeFileSegnalazioni2);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio contenuto più lungo di quello nuovo, da sostituire per intero\r\n");
    vecchio.close();
    esportazione::GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(g, report());
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    QFile f(cartella + g.nomeFileSegnalazioni2);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as bytes, which fixes the encoding of È, the CRLF after each row and the absence of
    // quotes. The adjoining semicolons are the blank columns of the empty stored outcome.
    EXPECT_EQ(f.readAll(), importazione::AdAnsi("PDR;MATRICOLA;TIPO;CONTATTO PREAVVISO;DATA RICHIESTA;ORA RICHIESTA;"
                                                "DATA ORA EFFETTIVA;STATO;DETTAGLIO PREAVVISO;DATA PASSAGGIO;FASCIA "
                                                "ORARIA\r\n456;MÈ1;;333;03/03/2024;10:15;;;;2024-03-05;08-12\r\n"));
    // This report is not one of those handed to the delivery, so its path must not be left in the
    // shared state.
    EXPECT_TRUE(g.file_report_esiti_avvisi.isEmpty());

    // Another installation: no file at all.
    QFile::remove(cartella + g.nomeFileSegnalazioni2);
    azienda = "XZ_test";
    esportazione::GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(g, report());
    EXPECT_TRUE(file().isEmpty());
}

TEST_F(FileEsiti, FileNonScrivibileDaErroreEIlRunProsegue)
{
    esportazione::StatoGriglie g;
    riempi(g, {""});
    esportazione::FileReport f = report();
    // Only percorso is changed while cartella stays valid: the report is placed beside the result,
    // so this alone makes the saving fail.
    f.percorso = cartella + "manca/F.TXT"; // a folder that does not exist
    esportazione::GENERA_EVENTUALE_FILE_ESITI_PREAVVISI(g, f);
    // The failure is shown as an error and does not leave the function as an exception, which is
    // what lets the run go on.
    EXPECT_TRUE(port.saw("#", "Errore nella funzione GENERA_EVENTUALE_FILE_ESITI_PREAVVISI [ "))
        << port.dump().toStdString();
    // The path is kept only after a successful save; otherwise the delivery would be given a file
    // that does not exist.
    EXPECT_TRUE(g.file_report_esiti_avvisi.isEmpty());
}

// An export run of a contract that collects the notice outcomes: the grid follows the shipped
// readings with their stored outcomes, the report lies beside the result and the delivery gets it.
class EsitiNellaSpedizione : public zt::EsportazioneDbTest {};

TEST_F(EsitiNellaSpedizione, ReportAccantoAlFileEConsegnato)
{
    // A reference to the fixture's own contract, so the settings below are those the run works
    // with: legge_218 turns on the collection of outcomes, pubblica_file_out_su_ftp the call to
    // f.pubblica.
    Fuzioni::RecordAppalto &a = contratto(12, "XEV_2021");
    a.file_tipo_out = 1;
    a.legge_218 = true;
    a.pubblica_file_out_su_ftp = true;
    main_prg::AppaltoCorrente = "12";
    salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
    // Three different cases: the first reading has no stored outcome, the second lacks the time
    // band, the third has both. The report should therefore hold the captions, ROSSI and NERI,
    // without VERDI.
    fileConLetture(12, "F.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "utente", "modalita_preavviso",
                    "fascia_oraria", "esito_contatto"},
                   {{"1", "LET", "X", "100", "01/03/2024", "ROSSI", "1", "08-12", "28/02/2024 09:00"},
                    {"2", "LET", "X", "101", "01/03/2024", "VERDI", "2", "", "28/02/2024 09:00"},
                    {"3", "LET", "X", "102", "01/03/2024", "NERI", "2", "12-16", "28/02/2024 10:00"}});
    // The outcome is tied to its reading by job and sequence, here 58 and 3, so it belongs to NERI
    // alone.
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                   "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                   "(58, 3, 90, 'XEV', 'EMAIL', '', '27/02/2024', '18:00', '2024-02-27 18:01:02', 'DELIVERED', '', "
                   "'Gentile cliente')");
    QStringList consegnati;
    esportazione::Finestra f;
    // Stands in for the delivery and records the report path it receives. The list is captured by
    // reference and has to live until the run returns.
    f.pubblica = [&consegnati](const esportazione::DatiPubblicazione &d) {
        consegnati << d.fileReportEsitiAvvisi;
        esportazione::EsitoPubblicazione e;
        e.eseguita = true;
        return e;
    };
    port.answerYes();
    const auto e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), f);
    EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    const QString dir = main_prg::DirOUT + "XEV_2021/ACQUA/";
    // Found by pattern because the run puts the current time into the name.
    const QStringList report = QDir(dir).entryList({"ESITI_PREAVVISI_*.xls"}, QDir::Files);
    ASSERT_EQ(report.size(), 1) << QDir(dir).entryList().join(',').toStdString();
    EXPECT_EQ(consegnati, QStringList{dir + report[0]});
    const auto righe = platform::spreadsheet::readSheet(dir + report[0], 0);
    ASSERT_TRUE(righe);
    ASSERT_EQ(righe->size(), 3);
    // Locality and serial number are not among the columns loaded, so they come out blank instead
    // of stopping the report.
    EXPECT_EQ(righe->at(1).mid(0, 4), (QStringList{"", "ROSSI", "100", ""}));
    // Column 9 is the effective date and time: a reading without a stored outcome keeps its row,
    // with that cell empty.
    EXPECT_EQ(righe->at(1).value(9), "");
    EXPECT_EQ(righe->at(2).mid(1, 2), (QStringList{"NERI", "102"}));
    // Columns 5 to 11, from type to detail. The contact stays blank because it is a column of the
    // reading, not of the stored outcome.
    EXPECT_EQ(righe->at(2).mid(5, 7),
              (QStringList{"EMAIL", "", "27/02/2024", "18:00", "2024-02-27 18:01:02", "DELIVERED", "Gentile cliente"}));
}

// Each result file reads the notice outcomes of its own readings.
TEST_F(EsitiNellaSpedizione, EsitiLettiPerOgniFile)
{
    Fuzioni::RecordAppalto &a = contratto(12, "XEV");
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "fascia_oraria", "esito_contatto"},
                   {{"1", "SEL", "08-12", "28/02/2024 09:00"}});
    // Same job as the first reading but result file 8 instead of 7, so the job number alone cannot
    // tell the two files apart.
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                   "fascia_oraria, esito_contatto) values (58, 58, 8, 12, 2, 'SEL', '12-16', '28/02/2024 10:00')");
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                   "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                   "(58, 1, 90, 'XEV', 'SMS', '', '', '', '', 'PRIMO', '', ''), "
                   "(58, 2, 90, 'XEV', 'SMS', '', '', '', '', 'SECONDO', '', '')");
    // One state serves both files, as it must for the test to notice outcomes or rows carried over
    // from the first to the second.
    esportazione::StatoGriglie g;
    QStringList stati;
    for (const int file : {7, 8}) {
        esportazione::FileReport f;
        f.appalto = &a;
        f.chiave = "XEV";
        f.idFile = file;
        f.lavorazione = 58;
        f.legge218 = true;
        // Has to come before the readings of each file. If the first file's rows stayed, the
        // second pass would count three rows instead of two.
        esportazione::ReportInizioFile(g);
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::Esegui(1, rs, "select * from letture where indice_file = ?", {file}, "prova"));
        esportazione::RecordLettura l;
        l.Leggi(rs);
        esportazione::RIEMPI_REPORT_ESITI_218(g, l, f);
        ASSERT_EQ(g.esiti218.Rows(), 2);
        // Column 10 of this layout is the state, whose text differs between the two stored
        // outcomes. Had the second file kept the outcomes read for the first, SECONDO would not
        // appear.
        stati << g.esiti218.TextMatrix(1, 10);
    }
    EXPECT_EQ(stati, (QStringList{"PRIMO", "SECONDO"}));
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

} // namespace
