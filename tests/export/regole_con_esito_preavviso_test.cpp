// TULB_2014 (and its keys of the second table), ORU2017 and ACQUE_DEL_DORSEDO: the notice outcome
// from the notice service's rows or the working-day calendar, and the warnings of a missing notice.

#include "export/AvvisiProva.h"
#include "export/RegoleProva.h"
#include "export/rules/Esiti_Preavviso.h"
#include "import/FixtureLettore.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/TriggerDiProva.h"

namespace {

using namespace zt;

// The three tests share this state: notice rows in the site database, a small calendar in the main
// one, and two global settings. SetUp rebuilds all of it, so a test may change the company or the
// rows without disturbing the next one.
class RegolePreavviso : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        // The tables are emptied before filling, because a leftover notice row or calendar day
        // would change which moment a rule finds.
        exec(siteDb(), "delete from esito_preavvisi");
        exec(siteDb(), "delete from letture");
        exec(mainDb(), "delete from calendario");
        // Every notice belongs to lavorazione 77, the same id that the rows under test carry. Only
        // sequence, client and moment vary, the other columns stay empty.
        auto esito = [&](int sequenza, int ente, const QString &momento) {
            exec(siteDb(), QString("insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, "
                                   "response_id, data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, "
                                   "dettaglio_preavviso) values (77, %1, %2, '', '', '', '', '', '%3', '', '', '')")
                               .arg(sequenza)
                               .arg(ente)
                               .arg(momento));
        };
        esito(1, 9, "2014-05-09 08:15:00");
        // Month 99 makes a row that exists but holds no usable moment. It separates "notice found
        // without a date" from "no notice at all".
        esito(2, 9, "2014-99-09 08:15:00");
        esito(5, 8, "2014-05-09 08:15:00"); // another client's notice
        // Wednesday to Friday before Monday 12 May 2014 are working days, the weekend is not.
        exec(mainDb(), "insert into calendario (db_date) values ('2014-05-07'), ('2014-05-08'), ('2014-05-09')");
        // The notice part of TULB_2014 depends on this company name. It is set for each test
        // because Tulb2014 ends by changing it.
        main_prg::Azienda = "DORVASCO";
        // A reading whose contact equals this address is reported with mode ALTRO instead of the
        // mode's own name.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "email_preavviso_tulb",
                                    "preavvisi@ditta.it");
    }
    void TearDown() override
    {
        // The address is emptied so that tests outside this fixture do not find a placeholder
        // contact configured.
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "email_preavviso_tulb", "");
        LettoreDbTest::TearDown();
    }
};

// The 487 blanks put the S at position 488, counting from 1. Positions in extra are fixed, so one
// blank more or less would hide the mark.
const QString avviso488 = "extra=" + QString(487, ' ') + "S";

// The texts are plain pointers, so a case built from a std::string needs that string to outlive
// the table. This is why the tests keep such strings in named locals. The last two members have
// defaults, and most cases that expect neither a missing mark nor a warning leave them out.
struct CasoPreavviso {
    const char *cliente, *lettura, *prima, *atteso;
    // When true, verifica appends the extra column with the mark. A case that brings its own extra
    // has to pass false, or the row would name that column twice.
    bool conAvviso488 = true;
    const char *avviso = ""; // the start of the run's warning, none when empty
};

// Runs one case on a row made of common columns plus the case's own, then checks both the record
// and the warning. Lavorazione 77 links the row to the notices of SetUp, and Progressivo 4000 is
// the number quoted in the expected warnings.
void verifica(const esportazione::Tracciato &t, const CasoPreavviso &c)
{
    SCOPED_TRACE(std::string(c.cliente) + " / " + c.lettura);
    const QString colonne = QString::fromUtf8(c.lettura) + (c.conAvviso488 ? "|" + avviso488 : QString());
    ProvaRegola p(QString::fromUtf8(c.cliente), t, QString::fromUtf8(c.prima),
                  "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|" + colonne);
    p.esegui();
    EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
    // Only the start of the warning is compared, and an empty text requires that there is none.
    // Cases without a warning therefore also prove that the rule stays silent.
    VerificaAvviso(*p.ctx, c.avviso);
}

// Covers the code, the dates and the notice fields. Date and time are joined by a space, so a row
// with neither leaves a single blank in data_lettura, as in "00; ;;n;m;".
TEST_F(RegolePreavviso, Tulb2014)
{
    const auto t =
        TracciatoDelimitato({"segn1", "data_lettura", "data_lettura_precedente_ente",
                             "NEW_data_ora_esecuzione_preavviso", "NEW_modalita_preavviso", "locazione_nuova"});
    // The letters stand for old contents: one still present in the result means the rule did not
    // touch that field. The text after the last separator is an empty locazione_nuova.
    const char *prima = "s;d;p;n;m;";
    const char *mancante = "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 "
                           "con sequenza: 5\r\n";
    // This warning is for a notice whose moment cannot be used, the one above for a notice not
    // found. Sequence 2 leads to this one, sequence 5 to the other, since its only row belongs to
    // client 8.
    const char *senzaData = "DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza";
    // Same length as the marked column, but with N at position 488, so only the mark's value
    // differs.
    const std::string senzaSegno = "sequenza=5|modalita_preavviso=1|extra=" + std::string(487, ' ') + "N";
    // The mode name is written even when the moment is missing: sequence 5 still gets E-MAIL while
    // its date stays n. With mode 0 the moment is counted back from the reading. From Monday
    // 12/05/2014 the calendar rows are 9, 8 and 7 May, so the result is 07-05-2014 with the
    // reading's time 10:30. In 2015 the calendar has no days to count, so the date stays n and the
    // warning follows.
    const CasoPreavviso casi[] = {
        // note codes of the two TULB keys; the flag test runs after the self-reading test
        {"TULB_2014", "segn1=7|data_lettura=12/05/2014|ora_lettura=10:30:15|modalita_preavviso=9", prima,
         "07;12-05-2014 10:30;;n;m;", false},
        {"TULB_2014", "segn1=|modalita_preavviso=9", prima, "00; ;;n;m;", false},
        {"TULB_TP", "Autolettura=1|flag=N|modalita_preavviso=9", prima, "38; ;;n;m;", false},
        {"GALZO", "segn1=5|data_lettura_precedente_ente=01/02/2014|locazione_nuova=3", prima, "05; ;01-02-2014;n;m;",
         false},
        // notice by SMS: the service's moment of the reading's own client
        {"TULB_2014", "sequenza=1|modalita_preavviso=1|data_lettura=12/05/2014|ora_lettura=10:30", prima,
         "00;12-05-2014 10:30;;09-05-2014 08:15;SMS;"},
        {"TULB_2014", "sequenza=5|modalita_preavviso=2", prima, "00; ;;n;E-MAIL;", true, mancante},
        {"TULB_2014", "sequenza=2|modalita_preavviso=3", prima, "00; ;;n;TELEFONATA;", true, senzaData},
        // paper notice: its delivery date, else three working days back from the reading
        {"TULB_2014", "sequenza=6|modalita_preavviso=4|esito_contatto=06/05/2014 17:45", prima,
         "00; ;;06-05-2014 17:45;AVVISO CARTACEO;"},
        {"TULB_2014", "sequenza=6|modalita_preavviso=0|data_lettura=12/05/2014|ora_lettura=10:30:00", prima,
         "00;12-05-2014 10:30;;07-05-2014 10:30;;"},
        {"TULB_2014", "sequenza=6|modalita_preavviso=0|data_lettura=12/05/2015|ora_lettura=10:30:00", prima,
         "00;12-05-2015 10:30;;n;;", true, senzaData},
        // the import's placeholder contact
        {"TULB_2014", "sequenza=1|modalita_preavviso=1|contatto_preavviso=preavvisi@ditta.it", prima,
         "00; ;;09-05-2014 08:15;ALTRO;"},
        // no notice part without the client's mark at 488
        {"TULB_2014", senzaSegno.c_str(), prima, "00; ;;n;m;", false},
    };
    for (const auto &c : casi)
        verifica(t, c);
    // Other installations never ship the notice.
    main_prg::Azienda = "ALTRA";
    // The mark is present and sequence 1 has a good notice, so only the company name can explain
    // the untouched fields. The check comes last because the name stays changed until the next
    // SetUp.
    verifica(t, {"TULB_2014", "sequenza=1|modalita_preavviso=1", prima, "00; ;;n;m;"});
}

// The computed paper date is shipped for both readings but written back to letture for 3988 only.
// The test then covers the two limits of that write: a row without supply point, and a database
// that refuses it.
TEST_F(RegolePreavviso, DataPreavvisoCartaceoRegistrataSoloPerLeLavorazioniDellImpostazione)
{
    // Reading 3988 starts with a blank and 4000 with an empty text. The blank has to count as no
    // date, otherwise 3988 would not be filled.
    exec(siteDb(), "insert into letture (progressivo, pdr, esito_contatto, sequenza) values (3988, 123, ' ', 6), "
                   "(4000, 123, '', 6)");
    const auto t = TracciatoDelimitato({"NEW_data_ora_esecuzione_preavviso"});
    for (const char *progressivo : {"3988", "4000"}) {
        // The case is run without verifica, which fixes Progressivo at 4000, while here that
        // number is what changes.
        ProvaRegola p("TULB_2014", t, "n",
                      QString("Lavorazione_id=77|Appalto_id=3|sequenza=6|pdr=123|modalita_preavviso=0|esito_contatto=|"
                              "data_lettura=12/05/2014|ora_lettura=10:30|Progressivo=") +
                          progressivo + "|" + avviso488);
        p.esegui();
        EXPECT_EQ(p.record, "07-05-2014 10:30");
    }
    // The stored form uses slashes, 07/05/2014 10:30, while the shipped one uses dashes.
    EXPECT_EQ(scalar(siteDb(), "select esito_contatto from letture where progressivo=3988"), "07/05/2014 10:30");
    EXPECT_EQ(scalar(siteDb(), "select esito_contatto from letture where progressivo=4000"), "");
    // A reading without its supply point writes no date on the other readings without one.
    exec(siteDb(), "insert into letture (progressivo, pdr, esito_contatto, sequenza) values (3988, 0, '', 7)");
    // The row under test has sequence 8 and the stored one sequence 7, both with pdr 0. A write
    // that matched on progressivo and pdr alone would fill the stored row.
    ProvaRegola senza("TULB_2014", t, "n",
                      QString("Lavorazione_id=77|Appalto_id=3|sequenza=8|pdr=0|modalita_preavviso=0|esito_contatto=|"
                              "data_lettura=12/05/2014|ora_lettura=10:30|Progressivo=3988|") +
                          avviso488);
    senza.esegui();
    EXPECT_EQ(senza.record, "07-05-2014 10:30");
    EXPECT_EQ(scalar(siteDb(), "select esito_contatto from letture where progressivo=3988 and sequenza=7"), "");
    // The date that cannot be stored is not shipped either.
    exec(siteDb(), "update letture set esito_contatto='' where progressivo=3988");
    // The trigger has to come after the update that empties esito_contatto, since it refuses
    // updates on letture and would stop that one too.
    zt::TriggerDiProva rifiuta(siteDb(), "rifiuta_esito", zt::TriggerDiProva::Rifiuta("update", "letture"));
    ProvaRegola rifiutata("TULB_2014", t, "n",
                          QString("Lavorazione_id=77|Appalto_id=3|sequenza=6|pdr=123|modalita_preavviso=0|"
                                  "esito_contatto=|data_lettura=12/05/2014|ora_lettura=10:30|Progressivo=3988|") +
                              avviso488);
    // The run has to end in ArrestoEsportazione. Returning normally is reported as a failure,
    // because the record would then carry a date that letture does not hold.
    try {
        rifiutata.esegui();
        ADD_FAILURE() << "data spedita senza essere scritta";
    } catch (const esportazione::ArrestoEsportazione &a) {
        // The message must hold both the failed write and the reason of the refusal, so that the
        // operator sees why the export stopped.
        EXPECT_TRUE(a.testo.contains("non si è potuto scrivere")) << a.testo.toStdString();
        EXPECT_TRUE(a.testo.contains("rifiutato dalla prova")) << a.testo.toStdString();
    }
}

// Two clients go through the same base fields, but only ACQUETORSIE fills the last two, the notice
// moment and mode. For the other client they stay e and m.
TEST_F(RegolePreavviso, Oru2017)
{
    const auto t = TracciatoDelimitato({"segn1", "segn2", "NEW_tentativo_fallito", "NEW_note_mancata_lettura",
                                        "NEW_causa_mancata_lettura", "NEW_data_notifica", "data_lettura",
                                        "data_primo_passaggio", "NEW_codice_giro_lettura", "locazione_nuova",
                                        "acc_nuova", "NEW_data_esecuzione_preavviso", "NEW_modalita_avvenuto_avviso"});
    // The blank after s is deliberate: the expected records show s without it, even where the code
    // itself is kept. The record has no final separator, and the expected ones gain it.
    const char *prima = "s ;g;t;n;c;x;d;p;giro;l;a;e;m";
    // The client's route code starts at position 211 and has nine digits: zona 4 on three digits
    // and pagina 567 on six give 004000567.
    const QString giro = "extra=" + QString(210, ' ') + "004000567";
    const std::string g = giro.toStdString();
    // With pagina 567 the computed code equals the client's and the field keeps giro. With 568 it
    // is 004000568, so it is written.
    const std::string c567 = "segn1=1|lettura=1|" + g + "|zona=4|pagina=567";
    const std::string c568 = "segn1=1|lettura=1|" + g + "|zona=4|pagina=568";
    // An empty reading marks the attempt as failed with 1 and clears the second code, even when
    // segn2=78 is given. A reading gives 0 and leaves the second code alone. acc_nuova=P wins over
    // ACC=A. Both forms of esito_contatto, 2024-03-05 and 05/03/2024, give 05-03-2024.
    const CasoPreavviso casi[] = {
        {"CENTRO_GOSTRA_SERVIZI2017", "segn1=01U|lettura=|Nota=|ACC=N|modalita_preavviso=1", prima,
         "01;;1;UTENTE ASSENTE;1;;;;giro;;N;e;m;", false},
        {"CENTRO_GOSTRA_SERVIZI2017",
         "segn1=|lettura=5|data_lettura=01/02/2024|data_primo_passaggio=31/01/2024|"
         "locazione_nuova=2|acc_nuova=P|ACC=A",
         prima, "00;g;0;;;;01-02-2024;31-01-2024;giro;l;P;e;m;", false},
        {"CENTRO_GOSTRA_SERVIZI2017", "segn1=5|lettura=|segn2=78", prima, "s;;1;;2;;;;giro;;;e;m;", false},
        // notification date, by the notice mode
        {"CENTRO_GOSTRA_SERVIZI2017", "segn1=1|lettura=1|esito_contatto=2024-03-05 10:00|modalita_preavviso=4", prima,
         "s;g;0;;;05-03-2024;;;giro;;;e;m;", false},
        {"CENTRO_GOSTRA_SERVIZI2017", "segn1=1|lettura=1|esito_contatto=05/03/2024 10:00|modalita_preavviso=2", prima,
         "s;g;0;;;05-03-2024;;;giro;;;e;m;", false},
        // the route code only when it differs from the client's
        {"CENTRO_GOSTRA_SERVIZI2017", c567.c_str(), prima, "s;g;0;;;;;;giro;;;e;m;", false},
        {"CENTRO_GOSTRA_SERVIZI2017", c568.c_str(), prima, "s;g;0;;;;;;004000568;;;e;m;", false},
    };
    for (const auto &c : casi)
        verifica(t, c);
    // Sequence 5 has a notice of another client only. With ACC=N that raises the warning about
    // date and time, and with ACC=A the same sequence raises nothing and the notice fields stay as
    // they were. For mode 4 the moment comes from esito_contatto with seconds added, and an empty
    // contact brings the other warning. None of these rows carries the mark at 488, so this rule
    // works without it.
    const CasoPreavviso acquetorsie[] = {
        {"ACQUETORSIE", "segn1=1|lettura=1|ACC=P|sequenza=1|modalita_preavviso=3", prima,
         "s;g;0;;;;;;giro;;P;09-05-2014 08:15:00;TELEFONO;", false},
        {"ACQUETORSIE", "segn1=1|lettura=1|ACC=N|sequenza=5|modalita_preavviso=1", prima, "s;g;0;;;;;;giro;;N;e;m;",
         false, "DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza: 5"},
        {"ACQUETORSIE", "segn1=1|lettura=1|ACC=N|modalita_preavviso=4|esito_contatto=2024-03-05 10:00", prima,
         "s;g;0;;;05-03-2024;;;giro;;N;05-03-2024 10:00:00;CARTA;", false},
        {"ACQUETORSIE", "segn1=1|lettura=1|ACC=N|modalita_preavviso=4|esito_contatto=05/03/2024 10:00", prima,
         "s;g;0;;;05-03-2024;;;giro;;N;05-03-2024 10:00:00;CARTA;", false},
        {"ACQUETORSIE", "segn1=1|lettura=1|ACC=N|sequenza=9|modalita_preavviso=4|esito_contatto=", prima,
         "s;g;0;;;;;;giro;;N;e;m;", false, "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione"},
        {"ACQUETORSIE", "segn1=1|lettura=1|ACC=A|sequenza=5|modalita_preavviso=1", prima, "s;g;0;;;;;;giro;;A;e;m;",
         false},
    };
    for (const auto &c : acquetorsie)
        verifica(t, c);
}

// Here a failed attempt is S or N instead of 1 or 0, and the notice is looked up by sequence
// without regard to the client. Sequence 5 therefore yields the moment that the other two rules do
// not find.
TEST_F(RegolePreavviso, AcqueDelDorsedo)
{
    const auto t = TracciatoDelimitato({"acc_nuova", "segn1", "NEW_tentativo_fallito", "NEW_note_mancata_lettura",
                                        "NEW_causa_mancata_lettura", "NEW_data_notifica", "data_lettura",
                                        "NEW_data_ora_avvenuto_avviso", "NEW_modalita_avvenuto_avviso", "cifre_nuove",
                                        "data_primo_passaggio"});
    const char *prima = "a;s;t;n;c;x;d;o;m;f;p";
    // The kind of telephone is read from position 71 of extra. Mode 3 becomes TELEFONO for
    // "Telefono fisso" and MOBILE for "cellulare".
    const QString tel = QString(70, ' ') + "Telefono fisso";
    const std::string fisso = "extra=" + tel.toStdString(), cell = "extra=" + std::string(70, ' ') + "cellulare";
    // The text starts and ends with a separator so that it can sit between the reading and the
    // extra column.
    const std::string conContatto = "|ACC=P|contatto_preavviso=333|modalita_preavviso=3|sequenza=1|";
    const std::string conFisso = "lettura=5" + conContatto + fisso, conCell = "lettura=5" + conContatto + cell;
    // The U is dropped from 8U only when the reading is missing, and with a reading the field
    // keeps s. A digit count of 0 or abc is shipped empty, 5 as it is. The notice fields also have
    // two outcomes: a row with no notice data empties them, while a contact whose sequence 9 has
    // no row leaves o and m in place, without a warning.
    const CasoPreavviso casi[] = {
        {"ACQUE_DEL_DORSEDO", "lettura=|segn1=8U|ACC=A", prima, "A;8;S;;1;;;;;;;", false},
        {"ACQUE_DEL_DORSEDO", "lettura=|segn1=3|Nota=|ACC=", prima, ";s;S;UTENTE ASSENTE;1;;;;;;;", false},
        {"ACQUE_DEL_DORSEDO", "lettura=|segn1=12|acc_nuova=N|ACC=A", prima, "N;s;S;;2;;;;;;;", false},
        {"ACQUE_DEL_DORSEDO", "lettura=5|segn1=8U|cifre_nuove=0|data_lettura=01/02/2024", prima,
         ";s;N;;c;;01-02-2024;;;;;", false},
        {"ACQUE_DEL_DORSEDO", "lettura=5|cifre_nuove=abc", prima, ";s;N;;c;;;;;;;", false},
        {"ACQUE_DEL_DORSEDO", "lettura=5|cifre_nuove=5", prima, ";s;N;;c;;;;;5;;", false},
        // the notice: on paper from the first visit, else the service's moment
        {"ACQUE_DEL_DORSEDO", "lettura=5|ACC=N|data_primo_passaggio=12/05/2014|ora_primo_passaggio=10:30", prima,
         "N;s;N;;c;;;12-05-2014 10:30;AVV_CART;;12-05-2014;", false},
        {"ACQUE_DEL_DORSEDO", conFisso.c_str(), prima, "P;s;N;;c;;;09-05-2014 08:15:00;TELEFONO;;;", false},
        {"ACQUE_DEL_DORSEDO", conCell.c_str(), prima, "P;s;N;;c;;;09-05-2014 08:15:00;MOBILE;;;", false},
        // another client's row counts here, and no row says nothing
        {"ACQUE_DEL_DORSEDO", "lettura=5|ACC=P|contatto_preavviso=x|modalita_preavviso=1|sequenza=5", prima,
         "P;s;N;;c;;;09-05-2014 08:15:00;SMS;;;", false},
        {"ACQUE_DEL_DORSEDO", "lettura=5|ACC=P|contatto_preavviso=x|modalita_preavviso=1|sequenza=9", prima,
         "P;s;N;;c;;;o;m;;;", false},
    };
    for (const auto &c : casi)
        verifica(t, c);
}

} // namespace
