// The shared pieces of the pre-processors (line store, code-page files, stamped names, prepared
// files) and the per-client rules of the reassembly and of the XML order lists.

#include "import/prepare/AssemblaConsegne.h"
#include "import/prepare/PreparaFile.h"
#include "import/reassembly/Riassembla.h"
#include "import/xmltransfer/TravasaXml.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace importazione;

namespace {

QString scrivi(const QTemporaryDir &d, const QString &nome, const QByteArray &byte)
{
    const QString p = d.path() + "/" + nome;
    EXPECT_TRUE(zt::writeFile(p, byte));
    return p;
}

QByteArray righe(const QStringList &l)
{
    QByteArray b;
    for (const QString &r : l)
        b += r.toLatin1() + "\r\n";
    return b;
}

} // namespace

TEST(DepositoRighe, KeepsTheTextBeforeTheFirstTabAndSpillsBeyondItsBudgetInOrder)
{
    DepositoRighe g(100);
    ASSERT_TRUE(g.Aggiungi("prima\tdopo il tab"));
    QStringList attese{"prima"};
    for (int i = 0; i < 1000; ++i) {
        const QString r = QString("riga %1 ").arg(i) + QString(i % 37, QChar(u'è'));
        ASSERT_TRUE(g.Aggiungi(r));
        attese << r;
    }
    EXPECT_EQ(g.Righe(), 1001);
    EXPECT_EQ(g.TutteLeRighe(), attese);
    // Two readers at once see the same rows.
    auto a = g.Lettore();
    auto b = g.Lettore();
    QString ra, rb;
    ASSERT_TRUE(a->Prossima(ra) && b->Prossima(rb));
    EXPECT_EQ(ra, rb);
    g.Svuota();
    EXPECT_TRUE(g.Vuota());
    EXPECT_TRUE(g.TutteLeRighe().isEmpty());
}

TEST(TestoFile, ReadsEveryLineEndAndTheCodePageAndWritesCrLf)
{
    QTemporaryDir d;
    const QString p = scrivi(d, "a.txt", QByteArray("uno\r\ndue\ntre\rquattro \x80\xe0\r\n\r\nultima"));
    LettoreTesto in;
    ASSERT_TRUE(in.Apri(p));
    QStringList lette;
    QList<bool> fine;
    QString r;
    while (in.Prossima(r)) {
        lette << r;
        fine << in.Fine();
    }
    EXPECT_EQ(lette, QStringList({"uno", "due", "tre", QString::fromUtf8("quattro €à"), "", "ultima"}));
    EXPECT_EQ(fine, QList<bool>({false, false, false, false, false, true}));

    const QString q = d.path() + "/b.txt";
    ScrittoreTesto out;
    ASSERT_TRUE(out.Apri(q));
    ASSERT_TRUE(out.Scrivi(QString::fromUtf8("città €")));
    ASSERT_TRUE(out.Scrivi(""));
    ASSERT_TRUE(out.Chiudi());
    EXPECT_EQ(zt::readFile(q), QByteArray("citt\xe0 \x80\r\n\r\n"));

    // A file ending with a line end: the last line read is the last one.
    const QString e = scrivi(d, "c.txt", "x\r\n");
    ASSERT_TRUE(in.Apri(e));
    ASSERT_TRUE(in.Prossima(r));
    EXPECT_TRUE(in.Fine());
    EXPECT_FALSE(in.Prossima(r));

    // Lines longer than a block of the reader, with every kind of end on both sides of a block's edge.
    const QByteArray lunga(3 * 1024 * 1024 + 7, 'A');
    const QString f = scrivi(d, "lunga.txt", lunga + "\r" + "\n" + lunga + "\n" + "B\r" + lunga);
    ASSERT_TRUE(in.Apri(f));
    lette.clear();
    while (in.Prossima(r))
        lette << r;
    const QString a = QString::fromLatin1(lunga);
    EXPECT_EQ(lette, QStringList({a, a, "B", a}));
}

TEST(NomiTimbrati, AreUniqueWithinOneSecondAndKeepTheirForm)
{
    QTemporaryDir d;
    QSet<QString> visti;
    for (int i = 0; i < 5; ++i) {
        for (bool casuale : {false, true}) {
            const QString n = NomeTimbrato(d.path(), "consegna.txt", casuale);
            const QRegularExpression forma(casuale ? "^\\d{8}_\\d{6}_\\d{1,5}_consegna\\.txt$"
                                                   : "^\\d{8}_\\d{6}_(\\d+_)?consegna\\.txt$");
            EXPECT_TRUE(forma.match(n).hasMatch()) << n.toStdString();
            EXPECT_FALSE(visti.contains(n));
            visti.insert(n);
            scrivi(d, n, "x");
        }
    }
}

TEST(TrovaFile, FindsACompanionWhateverItsLetterCase)
{
    QTemporaryDir d;
    scrivi(d, "TabEps.TXT", "x");
    EXPECT_EQ(TrovaFile(d.path(), "tabeps.txt"), d.path() + "/TabEps.TXT");
    EXPECT_EQ(TrovaFile(d.path() + "/", "contps.txt"), d.path() + "/contps.txt");
}

TEST(ConsegnePreparate, StandForTheDeliveryUntilRemoved)
{
    QTemporaryDir d;
    const QString consegna = scrivi(d, "c.txt", "originale");
    const QString lavoro = ConsegnePreparate::CartellaLavoro(d.path());
    ASSERT_FALSE(lavoro.isEmpty());
    const QString p1 = scrivi(d, ConsegnePreparate::NomeCartellaLavoro() + "/p1", "1");
    const QString p2 = scrivi(d, ConsegnePreparate::NomeCartellaLavoro() + "/p2", "2");
    {
        ConsegnePreparate preparati;
        EXPECT_EQ(preparati.FileDaLeggere(consegna), consegna);
        preparati.Registra(consegna, p1);
        preparati.Registra(d.path() + "/./c.txt", p2);
        EXPECT_FALSE(QFileInfo::exists(p1)) << "the earlier prepared file is dropped";
        EXPECT_EQ(preparati.FileDaLeggere(consegna), p2);
        EXPECT_EQ(preparati.Preparati().size(), 1);
    }
    EXPECT_FALSE(QFileInfo::exists(p2));
    EXPECT_FALSE(QFileInfo::exists(lavoro)) << "the empty work folder goes too";
    EXPECT_EQ(zt::readFile(consegna), "originale");
}

// One delivery of each family: the length of the records it gives.
struct CasoLarghezza {
    const char *cliente;
    QStringList righe;
    QList<int> lunghezze;
    int appalto = 1;
};

class Larghezze : public ::testing::TestWithParam<CasoLarghezza> {};

TEST_P(Larghezze, RecordsHaveTheClientsWidths)
{
    const CasoLarghezza &c = GetParam();
    QTemporaryDir d;
    scrivi(d, "f.txt", righe(c.righe));
    ContrattoConsegna contratto;
    contratto.ente_nome = c.cliente;
    contratto.appalto_id = qint16(c.appalto);
    DepositoRighe g;
    ConsegnePreparate preparati;
    zt::ScriptedPort port;
    const EsitoPreparazione e = RIASSEMBLA_FILE_CON_RIGHE_MULTIPLE(d.path(), "f.txt", contratto, g, preparati);
    ASSERT_TRUE(e.ok);
    QStringList record = g.TutteLeRighe();
    if (ClienteConFileRiassemblato(contratto.Cliente())) {
        EXPECT_TRUE(g.Vuota());
        record = QString::fromLatin1(zt::readFile(e.fileDaLeggere)).split("\r\n", Qt::SkipEmptyParts);
    }
    QList<int> lunghezze;
    for (const QString &r : record)
        lunghezze << int(r.size());
    EXPECT_EQ(lunghezze, c.lunghezze);
}

const QStringList ic{"I testa", "C cliente"};
const QStringList gc{"G testa", "C cliente", "U utenza"};
const QStringList seg{"S testa", "C cliente", "U utenza"};

INSTANTIATE_TEST_SUITE_P(
    Riassembla, Larghezze,
    ::testing::Values(CasoLarghezza{"TULB_2014", ic, {471}}, CasoLarghezza{"TULB_TP", ic, {471}},
                      CasoLarghezza{"GALZO", ic, {471}}, CasoLarghezza{"MURTEVLO", ic, {471}},
                      CasoLarghezza{"IVU", ic, {471}}, CasoLarghezza{"MELBUR", ic, {446}},
                      CasoLarghezza{"ZJ", gc, {975}}, CasoLarghezza{"SORMELVINATA", gc, {975}},
                      CasoLarghezza{"GRUVO_SVILUPPO", gc, {827}}, CasoLarghezza{"DRULA", gc, {913}},
                      CasoLarghezza{"CUVELSTO2000", gc, {1053}}, CasoLarghezza{"KINU", ic, {530}},
                      CasoLarghezza{"MORZ_ACQUE", ic, {530}}, CasoLarghezza{"ACQUE_SORVANTI", ic, {446}},
                      CasoLarghezza{"FERD_ACQUA", ic, {446}}, CasoLarghezza{"FERD_GAS", ic, {461}},
                      CasoLarghezza{"LOPU2014", seg, {2720}}, CasoLarghezza{"TRESK_SERVIZI_2023", seg, {2866}},
                      CasoLarghezza{"TRESK_SERVIZI_2023_BRINZO", seg, {2866}},
                      CasoLarghezza{"TRESK_SERVIZI_2023_JUQ", seg, {2866}},
                      CasoLarghezza{"SORMELVINATA_2023", seg, {2866}},
                      // The last customer has the same widths as the others.
                      CasoLarghezza{"LOPU2018", {"S s", "C uno", "C due"}, {2866, 2866}},
                      CasoLarghezza{"BELLORINO", {"2 due", "3 tre"}, {365}},
                      CasoLarghezza{"POLGRENTA", {"0 cliente", "2 contatore"}, {201}},
                      CasoLarghezza{"FULBASENEDA", {"0 a", "1 b", "2 c", "3 d"}, {316}},
                      // A delivery that holds only one customer line and nothing to pair gives nothing.
                      CasoLarghezza{"FULBASENEDA", {"0 solo"}, {}}, CasoLarghezza{"DRASSEL", {"I i", "C c"}, {}, 4},
                      CasoLarghezza{"SENZA_FAMIGLIA", ic, {}}, CasoLarghezza{"SCARVELO_RETI", ic, {}}));

TEST(Riassembla, AFileClientWithoutItsDeliveryIsLeftAlone)
{
    QTemporaryDir d;
    ContrattoConsegna c;
    c.ente_nome = "TESK";
    DepositoRighe g;
    g.Aggiungi("riga di prima");
    ConsegnePreparate preparati;
    zt::ScriptedPort port;
    const EsitoPreparazione e = RIASSEMBLA_FILE_CON_RIGHE_MULTIPLE(d.path(), "manca.txt", c, g, preparati);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.fileDaLeggere, d.path() + "/manca.txt");
    EXPECT_EQ(g.Righe(), 1);
    EXPECT_TRUE(port.requests.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(d.path() + "/" + ConsegnePreparate::NomeCartellaLavoro()));
}

TEST(Riassembla, AGridClientWhoseDeliveryCannotBeReadFailsWithoutEndingTheProgram)
{
    QTemporaryDir d;
    ContrattoConsegna c;
    c.ente_nome = "LOPU";
    DepositoRighe g;
    ConsegnePreparate preparati;
    zt::ScriptedPort port;
    const EsitoPreparazione e = RIASSEMBLA_FILE_CON_RIGHE_MULTIPLE(d.path(), "manca.txt", c, g, preparati);
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(port.saw("#", "Errore nel riassemblare un file a righe multiple")) << port.dump().toStdString();
}

TEST(CodiciXev, LookUpsNormaliseNumericCodesOfTheArgumentsOnly)
{
    QTemporaryDir d;
    auto riga = [](const char *area, char kind, const char *code, const char *loc, const char *descr) {
        return QString(area) + kind + QString(code).leftJustified(5) + QString(loc).leftJustified(4) +
               QString(descr).leftJustified(48);
    };
    scrivi(d, "tabeps.txt",
           righe({riga("AB", 'L', "3", "", "VERONA"), riga("AB", 'V', "12", "3", "VIA ROMA"),
                  riga("AB", 'V', "0012", "3", "VIA ZERI"), riga("AB", 'X', "1", "", "ALTRO")}));
    ConsegnePreparate preparati;
    zt::ScriptedPort port;
    CodiciXev() = {};
    EXPECT_EQ(RitornaLocalita_XEV("AB", "3"), "");
    ASSERT_TRUE(Identifica_ViaLoc_Verona(d.path() + "/", preparati, false));
    EXPECT_EQ(RitornaVia_XEV("AB", "0012", "3"), "VIA ROMA");
    EXPECT_EQ(RitornaVia_XEV("AB", "12", "003"), "VIA ROMA");
    EXPECT_EQ(RitornaLocalita_XEV("AB", "003"), "VERONA");
    EXPECT_EQ(RitornaLocalita_XEV("ab", "3"), "");
    EXPECT_EQ(RitornaVia_XEV("AB", "99", "3"), "");
    EXPECT_TRUE(preparati.Preparati().isEmpty());
}

TEST(CodiciXev, ASecondFileOfTheRunDoesNotPairThePairedServiceFileAgain)
{
    QTemporaryDir d;
    scrivi(d, "tabeps.txt", righe({QString("AB") + "L" + QString(57, ' ')}));
    scrivi(d, "servps.txt", righe({"S1"}));
    scrivi(d, "contps.txt", righe({"C1"}));
    ConsegnePreparate preparati;
    zt::ScriptedPort port;
    ASSERT_TRUE(Identifica_ViaLoc_Verona(d.path(), preparati));
    const QString primo = preparati.FileDaLeggere(d.path() + "/servps.txt");
    ASSERT_TRUE(Identifica_ViaLoc_Verona(d.path(), preparati));
    EXPECT_EQ(preparati.FileDaLeggere(d.path() + "/servps.txt"), primo);
    EXPECT_EQ(zt::readFile(primo), "S1C1\r\n");
}

// ---- XML order lists with energy registers --------------------------------------------------

namespace {

// Converts an XML text for the client and installation into `g`.
bool converti(const QString &xml, const char *cliente, const char *azienda, DepositoRighe &g, QChar separatore = u',')
{
    QTemporaryDir d;
    scrivi(d, "f.xml", xml.toUtf8());
    ContrattoConsegna c;
    c.ente_nome = cliente;
    OpzioniXml o;
    o.azienda = azienda;
    o.separatoreDecimale = separatore;
    return TRAVASA_XML_SU_GRIGLIA_MAGICA(d.path(), "f.xml", c, g, o);
}

// The register section (slots from 1) of the one order of a JEB_2020 file.
QStringList slotDi(const QString &ordine, QString *canale = nullptr)
{
    DepositoRighe g;
    zt::ScriptedPort port;
    EXPECT_TRUE(converti("<odls><odl><idOdl>1</idOdl>" + ordine + "</odl></odls>", "JEB_2020", "WUZ", g));
    const QStringList righeGriglia = g.TutteLeRighe();
    EXPECT_EQ(righeGriglia.size(), 1);
    const QStringList campi = righeGriglia.value(0).split('|');
    EXPECT_EQ(campi.size(), 17);
    const QString f15 = campi.value(14);
    if (canale)
        *canale = f15.mid(155, 10);
    QStringList s = f15.mid(166).split(';');
    EXPECT_EQ(s.size(), 51) << f15.toStdString();
    s.prepend(QString()); // slot numbers from 1
    return s;
}

QString registro(const QString &tipo, const QString &canale, const QString &valori)
{
    return "<segnante><tipoSegnante>" + tipo + "</tipoSegnante><tipoCanale>" + canale + "</tipoCanale>" + valori +
           "</segnante>";
}

QString v(const char *nome, const QString &valore)
{
    return QString("<%1>%2</%1>").arg(nome, valore);
}

QString bande(const QString &a, const QString &b, const QString &c, const QString &ma = {}, const QString &mb = {},
              const QString &mc = {})
{
    return v("segnantePrecedente1", a) + v("segnantePrecedente2", b) + v("segnantePrecedente3", c) +
           v("letturaMax1", ma) + v("letturaMax2", mb) + v("letturaMax3", mc);
}

} // namespace

TEST(XmlRegistri, MultiBandTotalsAndMaximaFollowTheirRules)
{
    // Total maximum given, no band values: maxima repeat it, total reading is the sum (0).
    QStringList s =
        slotDi("<segnanti>" + registro("EA", "attiva", bande("", "", "") + v("letturaMaxT", "900")) + "</segnanti>");
    EXPECT_EQ(s.mid(1, 3), QStringList({"", "", ""}));
    EXPECT_EQ(s.mid(10, 3), QStringList({"900", "900", "900"}));
    EXPECT_EQ(s[28], "0");
    EXPECT_EQ(s[31], "900");
    // A later register of the same kind rebuilds the bands; a missing total keeps the earlier one.
    s = slotDi("<segnanti>" + registro("ER", "x", bande("1", "2", "3") + v("segnantePrecedenteT", "6")) +
               registro("ER", "x", bande("4", "", "")) + "</segnanti>");
    EXPECT_EQ(s.mid(4, 3), QStringList({"4", "", ""}));
    EXPECT_EQ(s[29], "6");
}

TEST(XmlRegistri, FeedInEaTakesTheTotalOnlyForEmptyBands)
{
    QString canale;
    QStringList s =
        slotDi("<segnanti>" + registro("EA", "Produzione", bande("", "", "") + v("segnantePrecedenteT", "120")) +
                   registro("ER", "immissione", bande("9", "9", "9")) + "</segnanti>",
               &canale);
    EXPECT_EQ(s.mid(37, 3), QStringList({"", "", "120"}));
    EXPECT_EQ(s[47], "120");
    // No maxima and no total maximum: zeros.
    EXPECT_EQ(s.mid(40, 3), QStringList({"0", "0", "0"}));
    EXPECT_EQ(s[49], "0");
    EXPECT_EQ(canale, "immissione");
    EXPECT_EQ(s.mid(4, 3), QStringList({"", "", ""})) << "a feed-in ER only sets the channel";
}

TEST(XmlRegistri, AnOrderWithoutRegistersOrWithMissingValuesKeepsEveryField)
{
    // No "segnanti" at all: an empty section; a register without its values reads them as empty.
    QStringList s = slotDi("");
    EXPECT_EQ(s.mid(1).join(""), "");
    s = slotDi("<segnanti>" + registro("EA", "attiva", v("segnantePrecedente1", "5")) + "</segnanti>");
    EXPECT_EQ(s[1], "5");
    EXPECT_EQ(s[28], "5");
}

TEST(XmlVisite, TheSeparatorSettingWritesTheAverageAndATabEndsTheRow)
{
    const QString xml =
        "<RootXML><InfoTestata a='1' b='2' c='3'/><GiroVisite g='1'><Items><Giro n='1'><Items><Rilevazione r='1'>"
        "<Utenza><Codice>A\tB</Codice></Utenza><StoricoLetture><Items><ElementoStorico><PeriodoAttuale>true"
        "</PeriodoAttuale><Consumo>10</Consumo><NumeroGiorni>4</NumeroGiorni></ElementoStorico></Items>"
        "</StoricoLetture></Rilevazione><Rilevazione r='2'><Utenza><Codice>C</Codice></Utenza><StoricoLetture><Items>"
        "<ElementoStorico><PeriodoAttuale>true</PeriodoAttuale><Consumo>10</Consumo><NumeroGiorni>3</NumeroGiorni>"
        "</ElementoStorico></Items></StoricoLetture></Rilevazione></Items></Giro></Items></GiroVisite></RootXML>";
    DepositoRighe g;
    zt::ScriptedPort port;
    ASSERT_TRUE(converti(xml, "KQ", "MULVO", g, u'.'));
    const QStringList r = g.TutteLeRighe();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], "A");
    EXPECT_EQ(r[1].split('|').value(14), "3.3333");
}

TEST(XmlVisite, AConsumptionThatIsNotANumberStopsWithThePhase)
{
    const QString xml =
        "<RootXML><InfoTestata a='1' b='2' c='3'/><GiroVisite g='1'><Items><Giro n='1'><Items><Rilevazione r='1'>"
        "<Utenza/><StoricoLetture><Items><ElementoStorico><PeriodoAttuale>true</PeriodoAttuale><Consumo>dieci"
        "</Consumo><NumeroGiorni>4</NumeroGiorni></ElementoStorico></Items></StoricoLetture></Rilevazione></Items>"
        "</Giro></Items></GiroVisite></RootXML>";
    DepositoRighe g;
    zt::ScriptedPort port;
    EXPECT_FALSE(converti(xml, "KQ", "MULVO", g));
    EXPECT_TRUE(port.saw("#", "Errore alla fase [ 3 ]")) << port.dump().toStdString();
}

TEST(XmlOrdini, AFileInTheWindowsCodePageIsReadByItsDeclaration)
{
    QTemporaryDir d;
    scrivi(d, "o.xml",
           "<?xml version=\"1.0\" encoding=\"windows-1252\"?><odls><odl><nominativo>Citt\xe0 \x80</nominativo>"
           "</odl></odls>");
    ContrattoConsegna c;
    c.ente_nome = "JEB";
    OpzioniXml o;
    o.azienda = "WUZ";
    DepositoRighe g;
    zt::ScriptedPort port;
    ASSERT_TRUE(TRAVASA_XML_SU_GRIGLIA_MAGICA(d.path(), "o.xml", c, g, o)) << port.dump().toStdString();
    EXPECT_EQ(g.TutteLeRighe().value(0).split('|').value(2), QString::fromUtf8("Città €"));
}

TEST(XmlOstile, NestingPastTheLimitIsRefusedAndMixedTextKeepsItsOrder)
{
    QString profondo = "<odls><odl>";
    for (int i = 0; i < 100000; ++i)
        profondo += "<a>";
    DepositoRighe g;
    for (const char *cliente : {"JEB", "NESSUNO"}) { // a layout, and the mere check of a file with none
        SCOPED_TRACE(cliente);
        zt::ScriptedPort port;
        EXPECT_FALSE(converti(profondo, cliente, "WUZ", g));
        EXPECT_TRUE(port.saw("#", "troppo profonda: oltre 500 livelli")) << port.dump().toStdString();
    }
    // Just within the limit, each level holding text: read in linear time, the order's fields intact.
    QString annidato = "<odls><odl><nominativo>Ro<b>s</b>si</nominativo>";
    for (int i = 0; i < 480; ++i)
        annidato += "<a>x";
    for (int i = 0; i < 480; ++i)
        annidato += "</a>";
    annidato += "</odl></odls>";
    zt::ScriptedPort port;
    ASSERT_TRUE(converti(annidato, "JEB", "WUZ", g)) << port.dump().toStdString();
    EXPECT_EQ(g.TutteLeRighe().value(0).split('|').value(2), "Rossi");
}

TEST(TabellaAppalti, TheReadersArgumentsChooseTheContractsPreProcessor)
{
    QTemporaryDir d;
    scrivi(d, "t.txt", righe({"I testa", "C cliente"}));
    auto &a = Fuzioni::TabellaAppalti[5];
    a = Fuzioni::RecordAppalto{};
    a.ente_nome = "tesk";
    a.appalto_id = 5;
    a.file_tipo = 1;
    a.file_con_record_a_righe_multiple = true;
    DepositoRighe g;
    ConsegnePreparate preparati;
    zt::ScriptedPort port;
    const EsitoPreparazione e = PreparaFilePerLettura(d.path(), "t.txt", 5, g, preparati);
    ASSERT_TRUE(e.ok);
    EXPECT_FALSE(e.righeInGriglia);
    EXPECT_EQ(QString::fromLatin1(zt::readFile(e.fileDaLeggere)).size(), 471 + 2);
    a = Fuzioni::RecordAppalto{};

    EXPECT_FALSE(PreparaFilePerLettura(d.path(), "t.txt", 201, g, preparati).ok);
    EXPECT_FALSE(CreaFileDaImportare(d.path() + "/t.txt", d.path() + "/tabeps.txt", d.path() + "/contps.txt", {}, -1,
                                     preparati));
    EXPECT_EQ(port.count("#"), 1);
    EXPECT_TRUE(port.saw("", "Errore in assembla file JOV")) << port.dump().toStdString();
}
