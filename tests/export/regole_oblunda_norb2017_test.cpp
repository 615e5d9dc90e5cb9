// OBLUNDA, OBLUNDA_SOSTITUZIONI (with its job sheet) and NORB2017/ILVO VASTRONE 2017.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Fixture whose rules read shared state: rows in the site database, Fuzioni::TabellaLocazioni and
// the StampaScheda hook. SetUp gives them known values before each test and the hook collects in
// schede what the rules print, so a test can compare both the finished record and the sheet made
// from it.
class RegoleOblundaNorb : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        // The tables are emptied before the inserts so that a rule finds just the rows given here
        // or in the test body. archivio_ripassi stays empty until Norb2017EsitoPosizioneEPreavviso
        // fills it.
        for (const char *t : {"letture_attivita", "esito_preavvisi", "archivio_ripassi"})
            exec(siteDb(), QString("delete from ") + t);
        // Reading 503 has no activity rows on purpose: its NEW_staffa, NEW_rinuncia and
        // NEW_qualifica must keep the layout's values. The letter case matters to the expected
        // records: they pair the SI of 501 with NON RINUNCIA and the Si of 502 with RINUNCIA.
        exec(siteDb(),
             "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values "
             "(501, 'T', 'adattatore', '', 'si'), (501, 'T', 'rinuncia_verifica', '', 'SI'), "
             "(501, 'T', 'qualifica', '', 'TITOLARE'), (502, 'T', 'rinuncia_verifica', '', 'Si')");
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(77, 1, 9, '', '', '', '', '', '2024-03-01 09:30:00', '', '', '')");
        Fuzioni::TabellaLocazioni = {};
        // The id differs from the index, so a lookup by index would not pass: locazione=2 must
        // give CA. Id 1 does not exist here, and locazione=1 comes out as the plain 1.
        Fuzioni::TabellaLocazioni[1].id = 2;
        Fuzioni::TabellaLocazioni[1].codice = "CA";
        Fuzioni::TabellaLocazioni[1].ente_id = 9;
        // Entry 0 carries, as text, the number of locations filled after it: 1 here, 2 in
        // RegolaPrul.
        Fuzioni::TabellaLocazioni[0].codice = "1";
        esportazione::regole::StampaScheda = [this](const esportazione::regole::SchedaLavoro &s,
                                                    const esportazione::RecordLettura &) {
            schede << s.tipo + "|" + s.record;
            return true;
        };
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, which googletest destroys after the test. Left
        // set, the next rule that prints a sheet would write into a dead object.
        esportazione::regole::StampaScheda = nullptr;
        LettoreDbTest::TearDown();
    }
    QStringList schede;
};

TEST_F(RegoleOblundaNorb, OblundaSostituzioniESchedaDalRecordFinito)
{
    const auto t = TracciatoDelimitato({"NEW_text_testa2", "matricola_nuova", "ora_inizio", "NEW_staffa",
                                        "NEW_rinuncia", "NEW_qualifica", "NEW_materiale"});
    const char *prima = " a ;b;o;s;r;q;m";
    // The start time is one minute before the reading and is written without padding: 10:00 gives
    // 9:59 and 10:05 gives 10:4. A time that cannot be parsed, such as tardi, leaves the column
    // alone. Class 515 gives material 22031 and 516 gives 22034, while 517 keeps the layout's m.
    const CasoDelimitato casi[] = {
        {"OBLUNDA_SOSTITUZIONI", "id=501|segn1=070|matricola_nuova=ab1|ora_lettura=10:00|classe=515", prima,
         "prova positiva imp. aperto;AB1;9:59;1;NON RINUNCIA;TITOLARE;22031;"},
        {"OBLUNDA_SOSTITUZIONI", "id=502|segn1=1|ora_lettura=10:05|classe=517", prima,
         "prova negativa, imp. chiuso;;10:4;s;RINUNCIA;q;m;"},
        {"OBLUNDA_SOSTITUZIONI", "id=503|ora_lettura=10:15|classe=516", prima,
         "prova negativa, imp. chiuso;;10:14;s;r;q;22034;"},
        {"OBLUNDA_SOSTITUZIONI", "id=503|ora_lettura=tardi", prima, "prova negativa, imp. chiuso;;o;s;r;q;m;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    // One sheet per case, even for the reading with the bad time. The assertion must stop the test
    // here, since schede[0] on an empty list is invalid.
    ASSERT_EQ(schede.size(), 4);
    // The sheet's text equals the first case's expected record, which proves that the hook runs
    // after the columns have been rewritten.
    EXPECT_EQ(schede[0], "sostituzioni_oblunda|prova positiva imp. aperto;AB1;9:59;1;NON RINUNCIA;TITOLARE;22031;");
}

TEST_F(RegoleOblundaNorb, Oblunda)
{
    const auto t = TracciatoDelimitato({"locazione", "locazione_nuova", "NEW_matricola_rilevata", "segn1",
                                        "NEW_modalita_alternativa", "civico_nuovo", "NEW_scala", "altitudine",
                                        "NEW_lettura_correttore", "NEW_stato_contatore"});
    const char *prima = "l;n;m;s;a;c;sc;q;k;st";
    // Positions count inside extra: 125 dots put the A at 126, five characters and 245 more dots
    // put ATTIVO at 376. Changing either count moves the text away from where the rule reads
    // NEW_stato_contatore.
    const QString extra = "extra=" + QString(125, '.') + "A    " + QString(245, '.') + "ATTIVO";
    const std::string e = extra.toStdString();
    const std::string c1 = e + "|locazione=0|locazione_nuova=0|segn1=GUAST|scala=A|altitudine=1.5";
    const std::string c2 = e + "|locazione=2|locazione_nuova=2|segn1=300|Civico_Nuovo=12/B|civico=10|scala=B";
    const std::string c3 = e + "|locazione=1|locazione_nuova=2|matricola_nuova= M2 |matricola=M1|Civico_Nuovo=14|"
                               "Matricola_Correttore=c|lettura=5|Lettura_Correttore=";
    // A new location equal to the old one leaves locazione_nuova empty (second case), a different
    // one gives its code (third case). The last case has no extra, so the meter state comes out
    // empty, and the record keeps its closing separator.
    const CasoDelimitato casi[] = {
        {"OBLUNDA", c1.c_str(), prima, ";;;GUASTO;;c;;1,5;k;ATTIVO"},
        {"OBLUNDA", c2.c_str(), prima, "CA;;;;X;12;B;;k;ATTIVO"},
        {"OBLUNDA", c3.c_str(), prima, "1;CA;M2;;;c;;;0;ATTIVO"},
        {"OBLUNDA", "segn1=X", "l;n;m;s;a;c;sc;q;k;st;", ";;;;;c;;;k;;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST_F(RegoleOblundaNorb, Norb2017EsitoPosizioneEPreavviso)
{
    // Two visits for the same key: the unread case must take 20240302 and 0815 from the first row,
    // not the later visit that has a reading of 12.
    exec(siteDb(), "insert into archivio_ripassi (lavorazione_id, sequenza, data_primo_passaggio, ora_primo_passaggio, "
                   "lettura) values (77, 4, '02/03/2024', '08:15', ''), (77, 4, '03/03/2024', '09:00', '12')");
    const auto t = TracciatoDelimitato({"lettura_eseguita", "data_lettura", "ora_lettura", "NEW_matricola_rilevata",
                                        "segn1", "latitudine", "longitudine", "NEW_fascia_oraria_passaggio_da_ora",
                                        "NEW_data_esecuzione_preavviso", "NEW_ora_esecuzione_preavviso", "nota"});
    const char *prima = "e;d;o;m;s;la;lo;f;pd;po;n";
    Fuzioni::TabellaAppalti[3].legge_609 = true;
    Fuzioni::TabellaAppalti[3].flag_gestione_pdp = true;
    const std::string avviso = "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|modalita_preavviso=1|"
                               "fascia_oraria=0800-1200|data_fine=2024-03-09|";
    const std::string conAvviso = avviso + "sequenza=1|ACC=P|lettura=5";
    // No row of esito_preavvisi has sequenza 2, so the notice date and time keep pd and po, while
    // the band start 0800 is still written.
    const std::string senzaRiga = avviso + "sequenza=2|ACC=N|lettura=5";
    // modalita_preavviso appears twice and the later value counts. With 4 the date and time come
    // from esito_contatto, not from the table.
    const std::string cartaceo =
        avviso + "sequenza=3|ACC=N|lettura=5|modalita_preavviso=4|esito_contatto=01/03/2024 18:45";
    main_prg::Azienda = "ALTRA";
    // Coordinates lose the comma and take two whole digits and seven decimals: 7,1234 becomes
    // 071234000. Separators and line breaks are dropped from the note, since they would split the
    // delimited record.
    const CasoDelimitato casi[] = {
        {"NORB2017", "Lettura_Eseguita=S|lettura=5|segn1=M|matricola_nuova=N1|Nota=a;b\r\nc", prima,
         "E;d;o;N1;;la;lo;;;;abc"},
        {"NORB2017", "Lettura_Eseguita=N|lettura=|Lavorazione_id=77|sequenza=4|segn1= C |matricola=M0", prima,
         "N;20240302;0815;M0;s;la;lo;;;;"},
        {"NORB2017", "lettura=5|latitudine=7,1234|longitudine=12,5", prima, "E;d;o;;s;071234000;125000000;;;;"},
        {"NORB2017", conAvviso.c_str(), prima, "E;d;o;;s;la;lo;0800;20240301;0930;"},
        {"NORB2017", senzaRiga.c_str(), prima, "E;d;o;;s;la;lo;0800;pd;po;"},
        {"NORB2017", cartaceo.c_str(), prima, "E;d;o;;s;la;lo;0800;20240301;1845;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    // Azienda is a global, so it changes after the loop has run. The last case keeps the comma in
    // the coordinates, 7,1234000, and expects the bracketed text in front of the note.
    main_prg::Azienda = "DORVASCO";
    VerificaDelimitato(t, {"ILVO VASTRONE 2017", "lettura=5|latitudine=7,1234|longitudine=12,5|segn1=AU|Nota=ok", prima,
                           "E;d;o;;;7,1234000;12,5000000;;;;[LETTURA AUTORIZZATA DA UTENTE] ok"});
}

} // namespace
