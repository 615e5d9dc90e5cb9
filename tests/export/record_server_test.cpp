// The records the server builds in the export's selection: for every format code and a range of
// stored values, the server's record is the program's to the byte, or NULL where the program must
// build it; a layout, a client or a run the server cannot serve exactly is refused with its reason.

#include "export/FixtureEsportazione.h"
#include "export/records/Formato_Campo.h"
#include "export/records/Lettura_Compatta.h"
#include "export/records/Record_Server.h"
#include "export/rules/Regola.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"

namespace {

using esportazione::PianoRecord;
using esportazione::RecordServer;
using esportazione::Tracciato;

// One layout field as the cases write it. The lists fill it by position, so the order of the
// members matters. The last two may be left out, which gives a field with no default value that
// goes out only.
struct Voce {
    QString campo, alias;
    int lunghezza, lunOut;
    QString riempimento, predefinito = {}, inout = QStringLiteral("OUT");
};

// Turns a short list of fields into the layout the export reads. Each field's order is its place
// in the list counted from one, so a case sets the sequence of the record just by the sequence of
// its entries.
Tracciato tracciato(const QVector<Voce> &voci)
{
    // Value-initialised, so the slots after the last field stay empty. Slot 0 stays empty too,
    // because the fields are stored from slot 1, the same number that goes into tracciato_ordine.
    Tracciato t{};
    for (int i = 0; i < voci.size(); ++i) {
        MySql::RecordTracciato &r = t[size_t(i + 1)];
        r.tracciato_campo = voci[i].campo;
        r.tracciato_alias = voci[i].alias;
        r.tracciato_lunghezza = qint16(voci[i].lunghezza);
        r.tracciato_ordine = qint16(i + 1);
        r.tracciato_inout = voci[i].inout;
        r.tracciato_len_out = qint16(voci[i].lunOut);
        r.tracciato_riempimento = voci[i].riempimento;
        r.tracciato_default = voci[i].predefinito;
    }
    return t;
}

// The columns the selection offers. The plan is compiled against this list and espressione writes
// SQL for the same names, so both see one selection. A column added here stops being a case of
// "fuori dalla selezione".
const QStringList Colonne = {"id",           "extra",       "sequenza", "matricola",   "localita",    "lettura",
                             "data_lettura", "ora_lettura", "civico",   "flag_foto_1", "flag_foto_2", "segn1"};

// Gives the SQL for a column of the selection, for instance l.`matricola`. An empty string means
// that the selection has no such column. The alias l must match the "from letture l" of the
// queries that use the result.
QString espressione(const QString &c)
{
    return Colonne.contains(c) ? "l.`" + c + "`" : QString();
}

// Compiles a layout the way a run would: first the plan, then the server's expression from it. The
// client key is an argument of its own, apart from the contract, so a case can change the client's
// special handling and leave the contract as it is.
RecordServer compila(const Tracciato &t, const Fuzioni::RecordAppalto &a, const QString &chiave = "ENTE DI PROVA")
{
    const PianoRecord p = PianoRecord::Compila(t, Colonne);
    return esportazione::CompilaRecordServer(p, {&a, esportazione::SeparatoreOut(a), "PROVA", chiave}, espressione);
}

class RecordServerDb : public zt::EsportazioneDbTest {};

// Every value in three columns (a text column, the reading's own date and time, which stop the
// export when unreadable) under every code: the server's record where it built one, else the
// program's stop or record.
TEST_F(RecordServerDb, OgniCodiceScriveIlRecordDelProgramma)
{
    // The position in this list is the reading's identity: value i is stored with sequenza i + 1
    // and is looked up again as valori[i] while the rows are read in that order. New values can go
    // anywhere, but the two typical ones for dates and times, "5/3/2024" and "9:05", and "123"
    // have to remain.
    const QStringList valori = {"",
                                "\\N",
                                " ",
                                "  45  ",
                                "123",
                                "-12",
                                "-",
                                "--1",
                                "+5",
                                "0",
                                "1234567890123456789",
                                "-1234567890123456",
                                "abc",
                                "Città",
                                "€ 12",
                                "a''b",
                                "a\\\\'b",
                                "\t7",
                                "\t",
                                " \t ",
                                "\u00A0",
                                "7\n",
                                "x;y",
                                "05/03/2024",
                                "5/3/2024",
                                "5/3/2024 9:05",
                                "01/01/0001",
                                "31/12/9999",
                                "29/02/2024",
                                "29/02/2023",
                                "31/04/2024",
                                "00/01/2024",
                                "1/1/1",
                                " 05/03/2024 ",
                                "2024-03-05",
                                "05/03/2024 10:15",
                                "9:05",
                                "23:59:59",
                                "00:00",
                                "10.30",
                                "10:30.15",
                                "24:00",
                                "9:5",
                                "12:60"};
    QList<QStringList> righe;
    // The same value goes into matricola, data_lettura and ora_lettura, so one set of rows serves
    // the three columns under test. The extra column gets its own text, K0, K1 and so on, which
    // feeds the first field of the layout.
    for (int i = 0; i < valori.size(); ++i)
        righe << QStringList{QString::number(i + 1), "LET", "K" + QString::number(i), valori[i], valori[i], valori[i]};
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "matricola", "data_lettura", "ora_lettura"}, righe);
    // The text \N stands for a missing value and becomes a real NULL here. The four backslashes
    // are two in the SQL and one in the value compared. Without this step NULL would not be among
    // the tested values, since the empty string is a different one.
    for (const char *c : {"matricola", "data_lettura", "ora_lettura"})
        exec(siteDb(), QString("update letture set %1=null where %1='\\\\N'").arg(c));
    Fuzioni::RecordAppalto &a = contratto(12, "ENTE DI PROVA");
    a.file_tipo_out = 1;
    const QStringList codici = {"DD/MM/YYYY", "YYYY-MM-DD", "DD/MM/YY", "HH:NN:SS", "HH.NN.SS", "HH:NN",
                                "HH.NN",      "YYYYMMDD",   "YYMMDD",   "DDMMYY",   "DDMMYYYY", "HHNNSS",
                                "HHNN",       "HH",         "N",        "NS",       "N14SD",    "SD",
                                "SS",         "N8SD",       "N12SD",    "",         "XYZ",      "dd/mm/yyyy"};
    for (const QString &codice : codici)
        for (const char *campo : {"matricola", "data_lettura", "ora_lettura"})
            for (const int n : {0, 3, 9, 16}) {
                if (n == 0 && !esportazione::CodiceDataOra(codice) &&
                    QStringList{"", "XYZ", "dd/mm/yyyy"}.contains(codice))
                    continue; // the program stops on it: refused below
                SCOPED_TRACE(QString("%1 %2 %3").arg(codice, campo).arg(n).toStdString());
                // A fixed piece of extra comes first, so the tested field does not start the
                // record and a wrong width or an unwanted NULL in it shows in the whole line. The
                // default text is set only for width 9, which leaves widths 0, 3 and 16 to show
                // what an empty value gives without one.
                const Tracciato t = tracciato(
                    {{"extra", "CHIAVE", 2, 2, "", "", "IN/OUT"}, {campo, "", 0, n, codice, n == 9 ? "DEF" : ""}});
                // Set by CodiceDataOra when the code needs a date and not just a time. The pair
                // decides what follows: data_lettura under YYYYMMDD is compared, while under HHNN
                // or N the layout must be refused.
                bool serveData = false;
                const bool data = esportazione::CodiceDataOra(codice, &serveData);
                const RecordServer s = compila(t, a);
                // A date column under a code that is no date: a number there (10.30 too) is the
                // program's to turn into a date.
                if (QString(campo) == "data_lettura" && !(data && serveData)) {
                    // The refusal is itself the expected result, and with no SQL to run there is
                    // nothing to compare, so the loop goes on to the next width.
                    EXPECT_FALSE(s.motivo.isEmpty());
                    continue;
                }
                ASSERT_TRUE(s.motivo.isEmpty()) << s.motivo.toStdString();
                MySql::Recordset dalServer;
                esportazione::LettureCompatte letture;
                // The server's records and the readings for the program come from two queries.
                // They share the filter and the order by sequenza, which is what lets the loop
                // below advance both together and pair them row by row.
                ASSERT_TRUE(MySql::Esegui(1, dalServer,
                                          "select " + esportazione::EspressioneRigaServer(s) +
                                              " from letture l where progressivo=58 order by sequenza",
                                          s.parametri, "prova"))
                    << MySql::UltimoErrore.toStdString();
                ASSERT_TRUE(esportazione::ApriCompatto(
                    letture, {"l.`id`", "l.`extra`", "l.`matricola`", "l.`data_lettura`", "l.`ora_lettura`"},
                    {"id", "extra", "matricola", "data_lettura", "ora_lettura"},
                    "from letture l where progressivo=58 order by sequenza", {}));
                // Compiled from the same layout and columns as the server's expression, and used
                // with the same contract and client key, so a difference between the two records
                // comes from the way they are built.
                const PianoRecord piano = PianoRecord::Compila(t, Colonne);
                const PianoRecord::Dati dati{&a, QString(), "PROVA", "ENTE DI PROVA"};
                // The stored form of a date, a time or a number is the server's to write.
                const QString tipico = data ? (serveData ? "5/3/2024" : "9:05") : "123";
                // The server may answer NULL for any single value, and those rows are skipped. If
                // it did so for all of them the comparison would pass without checking anything,
                // so this flag records that the ordinary value was really built by the server.
                bool tipicoDalServer = false;
                for (int i = 0; !dalServer.Eof(); dalServer.MoveNext(), letture.MoveNext(), ++i) {
                    SCOPED_TRACE("valore [" + valori[i].toStdString() + "]");
                    esportazione::RigaRecordServer r;
                    ASSERT_TRUE(esportazione::LeggiRigaRecordServer(dalServer.Field(0).toString(), r));
                    esportazione::RecordLettura l;
                    l.Leggi(letture);
                    // Guards the pairing of the two result sets. If one of them had a row more or
                    // in another place, the records compared afterwards would belong to different
                    // readings.
                    ASSERT_EQ(r.id, l.Intero("id"));
                    QString delProgramma;
                    bool ferma = false;
                    try {
                        delProgramma = piano.Costruisci(l, dati);
                    } catch (const esportazione::ArrestoEsportazione &) {
                        // The program refuses an unreadable date or time by throwing. The stop is
                        // kept as a result and not as a failure of the test, because it is right
                        // as long as the server has left that row to the program.
                        ferma = true;
                    }
                    // Not ready means that the server passed this reading on. Whatever the program
                    // did with it, a record or a stop, is then acceptable.
                    if (!r.pronta)
                        continue;
                    tipicoDalServer = tipicoDalServer || valori[i] == tipico;
                    // A record from the server here would let a reading through that should have
                    // stopped the export, so this is checked apart from the text of the record.
                    EXPECT_FALSE(ferma) << "il server scrive un record dove il programma si ferma";
                    EXPECT_EQ(r.record.toStdString(), delProgramma.toStdString());
                }
                EXPECT_TRUE(tipicoDalServer);
            }
}

// A line break inside a value, whoever builds the record: a blank in its place, one line per reading
// of the layout's width, in a fixed-width file and in a delimited one.
TEST_F(RecordServerDb, UnACapoNelValoreNonSpezzaIlRecord)
{
    struct Caso {
        const char *nome;
        QString valore, fisso, delimitato;
    };
    // The fixed line is 6 + 14 + 12 + 8 = 40 characters. In the last case the break at the head
    // becomes two blanks: matricola, under SD, loses them and starts with riga2, while the piece
    // of extra keeps them and reads two blanks, riga2 and five blanks. In the delimited file both
    // fields come out as a bare riga2.
    const Caso casi[] = {
        {"CR LF", "riga1\r\nriga2", "000101riga1  riga2  riga1  riga220240301",
         "000101;riga1  riga2;riga1  riga2;20240301"},
        {"LF", "riga1\nriga2", "000102riga1 riga2   riga1 riga2 20240301", "000102;riga1 riga2;riga1 riga2;20240301"},
        {"CR", "riga1\rriga2", "000103riga1 riga2   riga1 riga2 20240301", "000103;riga1 riga2;riga1 riga2;20240301"},
        {"in testa e in coda", "\r\nriga2\n\r", "000104riga2           riga2     20240301",
         "000104;riga2;riga2;20240301"},
    };
    QList<QStringList> letture;
    // The value with the break goes into both extra and matricola, to cover a piece cut by
    // position and a whole column. The user code 101 + i comes out as 000101, 000102 and so on,
    // which ties each line of the file to its case.
    for (int i = 0; i < int(std::size(casi)); ++i)
        letture << QStringList{QString::number(i + 1),   "LET",          casi[i].valore,
                               QString::number(101 + i), casi[i].valore, "01/03/2024"};
    for (const int tipo : {1, 2})
        for (const bool dalProgramma : {false, true}) {
            SCOPED_TRACE(QString("%1 %2")
                             .arg(tipo == 1 ? "a lunghezza fissa" : "delimitato",
                                  dalProgramma ? "(record del programma)" : "(record del server)")
                             .toStdString());
            // Each of the four combinations prepares its data again, because the run before it has
            // already shipped the readings. The contract is fetched after this call, so that its
            // settings belong to the round about to run.
            SetUp();
            Fuzioni::RecordAppalto &a = contratto(12, "ENTE DI PROVA");
            a.file_tipo_out = quint8(tipo);
            a.appalto_separatore_out = tipo == 2 ? ";" : "";
            // The start positions follow from the widths: 1, then 1 + 6 = 7, 7 + 14 = 21 and 21 +
            // 12 = 33. Changing a width means moving the fields after it and rewriting the
            // expected lines.
            salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""},
                                   {2, "matricola", "", 7, 0, 14, "OUT", "SD", ""},
                                   {3, "extra", "CHIAVE", 21, 12, 12, "IN/OUT", "", ""},
                                   {4, "data_lettura", "", 33, 0, 8, "OUT", "YYYYMMDD", ""}});
            fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "matricola", "data_lettura"},
                           letture);
            port.answerYes();
            esportazione::ParametriRun p = parametri();
            // Forces the program to build the records even though the server could, so both
            // builders are held to the same expected file.
            p.recordDalProgramma = dalProgramma;
            const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, p, {});
            ASSERT_EQ(e.stato, esportazione::EsitoRun::Stato::Concluso) << port.dump().toStdString();
            // Proves which builder was at work: four records from the server, or none when the
            // program was forced. Without this check a run that quietly fell back to the program
            // would pass as a server run.
            EXPECT_EQ(e.recordDalServer, dalProgramma ? 0 : qint64(std::size(casi)));
            QStringList attese;
            for (const Caso &c : casi)
                attese << (tipo == 1 ? c.fisso : c.delimitato);
            // The whole file is compared, with CR LF after each record and after the last one too.
            // A break surviving inside a value would therefore show as an extra or shortened line.
            EXPECT_EQ(leggi(main_prg::DirOUT + "ENTE DI PROVA/ACQUA/F.TXT").toStdString(),
                      (attese.join("\r\n") + "\r\n").toStdString());
            port.clear();
        }
}

// Layouts with a field the server cannot build exactly: the program builds them, and says why.
TEST(RecordServer, UnCampoDelProgrammaLasciaIlTracciatoAlProgramma)
{
    struct Caso {
        const char *nome;
        QVector<Voce> voci;
        int tipo;
        // For a delimited file of type 2 the length counts: ";" is served, while an empty
        // separator and ";;" are refused.
        QString separatore;
        bool server;
        quint8 localitaCodificata = 0;
        QString chiave = QStringLiteral("ENTE DI PROVA");
    } casi[] = {
        {"campi semplici", {{"matricola", "", 0, 8, "SD"}, {"NEW_fotolettura", "", 0, 1, ""}}, 1, "", true},
        {"nome della foto", {{"NEW_nome_foto", "", 0, 12, "YYYYMMDD_CC"}}, 1, "", false},
        {"matricola cambiata", {{"NEW_flag_matricola_modificata", "", 0, 1, "S"}}, 1, "", false},
        {"contatore trattato", {{"NEW_contatore_trattato", "", 0, 1, ""}}, 1, "", true},
        {"contatore trattato TIGLEMO", {{"NEW_contatore_trattato", "", 0, 1, ""}}, 1, "", false, 0, "TIGLEMO"},
        {"altro campo calcolato", {{"NEW_qualsiasi", "", 0, 3, "SD", "X"}}, 1, "", true},
        {"civico trascodificato", {{"civico", "", 0, 5, "N"}}, 1, "", false},
        {"nota trascodificata", {{"segn1", "", 0, 3, "SS"}}, 1, "", true},
        {"località in chiaro", {{"localita", "", 0, 9, "SD"}}, 1, "", true},
        {"località codificata", {{"localita", "", 0, 9, "SD"}}, 1, "", false, 1},
        {"data con un formato di testo", {{"data_lettura", "", 0, 10, "SD"}}, 1, "", false},
        {"data con un formato di data", {{"data_lettura", "", 0, 8, "YYYYMMDD"}}, 1, "", true},
        {"lunghezza zero senza codice", {{"matricola", "", 0, 0, ""}}, 1, "", false},
        {"lunghezza zero con codice", {{"matricola", "", 0, 0, "SD"}}, 1, "", true},
        {"lunghezza negativa", {{"matricola", "", 0, -2, "SD"}}, 1, "", false},
        {"pezzo di lunghezza negativa", {{"extra", "A", -3, 4, "", "", "IN/OUT"}}, 1, "", false},
        {"predefinito fuori dall'alfabeto latino", {{"matricola", "", 0, 4, "SD", "Łódź"}}, 1, "", false},
        {"predefinito latino", {{"matricola", "", 0, 4, "SD", "Città"}}, 1, "", true},
        // Latin-1's control characters: the server's columns hold other characters at those bytes.
        {"predefinito con un controllo C1", {{"matricola", "", 0, 4, "SD", "a\u0080"}}, 1, "", false},
        {"predefinito con l'ultimo controllo C1", {{"matricola", "", 0, 4, "SD", "\u009F"}}, 1, "", false},
        {"predefinito col primo carattere dopo i controlli", {{"matricola", "", 0, 4, "SD", "\u00A0"}}, 1, "", true},
        {"separatore fuori dall'alfabeto latino", {{"matricola", "", 0, 4, "SD"}}, 10, "→", false},
        {"separatore di controllo C1", {{"matricola", "", 0, 4, "SD"}}, 10, "\u0085", false},
        {"delimitato di un carattere", {{"matricola", "", 0, 4, "SD"}, {"lettura", "", 0, 4, "N"}}, 2, ";", true},
        {"delimitato senza separatore", {{"matricola", "", 0, 4, "SD"}}, 2, "", false},
        {"delimitato di due caratteri", {{"matricola", "", 0, 4, "SD"}}, 2, ";;", false},
        {"colonna fuori dalla selezione", {{"note", "", 0, 4, "SD"}}, 1, "", false},
        {"nessun campo di uscita", {{"matricola", "", 0, 4, "SD", "", "IN"}}, 1, "", false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Fuzioni::RecordAppalto a;
        a.appalto_id = 12;
        a.file_tipo_out = quint8(c.tipo);
        a.appalto_separatore_out = c.separatore;
        a.localita_codificata = c.localitaCodificata;
        // Kept equal to the record passed to compila, so that a lookup of contract 12 by its id
        // finds this case's settings and not those of the case before.
        Fuzioni::TabellaAppalti[12] = a;
        // "note" is a column of letture, but not of this selection.
        const RecordServer s = compila(tracciato(c.voci), a, c.chiave);
        // The reason and the SQL exclude each other: a served layout has SQL and no reason, a
        // refused one has a reason and no SQL. Checking both catches a refusal that still leaves
        // an expression to run.
        EXPECT_EQ(s.motivo.isEmpty(), c.server) << s.motivo.toStdString();
        EXPECT_EQ(s.sql.isEmpty(), !c.server);
    }
}

// The run hands the records to the server only when nothing but the record of a reading reaches
// the file, the log or the reports.
TEST(RecordServer, LeCondizioniDellaSpedizione)
{
    // Filled by position, and whatever a case leaves out is false, the expected result included,
    // so a short entry is one that must stay with the program. SOMBREL_WUQ is refused with
    // legge609 and served without it, and VOBY is refused for type 1 and served for type 8.
    struct Caso {
        const char *nome;
        QString chiave;
        int tipo = 1;
        bool conRegole = false, censimenti = false, debug = false, notaSegnalazione = false, legge609 = false;
        bool server = false;
    } casi[] = {
        {"cliente senza regole", "ENTE DI PROVA", 1, false, false, false, false, false, true},
        {"cliente con regole", "ENTE DI PROVA", 1, true},
        {"censimenti da controllare", "ENTE DI PROVA", 1, false, true},
        {"log di ogni lettura", "ENTE DI PROVA", 1, false, false, true},
        {"segnalazione che sposta la lettura nella nota", "ENTE DI PROVA", 1, false, false, false, true},
        {"cifre nella nota", "TESK"},
        {"civico nella nota", "GALZO"},
        {"foglio di calcolo", "ENTE DI PROVA", 4},
        {"riga del file compagno", "TESK_SOSTITUZIONI"},
        {"riga del primo passaggio", "SOMBREL"},
        {"riga del primo passaggio con la delibera", "SOMBREL_WUQ", 1, false, false, false, false, true},
        {"senza la delibera nessuna riga di primo passaggio", "SOMBREL_WUQ", 1, false, false, false, false, false,
         true},
        {"tre file", "PULTENA"},
        {"righe di variazione", "GRUVO_SVILUPPO"},
        {"scritta secondo la nota", "VOBY"},
        {"scritta secondo la nota, a lunghezza fissa", "VOBY", 8, false, false, false, false, false, true},
        {"sostituzioni", "CUVELSTO2000_SOST_2023"},
        {"riga di controllo", "ACQUE_LETTURE_TUTELA"},
        {"prima visita", "SORMELVINATA_2023"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Fuzioni::RecordAppalto a;
        a.appalto_id = 12;
        a.ente_nome = c.chiave;
        a.file_tipo_out = quint8(c.tipo);
        a.legge_609 = c.legge609;
        main_prg::Debug = c.debug;
        // The table is global, so it is emptied before each case. Then entry 3 alone decides
        // whether some report moves the reading into the note.
        for (auto &s : Fuzioni::TabellaSegnalazioni)
            s = {};
        Fuzioni::TabellaSegnalazioni[3].lettura_in_note = c.notaSegnalazione ? "Lettura ?" : "";
        // An empty reason means that the records may go to the server. The reason's wording is
        // left free, only its presence is checked.
        EXPECT_EQ(esportazione::MotivoRecordDelProgramma(a, c.chiave, c.conRegole, c.censimenti).isEmpty(), c.server);
    }
    // Debug and the reports table outlive the test, so both are put back to neutral for the tests
    // that run after it in the same process.
    main_prg::Debug = false;
    Fuzioni::TabellaSegnalazioni[3] = {};
}

} // namespace
