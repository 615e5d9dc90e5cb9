// The band rules of the save of a multi-rate reading: questions and warnings through the seam, the
// record written in each client's layout and the reading chosen from the bands; then a whole save.
#include "editor/FixtureEditor.h"
#include "editor/reading/Edita_Lettura_Fasce.h"
#include "editor/reading/Edita_Lettura_Salva.h"

using namespace fasce;

namespace {

// Checks the rules that accept or refuse a multi-rate reading, first on their own and then inside
// a whole save. Each case of the two rule tests starts from complete default data, lets a lambda
// alter it and calls edita::RegoleFasce, whose result carries the verdict, the rewritten record
// and the chosen reading. The last test passes the same band data through edita::btSalva and
// compares the stored columns with it. Questions are answered by a scripted port and the client is
// looked up in global tables, so both must be ready before the call.
QString listaJeb(int n)
{
    QStringList f{"LETTURA"};
    // Each field carries its own index, so a rewritten field can be told from an untouched one:
    // listaJeb(47) runs from LETTURA at index 0 to v46 at index 46.
    for (int i = 1; i < n; ++i)
        f << "v" + QString::number(i);
    return f.join(';');
}

class FasceSalva : public zt::EditorTest {
protected:
    void TearDown() override
    {
        exec(siteDb(), "delete from letture");
        EditorTest::TearDown();
    }
    // A JEB reading with every band in use and the active bands filled in.
    static edita::DatiFasce jeb()
    {
        edita::DatiFasce d;
        d.cliente = "JEB";
        d.azienda = "WUZ";
        d.Appalto_id = 3;
        d.record = listaJeb(47);
        d.etichette.fill("1");
        d.caselle.fill("1");
        // Bands and totals have to agree: 10.5 + 20 + 30 = 60.5 for AT, and 1 + 1 + 1 = 3 for RT
        // and PT. The comma in the total is accepted, while the same comma in A1 makes the
        // comparison fail.
        d.caselle[A1] = "10.5";
        d.caselle[A2] = "20";
        d.caselle[A3] = "30";
        d.caselle[AT] = "60,5";
        d.caselle[RT] = "3";
        d.caselle[PT] = "3";
        d.caselle[ProdT] = "3";
        d.lettura = "1";
        return d;
    }
    // The save of a JEB reading shown with those bands.
    static edita::DatiSalvataggio salvataggio(qint64 id, const QDate &giorno)
    {
        edita::DatiSalvataggio d;
        d.lettura_id = id;
        d.Appalto_id = 3;
        d.idLavorazione = "400";
        d.Progressivo = "40";
        d.azienda = "WUZ";
        d.tipoRilevazione = "Multiorarie";
        d.data = giorno.toString("dd/MM/yyyy");
        d.ora = "10:00:00";
        d.lettura = "150";
        d.slot = {"   01 - Lettura regolare", "", ""};
        d.extra = listaJeb(47);
        d.fasce = jeb();
        return d;
    }
};

TEST_F(FasceSalva, RegoleDiJeb)
{
    struct Caso {
        const char *nome;
        std::function<void(edita::DatiFasce &)> prepara;
        const char *risposte; // answers to the questions, in order: S yes, N no
        bool ok;
        const char *messaggio; // part of the last message shown, "" none
        const char *lettura;
    };
    const Caso casi[] = {
        {"totali giusti", [](auto &) {}, "", true, "", "60,5"},
        {"virgola in una fascia", [](auto &d) { d.caselle[A1] = "10,5"; }, "", false,
         "TOTALIZZATORE dell'Attiva non corrisponde", ""},
        {"reattiva sbagliata", [](auto &d) { d.caselle[RT] = "4"; }, "", false,
         "TOTALIZZATORE della Reattiva non corrisponde", ""},
        {"codice 05 salta i controlli",
         [](auto &d) {
             // In the second case 10,5 in A1 is refused for its total; code 05 lets it through.
             // The empty R2 still raises its question, which the single S answers.
             d.caselle[A1] = "10,5";
             d.caselle[R2] = "";
             d.segn1 = "05";
         },
         "S", true, "Reattiva Fascia 2", "60,5"},
        {"solo il totale", [](auto &d) { d.caselle[A1] = d.caselle[A2] = d.caselle[A3] = ""; }, "S", true,
         "Attiva Fascia 1", "60,5"},
        {"due fasce su tre",
         [](auto &d) {
             // The total is lowered with the band, 10.5 + 30 = 40.5, so the refusal comes from
             // having two active bands out of three. Answering yes to the missing-band question
             // does not lift it.
             d.caselle[A2] = "";
             d.caselle[AT] = "40.5";
         },
         "S", false, "Devi inserire l'Attiva nelle 3 fasce", ""},
        {"fascia mancante, no", [](auto &d) { d.caselle[P3] = ""; }, "N", false, "Punta Fascia 3", ""},
        {"fascia non in uso",
         [](auto &d) {
             // With box and label both blank, P3 raises no question, and PT drops to 2 because
             // only two bands of 1 remain to add up.
             d.caselle[P3] = "";
             d.etichette[P3] = " ";
             d.caselle[PT] = "2";
         },
         "", true, "", "60,5"},
        {"produzione: il suo totale", [](auto &d) { d.produzione = true; }, "", true, "", "3"},
        {"nessuna lettura, no", [](auto &d) { d.caselle.fill(""); }, "N", false, "nemmeno una lettura", "1"},
        {"nessuna lettura, si, codice di non lettura",
         [](auto &d) {
             // The yes goes with code 09, and the accepted reading is empty instead of the "1"
             // that jeb() puts in lettura.
             d.caselle.fill("");
             d.segn1 = "09";
         },
         "S", true, "nemmeno una lettura", ""},
        {"record corto", [](auto &d) { d.record = listaJeb(30); }, "", false, "", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        edita::DatiFasce d = jeb();
        c.prepara(d);
        zt::ScriptedPort p;
        // Answers are queued before the call because RegoleFasce asks its questions while it runs;
        // an empty string queues none.
        for (const char *r = c.risposte; *r; ++r)
            *r == 'S' ? p.answerYes() : p.answerNo();
        const edita::EsitoFasce e = edita::RegoleFasce(d);
        EXPECT_EQ(e.ok, c.ok) << p.dump().toStdString();
        if (*c.messaggio)
            EXPECT_TRUE(p.lastMessageText().contains(QString::fromUtf8(c.messaggio))) << p.dump().toStdString();
        else
            EXPECT_EQ(p.messages().size(), 0) << p.dump().toStdString();
        if (c.ok) {
            EXPECT_EQ(e.lettura, QString::fromUtf8(c.lettura));
            // Fields 19 and 46 held v19 and v46 before the call, so equality with the boxes shows
            // that the bands were written there, with their text unchanged.
            EXPECT_EQ(e.record.split(';').value(19), d.caselle[A1]);
            EXPECT_EQ(e.record.split(';').value(46), d.caselle[ProdT]);
        }
    }
    // A record without the fields the layout writes is an unexpected error.
    edita::DatiFasce d = jeb();
    // Forty fields end at index 39, short of the index 46 this layout writes; the failure comes
    // back in errore.
    d.record = listaJeb(40);
    EXPECT_FALSE(edita::RegoleFasce(d).errore.isEmpty());
}

TEST_F(FasceSalva, RegoleDegliAltriClienti)
{
    // 55 + 12 + 111 = 178 characters; the dashes fill positions 55 to 66, the only ones the
    // accepted case expects to change.
    const QString valtrebulo = QString(55, 'a') + QString(12, '-') + QString(111, 'b');
    struct Caso {
        const char *nome, *cliente, *azienda;
        int appalto;
        std::function<void(edita::DatiFasce &)> prepara;
        bool ok;
        const char *messaggio;
        QString record;
        const char *lettura;
    };
    const Caso casi[] = {
        {"kroli", "KROLI_2015", "BRAMVOLDERISCO", 3, [](auto &) {}, true, "", "a|b|c|d|1|e|2|3|4", "100"},
        {"kroli: solo il totale", "KROLI_2015", "BRAMVOLDERISCO", 3,
         [](auto &d) {
             d.caselle[A1] = d.caselle[A2] = d.caselle[A3] = " ";
             d.caselle[R1] = "5"; // not every band is blank: no non-reading question
         },
         true, "", "a|b|c|d|1|e| | |4", "150"},
        {"kroli: manca una fascia", "KROLI_2015", "BRAMVOLDERISCO", 3, [](auto &d) { d.caselle[A2] = " "; }, false,
         "Devi inserire l'Attiva nelle 3 fasce", "", ""},
        {"kroli: la reattiva non conta", "KROLI_2015", "BRAMVOLDERISCO", 3,
         [](auto &d) {
             d.etichette[R1] = "5";
             d.caselle[R1] = "";
         },
         true, "", "a|b|c|d|1|e|2|3|4", "100"},
        {"valtrebulo", "VALTREBULO", "VALTREBULO", 3,
         [&](auto &d) {
             // The 12 new characters are the reading padded to ten, 567.8 as 000567.800, followed
             // by the 05 of slot1. Every box is blank here, yet no question is raised.
             d.conservato = valtrebulo;
             d.lettura = "567.8";
             d.slot1 = "   05 - x";
             d.caselle.fill("");
         },
         true, "", valtrebulo.left(55) + "000567.80005" + valtrebulo.mid(67), "567.8"},
        {"valtrebulo: record corto", "VALTREBULO", "VALTREBULO", 3, [&](auto &d) { d.conservato = "corto"; }, false,
         "lunghezza tracciato non rispettata", "", ""},
        {"bruk", "BRUK", "MULVO", 3,
         [](auto &d) {
             // A1 and A2 land in ten-character columns from position 334, and the column at 354
             // stays blank because A3 is not in use. The reading becomes the 2 of A2, not the
             // typed 150.
             d.record = "testa";
             d.caselle[A3] = "";
             d.etichette[A3] = "";
         },
         true, "", QString(), "2"},
        {"bruk, contratto 80", "BRUK", "MULVO", 80, [](auto &d) { d.record = "testa"; }, true, "", "testa", "150"},
        {"altro cliente", "ALTRO", "WUZ", 3, [](auto &) {}, true, "", "a|b|c|d|1|e|f|g|h", "150"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        edita::DatiFasce d;
        d.cliente = QString::fromLatin1(c.cliente);
        d.azienda = QString::fromLatin1(c.azienda);
        d.Appalto_id = c.appalto;
        d.record = "a|b|c|d|1|e|f|g|h";
        d.lettura = "150";
        for (Registro r : {A1, A2, A3, AT})
            d.etichette[r] = "9";
        // 100 + 2 + 3 does not make 4, yet the cases that keep these values pass without a
        // message: no total is compared with its bands here.
        d.caselle[A1] = "100";
        d.caselle[A2] = "2";
        d.caselle[A3] = "3";
        d.caselle[AT] = "4";
        c.prepara(d);
        zt::ScriptedPort p;
        const edita::EsitoFasce e = edita::RegoleFasce(d);
        EXPECT_EQ(e.ok, c.ok) << p.dump().toStdString();
        if (*c.messaggio)
            EXPECT_TRUE(p.lastMessageText().contains(QString::fromUtf8(c.messaggio))) << p.dump().toStdString();
        else
            EXPECT_EQ(p.messages().size(), 0) << p.dump().toStdString();
        if (c.ok) {
            if (QLatin1String(c.cliente) == QLatin1String("BRUK") && c.appalto != 80) {
                EXPECT_EQ(e.record.size(), 424);
                EXPECT_EQ(e.record.mid(334, 20), "100       2         ");
                EXPECT_EQ(e.record.mid(354, 10).trimmed(), "");
            } else {
                EXPECT_EQ(e.record, c.record);
            }
            EXPECT_EQ(e.lettura, QString::fromLatin1(c.lettura));
        }
    }
}

TEST_F(FasceSalva, IlSalvataggioScriveIlRecordELaLettura)
{
    // Ties contract 3, the one salvataggio() uses, to the client named in the band data.
    Fuzioni::TabellaAppalti[3].ente_nome = "JEB";
    main_prg::Azienda = "WUZ";
    const QDate oggi = QDate::currentDate();
    struct Caso {
        const char *nome;
        bool nonLettura;
        const char *lettura, *eseguita;
    } casi[] = {{"lettura dalle fasce", false, "60,5", "E"}, {"non lettura confermata", true, "", "E"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 id = lettura({{"extra", listaJeb(47)}, {"fornitura", "E"}});
        edita::DatiSalvataggio d = salvataggio(id, oggi);
        if (c.nonLettura) {
            d.fasce.caselle.fill("");
            // With every box blank the save asks for confirmation, so the answer has to be waiting
            // before btSalva runs.
            port.answerYes();
        }
        ASSERT_TRUE(PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(7, "1"));
        ASSERT_TRUE(edita::btSalva(d, oggi)) << port.dump().toStdString();
        EXPECT_EQ(colonna(id, "lettura"), QString::fromLatin1(c.lettura));
        EXPECT_EQ(colonna(id, "lettura_eseguita"), QString::fromLatin1(c.eseguita));
        EXPECT_EQ(colonna(id, "extra"), d.extra);
        // d.extra started with v19 in this field, so the save has updated the caller's data as
        // well as the row.
        EXPECT_EQ(colonna(id, "extra").split(';').value(19), d.fasce.caselle[A1]);
        EXPECT_EQ(d.lettura, QString::fromLatin1(c.lettura));
        port.clear();
    }
    // A refused band check writes nothing.
    const qint64 id = lettura({{"extra", listaJeb(47)}});
    edita::DatiSalvataggio d = salvataggio(id, oggi);
    // 175 differs from the stored 150, so a write made before the refusal would show below.
    d.lettura = "175";
    d.slot = {"", "", ""}; // no code that spares the checks
    d.fasce.caselle[AT] = "1";
    EXPECT_FALSE(edita::btSalva(d, oggi));
    EXPECT_TRUE(port.saw("!", "Dati Mancanti"));
    EXPECT_EQ(colonna(id, "lettura"), "150");
    EXPECT_EQ(colonna(id, "extra"), listaJeb(47));
}

} // namespace
