// Client PRUV's result file: the L record rewritten from the reading, its note lines, the mapping
// lines of both writers (tap-point census and terminal data), and a whole export run.

#include "export/FixtureEsportazione.h"
#include "export/RegoleProva.h"
#include "export/census/Censimento_Pruv.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/Caricamenti.h"

namespace {

using namespace zt;
using esportazione::pruv::PreseFatte;

// Exercises the PRUV rule at three levels: RiscriviRecordL on one record, ScriviLettura through
// the fixture's righe helper, and ESPORTA_LETTURE for a complete file compared byte for byte. The
// fixture fills the global catalogue and location tables that turn ids into printed codes, while
// tap-point data come from database rows that the tests insert. Case tables describe readings as
// name=value text, and the lines gathered are checked by position. A PreseFatte object carries
// what was already written from one reading to the next, so sharing it or not decides whether two
// calls belong to the same output file.
const QString CodaVuota = QStringLiteral("          0 ");

// A client record with the delivery point at 18-28 and the tap point at 469-476.
QString extra(const QString &stacco, const QString &presa)
{
    // The indexes 17 and 468 are positions 18 and 469 counted from one. The codes overwrite
    // blanks, so the record keeps its 500 characters, and an empty code leaves its field blank.
    QString e(500, QLatin1Char(' '));
    e.replace(17, stacco.size(), stacco);
    e.replace(468, presa.size(), presa);
    return e;
}

// The L record as the layout leaves it: "L" and a filler that shows which positions changed.
QString recordL(int lunghezza = esportazione::pruv::LunghezzaL)
{
    // The default length is the one the rule accepts; the test of the wrong length asks for 547 to
    // get a record one character too long.
    return QStringLiteral("L") + QString(lunghezza - 1, QLatin1Char('#'));
}

// Positions count from one, as in a record layout, while mid counts from zero: pos(r, 41, 12)
// takes indexes 40 to 51. Past the end of the line mid returns a shorter text, so a truncated
// record shows up as a failed comparison.
QString pos(const QString &r, int da, int lunghezza)
{
    return r.mid(da - 1, lunghezza);
}

class CensimentoPruv : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        // The tests assert exact numbers of lines, and a row left by an earlier test could add P
        // or C lines to them.
        for (const char *t : {"censimento_prese", "punti_erogazione", "punti_presa", "nuove_utenze", "letture"})
            exec(siteDb(), QString("delete from ") + t);
        caricamenti::TabellaCataloghi.assign(15001, {});
        caricamenti::TabellaCataloghi[1] = {5, "AB", "", 9, "marca"};
        caricamenti::TabellaCataloghi[2] = {6, "CDE", "", 9, "marca"};
        // Entry 0 holds in codice the number of entries filled after it, "2" for entries 1 and 2.
        // A test that adds a catalogue entry has to raise this count too.
        caricamenti::TabellaCataloghi[0].codice = "2";
        ++caricamenti::GenerazioneCataloghi;
        Fuzioni::TabellaLocazioni = {};
        // The location sits at index 1 but is known by its id: a reading with locazione_nuova=12
        // prints "CA". The ids 5 and 6 of the catalogue give "AB" and "CDE" in the same way.
        Fuzioni::TabellaLocazioni[1].id = 12;
        Fuzioni::TabellaLocazioni[1].codice = "CA";
        Fuzioni::TabellaLocazioni[1].ente_id = 9;
        Fuzioni::TabellaLocazioni[0].codice = "1";
        main_prg::Azienda = "PROVA";
    }

    // The lines one reading gives in a file, with the installation's mapping writer.
    QStringList righe(const QString &lettura, const QString &record, const QString &azienda = "PROVA",
                      PreseFatte *prese = nullptr)
    {
        // The fixed prefix puts the readings in work 58. Rows inserted in censimento_prese or
        // letture need the same 58 to be matched with them, and a row with 59 belongs to other
        // work.
        ProvaRegola p("PRUV", esportazione::Tracciato{}, record, "Appalto_id=3|progressivo=58|" + lettura);
        QStringList scritte;
        // The lines go to a list in place of a file, in the order in which the rule writes them,
        // so tests can check that order as well.
        p.ctx->scriviRiga = [&scritte](const QString &r) { scritte << r; };
        PreseFatte proprie;
        // Without a PreseFatte from the caller a fresh one is used, and the call behaves like the
        // first reading of a new output file. The installation name picks the mapping writer:
        // DORVASCO and DORVASCO_TEST read the census table, PROVA reads the terminal data.
        esportazione::pruv::ScriviLettura(*p.ctx, prese ? *prese : proprie,
                                          esportazione::pruv::MappaturaDaCensimento(azienda));
        nonInviare = p.ctx->nonInviare;
        avvisi = p.ctx->avvisi;
        return scritte;
    }
    // These two keep the outcome of the latest call to righe, copied out because the rule's
    // context ends with that call. Read them before calling righe again.
    bool nonInviare = false;
    QStringList avvisi;
};

// Positions of the L record: the reading's values, each case with the runs it expects.
TEST_F(CensimentoPruv, RecordLRiscrittoDallaLettura)
{
    struct Caso {
        const char *lettura;
        QList<std::tuple<int, int, const char *>> attesi; // position, width, text
    };
    // Some values are composed. Previous reading 77 and date 5/3/2024 give 00000077 and 05032024
    // from position 25, while an unreadable date leaves eight blanks. The contact outcome loses
    // its separators and keeps twelve characters, filled with zeros on the left: "12-3" becomes
    // 000000000123, and "05/03/2024 10:30" loses its first zero; then come five characters of the
    // channel, so E-mail is cut to "E-mai". A '#' in the expected text means that the rule must
    // leave the layout's value, as when the new customer equals the old one.
    const Caso casi[] = {
        {"segn1=0",
         {{41, 12, "            "},
          {80, 2, "00"},
          {82, 4, "NONO"},
          {270, 8, "NONONONO"},
          {67, 13, "0            "},
          {64, 2, "  "}}},
        {"segn1=5", {{41, 12, "           5"}}},
        {"flag=I|segn1=05", {{41, 12, "          16"}}},
        {"flag=I|segn1=07", {{41, 12, "          07"}}},
        {"flag=I|segn1=14", {{41, 12, "            "}}},
        {"segn1=14|lettura_precedente_ente=100|lettura=400|consumo_annuo=365|data_lettura_precedente_ente=01/01/"
         "2024|data_lettura=11/01/2024",
         {{41, 12, "          14"}}},
        {"segn1=26", {{82, 4, "SINO"}}},
        {"segn1=15", {{82, 4, "NOSI"}}},
        {"flag_foto_1=1|flag_foto_3=1", {{270, 8, "SINONONO"}}},
        {"flag_foto_4=1|flag_foto_5=1|flag_foto_6=1", {{270, 8, "NONONONO"}}},
        {"acc_nuova=X|ACC=A", {{80, 2, "##"}}},
        {"acc_nuova=P|ACC=A", {{80, 2, "03"}}},
        {"ACC=N", {{80, 2, "02"}}},
        {"marca=5|matricola=M123", {{67, 13, "AB M123      "}, {299, 3, "000"}}},
        {"marca=5|marca_nuova=77", {{299, 40, "000                                     "}}},
        {"marca_nuova=6", {{299, 3, "CDE"}}},
        {"segn1=07|matricola=M1|matricola_nuova=M2|lettura=1500", {{86, 18, "M2        00001500"}}},
        {"segn1=08|matricola=M1|matricola_nuova=M1|lettura=1500", {{82, 2, "SI"}, {86, 18, "##################"}}},
        {"utente=ROSSI|utente_nuovo=BIANCHI|cifre_nuove=5|indirizzo=VIA A|indirizzo_nuovo=VIA B|civico=1|Civico_"
         "Nuovo=1|barrato=|barrato_nuovo=BIS",
         {{104, 27, "BIANCHI                  05"}, {143, 3, "VIA"}, {187, 9, "#####BIS "}}},
        {"utente=ROSSI|utente_nuovo=ROSSI|cifre_nuove=0", {{104, 27, "###########################"}}},
        {"anno=2010|anno_nuovo=2021", {{349, 4, "2021"}}},
        {"anno=2010|anno_nuovo=0000", {{349, 4, "####"}}},
        {"Lettura_Eseguita=N|lettura_precedente_ente=77|data_lettura=05/03/2024", {{25, 16, "0000007705032024"}}},
        {"Lettura_Eseguita=N|lettura_precedente_ente=77|data_lettura=5/3/2024", {{25, 16, "0000007705032024"}}},
        {"Lettura_Eseguita=N|lettura_precedente_ente=77|data_lettura=marzo", {{25, 16, "00000077        "}}},
        {"Lettura_Eseguita=S|lettura_precedente_ente=77", {{25, 16, "################"}}},
        {"modalita_preavviso=2|esito_contatto=05/03/2024 10:30", {{364, 17, "5032024 1030E-mai"}}},
        {"modalita_preavviso=1|esito_contatto=12-3", {{364, 17, "000000000123Sms  "}}},
        {"modalita_preavviso=4|esito_contatto=12", {{364, 17, "#################"}}},
        {"locazione_nuova=12|ubicazione_nuova=CANTINA", {{381, 11, "CA  CANTINA"}, {535, 12, ""}}},
        {"locazione_nuova=44", {{381, 4, "44  "}}},
        {"locazione_nuova=0", {{381, 166, ""}}},
        {"pdr=1234567", {{12, 8, "00001234"}}},
        {"pdr=12345678901", {{12, 8, "12345678"}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.lettura);
        ProvaRegola p("PRUV", esportazione::Tracciato{}, recordL(), c.lettura);
        QString r = recordL();
        ASSERT_TRUE(esportazione::pruv::RiscriviRecordL(r, p.lettura, 3).has_value());
        // The length is asserted before the positions because the checks below assume a record
        // that neither grew nor shrank.
        ASSERT_EQ(r.size(), 546);
        for (const auto &[da, lunghezza, testo] : c.attesi) {
            // Expected texts may be written without their trailing blanks: "" with width 166
            // demands 166 blanks from position 381 to 546. leftJustified does not cut, so a text
            // longer than its width makes the case fail.
            const QString atteso = QString::fromUtf8(testo).leftJustified(lunghezza, QLatin1Char(' '));
            EXPECT_EQ(pos(r, da, lunghezza).toStdString(), atteso.toStdString()) << "posizione " << da;
        }
        // What the rule never touches stays as the layout made it.
        EXPECT_EQ(pos(r, 1, 11).toStdString(), "L##########");
        // Positions 131-142 lie between the new customer's data, ending at 130, and the new
        // address, starting at 143. In the export test below, the layout puts the reading there,
        // and an overrun from the left would destroy it.
        EXPECT_EQ(pos(r, 131, 12).toStdString(), "############");
        EXPECT_EQ(pos(r, 196, 74).toStdString(), std::string(74, '#'));
    }
}

TEST_F(CensimentoPruv, RigheDiNota)
{
    struct Caso {
        const char *lettura, *segni, *e, *c; // positions 64-65, E and C texts ("-" none)
    };
    // The mark at position 64 goes with an E line and the one at 65 with a C line. A new note
    // equal to the old one gives neither mark nor line. With segn1=21 the Nota joins the E text in
    // brackets, position 65 keeps the layout's '#', and the brackets are dropped when the Nota
    // only repeats the note: RIMOSSO stays RIMOSSO. With segn1=10 the Nota gets its own C line.
    const Caso casi[] = {
        {"note_nuove=CANE|NOTE=GATTO", "* ", "CANE", "-"},
        {"note_nuove=GATTO|NOTE=GATTO", "  ", "-", "-"},
        {"segn1=21|Nota=RIMOSSO|NOTE=VECCHIA", "*#", "VECCHIA   [RIMOSSO]", "-"},
        {"segn1=21|Nota=RIMOSSO|note_nuove=NUOVA|NOTE=VECCHIA", "*#", "NUOVA  [RIMOSSO]", "-"},
        {"segn1=21|Nota=RIMOSSO|NOTE=RIMOSSO", "*#", "RIMOSSO", "-"},
        {"segn1=10|Nota=CANCELLO|note_nuove=CANE", "**", "CANE", "CANCELLO"},
        {"segn1=10|Nota=CANCELLO", " *", "-", "CANCELLO"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.lettura);
        const QStringList l = righe(c.lettura, recordL());
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(pos(l[0], 64, 2).toStdString(), c.segni);
        QStringList attese;
        if (std::string(c.e) != "-")
            attese << esportazione::pruv::RigaNota(QLatin1Char('E'), QString::fromUtf8(c.e));
        if (std::string(c.c) != "-")
            attese << esportazione::pruv::RigaNota(QLatin1Char('C'), QString::fromUtf8(c.c));
        // Comparing the whole remainder also fixes the order, L then E then C, and rejects extra
        // lines.
        EXPECT_EQ(l.mid(1), attese);
        for (const QString &n : l.mid(1))
            EXPECT_EQ(n.size(), 186);
    }
    // The letter, 65 blanks, the text and the filling add up to 1 + 65 + 1 + 119 = 186 characters,
    // so the text begins at position 67.
    EXPECT_EQ(esportazione::pruv::RigaNota(QLatin1Char('C'), "X"), "C" + QString(65, ' ') + "X" + QString(119, ' '));
    // A note typed on two lines is one line of the record.
    EXPECT_EQ(esportazione::pruv::RigaNota(QLatin1Char('C'), "CANCELLO\r\nROTTO"),
              esportazione::pruv::RigaNota(QLatin1Char('C'), "CANCELLO  ROTTO"));
}

// A line break typed into a value becomes a blank: each record stays one line of its length.
TEST_F(CensimentoPruv, ACapoNeiValoriNonSpezzanoIRecord)
{
    // The doubled backslashes leave the escape in the SQL text, and the server turns it into a
    // real line break inside the stored value. The reading below carries its breaks as raw
    // characters instead.
    exec(siteDb(), "insert into censimento_prese (progressivo, sequenza, stacco_nuovo, codice_presa_nuovo, "
                   "ubicazione_nuova, data_lettura) values (58, 4, 'A1', '5678', 'BOX\\r\\nSCALA B', '')");
    const QStringList l = righe("sequenza=4|segn1=10|utente=ROSSI|utente_nuovo=BIANCHI\nLUCA|note_nuove=CANE\r\nNERO|"
                                "Nota=CANCELLO\rROTTO|extra=" +
                                    extra("ST1", "T1"),
                                recordL(), "DORVASCO");
    // Four lines are due: L, the P line of A1, which differs from the client's ST1, then E and C.
    ASSERT_EQ(l.size(), 4) << l.join("|").toStdString();
    for (const QString &r : l) {
        EXPECT_FALSE(r.contains('\r') || r.contains('\n')) << r.toStdString();
        EXPECT_EQ(r.size(), r[0] == 'L' ? 546 : r[0] == 'P' ? 208 : 186) << r.toStdString();
    }
    EXPECT_EQ(pos(l[0], 104, 12).toStdString(), "BIANCHI LUCA");
    // A carriage return with a line feed becomes two blanks, one for each character, whereas the
    // single line feed in the customer's name above becomes one.
    EXPECT_EQ(pos(l[1], 28, 13).toStdString(), "BOX  SCALA B ");
    EXPECT_EQ(l[2], esportazione::pruv::RigaNota(QLatin1Char('E'), "CANE  NERO"));
    EXPECT_EQ(l[3], esportazione::pruv::RigaNota(QLatin1Char('C'), "CANCELLO ROTTO"));
}

// A line break before or after a value of a P line (or a tap point code) takes no room of its field:
// the line is the one the value alone gives, and the client's own delivery point is still known.
TEST_F(CensimentoPruv, ACapoNeiCampiDellaRigaP)
{
    // Builds one census row with good values, spoils at most one column and returns the lines
    // written. Called with an empty column name it gives the reference lines for the other cases.
    // The delete keeps one row per call, since a second row would add its own P line.
    const auto riga = [this](const QString &colonna, const QString &valore) {
        exec(siteDb(), "delete from censimento_prese");
        exec(siteDb(), "insert into censimento_prese (progressivo, sequenza, stacco_nuovo, codice_presa_nuovo, "
                       "locazione_nuova, marca_nuova, acc_nuova, matricola_nuova, lettura, ubicazione_nuova, "
                       "data_lettura) values (58, 4, 'A1', '5678', 12, 5, 'A', 'MN1', '321', 'BOX', '05/03/2024')");
        if (!colonna.isEmpty())
            exec(siteDb(), "update censimento_prese set " + colonna + "=" + MySql::Letterale(valore));
        return righe("sequenza=4|extra=" + extra("ST1", "T1"), recordL(), "DORVASCO_TEST");
    };
    const QStringList attese = riga({}, {});
    ASSERT_EQ(attese.size(), 2);
    struct Caso {
        const char *colonna, *valore;
    } casi[] = {
        {"stacco_nuovo", "\r\nA1"},       {"stacco_nuovo", "A1\n"},
        {"codice_presa_nuovo", "\n5678"}, {"ubicazione_nuova", "\r\nBOX"},
        {"ubicazione_nuova", "BOX\r\n"},  {"matricola_nuova", "\r\nMN1"},
        {"matricola_nuova", "MN1\r"},     {"lettura", "\n321"},
        {"lettura", "321\r\n"},           {"acc_nuova", "\n"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.colonna) + "=" + c.valore);
        const QStringList l = riga(c.colonna, c.valore);
        // Here the value is nothing but a line break, so no ACC remains and the reference line is
        // expected with a blank at index 177, position 178. In the other cases removing the break
        // restores the original value and the lines must be identical.
        if (QByteArray(c.colonna) == "acc_nuova")
            EXPECT_EQ(l.value(1), QString(attese[1]).replace(177, 1, ' ')) << l.join('\n').toStdString();
        else
            EXPECT_EQ(l, attese);
    }
    // The client's own delivery point typed with a line break: its tail, no P line.
    exec(siteDb(), "delete from censimento_prese");
    // Once its break is gone, ST1 matches the delivery point of the client record. The rule then
    // reports the tap point 9999 in the L record's tail and has no new delivery point to put on a
    // P line.
    exec(siteDb(), "insert into censimento_prese (progressivo, sequenza, stacco_nuovo, codice_presa_nuovo) values "
                   "(58, 4, 'ST1\r\n', '9999\n')");
    const QStringList propria = righe("sequenza=4|extra=" + extra("ST1", "T1"), recordL(), "DORVASCO_TEST");
    ASSERT_EQ(propria.size(), 1) << propria.join('\n').toStdString();
    EXPECT_EQ(propria[0].right(12).toStdString(), "PRE    9999 ");
}

TEST_F(CensimentoPruv, UnRecordCheNonEL_NonScriveNulla)
{
    // Both notes are present, so the empty result shows that the record's first letter is tested
    // before any note line is written.
    EXPECT_TRUE(righe("Nota=CANCELLO|note_nuove=CANE", "X" + recordL().mid(1)).isEmpty());
}

// The census rows of the reading's tap point survey (installations DORVASCO and DORVASCO_TEST).
TEST_F(CensimentoPruv, MappatureDalCensimentoDellePrese)
{
    struct Caso {
        const char *nome, *stacco, *righeCensimento; // rows: stacco_nuovo, codice_presa_nuovo, mt, fs, data
        const char *coda;
        QStringList p; // per P line: positions 2-12, 16-23, 192-199, 208
        int avvisi = 0;
    };
    // A row with both flags at 0 and a new delivery point gives a P line and sets the tail; a
    // following row for the client's own point does not replace that tail. With only
    // mancanza_targhetta set and no delivery point, the tail ends in S and no P line comes. With
    // flag_stacco_nuovo set, the P line comes and the tail stays empty. Any delivery point
    // together with the missing plate alone is unexpected: it warns, and the valid row after it
    // still gives its P line but no tail.
    const Caso casi[] = {
        {"nessuna riga", "ST1", "", "          0 ", {}},
        {"stacco del cliente vuoto", "", "('A1','5678',0,0,'')", "          0 ", {}},
        {"stacco trovato",
         "ST1",
         "('A1','5678',0,0,'05/03/2024')",
         "PRE    5678 ",
         {"A1         |    5678|05032024| "}},
        {"data non valida", "ST1", "('A1','5678',0,0,'xx')", "PRE    5678 ", {"A1         |    5678|        | "}},
        {"data senza zeri", "ST1", "('A1','5678',0,0,'5/3/2024')", "PRE    5678 ", {"A1         |    5678|05032024| "}},
        {"data anno-mese-giorno",
         "ST1",
         "('A1','5678',0,0,'2024-03-05')",
         "PRE    5678 ",
         {"A1         |    5678|05032024| "}},
        {"data impossibile",
         "ST1",
         "('A1','5678',0,0,'31/02/2024')",
         "PRE    5678 ",
         {"A1         |    5678|        | "}},
        {"prima riga nuova, poi quella del cliente",
         "ST1",
         "('A1','5678',0,0,''),('ST1','9999',0,0,'')",
         "PRE    5678 ",
         {"A1         |    5678|        | "}},
        {"stacco del cliente con la presa", "ST1", "('ST1','9999',0,0,'')", "PRE    9999 ", {}},
        {"stacco del cliente senza presa", "ST1", "('ST1','0',0,0,'')", "          0 ", {}},
        {"targhetta mancante", "ST1", "('','77',1,0,'')", "PRE      77S", {}},
        {"targhetta mancante senza presa", "ST1", "('','',1,0,'')", "          0S", {}},
        {"stacco nuovo", "ST1", "('A2','77',0,1,'')", "          0 ", {"A2         |      77|        | "}},
        {"stacco nuovo senza codice", "ST1", "('','77',1,1,'')", "          0 ", {"           |      77|        |S"}},
        {"combinazione inattesa, poi una valida",
         "ST1",
         "('A1','5',1,0,''),('A3','6',0,0,'')",
         "          0 ",
         {"A3         |       6|        | "},
         1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from censimento_prese");
        if (*c.righeCensimento)
            exec(siteDb(),
                 QString("insert into censimento_prese (stacco_nuovo, codice_presa_nuovo, mancanza_targhetta, "
                         "flag_stacco_nuovo, data_lettura) values ") +
                     c.righeCensimento);
        // The columns common to all cases are filled after the insert, so the case table lists
        // just what varies. Work 58 and sequence 4 are what links the rows to the reading passed
        // to righe.
        exec(siteDb(), "update censimento_prese set progressivo=58, sequenza=4, locazione_nuova=12, marca_nuova=5, "
                       "acc_nuova='A', matricola_nuova='MN1', lettura='321', ubicazione_nuova='BOX'");
        port.clear();
        const QStringList l =
            righe("sequenza=4|extra=" + extra(QString::fromUtf8(c.stacco), "T1"), recordL(), "DORVASCO_TEST");
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l[0].size(), 546);
        // The tail takes the last twelve positions, 535-546: "PRE", the tap point right-aligned in
        // eight, and S or a blank. "PRE    5678 " is 3 + 8 + 1; without a tap point it reads as
        // ten blanks, 0 and the flag.
        EXPECT_EQ(l[0].right(12).toStdString(), c.coda);
        QStringList p;
        for (const QString &r : l.mid(1)) {
            EXPECT_EQ(r.size(), 208);
            // The four slices are the location, the start of its description, the ACC with make
            // and meter, and the reading. Location 12 is printed as "CA" and make 5 as "AB", so
            // the line must hold codes and not ids.
            EXPECT_EQ((r.mid(23, 4) + r.mid(27, 3) + r.mid(177, 14) + r.mid(199, 8)).toStdString(),
                      "CA  BOXAAB MN1       321     ");
            p << pos(r, 2, 11) + "|" + pos(r, 16, 8) + "|" + pos(r, 192, 8) + "|" + pos(r, 208, 1);
        }
        EXPECT_EQ(p, c.p);
        // Only messages with this opening are counted, so any other message does not disturb the
        // number expected.
        int mostrati = 0;
        for (const ui::Request &m : port.messages())
            mostrati += m.text.startsWith("Scrittura Mappature non completa") ? 1 : 0;
        EXPECT_EQ(mostrati, c.avvisi) << port.dump().toStdString();
        EXPECT_EQ(nonInviare, c.avvisi > 0);
    }
}

// A record of the wrong length never reaches the file; the P lines still do, and the file is
// marked as not to be sent.
TEST_F(CensimentoPruv, RecordLDiLunghezzaErrataNonScritto)
{
    exec(siteDb(), "insert into censimento_prese (progressivo, sequenza, stacco_nuovo, codice_presa_nuovo) values "
                   "(58, 4, 'A1', '5678')");
    // A1 differs from the client's ST1 and earns a P line. That is the one line left, because the
    // 547-character L record is held back.
    const QStringList l = righe("sequenza=4|extra=" + extra("ST1", "T1"), recordL(547), "DORVASCO");
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l[0].startsWith("PA1 "));
    EXPECT_TRUE(nonInviare);
    ASSERT_EQ(avvisi.size(), 1);
}

// Delivery points and tap points of the terminal data (every other installation).
TEST_F(CensimentoPruv, MappatureDaiDatiDelTerminale)
{
    // The reading's delivery point ST1 on tap point T1, with two more delivery points not in this
    // file: one without a meter, one whose meter has a customer found on site.
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, riapposizione, note, "
                   "campo_collegato, progressivo) values ('T1', 'ST1', 1, 'NOTA ST1', '', 5), "
                   "('T1', 'ST8', 0, 'NOTA ST8', '', 0), ('T1', 'ST9', 0, '', 'MX', 0), ('T1', 'ST2', 0, '', '', 0)");
    // space(17) puts ST2 at position 18, where the client record keeps its delivery point. This
    // makes ST2 part of the file, so of the four points on T1 only ST8 and ST9 still need P lines.
    exec(siteDb(),
         "insert into letture (progressivo, lavorazione_id, indice_file, sequenza, extra) values (58, 58, 7, 2, "
         "concat(space(17), 'ST2'))");
    // Of the two rows for meter MX under code 9, the second is the one expected in the P line:
    // SCALA, P, make 6 as CDE, reading 11. The row under code 8 has the same meter and must not be
    // picked up.
    exec(siteDb(), "insert into nuove_utenze (codice_ente, matricola, locazione, UBICAZIONE, ACC, marca, lettura, "
                   "data_lettura) values (9, 'MX', 12, 'VECCHIA', 'N', 5, '10', '01/02/2024'), (9, 'MX', 12, 'SCALA', "
                   "'P', 6, '11', '02/02/2024'), (8, 'MX', 0, 'ALTRO ENTE', 'A', 0, '', '')");
    exec(siteDb(), "insert into punti_presa (punto_presa_id, riapposizione) values ('T1', 1)");
    PreseFatte file1;
    const QString lettura = "sequenza=1|locazione=12|ACC=A|matricola=M1|extra=" + extra("ST1", "T1");
    const QStringList l = righe(lettura, recordL(), "PROVA", &file1);
    // The four lines are the L record, the P lines of ST8 and ST9, and the C line about the plate.
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].right(12).toStdString(), "PRE      T1S");
    std::map<QString, QString> p;
    // The P lines are looked up by delivery point, so the test does not depend on the order in
    // which the database returns them.
    for (const QString &r : l.mid(1, 2))
        p[pos(r, 2, 11).trimmed()] = r;
    ASSERT_EQ(p.size(), 2u);
    // ST8 has no meter, so its line borrows from the reading: location 12 as CA and ACC A. The
    // note is the one of ST1, the reading's own delivery point, and not the one stored with ST8.
    esportazione::pruv::DatiRigaP senza{"ST8", "T1", "CA", "NOTA ST1", "A", "", "", "", ""};
    esportazione::pruv::DatiRigaP conUtente{"ST9", "T1", "CA", "SCALA", "P", "CDE", "MX", "02022024", "11"};
    EXPECT_EQ(p["ST8"], esportazione::pruv::RigaP(senza));
    EXPECT_EQ(p["ST9"], esportazione::pruv::RigaP(conUtente));
    EXPECT_EQ(l[3], esportazione::pruv::RigaNota(QLatin1Char('C'), "[APPOSIZIONE TARGHETTA PRESA]"));

    // A second reading of the same file on the same tap point: its L record only.
    exec(siteDb(), "update punti_erogazione set riapposizione=0 where punto_erogazione_id='ST1'");
    EXPECT_EQ(righe(lettura, recordL(), "PROVA", &file1).size(), 1);
    // The next output file writes the tap point's lines again.
    PreseFatte file2;
    // A fresh PreseFatte forgets that T1 was written, so all four lines return. The tail has lost
    // its S because riapposizione of ST1 is now 0, while the C line remains: it depends on the row
    // in punti_presa.
    const QStringList l2 = righe(lettura, recordL(), "PROVA", &file2);
    ASSERT_EQ(l2.size(), 4);
    EXPECT_EQ(l2[0].right(12).toStdString(), "PRE      T1 ");
}

TEST_F(CensimentoPruv, MappatureDaiDatiDelTerminale_CasiLimite)
{
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, progressivo) "
                   "values ('P123', 'ST1', '', 0), ('P9', 'st5', 'M1', 0), ('P9', 'st6', 'MZ', 0), "
                   "('P0', 'ST7', '', 0), ('0', 'ST3', '', 0)");
    struct Caso {
        const char *nome, *stacco, *presa;
        const char *coda;
        int righe;
    };
    // The tail and the P lines start from different keys. The tail shows the tap point on which
    // the database has the client's delivery point, while the further P lines belong to the tap
    // point written in the client record. In the last case ST7 gives P0 in the tail, and tap point
    // "0" gives the line for ST3.
    const Caso casi[] = {
        {"nessun punto di erogazione", "ST4", "T1", "          0 ", 1},
        // T empty counts as handled: nothing but the L record.
        {"presa del cliente vuota", "ST1", "", "PRE    P123 ", 1},
        // Same code in other letter case: its own meter gives the line without customer; a meter
        // without customer gives none.
        {"stacco in altre maiuscole", "ST5", "", "PRE      P9 ", 2},
        {"stacco in altre maiuscole senza utente", "ST6", "", "PRE      P9 ", 1},
        // Tap point "0" is handled like any other after the last row: its point ST3, not in
        // this file and without a meter, gets a line without customer.
        {"presa zero", "ST7", "0", "PRE      P0 ", 2},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList l = righe("sequenza=1|matricola=M1|extra=" + extra(c.stacco, c.presa), recordL());
        ASSERT_EQ(l.size(), c.righe) << l.join("\n").toStdString();
        EXPECT_EQ(l[0].right(12).toStdString(), c.coda);
    }
}

// The delivery points of the tap point that the file does not hold: compared with the file's
// readings as the database compares codes, and gathered for each output file.
TEST_F(CensimentoPruv, AltriStacchiDellaPresaFuoriDalFile)
{
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, progressivo) "
                   "values ('T1', 'ST1', '', 5), ('T1', 'ST2', '', 0), ('T1', 'ST8', '', 0)");
    struct Caso {
        const char *nome;
        // Further readings: indice_file, progressivo, client record ("NULL" for none).
        QList<std::tuple<int, int, QString>> letture;
        QStringList righe; // delivery points of the P lines
    };
    // ST1 is the reading's own point, so ST2 and ST8 are the candidates. One is dropped when a
    // reading of the same file and work carries its code, whatever the letter case and whatever
    // tap point that record names: ST2 with T9 still hides ST2. File 8 or work 59 hides nothing.
    const Caso casi[] = {
        {"nessun'altra lettura", {}, {"ST2", "ST8"}},
        {"ST2 nel file", {{7, 58, extra("ST2", "T1")}}, {"ST8"}},
        {"lo stesso codice in minuscolo", {{7, 58, extra("st2", "T1")}}, {"ST8"}},
        {"nel file con un altro stacco", {{7, 58, extra("ST2", "T9")}}, {"ST8"}},
        {"ST2 in un altro file", {{8, 58, extra("ST2", "T1")}}, {"ST2", "ST8"}},
        {"ST2 in un'altra lavorazione", {{7, 59, extra("ST2", "T1")}}, {"ST2", "ST8"}},
        // A reading without its client record hides nothing.
        {"lettura senza record del cliente", {{7, 58, "NULL"}, {7, 58, extra("ST8", "T1")}}, {"ST2"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture");
        // The word NULL goes into the statement unquoted and becomes a real null, while the other
        // records are quoted by Letterale.
        for (const auto &[file, lavorazione, record] : c.letture)
            exec(siteDb(), "insert into letture (progressivo, lavorazione_id, indice_file, sequenza, extra) values (" +
                               QString::number(lavorazione) + ", " + QString::number(lavorazione) + ", " +
                               QString::number(file) + ", 9, " +
                               (record == "NULL" ? record : MySql::Letterale(record)) + ")");
        const QStringList l = righe("sequenza=1|matricola=M1|extra=" + extra("ST1", "T1"), recordL());
        QStringList stacchi;
        for (const QString &r : l.mid(1))
            stacchi << pos(r, 2, 11).trimmed();
        // Sorted because the order of the P lines is not part of what this test fixes.
        stacchi.sort();
        EXPECT_EQ(stacchi, c.righe);
    }
    // The next output file compares with the readings the file holds by then.
    exec(siteDb(), "delete from letture");
    // With file1 the L record comes with ST2 and ST8, three lines. ST8 then gets a reading in the
    // file, so file2 must gather the codes anew and give two lines. Reusing file1 would show
    // nothing, since T1 is already done there.
    PreseFatte file1, file2;
    const QString lettura = "sequenza=1|matricola=M1|extra=" + extra("ST1", "T1");
    EXPECT_EQ(righe(lettura, recordL(), "PROVA", &file1).size(), 3);
    exec(siteDb(), "insert into letture (progressivo, lavorazione_id, indice_file, sequenza, extra) values (58, 58, 7, "
                   "9, " +
                       MySql::Letterale(extra("ST8", "T1")) + ")");
    EXPECT_EQ(righe(lettura, recordL(), "PROVA", &file2).size(), 2);
    // The connection opened again in the middle of the file: the next tap point finds its lines.
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, progressivo) "
                   "values ('T2', 'ST3', '', 0), ('T2', 'ST4', '', 0)");
    exec(siteDb(), "insert into letture (progressivo, lavorazione_id, indice_file, sequenza, extra) values (58, 58, 7, "
                   "10, " +
                       MySql::Letterale(extra("ST4", "T2")) + ")");
    // A temporary table disappears when its connection closes, so dropping it has the effect of a
    // reopened connection. The drop has no "if exists": it also proves that the rule created the
    // table on this connection. file2 is kept, as the same file goes on, and T2 is a tap point not
    // yet written in it.
    ASSERT_TRUE(MySql::EseguiQuery(1, "drop temporary table stacchi_file_pruv"));
    const QStringList l = righe("sequenza=2|matricola=M2|extra=" + extra("ST1", "T2"), recordL(), "PROVA", &file2);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(pos(l[1], 2, 11).trimmed(), "ST3");
}

// A whole export of client PRUV: header line, file name, L records with their P, E and C lines.
class EsportazionePruv : public EsportazioneDbTest {};

TEST_F(EsportazionePruv, IlFileDelClienteEComeAtteso)
{
    // This fixture does not derive from CensimentoPruv, so the tables are emptied and the
    // catalogue is filled here again.
    for (const char *t : {"punti_erogazione", "punti_presa", "nuove_utenze"})
        exec(siteDb(), QString("delete from ") + t);
    caricamenti::TabellaCataloghi.assign(15001, {});
    caricamenti::TabellaCataloghi[1] = {5, "AB", "", 90, "marca"};
    caricamenti::TabellaCataloghi[0].codice = "1";
    ++caricamenti::GenerazioneCataloghi;
    Fuzioni::RecordAppalto &a = contratto(12, "PRUV");
    a.file_tipo_out = 1;
    a.appalto_righe_di_intestazione_out = 1;
    // The five fields fill the L record without gaps: 1 + 10 + 119 + 12 + 404 = 546. The rule
    // rejects a record of another length, so changing one width means adjusting another.
    salvaTracciatoOut(12, {{1, "NEW_tipo", "", 1, 0, 1, "OUT", "SD", "L"},
                           {2, "codice_utente", "", 2, 0, 10, "OUT", "N", ""},
                           {3, "NEW_vuoto", "", 12, 0, 119, "OUT", "SD", ""},
                           {4, "lettura", "", 131, 0, 12, "OUT", "N", ""},
                           {5, "NEW_coda", "", 143, 0, 404, "OUT", "SD", ""}});
    // ST1 and ST2 are the two readings of the file; ST9 is not among them and has meter MX, so it
    // gets the P line with the customer inserted below.
    exec(siteDb(), "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, campo_collegato, progressivo) "
                   "values ('T1', 'ST1', '', 5), ('T1', 'ST2', '', 5), ('T1', 'ST9', 'MX', 0)");
    exec(siteDb(), "insert into punti_presa (punto_presa_id, riapposizione) values ('T1', 1)");
    exec(siteDb(), "insert into nuove_utenze (codice_ente, matricola, locazione, UBICAZIONE, ACC, marca, lettura, "
                   "data_lettura) values (90, 'MX', 0, 'SCALA', 'P', 5, '11', '02/02/2024')");
    const QString intestazione =
        "H" + QString("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz").repeated(2);
    // Both readings are on T1, so the lines for the rest of the tap point are due once, with the
    // first. The first also changes meter from M1 to M2 under segn1=07, and the second takes the
    // bracketed note of segn1=21.
    fileConLetture(12, "PL00042.TXT",
                   {"sequenza", "stato", "extra", "codice_utente", "pdr", "matricola", "matricola_nuova", "lettura",
                    "segn1", "nota", "note_nuove", "NOTE", "data_lettura", "flag_foto_1", "flag_foto_2", "marca"},
                   {{"1", "LET", extra("ST1", "T1"), "5081", "1234567", "M1", "M2", "1500", "07", "CANCELLO", "", "",
                     "05/03/2024", "1", "1", "5"},
                    {"2", "LET", extra("ST2", "T1"), "42", "98765432101", "M3", "", "77", "21", "RIMOSSO", "",
                     "NOTA ENTE", "05/03/2024", "0", "0", "0"}},
                   intestazione);
    port.answerYes();
    const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "PL00042.TXT")}, parametri(), {});
    ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    // The imported PL00042.TXT comes back to the client as LT00042, with other first letters and
    // no extension.
    const QByteArray scritto = leggi(main_prg::DirOUT + "PRUV/ACQUA/LT00042");
    QFile atteso(testDataPath("export/attesi/pruv_LT00042.out"));
    ASSERT_TRUE(atteso.open(QIODevice::ReadOnly));
    const QByteArray riferimento = atteso.readAll();
    EXPECT_EQ(scritto, riferimento) << "scritto:\n" << scritto.toStdString();
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE"}));
    // Shipped again into a new file: the tap point's other lines come again with it.
    exec(siteDb(), "update letture set stato='LET'");
    port.answerYes();
    // The second run must give the same bytes. If the tap points already written were remembered
    // beyond their output file, the P and C lines would be absent here.
    const esportazione::EsitoRun di_nuovo =
        esportazione::ESPORTA_LETTURE({riga(12, "PL00042.TXT", 1)}, parametri(), {});
    ASSERT_EQ(int(di_nuovo.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_EQ(leggi(main_prg::DirOUT + "PRUV/ACQUA/LT00042"), riferimento);
}

} // namespace
