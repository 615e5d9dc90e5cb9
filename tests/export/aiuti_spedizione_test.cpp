// The export's helpers for single clients: the missing survey values, the shipping options file,
// the excessive-consumption check, the new zone, book and page, the current daily consumption,
// the history split and the control rows that stop a reading from being shipped twice.

#include "export/FixtureEsportazione.h"
#include "export/Verifiche_Enti.h"
#include "export/census/Censimento_Mancato.h"
#include "export/output/File_Hst.h"
#include "export/records/Campi_Lettura.h"
#include "export/records/Lettura_Compatta.h"
#include "export/records/Piano_Record.h"
#include "export/records/Record_Lettura.h"
#include "export/run/Opzioni_Spedizione.h"
#include "export/run/Spedizione_Controllo.h"
#include "export/run/Trasporto_Dati.h"
#include "shared/readings/Funzioni_Enti_ProDie.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "support/ConnessioniLette.h"
#include "support/LetturaInterrotta.h"
#include "support/LimiteFile.h"

namespace {

using namespace esportazione;

// A reading record made of the given columns (every other column absent, hence empty).
struct Lettura {
    MySql::Recordset rs;
    RecordLettura l;
    explicit Lettura(const QList<QPair<QString, QString>> &valori)
    {
        QStringList nomi;
        QVector<QVariant> riga;
        for (const auto &[n, v] : valori) {
            nomi << n;
            riga << v;
        }
        rs.Riempi(nomi, {riga});
        l.Leggi(rs);
    }
};

QString maschera(const QList<QPair<int, char>> &posizioni)
{
    QString m(100, '0');
    for (const auto &[p, c] : posizioni)
        m[p - 1] = QLatin1Char(c);
    return m;
}

TEST(CensimentoMancato, EtichettaDellUltimaVoceMancante)
{
    Fuzioni::TabellaSegnalazioni = {};
    Fuzioni::TabellaSegnalazioni[0].codice = "1";
    Fuzioni::TabellaSegnalazioni[1].codice = "AL";
    Fuzioni::TabellaSegnalazioni[1].flag_autolettura = true;
    const QList<QPair<QString, QString>> eseguita = {{"fornitura", "G"}, {"lettura_eseguita", "E"}};
    struct Caso {
        const char *nome;
        QString maschera;
        QList<QPair<QString, QString>> lettura;
        QString azienda, atteso;
    } casi[] = {
        {"accessibilità, primo blocco", maschera({{1, '1'}}), {{"fornitura", "A"}}, "X", "ACCESSIBILITA'"},
        {"accessibilità, blocco acqua", maschera({{61, '1'}}), {{"fornitura", "A"}}, "X", "ACCESSIBILITA'"},
        {"accessibilità, solo blocco gas", maschera({{21, '1'}}), {{"fornitura", "A"}}, "X", ""},
        {"accessibilità presente", maschera({{1, '1'}}), {{"fornitura", "A"}, {"acc_nuova", "A"}}, "X", ""},
        {"vince la voce più avanti", maschera({{3, '1'}, {6, '1'}}), eseguita, "X", "ANNO"},
        {"matricola con 2 anche se presente",
         maschera({{3, '2'}}),
         {{"lettura_eseguita", "E"}, {"matricola_nuova", "M1"}},
         "X",
         "MATRICOLA"},
        {"autolettura da nota salta la locazione",
         maschera({{2, '1'}}),
         {{"segn1", "AL"}, {"locazione", "0"}},
         "X",
         ""},
        {"locazione zero", maschera({{2, '1'}}), {{"locazione", "0"}, {"locazione_nuova", "0"}}, "X", "LOCAZIONE"},
        {"civico 12/A presente", maschera({{7, '1'}}), {{"civico", "12/A"}}, "X", ""},
        {"civico S.N.", maschera({{7, '1'}}), {{"civico", "S.N."}}, "X", "CIVICO"},
        {"civico 1999", maschera({{7, '1'}}), {{"civico", "1999"}}, "X", "CIVICO"},
        {"civico 7", maschera({{7, '1'}}), {{"civico", "7"}}, "X", ""},
        {"portata 0 è rilevata", maschera({{12, '1'}}), {{"portata_nuova", "0"}}, "X", ""},
        {"DULM con S7", maschera({{1, '1'}}), {{"segn1", "S7"}}, "DULM", ""},
        {"indirizzo a MULVO fuori provincia", maschera({{18, '1'}}), {{"provincia", "MI"}}, "MULVO", ""},
        {"indirizzo a MULVO in provincia", maschera({{18, '1'}}), {{"provincia", "PA"}}, "MULVO", "INDIRIZZO/CIVICO"},
        {"maschera tutta a zero", QString(100, '0'), {}, "X", ""},
    };
    for (const Caso &c : casi) {
        Lettura r(c.lettura);
        EXPECT_EQ(GET_CENSIMENTO_MANCATO(r.l, c.maschera, c.azienda), c.atteso) << c.nome;
    }
    Fuzioni::TabellaSegnalazioni = {};
}

TEST(CensimentoMancato, ValoreMancante)
{
    for (const char *v : {"S.N.", "0", "999", "1999", "", "A3", " A"})
        EXPECT_TRUE(IsValoreCensimentoMancante(v)) << v;
    for (const char *v : {"12/A", "7", "12"})
        EXPECT_FALSE(IsValoreCensimentoMancante(v)) << v;
}

TEST(ConsumoEccessivo, Soglie)
{
    struct Caso {
        const char *precedente, *lettura, *annuo, *dataPrecedente, *data;
        bool atteso;
    } casi[] = {
        {"1000", "1200", "", "01/01/2024", "30/04/2024", true},     // C 200, E 0
        {"1000", "1180", "365", "01/01/2024", "30/04/2024", false}, // E 120, 180 <= 240
        {"1000", "1250", "365", "01/01/2024", "30/04/2024", true},  // 250 > 240
        {"1000", "1190", "365", "01/01/2024", "20/02/2024", false}, // E 50, C 190
        {"1000", "1210", "365", "01/01/2024", "10/04/2024", true},  // E 100, C above 200
        {"1000", "abc", "", "", "", false},
        {"1000", "1200", "365", "30/04/2024", "01/01/2024", true}, // D not above 0: E 0
    };
    for (const Caso &c : casi)
        EXPECT_EQ(VerificaConsumoEccessivo(c.precedente, c.lettura, c.annuo, c.dataPrecedente, c.data), c.atteso)
            << c.lettura << " " << c.annuo << " " << c.dataPrecedente;
}

TEST(ZonaLibroPagina, ScriveSoloLaParteCambiata)
{
    Tracciato t;
    const char *campi[] = {"NEW_nuova_zona", "NEW_nuovo_libro", "NEW_nuova_pagina"};
    const int larghezze[] = {3, 4, 6};
    int colonna = 1;
    for (int i = 0; i < 3; ++i) {
        t[size_t(i + 1)].tracciato_campo = campi[i];
        t[size_t(i + 1)].tracciato_colonna = qint16(colonna);
        t[size_t(i + 1)].tracciato_len_out = qint16(larghezze[i]);
        t[size_t(i + 1)].tracciato_inout = "OUT";
        t[size_t(i + 1)].tracciato_ordine = qint16(i + 1);
        colonna += larghezze[i];
    }
    QString record(13, ' ');
    EXPECT_TRUE(ImpostaZonaLibroPaginaNuovi(t, "7", "12", "3", "0070012000003XYZ", record));
    EXPECT_EQ(record, QString(13, ' '));
    ImpostaZonaLibroPaginaNuovi(t, "8", "12", "3", "0070012000003XYZ", record);
    EXPECT_EQ(record, "008          ");
}

TEST(FileHst, DivideOgniRigaInDueFile)
{
    QTemporaryDir d;
    QFile f(d.filePath("USCITA.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(324, 'S') + QByteArray(104, 'C') + "OLTRE\r\n" + QByteArray(300, 's') + "\r\n");
    f.close();
    QFile vecchio(d.filePath("SERVPS.HST"));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio\r\n");
    vecchio.close();
    ASSERT_TRUE(DividiFileHst(d.path() + "/", "USCITA.TXT"));
    auto leggi = [&](const char *n) {
        QFile x(d.filePath(n));
        return x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray("mancante");
    };
    EXPECT_EQ(leggi("SERVPS.HST"), QByteArray(324, 'S') + "\r\n" + QByteArray(300, 's') + "\r\n");
    EXPECT_EQ(leggi("CONTPS.HST"), QByteArray(104, 'C') + "\r\n\r\n");
    EXPECT_FALSE(QFile::exists(d.filePath("USCITA.TXT")));
    // A missing input gives False, and no pair of an earlier split stays behind.
    EXPECT_FALSE(DividiFileHst(d.path() + "/", "USCITA.TXT"));
    EXPECT_FALSE(QFile::exists(d.filePath("SERVPS.HST")));
}

// A disk that takes no more than 1 KB of each part: the split fails, no cut part stays and the
// input is kept for the next try.
TEST(FileHst, UnaDivisioneTroncataNonResta)
{
    QTemporaryDir d;
    QFile f(d.filePath("USCITA.TXT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 10; ++i)
        f.write(QByteArray(324, 'S') + QByteArray(104, 'C') + "\r\n");
    f.close();
    {
        zt::LimiteFile limite(1024);
        ASSERT_TRUE(limite.ok());
        EXPECT_FALSE(DividiFileHst(d.path() + "/", "USCITA.TXT"));
    }
    EXPECT_FALSE(QFile::exists(d.filePath("SERVPS.HST")));
    EXPECT_FALSE(QFile::exists(d.filePath("CONTPS.HST")));
    EXPECT_EQ(QFileInfo(d.filePath("USCITA.TXT")).size(), 10 * 430);
}

TEST(LetturaCompatta, RigaConLunghezze)
{
    const QString riga = "3,abc0,5,1,2,3";
    QVector<PostoCampo> posti;
    ASSERT_TRUE(PostiRigaCompatta(riga, 3, posti));
    QStringList v;
    for (const PostoCampo &p : posti)
        v << riga.mid(p.inizio, p.lunghezza);
    EXPECT_EQ(v, (QStringList{"abc", "", "1,2,3"})); // a comma inside a field is data
    // A Null is packed as "N", told apart from an empty text.
    ASSERT_TRUE(PostiRigaCompatta(QStringLiteral("N3,abcN0,"), 4, posti));
    EXPECT_EQ(posti[0].lunghezza, -1);
    EXPECT_EQ(posti[1].lunghezza, 3);
    EXPECT_EQ(posti[2].lunghezza, -1);
    EXPECT_EQ(posti[3].lunghezza, 0);
    EXPECT_FALSE(PostiRigaCompatta(QStringLiteral("NN"), 3, posti));
    // Cut short, a field too many, no count, trailing text, no comma, a count past the row (also
    // one that wraps round to 3 past the widest integer), a digit that is not 0-9.
    for (const char *rotta : {"3,ab", "3,abc0,", "x,abc0,0,", "3,abc0,0,zz", "3abc0,0,", "9,abc0,0,",
                              "18446744073709551619,abc0,0,", "\u0663,abc0,0,"})
        EXPECT_FALSE(PostiRigaCompatta(QString::fromUtf8(rotta), 3, posti)) << rotta;
}

// A value that does not convert to its field stops the shipment at the step that reads it; a
// column that may not be missing stops it when the selection reads every column.
TEST(RecordLettura, ValoriIlleggibili)
{
    struct Caso {
        const char *nome;
        QStringList colonne;
        QVariantList valori;
        bool tutte;
        int fase; // -1: readable
    } casi[] = {
        {"zona non numerica", {"id", "zona"}, {7, "12A"}, false, 11},
        {"progressivo oltre i 16 bit", {"id", "progressivo"}, {7, 40000}, false, -1},
        {"contatore di tentativi oltre 255", {"id", "tentativi"}, {7, 300}, false, 75},
        {"pdr con decimali", {"id", "pdr"}, {7, "12,5"}, false, -1},
        {"codice utente non numerico", {"id", "codice_utente"}, {7, "12-4"}, false, 14},
        {"numero Null", {"id", "zona"}, {7, QVariant()}, false, -1},
        {"colonna mancante in una selezione ridotta", {"id", "zona"}, {7, 3}, false, -1},
        {"colonna mancante in una selezione completa", {"id", "zona"}, {7, 3}, true, 1},
        {"testo in una colonna di testo", {"id", "anno_nuovo"}, {7, "ab"}, false, -1},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        MySql::Recordset rs;
        rs.Riempi(c.colonne, {QVector<QVariant>(c.valori.begin(), c.valori.end())});
        RecordLettura l;
        l.Leggi(rs);
        const auto e = ControllaLettura(l, c.tutte);
        EXPECT_EQ(e ? e->fase : -1, c.fase) << (e ? e->descrizione.toStdString() : "");
    }
    // Every guarded column there, the tolerant ones missing: readable.
    QStringList tutte;
    QVector<QVariant> valori;
    for (const CampoLettura &c : CampiLettura())
        if (!c.tollerato) {
            tutte << QLatin1String(c.nome);
            valori << QVariant(1);
        }
    MySql::Recordset rs;
    rs.Riempi(tutte, {valori});
    RecordLettura l;
    l.Leggi(rs);
    EXPECT_FALSE(ControllaLettura(l, true));
    const LetturaIlleggibile e{11, "colonna zona: il valore [12A] non è un numero intero"};
    EXPECT_EQ(TestoLetturaIlleggibile(e),
              "### Errore nel leggere un record lettura alla fase [ 11] [ colonna zona: il valore [12A] non è un "
              "numero intero ]. Contattare subito l'assistenza. La spedizione verrà annullata");
    EXPECT_EQ(LogLetturaIlleggibile(e, "7"), "### Questo errore è accaduto alla lettura con id= 7 alla fase= 11 "
                                             "ERRORE [ colonna zona: il valore [12A] non è un numero intero ]");
}

class AiutiSpedizioneDb : public zt::EsportazioneDbTest {};

// A service line of KYV_ACQUA's servps file: the customer's code at 3-12, the old date and time at
// 236-247, the note at 250-289, the meters' count at 298.
QByteArray servizioKyv(const QByteArray &codice, char contatori, const QByteArray &nota)
{
    return "SV" + codice.leftJustified(10) + QByteArray(223, 'a') + "000000000000" + "ZZ" + nota.leftJustified(40) +
           QByteArray(8, 'b') + contatori + QByteArray(26, 'c');
}

// The customers' readings about to be shipped (SEL, or LET claimed by the run), read in one pass:
// their note codes in date order and the latest date and time go into each service line; a
// customer without such readings gets a blank date, a line of several meters stays as it was.
TEST_F(AiutiSpedizioneDb, ServpsDiKyvConLeUltimeLetture)
{
    exec(siteDb(),
         "insert into letture (id, progressivo, sequenza, codice_utente, stato, segn1, data_lettura, "
         "ora_lettura) values (1, 58, 1, 100, 'SEL', 'A', '04/03/2024', '10:10'), "
         "(2, 58, 2, 100, 'SEL', '3', '01/03/2024', '08:00'), (3, 58, 3, 101, 'LET', '', '05/03/2024', NULL), "
         "(4, 58, 4, 101, 'LET', 'Z', '06/03/2024', '09:00'), (5, 58, 5, 102, 'SPE', 'B', '02/03/2024', "
         "'07:00'), (6, 59, 1, 100, 'SEL', 'Q', '09/03/2024', '23:00')");
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) values "
                   "(3, 'p', 'c', 58, 3)");
    bool ok = false;
    QHash<qint64, UltimaLetturaCliente> ultime;
    {
        MySql::prova::Osservatore o;
        ultime = UltimeLettureKyv(58, ok);
        EXPECT_EQ(zt::ConnessioniLette(o, "File_Hst.cpp"), QStringList{"propria"});
    }
    ASSERT_TRUE(ok) << MySql::UltimoErrore.toStdString();
    QTemporaryDir d;
    const auto scrivi = [&](const char *nome, const QByteArray &testo) {
        QFile f(d.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    scrivi("servps.hst", servizioKyv("100", '0', "NOTA UNO") + "\r\n" + servizioKyv("101", '0', "") + "\r\n" +
                             servizioKyv("102", '0', "NOTA TRE") + "\r\n" + servizioKyv("103", '1', "PIU' CONTATORI") +
                             "\r\n");
    scrivi("contps.hst", "contatori\r\n");
    QString errore;
    ASSERT_TRUE(RiscriviServpsKyv(d.path(), ultime, "VERONA", QDateTime(QDate(2024, 3, 9), QTime(12, 0)), errore))
        << errore.toStdString();
    QFile f(d.filePath("20240309_VERONA_servps.hst"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto atteso = [](const QByteArray &codice, const QByteArray &dataOra, const QByteArray &nota) {
        return servizioKyv(codice, '0', {}).left(235) + dataOra + "ZZ" + nota.leftJustified(40) + QByteArray(8, 'b') +
               '0' + QByteArray(26, 'c') + "\r\n";
    };
    EXPECT_EQ(f.readAll(), atteso("100", "202403041010", "[3 A] NOTA UNO") + atteso("101", "20240305    ", "") +
                               atteso("102", "            ", "NOTA TRE") + servizioKyv("103", '1', "PIU' CONTATORI") +
                               "\r\n");
    EXPECT_TRUE(QFile::exists(d.filePath("20240309_VERONA_contps.hst")));
    EXPECT_FALSE(QFile::exists(d.filePath("servps.hst")));

    // A read cut off after its first blocks is no answer: nothing of it is handed back.
    exec(siteDb(), "insert into letture (progressivo, sequenza, codice_utente, stato, segn1, data_lettura) select 58, "
                   "10 + seq, 200 + seq, 'SEL', '0', '01/03/2024' from seq_1_to_3000");
    zt::LetturaInterrotta interrotta;
    ultime = UltimeLettureKyv(58, ok);
    EXPECT_GE(interrotta.Interrotte(), 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(ultime.isEmpty());
}

// The rows of a selection read packed, or field by field when one holds a character outside the
// basic plane: both ways give each column under the name the selection gives it (the notice's
// outcome too, which the server names as the reading's state), and a change of one reading is
// forgotten at the next.
TEST_F(AiutiSpedizioneDb, LettureCompattePerNomeEPosizioneInOgniModo)
{
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, stato, nota, latitudine, "
                   "tipo_quadrante_nuovo) values (3, 3, 1, 'SEL', 'prima', '45.07', NULL), (3, 3, 2, 'SEL', NULL, "
                   "NULL, '')");
    exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                   "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                   "(3, 1, 9, '', '', '', '', '', '', 'ESE', '', '')");
    const QString resto = "from letture l left join esito_preavvisi e on l.lavorazione_id=e.lavorazione_id and "
                          "l.sequenza=e.sequenza where l.progressivo=3 order by l.sequenza";
    struct Caso {
        const char *espressione;
        QString atteso;
    } casi[] = {{"'x'", "x"}, {"_utf8mb4 x'F09F9880' collate utf8mb4_bin", QString::fromUtf8("\xF0\x9F\x98\x80")}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.espressione);
        LettureCompatte rs;
        ASSERT_TRUE(ApriCompatto(
            rs,
            {"l.`sequenza`", "l.`stato`", "l.`nota`", "e.stato", c.espressione, "l.`latitudine`",
             "l.`tipo_quadrante_nuovo`"},
            {"sequenza", "stato", "nota", "stato_preavviso", "aggiunta", "latitudine", "tipo_quadrante_nuovo"}, resto,
            {}))
            << MySql::UltimoErrore.toStdString();
        RecordLettura l;
        QStringList letti;
        for (; !rs.Eof(); rs.MoveNext()) {
            l.Leggi(rs);
            // The record's own forms: a decimal comma, and "0" for a Null text of the meter found on site.
            letti << l["sequenza"] + "|" + l["STATO"] + "|" + l.Valore(2) + "|" + l["stato_preavviso"] + "|" +
                         l["aggiunta"] + "|" + l["cambiata"] + "|" + l["latitudine"] + "|" + l["tipo_quadrante_nuovo"] +
                         "|" + l.Memorizzato(5);
            l.Imposta("nota", "cambiata");
            l.Imposta("cambiata", "sì");
        }
        EXPECT_EQ(letti,
                  (QStringList{"1|SEL|prima|ESE|" + c.atteso + "||45,07|0|45.07", "2|SEL|||" + c.atteso + "||||"}));
        EXPECT_EQ(l["nota"] + "|" + l["cambiata"] + "|" + l.Valore(-1) + "|" + l.Valore(7), "cambiata|sì||");
    }
}

// The four texts the record reads as "0" when Null, read through a recordset (either way one is
// read): a Null ships as "0", an empty text stays empty, a value as it is.
TEST_F(AiutiSpedizioneDb, ITestiCheValgonoZeroQuandoNulliLettiDaUnRecordset)
{
    exec(siteDb(), "insert into letture (lavorazione_id, progressivo, sequenza, lettura_eseguita, "
                   "numero_invio_autoletture, tipo_quadrante_nuovo, portata_nuova) values (3, 3, 1, NULL, NULL, NULL, "
                   "NULL), (3, 3, 2, '', 0, '', ''), (3, 3, 3, 'E', 4, 'Q', '2,5')");
    const QStringList colonne = {"lettura_eseguita", "numero_invio_autoletture", "tipo_quadrante_nuovo",
                                 "portata_nuova"};
    for (MySql::Origine origine : {MySql::Origine::Sessione, MySql::Origine::Tabelle}) {
        SCOPED_TRACE(origine == MySql::Origine::Sessione ? "sessione" : "tabelle");
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(
            1, rs, "select " + colonne.join(',') + " from letture where progressivo=3 order by sequenza", {}, origine))
            << MySql::UltimoErrore.toStdString();
        RecordLettura l;
        QStringList letti;
        for (; !rs.Eof(); rs.MoveNext()) {
            l.Leggi(rs);
            QStringList riga;
            for (const QString &c : colonne)
                riga << l[c];
            letti << riga.join('|');
        }
        EXPECT_EQ(letti, (QStringList{"0|0|0|0", "|0||", "E|4|Q|2,5"}));
    }
}

// One layout's plan over result sets whose columns stand in other orders: each record from its
// own row's values, wherever the columns sit.
TEST_F(AiutiSpedizioneDb, PianoRecordSuRisultatiConColonneInAltroOrdine)
{
    Tracciato t{};
    struct Campo {
        const char *campo, *alias;
        int lunghezza, lunOut;
        const char *inout, *codice;
    } campi[] = {{"extra", "CODICE", 4, 4, "IN/OUT", ""},
                 {"codice_utente", "", 0, 6, "OUT", "N"},
                 {"lettura", "", 0, 5, "OUT", "N"}};
    int colonna = 1;
    for (int i = 0; i < 3; ++i) {
        MySql::RecordTracciato &r = t[size_t(i + 1)];
        r.tracciato_campo = campi[i].campo;
        r.tracciato_alias = campi[i].alias;
        r.tracciato_lunghezza = qint16(campi[i].lunghezza);
        r.tracciato_len_out = qint16(campi[i].lunOut);
        r.tracciato_inout = campi[i].inout;
        r.tracciato_riempimento = campi[i].codice;
        r.tracciato_ordine = qint16(i + 1);
        r.tracciato_colonna = qint16(colonna);
        colonna += campi[i].lunOut;
    }
    const QStringList colonne{"extra", "codice_utente", "lettura"};
    const PianoRecord piano = PianoRecord::Compila(t, colonne);
    struct Caso {
        QStringList nomi;
        QVector<QVariant> valori;
        const char *atteso;
    } casi[] = {{colonne, {"AB12", "7", "350"}, "AB1200000700350"},
                {{"lettura", "extra", "codice_utente"}, {"41", "CD34", "9"}, "CD3400000900041"},
                {{"codice_utente", "lettura"}, {"5", "6"}, "    00000500006"},
                {colonne, {"EF56", "8", "1"}, "EF5600000800001"}};
    RecordLettura l;
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.atteso);
        MySql::Recordset rs;
        rs.Riempi(c.nomi, {c.valori});
        l.Leggi(rs);
        EXPECT_EQ(piano.Costruisci(l, {}).toStdString(), c.atteso);
    }
}

TEST_F(AiutiSpedizioneDb, OpzioniSpedizioneCreateLetteUnaVolta)
{
    QTemporaryDir d;
    EXPECT_EQ(LeggiOpzioniSpedizione(d.path() + "/"), QString(20, '0'));
    QFile f(d.filePath("OpzioniSpe.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(20, '0') + "\r\n");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0101\r\n");
    f.close();
    EXPECT_EQ(LeggiOpzioniSpedizione(d.path()), "0101");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // an empty file
    f.close();
    EXPECT_EQ(LeggiOpzioniSpedizione(d.path()), "");
    EXPECT_TRUE(port.saw("#", "Errore nel recuperare le Opzioni di Spedizione dal file")) << port.dump().toStdString();
}

TEST_F(AiutiSpedizioneDb, ProDieAttualeDaiPeriodiPieni)
{
    exec(siteDb(), "delete from consumi_medi_gg");
    exec(siteDb(), "insert into consumi_medi_gg (pdr, fornitura, 1_ProDie, 2_ProDie, 3_ProDie, 4_ProDie, "
                   "ProDie_Attuale) values (1,'G','12','14','10','16',0), (2,'G','12','14','',null,0), "
                   "(3,'G','12','0','10','16',7), (4,'G','n.d.','','','',5), (5,'G','12,5','','','',0)");
    EXPECT_TRUE(Funzioni_Enti::RicalcolaProDieAttuale(""));
    EXPECT_EQ(righeQuery("select concat(pdr, '=', cast(ProDie_Attuale as double)) from consumi_medi_gg order by pdr"),
              (QStringList{"1=13", "2=13", "3=7", "4=0", "5=12"}));
    exec(siteDb(), "update consumi_medi_gg set 1_ProDie='20', ProDie_Attuale=0");
    EXPECT_TRUE(Funzioni_Enti::RicalcolaProDieAttuale("4")); // one supply point only
    EXPECT_EQ(righeQuery("select concat(pdr, '=', cast(ProDie_Attuale as double)) from consumi_medi_gg order by pdr"),
              (QStringList{"1=0", "2=0", "3=0", "4=20", "5=0"}));
    EXPECT_FALSE(Funzioni_Enti::RicalcolaProDieAttuale("abc")); // not a whole-table recomputation
    EXPECT_EQ(scalar(siteDb(), "select sum(ProDie_Attuale) from consumi_medi_gg"), "20");
}

TEST_F(AiutiSpedizioneDb, ControlloRifiutaLaSecondaSpedizione)
{
    exec(siteDb(), "delete from letture_spedite_controlli");
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "pdr", "matricola"},
                   {{"1", "SEL", "111", "M'1"}, {"2", "SEL", "222", "M2"}});
    const Condizione c = CondizioneSpe(58, 7);
    LetturaRispedita r;
    ASSERT_TRUE(ScriviSpedizioneControllo(c, 4, r));
    EXPECT_EQ(righeQuery("select concat_ws(' ', sequenza, pdr, matricola) from letture_spedite_controlli order by "
                         "sequenza"),
              (QStringList{"1 111 M'1", "2 222 M2"}));
    EXPECT_EQ(righeQuery("select distinct concat(stato, numero_invio) from letture_spedite_controlli"),
              QStringList{"SEL4"});
    // The second reading shipped again: nothing more is recorded and the reading is named.
    exec(siteDb(), "delete from letture_spedite_controlli where sequenza=1");
    EXPECT_FALSE(ScriviSpedizioneControllo(c, 5, r));
    EXPECT_EQ(r.pdr, "222");
    EXPECT_EQ(r.sequenza, "2");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_spedite_controlli"), "1");
}

} // namespace

// One installation fills an unread shipped reading from the last shipment of its supply point: a
// reading without one takes no other customer's reading.
TEST_F(AiutiSpedizioneDb, TrasportoDatiSenzaPuntoNonPrendeLaLetturaAltrui)
{
    Fuzioni::TabellaAppalti[12] = {};
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "pdr", "lettura", "codice_ente"},
                   {{"1", "SPE", "0", "", "90"}, {"2", "SPE", "333", "", "90"}});
    exec(siteDb(), "insert into trasporto_dati (codice_ente, pdr, lettura, data_lettura) values "
                   "(90, 0, '999', '01/01/2024'), (90, 333, '444', '02/01/2024')");
    ASSERT_TRUE(esportazione::SalvaTrasportoDati({"progressivo=?", {58}}, 58, 12, "MULVO"));
    // The other customer's row stays: a reading without a point replaces only its own.
    EXPECT_EQ(righeQuery("select concat(pdr, '|', lettura) from trasporto_dati order by pdr, lettura"),
              (QStringList{"0|", "0|999", "333|444"}));
}
