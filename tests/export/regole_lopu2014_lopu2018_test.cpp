// LOPU2014 and LOPU2018: the rule writes the record, marked, and its detail lines itself.

#include "export/AvvisiProva.h"
#include "export/FixturePreavvisi.h"
#include "export/RegoleProva.h"
#include "export/records/Scrittura_Regola.h"

namespace {

using namespace zt;

// A record whose every position can be told apart, so that a slip of one column shows.
QString RecordDi(int lunghezza)
{
    // Position i, counted from 1, holds the letter 'a' + i % 26: position 2 is 'c', 26 is 'a', 81
    // is 'd'. The loop starts at 2 because the L, the mark of a client record, takes position 1.
    // Neighbouring positions thus always differ, though the pattern repeats after 26 columns.
    QString r = QStringLiteral("L");
    for (int i = 2; i <= lunghezza; ++i)
        r += QChar('a' + i % 26);
    return r;
}

// `base` with the texts written over it from the 1-based positions given.
QString Con(QString base, const std::vector<std::pair<int, QString>> &pezzi)
{
    // The pieces go in one after the other, so a later one wins where two overlap. The base is
    // taken by value, which leaves the caller's record untouched for the next case.
    for (const auto &[da, testo] : pezzi) {
        // A piece that ends past the text makes it grow with blanks first. On the 118-character
        // record {119, "N"} needs 118 + 1 = 119 characters, so one blank is added and then
        // replaced.
        if (base.size() < da - 1 + testo.size())
            base = base.leftJustified(da - 1 + testo.size(), QLatin1Char(' '));
        base.replace(da - 1, testo.size(), testo);
    }
    return base;
}

QString Blank(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The length counts the leading E, so positions in the pieces are columns of the whole line. The
// cases use 337 for LOPU2014 and 338 for LOPU2018, whose last column takes the new access code.
QString RigaE(int lunghezza, const std::vector<std::pair<int, QString>> &pezzi)
{
    return Con("E" + Blank(lunghezza - 1), pezzi);
}

// The codes start at column 62, after the C and 60 blanks. They are nine characters: the class
// code on five digits, the number of digits on two, the dial type on one and a closing blank, so
// class 12, 6 digits and dial 3 give "00012063 ".
QString RigaC(const QString &codici)
{
    return "C" + Blank(60) + codici;
}

class RegoleLopu : public PreavvisiDbTest {
protected:
    void SetUp() override
    {
        PreavvisiDbTest::SetUp();
        EsitiDelleLetture("2024-03-15 09:05:00", "adesso");
        // Class 7 is "12" for this client (contract 3) and "99" for the client of contract 1.
        auto &cat = caricamenti::TabellaCataloghi;
        // The catalogue table is global, so whatever an earlier test left there is emptied before
        // the two entries go in. The generation counter moves only after the table is complete.
        for (auto &e : cat)
            e = {};
        cat[1] = {7, "12", "", 9, "classe"};
        cat[2] = {7, "99", "", 5, "classe"};
        cat[0].codice = "2";
        ++caricamenti::GenerazioneCataloghi;
        // Contract 1 gets the client number 5 that the second catalogue entry carries. Class 7
        // then exists for two clients, and a lookup made with the wrong one would print 00099
        // where the class cases expect 00012.
        Fuzioni::TabellaAppalti[1].ente_id = 5;
        Fuzioni::TabellaAppalti[1].appalto_id = 1;
        // The description of 333 opens the expected A line, ahead of the note. Code 120 needs one
        // too, for the notice cases that expect the mark at column 80.
        Segnalazioni("333=CONTATORE GUASTO|120=AVVISO LASCIATO");
    }
    void TearDown() override
    {
        // The contract table outlives the test, and scrivi changes these two switches for contract
        // 3. Without the reset the next test would start with the last case's values.
        Fuzioni::TabellaAppalti[3].legge_609 = false;
        Fuzioni::TabellaAppalti[3].file_tipo_out = 0;
        LettoreDbTest::TearDown();
    }

    struct Scritto {
        // True when the rule took charge of the writing, even if it wrote no line. It has to be
        // read together with righe: true with an empty list means the record was deliberately
        // dropped.
        bool daRegola;
        QStringList righe;
        QStringList avvisi;
    };
    // The writing step of the export for one reading: both dispatchers, then the rule that writes.
    Scritto scrivi(const char *cliente, const QString &record, const QString &lettura, bool legge609 = false,
                   int fileTipoOut = 1)
    {
        ProvaRegola p(QString::fromUtf8(cliente), TracciatoFisso({"tipo:1", "resto:117"}), record, lettura);
        // Both switches must be in place before esegui, since the dispatchers and the writing rule
        // run on this contract. They are set again at each call, so one case does not inherit them
        // from the one before.
        Fuzioni::TabellaAppalti[3].legge_609 = legge609;
        Fuzioni::TabellaAppalti[3].file_tipo_out = quint8(fileTipoOut);
        Scritto s{};
        // Lines are collected in order instead of reaching a file. The callback holds a reference
        // to the local result, so it may be called only while this function runs.
        p.ctx->scriviRiga = [&s](const QString &r) { s.righe << r; };
        p.esegui();
        s.daRegola = esportazione::ScrittoDallaRegola(*p.ctx);
        // Copied after both steps, so that a warning raised by the dispatchers or by the writing
        // rule is seen.
        s.avvisi = p.ctx->avvisi;
        return s;
    }
};

// Readings that leave the E line out unless a case says otherwise: an unread meter, nothing new.
const char *const Fermo = "Appalto_id=3|Lavorazione_id=77|Progressivo=4000|sequenza=1|Lettura_Eseguita=N|"
                          "lettura=5|segn1=0|classe=0|classe_nuova=0";

struct CasoLopu {
    const char *nome;
    const char *cliente;
    // Fields as name=value, split by bars. A name given twice takes its last value, and the cases
    // build on that: the shared text says Lettura_Eseguita=N and an appended piece turns it into
    // E.
    QString lettura;
    std::vector<std::pair<int, QString>> record; // the marks expected in the record
    QStringList dettagli;                        // the lines expected after it
};

TEST_F(RegoleLopu, RecordEDettagli)
{
    const QString r14 = RecordDi(81), r18 = RecordDi(118);
    const QString base = QString::fromLatin1(Fermo);
    // The C line of a reading with no class, digits or dial: zeros for the first two, a blank for
    // the dial. It is expected even when nothing is new.
    const QString cNulla = RigaC("00000" + QStringLiteral("00") + Blank(2));
    // The client's own position sits in extra, for LOPU2018 latitude at columns 29-58 and
    // longitude at 59-88. The reading's 45,25 equals 45.25 once the comma is read as a point, so
    // only the longitude, 11,5 against 11.4, makes the position differ. LOPU2014 has longitude
    // first, at 19-48, then latitude at 49-78.
    const QString gps18 = QStringLiteral("|Lettura_Eseguita=E|Autolettura=0|latitudine=45,25|longitudine=11,5|extra=") +
                          Blank(28) + QString("45.25").leftJustified(30) + QString("11.4").leftJustified(30);
    // The marks follow the detail lines: column 64 goes with an E line, 65 with the C line, 80
    // with an A line and 81 with a B line. New values are compared trimmed, and an empty one is no
    // change, so civico 10 against " 10" gives no E line. For LOPU2018 an empty reading with a new
    // house number also puts the date followed by 01 at column 33, 1503202401 for 15/03/2024; with
    // lettura=5 that column stays as it was.
    const CasoLopu casi[] = {
        {"2014 nulla di nuovo", "LOPU2014", base, {{65, "*"}}, {cNulla}},
        {"2018 nulla di nuovo", "LOPU2018", base, {{65, "*"}, {119, "N"}}, {cNulla}},
        {"2018 solo la posizione, autolettura",
         "LOPU2018",
         base + gps18 + "|Autolettura=1",
         {{65, "*"}, {119, "N"}},
         {cNulla}},
        {"2018 posizione diversa",
         "LOPU2018",
         base + gps18,
         {{64, "*"}, {65, "*"}, {119, "N"}},
         {RigaE(338, {{278, "45.25"}, {308, "11.5"}}), cNulla}},
        {"2018 stessa posizione scritta con la virgola",
         "LOPU2018",
         base + gps18 + "|longitudine=11,4",
         {{65, "*"}, {119, "N"}},
         {cNulla}},
        {"civico nuovo, posizione diversa solo per la virgola",
         "LOPU2018",
         base + gps18 + "|longitudine=11.4|civico=1|Civico_Nuovo=2",
         {{64, "*"}, {65, "*"}, {119, "N"}},
         {RigaE(338, {{260, "00002"}, {278, "45.25"}, {308, "11.4"}}), cNulla}},
        {"2014 coordinate del cliente alle sue colonne",
         "LOPU2014",
         base + "|Lettura_Eseguita=E|Autolettura=0|latitudine=45.25|longitudine=11.4|extra=" + Blank(18) +
             QString("11.4").leftJustified(30) + QString("45.25").leftJustified(30),
         {{65, "*"}},
         {cNulla}},
        {"luogo nuovo senza codice",
         "LOPU2014",
         base + "|locazione=5|locazione_nuova=0",
         {{64, "*"}, {65, "*"}},
         {RigaE(337, {}), cNulla}},
        {"luogo, civico, barrato, note e accesso nuovi",
         "LOPU2018",
         base + "|locazione=5|locazione_nuova=4|civico=10|Civico_Nuovo=12|barrato=A|barrato_nuovo=B|"
                "UBICAZIONE=box|ubicazione_nuova= cantina |ACC=A|acc_nuova=P",
         {{64, "*"}, {65, "*"}, {119, "N"}},
         {RigaE(338, {{62, "CANT"}, {66, "cantina"}, {260, "00012"}, {265, "B"}, {338, "P"}}), cNulla}},
        {"valori nuovi uguali ai vecchi",
         "LOPU2014",
         base + "|civico=10|Civico_Nuovo= 10|barrato=A|barrato_nuovo=|ACC=A|acc_nuova=A",
         {{65, "*"}},
         {cNulla}},
        {"2018 contatore non letto con civico nuovo",
         "LOPU2018",
         base + "|lettura=|civico=10|Civico_Nuovo=12|data_lettura=15/03/2024",
         {{33, "1503202401"}, {64, "*"}, {65, "*"}, {119, "N"}},
         {RigaE(338, {{260, "00012"}}), cNulla}},
        {"2018 contatore letto con civico nuovo",
         "LOPU2018",
         base + "|civico=10|Civico_Nuovo=12|data_lettura=15/03/2024",
         {{64, "*"}, {65, "*"}, {119, "N"}},
         {RigaE(338, {{260, "00012"}}), cNulla}},
        {"classe, cifre e quadrante nuovi",
         "LOPU2014",
         base + "|classe=0|classe_nuova=7|CIFRE=5|cifre_nuove=6|tipo_quadrante=1|tipo_quadrante_nuovo=3",
         {{65, "*"}},
         {RigaC("00012063 ")}},
        {"nuovi a zero: i vecchi",
         "LOPU2014",
         base + "|classe=7|classe_nuova=7|CIFRE=5|cifre_nuove=0|tipo_quadrante=1|tipo_quadrante_nuovo=0",
         {{65, "*"}},
         {RigaC("00012051 ")}},
        {"classe nuova 0",
         "LOPU2014",
         base + "|classe=7|classe_nuova=0|CIFRE=x|cifre_nuove=|tipo_quadrante=q",
         {{65, "*"}},
         {RigaC("0000000  ")}},
        {"nota con descrizione",
         "LOPU2014",
         base + "|segn1=333|Nota=porta chiusa",
         {{65, "*"}, {80, "*"}},
         {cNulla, "A" + QString("CONTATORE GUASTO - porta chiusa").leftJustified(250)}},
        {"2018 nota senza testo",
         "LOPU2018",
         base + "|segn1=333|Nota=\\s",
         {{65, "*"}, {80, "*"}, {119, "N"}},
         {cNulla, "A" + QString("CONTATORE GUASTO").leftJustified(250)}},
        {"anomalia B44 senza nota",
         "LOPU2014",
         base + "|segn1=359|Nota=",
         {{65, "*"}, {81, "*"}},
         {cNulla, "B44" + Blank(150)}},
        {"anomalia B44 con nota",
         "LOPU2018",
         base + "|segn1=359|Nota=cane",
         {{65, "*"}, {81, "*"}, {119, "N"}},
         {cNulla, "B44" + QString("cane").leftJustified(150)}},
        {"anomalia B09 con nota",
         "LOPU2014",
         base + "|segn1=329|Nota=cane",
         {{65, "*"}, {81, "*"}},
         {cNulla, QString("B09 - cane").leftJustified(153)}},
        {"anomalia B79 senza nota",
         "LOPU2014",
         base + "|segn1=358|Nota=",
         {{65, "*"}, {81, "*"}},
         {cNulla, "B79" + Blank(150)}},
        {"codice non numerico", "LOPU2014", base + "|segn1=A1|Nota=cane", {{65, "*"}}, {cNulla}},
    };
    for (const CasoLopu &c : casi) {
        SCOPED_TRACE(c.nome);
        const QString prima = QLatin1String(c.cliente) == u"LOPU2018" ? r18 : r14;
        const Scritto s = scrivi(c.cliente, prima, c.lettura);
        ASSERT_TRUE(s.daRegola);
        // The count is asserted before any line is indexed, because the loop below reads righe[i +
        // 1]. It also catches a detail line too many. A failed assertion leaves the whole test, so
        // later cases do not run.
        ASSERT_EQ(s.righe.size(), 1 + c.dettagli.size()) << s.righe.join("\n").toStdString();
        EXPECT_EQ(s.righe[0].toStdString(), Con(prima, c.record).toStdString());
        for (int i = 0; i < c.dettagli.size(); ++i)
            EXPECT_EQ(s.righe[i + 1].toStdString(), c.dettagli[i].toStdString()) << "riga " << i + 1;
        EXPECT_TRUE(s.avvisi.isEmpty()) << s.avvisi.join("\n").toStdString();
    }
}

TEST_F(RegoleLopu, PreavvisoObbligatorio2018)
{
    const QString r18 = RecordDi(118);
    // SMS01 stands at columns 168-172 of extra and comes back after the date and time in the
    // notice text. ACC=N and fornitura=A are what makes the notice due; the cases that change
    // either expect columns 102-118 untouched.
    const QString base = QString::fromLatin1(Fermo) + "|ACC=N|fornitura=A|extra=" + Blank(167) + "SMS01" + Blank(10);
    const struct {
        const char *nome;
        QString lettura;
        bool legge609;
        // The notice fills columns 102-118: twelve digits of date and time, then five characters,
        // as in 150320240905CART with its closing blank. Column 119 is S when modalita_preavviso
        // is 4 and code 120 is in segn1 or segn2, whatever the legge609 switch says; code 121
        // leaves N.
        std::vector<std::pair<int, QString>> record;
        // The start of the one warning expected, or empty when there must be none. An impossible
        // paper date such as 32/03/2024 warns, while a blank one passes silently; both leave the
        // notice columns alone.
        const char *avviso;
    } casi[] = {
        {"cartaceo con codice 120",
         base + "|modalita_preavviso=4|esito_contatto=15/03/2024 09:05|segn1=120",
         true,
         {{65, "*"}, {80, "*"}, {102, "150320240905CART "}, {119, "S"}},
         ""},
        {"cartaceo con codice 121",
         base + "|modalita_preavviso=4|esito_contatto=15/03/2024 09:05|segn2=121",
         true,
         {{65, "*"}, {102, "150320240905CART "}, {119, "N"}},
         ""},
        {"codice 120 nel secondo, senza legge",
         base + "|modalita_preavviso=4|segn2=120",
         false,
         {{65, "*"}, {119, "S"}},
         ""},
        {"posta elettronica dal servizio",
         base + "|modalita_preavviso=2",
         true,
         {{65, "*"}, {102, "150320240905SMS01"}, {119, "N"}},
         ""},
        {"accessibile: nessun preavviso", base + "|modalita_preavviso=2|ACC=A", true, {{65, "*"}, {119, "N"}}, ""},
        {"gas: nessun preavviso", base + "|modalita_preavviso=2|fornitura=G", true, {{65, "*"}, {119, "N"}}, ""},
        {"senza esito del servizio",
         base + "|modalita_preavviso=1|sequenza=3",
         true,
         {{65, "*"}, {119, "N"}},
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 3"},
        {"esito senza data",
         base + "|modalita_preavviso=3|sequenza=2",
         true,
         {{65, "*"}, {119, "N"}},
         "DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza: 2"},
        {"cartaceo con data non valida",
         base + "|modalita_preavviso=4|esito_contatto=32/03/2024 09:05",
         true,
         {{65, "*"}, {119, "N"}},
         "DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000"},
        {"cartaceo senza data: niente",
         base + "|modalita_preavviso=4|esito_contatto=\\s",
         true,
         {{65, "*"}, {119, "N"}},
         ""},
        {"modalità 5: niente",
         base + "|modalita_preavviso=5|esito_contatto=15/03/2024 09:05",
         true,
         {{65, "*"}, {119, "N"}},
         ""},
        {"modalità non numerica: nessuna",
         base + "|modalita_preavviso=x|segn1=120",
         true,
         {{65, "*"}, {80, "*"}, {119, "N"}},
         ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const Scritto s = scrivi("LOPU2018", r18, c.lettura, c.legge609);
        // The record and at least one detail line must be there. The details are not compared
        // here, as RecordEDettagli covers them.
        ASSERT_GE(s.righe.size(), 2);
        EXPECT_EQ(s.righe[0].toStdString(), Con(r18, c.record).toStdString());
        if (*c.avviso) {
            ASSERT_EQ(s.avvisi.size(), 1);
            EXPECT_TRUE(s.avvisi[0].startsWith(QString::fromUtf8(c.avviso))) << s.avvisi[0].toStdString();
        } else {
            EXPECT_TRUE(s.avvisi.isEmpty()) << s.avvisi.join("\n").toStdString();
        }
    }
}

TEST_F(RegoleLopu, QuandoLaRegolaScrive)
{
    // Not a client record: nothing at all is written for it.
    const Scritto altro = scrivi("LOPU2014", "X" + RecordDi(81).mid(1), QString::fromLatin1(Fermo));
    // The rule claims the record although it writes nothing; a false here would leave the writing
    // to the run.
    EXPECT_TRUE(altro.daRegola);
    EXPECT_TRUE(altro.righe.isEmpty());
    // Spreadsheet and raw fixed-length outputs, and the older generation, are the run's to write.
    for (int tipo : {4, 6, 7, 8})
        EXPECT_FALSE(scrivi("LOPU2018", RecordDi(118), QString::fromLatin1(Fermo), false, tipo).daRegola) << tipo;
    EXPECT_FALSE(scrivi("LOPU", RecordDi(81), QString::fromLatin1(Fermo)).daRegola);
    // A client name in small letters and output type 2 still reach the rule.
    EXPECT_TRUE(scrivi("lopu2018", RecordDi(118), QString::fromLatin1(Fermo), false, 2).daRegola);
    EXPECT_EQ(esportazione::RegolaDiScrittura("LOPU2014", 1), "OPERAZIONI_SU_STRINGA_OUT_LOPU_2014_LOPU_2018");
    // The trailing blank is not trimmed: the name matches no writing rule and the answer is empty.
    EXPECT_EQ(esportazione::RegolaDiScrittura("LOPU2018 ", 1), "");
}

} // namespace
