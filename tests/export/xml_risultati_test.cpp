// XML results: the client's archived delivery rewritten with the outcome of each exported reading
// (read back from the written file), and the work-order document built from scratch.

#include "export/xml/Dom_Percorsi.h"
#include "export/xml/Xml_Risultati.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace esportazione;

// Column 5 of the client's grid: route, visit and the two tolerances in fixed positions.
QString chiavi(const QString &giro, const QString &visita, int sopra, int sotto)
{
    // Eight blanks come first, so the route starts at offset 8, the visit at 16, the upper
    // tolerance at 24 and the lower at 32. leftJustified() pads but does not cut, so a value
    // longer than eight characters would shift those after it.
    return QString(8, ' ') + giro.leftJustified(8) + visita.leftJustified(8) + QString::number(sopra).leftJustified(8) +
           QString::number(sotto).leftJustified(8);
}

// Builds a full grid row from the few cells a test cares about. The row has 23 columns, so column
// numbers must stay within 0 to 22; the others remain empty strings.
QStringList riga(const QList<QPair<int, QString>> &celle)
{
    QStringList r;
    for (int i = 0; i < 23; ++i)
        r << QString();
    for (const auto &[c, t] : celle)
        r[c] = t;
    return r;
}

// Runs the export against a temporary IN and OUT tree. A test may alter what prepara() laid down,
// then calls spedisci() and reads the files back through leggi(), visita(), testo() and file().
class XmlKqTest : public zt::ProgramDbTest {
protected:
    QTemporaryDir dir;
    GrigliaXls g;
    Fuzioni::RecordAppalto a;
    QString out;

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // Kept apart from SetUp() because the tests that loop over several cases call it again to
        // get fresh input each time.
        prepara();
    }

    // The archive, the file the export wrote, two grid rows and the client's data of one of them.
    void prepara()
    {
        // Table and grid are emptied first, since a repeated call would otherwise add the same
        // rows a second time.
        exec(siteDb(), "delete from letture_kq");
        g.Svuota();
        // QFile::copy() does not overwrite an existing file, so an archive changed by an earlier
        // case must be removed or it would stay in use.
        QFile::remove(dir.filePath("IN/KQ/ARCHIVIO_XML/giro_58.xml"));
        a.ente_nome = "Kq";
        QDir().mkpath(dir.filePath("IN/KQ/ARCHIVIO_XML"));
        QFile::copy(QStringLiteral(ZUX_TEST_DATA_DIR) + "/export/xml/giro_58.xml",
                    dir.filePath("IN/KQ/ARCHIVIO_XML/giro_58.xml"));
        QDir().mkpath(dir.filePath("OUT"));
        out = dir.filePath("OUT/giro_58.xml");
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // This text marks the file as untouched: a successful run replaces it with XML, and the
        // failure test checks that it is still there.
        f.write("record file");
        f.close();
        // A read meter with three photos, and an unread one with a second visit date ("LA").
        g.AggiungiRiga(riga({{0, "4711"},
                             {1, "98765"},
                             {2, "1200"},
                             {3, "05/01/2024"},
                             {4, "2"},
                             {5, chiavi("58", "316", 20, 15)},
                             {6, "1350"},
                             {7, "05/03/2024"},
                             {9, "10:15"},
                             {10, "1"},
                             {11, "1"},
                             {12, "1"},
                             {13, "MARIO"},
                             {18, "101500"},
                             {19, "2"}}));
        // Column 6 is left out because there is no reading, and column 8 holds the anomaly "LA".
        // Columns 7, 9 and 18 carry the first visit, columns 20 to 22 the second. Photos 1 and 3
        // are flagged in columns 10 and 12.
        g.AggiungiRiga(riga({{0, "1234"},
                             {1, "55555"},
                             {2, "1200"},
                             {3, "05/01/2024"},
                             {4, "2"},
                             {5, chiavi("58", "318", 20, 15)},
                             {7, "05/03/2024"},
                             {8, "LA"},
                             {9, "10:58"},
                             {10, "1"},
                             {12, "1"},
                             {13, "LUIGI"},
                             {14, " cane "},
                             {18, "105830"},
                             {19, "3"},
                             {20, "06/03/2024"},
                             {21, "11:00"},
                             {22, "110000"}}));
        QSqlQuery q(siteDb());
        // The key must agree with two other places: 77 is the number spedisci() passes, and 2 is
        // column 19 of the first grid row. The second row has 3 there, so it has no client data.
        // The NULL note is expected to come out as empty text.
        ASSERT_TRUE(q.exec("insert into letture_kq (lavorazione_id, sequenza, guasto, nota_guasto, notifica3, "
                           "nota_notifica1, nota_notifica4, amministratore) values "
                           "(77, 2, 'G-ROTTO', NULL, 'N-3', 'a', 'd', 'ROSSI')"));
    }

    // An archive whose visits carry no reader's note element.
    void rimuoviNote()
    {
        // Call it after prepara(), which puts the full archive back.
        QFile f(dir.filePath("IN/KQ/ARCHIVIO_XML/giro_58.xml"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll().replace("<NotaLetturista/>", "");
        f.close();
        // The text gets shorter, so the file is truncated on reopening; otherwise the end of the
        // old content would remain after the new.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }

    EsitoXml spedisci(const QString &azienda)
    {
        // The IN path is passed with its closing slash. The last member, the list of times, stays
        // empty here and is filled in by the work-order test.
        DatiXml d{g, a, azienda, dir.filePath("IN") + "/", 77, {}};
        return SPEDISCI_XML(d, out);
    }

    QDomDocument leggi(const QString &percorso)
    {
        QDomDocument doc;
        QString errore;
        // EXPECT_TRUE is needed here, since ASSERT_TRUE cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(dom::Carica(doc, percorso, &errore)) << errore.toStdString();
        return doc;
    }

    // Walks the visits of all routes and returns the first whose Id matches, or a null element
    // when none does.
    static QDomElement visita(const QDomDocument &doc, const QString &id)
    {
        for (const QDomElement &r : dom::Tutti(doc, "//RootXML/GiroVisite/Items/Giro/Items/Rilevazione"))
            if (r.firstChildElement("Id").text() == id)
                return r;
        return {};
    }
    static QString testo(const QDomElement &base, const QString &percorso)
    {
        return dom::Richiesto(base, percorso).text();
    }
    static QStringList file(const QDomElement &base, const QString &items)
    {
        // Each photo becomes one string of name, date and time, so a single comparison checks the
        // number of photos, their order and their content.
        QStringList f;
        const QDomElement i = dom::Richiesto(base, items);
        for (QDomElement m = i.firstChildElement("MyFile"); !m.isNull(); m = m.nextSiblingElement("MyFile"))
            f << m.firstChildElement("Filename").text() + " " + m.firstChildElement("Data").text() + " " +
                     m.firstChildElement("Ora").text();
        return f;
    }
};

TEST_F(XmlKqTest, DueFileAllaPrimaInstallazione)
{
    // The company name is in lower case here and in upper case in later tests; both must give two
    // files.
    const EsitoXml e = spedisci("mulvo");
    ASSERT_TRUE(e.ok) << e.errore.toStdString() << port.dump().toStdString();
    EXPECT_EQ(e.fileScritti, (QStringList{out, dir.filePath("OUT/giro_58_cartoline.xml")}));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray byte = f.readAll();
    EXPECT_TRUE(byte.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\"?>")) << byte.left(80).toStdString();
    // In windows-1252 the letter à is the single byte E0, whereas UTF-8 would need two bytes. The
    // check is on raw bytes because a parsed document would hide the difference.
    EXPECT_TRUE(byte.contains("Giro di prova \xe0")); // the archive's own encoding is kept

    const QDomDocument doc = leggi(out);
    const QDomElement periodo =
        dom::PrimoNelDocumento(doc, "//RootXML/InizioFineLavoro/Items/ElementoInizioFineLavoro");
    // Tag names are joined with their values, so the order of the elements is tested too. The
    // start and the reader come from the first grid row, 10:15 and MARIO, and the end from the
    // second, 10:58.
    QStringList p;
    for (QDomElement c = periodo.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        p << c.tagName() + "=" + c.text();
    EXPECT_EQ(p.join(' '), "Codice=1 DataInizio=05/03/2024 OraInizio=10:15 DataFine=05/03/2024 Orafine=10:58 "
                           "Letturista=MARIO Iniziato=true Finito=true");

    const QDomElement v = visita(doc, "316");
    // From 05/01 to 05/03/2024 is 60 days, and at 2 a day 120 are expected. The reading gives 1350
    // - 1200 = 150, which is 25 percent more and so beyond the upper tolerance of 20. The codes
    // G-ROTTO and N-3 lose their prefix. The value "archivio" marks elements that must keep the
    // archive's text. Notes 1 and 4 are joined with the two empty ones between them, which leaves
    // three spaces.
    const QList<QPair<QString, QString>> attesi = {
        {"Modificato", "true"},
        {"CodiceInizioFineLavoro", "1"},
        {"Lettura/DataRilevazione", "05/03/2024"},
        {"Lettura/Giorni", "60"},
        {"Lettura/Consumo", "150"},
        {"Lettura/Lettura", "1350"},
        {"Lettura/DatiScostamento", "25,00"},
        {"Lettura/LetturaFuoriScostamento", "true"},
        {"Lettura/Ora", "10:15"},
        {"Lettura/CodiceLetturista", "EX"},
        {"Anomalia/ElementoAnomalia/Causale", "archivio"},
        {"Lettura/Foto/PathDirectory", "Foto\\Giro-58\\Rilevazione-316\\LettureEseguite"},
        {"Guasto/ElementoGuasto/Causale", "ROTTO"},
        {"Guasto/ElementoGuasto/Nota", ""},
        {"Notifica/ElementoNotifica/Causale3", "3"},
        {"Notifica/ElementoNotifica/Causale1", "archivio"},
        {"Notifica/ElementoNotifica/Nota", "a   d"},
        {"AnagraficheModificate/AmministratoreCondominio/Nominativo", "ROSSI"},
        {"AnagraficheModificate/AmministratoreCondominio/Telefono", ""}};
    for (const auto &[percorso, valore] : attesi)
        EXPECT_EQ(testo(v, percorso), valore) << percorso.toStdString();
    const QString base = "Foto\\Giro-58\\Rilevazione-316\\";
    // The meter number 98765 is padded to eight digits. Each further photo is set one minute
    // later, from 10:15 to 10:17.
    EXPECT_EQ(
        file(v, "Lettura/Foto/Items"),
        (QStringList{
            base + "LettureEseguite\\LettureEseguite_00098765_1_05-03-2024_101500.jpg_Standard 05/03/2024 10:15",
            base + "LettureEseguite\\LettureEseguite_00098765_2_05-03-2024_101600.jpg_Standard 05/03/2024 10:16",
            base + "LettureEseguite\\LettureEseguite_00098765_3_05-03-2024_101700.jpg_Standard 05/03/2024 10:17"}));
    EXPECT_EQ(file(v, "Guasto/Foto/Items"),
              QStringList{base + "Guasti\\Guasto_00098765_1_05-03-2024_101500.jpg_Standard 05/03/2024 10:15"});
    // The photo number is 4 but the time is still 10:15: the minute does not follow the number
    // here, unlike in the list of reading photos.
    EXPECT_EQ(file(v, "Notifica/Foto/Items"),
              QStringList{base + "Notifiche\\Notifica_00098765_4_05-03-2024_101500.jpg_Standard 05/03/2024 10:15"});
    // The same service point under another customer is left alone.
    EXPECT_EQ(testo(visita(doc, "317"), "Modificato"), "false");

    // The unread meter with its second visit: that date, and the first anomaly photo only.
    const QDomElement u = visita(doc, "318");
    EXPECT_EQ(testo(u, "Lettura/MancataLettura"), "true");
    // Without a reading no consumption is worked out, and the archive's value stays.
    EXPECT_EQ(testo(u, "Lettura/Consumo"), "archivio");
    // In the main file the second visit date, column 20, wins over the date in column 7.
    EXPECT_EQ(testo(u, "Lettura/Data"), "06/03/2024");
    EXPECT_EQ(testo(u, "Lettura/LetturaFuoriScostamento"), "true"); // -100 against a lower tolerance of 15
    // The grid holds " cane " and the blanks around it are dropped.
    EXPECT_EQ(testo(u, "Note/ElementoNota/NotaLetturista"), "cane");
    EXPECT_EQ(testo(u, "Anomalia/ElementoAnomalia/Causale"), "LA");
    EXPECT_EQ(
        file(u, "Anomalia/Foto/Items"),
        QStringList{"Foto\\Giro-58\\Rilevazione-318\\Anomalie\\Anomalia_00055555_1_06-03-2024_110000.jpg_Standard "
                    "06/03/2024 11:00"});

    // The second file: only the "LA" rows, with the visit's own date and the third photo.
    const QDomDocument c = leggi(dir.filePath("OUT/giro_58_cartoline.xml"));
    // Visit 316 has no "LA", so this file leaves it as it was in the archive, although the main
    // file marks it as modified.
    EXPECT_EQ(testo(visita(c, "316"), "Modificato"), "false");
    const QDomElement u2 = visita(c, "318");
    EXPECT_EQ(testo(u2, "Lettura/Data"), "05/03/2024");
    // The photo number picks the minute: photo 3 is two past 10:58, and the expected name and time
    // spell this as 106000 and 10:60.
    EXPECT_EQ(
        file(u2, "Anomalia/Foto/Items"),
        QStringList{"Foto\\Giro-58\\Rilevazione-318\\Anomalie\\Anomalia_00055555_3_05-03-2024_106000.jpg_Standard "
                    "05/03/2024 10:60"});
}

// The same grid gives this company one file. Its unread visit has the first visit's date and the
// third photo, which the other company receives in the second file.
TEST_F(XmlKqTest, UnFileAllaSecondaInstallazione)
{
    const EsitoXml e = spedisci("ZAQ_METERS");
    ASSERT_TRUE(e.ok) << e.errore.toStdString();
    EXPECT_EQ(e.fileScritti, QStringList{out});
    EXPECT_FALSE(QFile::exists(dir.filePath("OUT/giro_58_cartoline.xml")));
    const QDomElement u = visita(leggi(out), "318");
    EXPECT_EQ(testo(u, "Lettura/Data"), "05/03/2024");
    EXPECT_EQ(testo(u, "Anomalia/ElementoAnomalia/Data"), "05/03/2024");
    EXPECT_EQ(file(u, "Anomalia/Foto/Items").size(), 1);
    EXPECT_TRUE(file(u, "Anomalia/Foto/Items").value(0).contains("_3_05-03-2024_106000"));
}

TEST_F(XmlKqTest, UnGuastoNonSalvaNullaEDiceDove)
{
    // Each case pairs a change to the prepared input with a piece of text that the error message
    // must contain.
    struct Caso {
        const char *nome;
        std::function<void()> guasta;
        const char *testo;
    };
    // The bad consumption is put in the second grid row, so a valid row comes before it and the
    // test shows that a half-finished result is not saved either.
    const QList<Caso> casi = {
        {"archivio mancante", [this] { QFile::remove(dir.filePath("IN/KQ/ARCHIVIO_XML/giro_58.xml")); },
         "non trovato il file di archivio"},
        {"consumo atteso non numerico", [this] { g.SetTextMatrix(1, 4, "x"); }, "consumo giornaliero"},
        {"elemento mancante",
         [this] {
             // The first row has no note of its own, so one is added; a note to write is what
             // makes the missing element matter.
             g.SetTextMatrix(0, 14, "nota");
             rimuoviNote();
         },
         "Note/ElementoNota/NotaLetturista"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Order matters: prepara() undoes the damage of the previous case, then guasta() adds its
        // own. Clearing port keeps an earlier error message from satisfying the checks below.
        prepara();
        c.guasta();
        port.clear();
        const EsitoXml e = spedisci("MULVO");
        EXPECT_FALSE(e.ok);
        EXPECT_TRUE(port.saw("#", "Errore nello spedire il file XML")) << port.dump().toStdString();
        EXPECT_TRUE(port.dump().contains(QString::fromLatin1(c.testo))) << port.dump().toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file from before the call must be intact, byte for byte.
        EXPECT_EQ(f.readAll(), "record file");
    }
}

// The files written, byte for byte, against the references in tests/export/xml/attesi/ (element
// order, empty-element form, encoding declaration): what the client's software compares.
TEST_F(XmlKqTest, IFileScrittiSonoQuelliDiRiferimento)
{
    // The two lists run in parallel: the file at a position in scritti is compared with the
    // reference at the same position in attesi.
    struct Caso {
        const char *azienda;
        QStringList scritti, attesi;
    };
    const QList<Caso> casi = {
        {"MULVO", {"giro_58.xml", "giro_58_cartoline.xml"}, {"kq_mulvo.xml", "kq_mulvo_cartoline.xml"}},
        {"ZAQ_METERS", {"giro_58.xml"}, {"kq_zaq_meters.xml"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.azienda);
        // The first case replaces the file in OUT, so the second starts again from fresh input.
        prepara();
        const EsitoXml e = spedisci(c.azienda);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        for (int i = 0; i < c.scritti.size(); ++i) {
            const QByteArray scritto = zt::readFile(dir.filePath("OUT/" + c.scritti[i]));
            const QString riferimento = QStringLiteral(ZUX_TEST_DATA_DIR) + "/export/xml/attesi/" + c.attesi[i];
            const QByteArray atteso = zt::readFile(riferimento);
            // On a difference the written file is saved in the temporary folder under the
            // reference's name, so the two can be compared with a tool.
            if (scritto != atteso)
                zt::writeFile(QDir::temp().filePath(c.attesi[i]), scritto);
            EXPECT_EQ(scritto, atteso) << "written file kept as " << QDir::temp().filePath(c.attesi[i]).toStdString();
        }
    }
}

// This document needs neither database nor archive, so a plain TEST with a grid filled by hand is
// enough.
TEST(XmlOdl, DocumentoDegliOrdiniDiLavoro)
{
    QTemporaryDir dir;
    GrigliaXls g;
    Fuzioni::RecordAppalto a;
    // Builds the semicolon-separated text of column 0 with n fields, of which only the listed
    // positions are filled. The positions decide which meter and register a value belongs to.
    auto registri = [](const QString &inizio, int n, const QList<QPair<int, QString>> &valori) {
        QStringList f;
        for (int i = 0; i < n; ++i)
            f << QString();
        f[0] = inizio;
        for (const auto &[i, v] : valori)
            f[i] = v;
        return f.join(';');
    };
    // Two codes of 20 characters each follow the ten-character order number. Fixed widths allow
    // them to be cut out by position, so the padding is part of the format.
    const QString pod = QString("IT001E").leftJustified(20) + QString("pom1").leftJustified(20);
    // Fields 19, 20 and 21 are the three registers of meter 01, whose id is the order number
    // followed by 01.
    g.AggiungiRiga({registri("4500087659" + pod, 28, {{19, "1"}, {20, "2"}, {21, "3"}}), "20240315", "07", "", "", "",
                    "", "", ""});
    // The edge cases are gathered in this row. Field 24 is the third register of meter 02 and
    // field 45 that of meter 04; meter 03 has no values and is left out. Cause 00 becomes an empty
    // element, while 07 in the first row becomes 7. The last column, odl-77, replaces the order
    // number and is put in upper case.
    g.AggiungiRiga({registri("0000000012" + pod, 46, {{24, "x"}, {45, "z"}}), "2024", "00", "", "", " Meccanico ", "",
                    "88", "odl-77"});
    const QString out = dir.filePath("RISULTATI_OUT_0003.xml");
    struct Caso {
        const char *cliente, *azienda, *atteso;
    };
    // JEB_2020 differs from JEB in three ways: it adds pod and pom in upper case, ends each odl
    // with a line break, and writes the 88 of column 7 as the third register of meter 01. For JEB
    // that value does not appear.
    const QList<Caso> casi = {
        {"JEB", "WUZ",
         "<odls><odl><idOdl>4500087659</idOdl><data_lettura>202403150941</data_lettura><causale_lettura>7</"
         "causale_lettura>"
         "<giroContatore>false</giroContatore><segnanti><segnante><idSegnante>450008765901</idSegnante><segnante1>1</"
         "segnante1>"
         "<segnante2>2</segnante2><segnante3>3</segnante3></segnante></segnanti></odl><odl><idOdl>ODL-77</idOdl>"
         "<data_lettura>2024</data_lettura><causale_lettura/><giroContatore>false</giroContatore><segnanti><segnante>"
         "<idSegnante>ODL-7702</idSegnante><segnante1/><segnante2/><segnante3>x</segnante3></segnante>"
         "<segnante><idSegnante>ODL-7704</idSegnante><segnante1/><segnante2/><segnante3>z</segnante3>"
         "</segnante></segnanti></odl></odls>"},
        {"JEB_2020", "WUZ",
         "<odls><odl><idOdl>4500087659</idOdl><data_lettura>202403150941</data_lettura><pod>IT001E</pod><pom>POM1</pom>"
         "<causale_lettura>7</causale_lettura><giroContatore>false</giroContatore><segnanti><segnante><idSegnante>"
         "450008765901</idSegnante><segnante1>1</segnante1><segnante2>2</segnante2><segnante3>3</segnante3></segnante>"
         "</segnanti></odl>\r\n<odl><idOdl>ODL-77</idOdl><data_lettura>2024</data_lettura><pod>IT001E</pod><pom>POM1</"
         "pom>"
         "<causale_lettura/><giroContatore>false</giroContatore><segnanti><segnante><idSegnante>ODL-7701</idSegnante>"
         "<segnante1/><segnante2/><segnante3>88</segnante3></segnante><segnante><idSegnante>ODL-7702</idSegnante>"
         "<segnante1/><segnante2/><segnante3>x</segnante3></segnante><segnante><idSegnante>ODL-7704</idSegnante>"
         "<segnante1/><segnante2/><segnante3>z</segnante3></segnante></segnanti></odl>\r\n</odls>"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.cliente);
        a.ente_nome = c.cliente;
        // The times go with the grid rows by position. 09:41:00 is added to the first date as
        // 0941; "bad" adds nothing, so the second row's date stays 2024.
        DatiXml d{g, a, c.azienda, {}, 0, {"09:41:00", "bad"}};
        const EsitoXml e = SPEDISCI_XML(d, out);
        ASSERT_TRUE(e.ok) << e.errore.toStdString();
        // The returned list must hold the IN name actually written and not the OUT name passed in.
        EXPECT_EQ(e.fileScritti, QStringList{dir.filePath("RISULTATI_IN_0003.xml")}) << "the file written is named";
        QFile f(dir.filePath("RISULTATI_IN_0003.xml"));
        // Opened without the Text flag, so the \r\n after each odl of JEB_2020 reaches the
        // comparison unchanged.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromLatin1(c.atteso));
    }
}

} // namespace
