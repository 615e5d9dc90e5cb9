// FRUSMALTE_2022, KINU_2022, MORZ_ACQUE_2022, TUZMA_RETI_2023 and TESK_2023: the mandatory notice.

#include "export/AvvisiProva.h"
#include "export/FixturePreavvisi.h"
#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Fixture for the clients whose records must carry the notice date, time and mode. Both tests
// below read through lavorazione 77 and contract 3.
class RegolePreavvisoObbligatorio : public PreavvisiDbTest {
protected:
    void SetUp() override
    {
        PreavvisiDbTest::SetUp();
        // The cases reach the dated notice through sequenza=1 and the one with an empty date
        // through sequenza=2. The two failures have different warnings: an empty date is reported
        // as DATA e ORA, a sequence without a notice as PREAVVISO.
        EsitiDelleLetture("2023-03-05 09:15:00", "");
    }
};

TEST_F(RegolePreavvisoObbligatorio, NotiziaDataEModalita)
{
    const auto t =
        TracciatoDelimitato({"data_lettura", "acc_nuova", "NEW_data_esecuzione_preavviso", "NEW_modalita_preavviso"});
    const char *prima = "d;a;e;m";
    // The marker follows 771 blanks. It is a small s here and a capital in Tuzma2023ETesk2023, and
    // both must count.
    const std::string segno = "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|data_lettura=05/03/2023|"
                              "ora_lettura=14:27:10|acc_nuova=N|extra=" +
                              std::string(771, ' ') + "s|";
    // For modes 4 and 5 the date comes from esito_contatto. A blank contact counts as missing,
    // while ieri is present but no date and gets another warning. The accessibility N becomes 2N
    // and X becomes empty. Seconds are cut from the time: 14:27:10 gives 14:27.
    const struct {
        const char *cliente;
        std::string lettura;
        const char *atteso, *avviso;
    } casi[] = {
        {"FRUSMALTE_2022", segno + "sequenza=1|modalita_preavviso=2", "05-03-2023 14:27;2N;05-03-2023 09:15;E-MAIL;",
         ""},
        {"KINU_2022", segno + "sequenza=2|modalita_preavviso=3", "05-03-2023 14:27;2N;e;TELEFONATA;",
         "DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza: 2"},
        {"MORZ_ACQUE_2022", segno + "sequenza=3|modalita_preavviso=1", "05-03-2023 14:27;2N;e;SMS;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 3"},
        {"FRUSMALTE_2022_DORVASCO", segno + "modalita_preavviso=4|esito_contatto=05/03/2023 09:15",
         "05-03-2023 14:27;2N;05-03-2023 09:15;AVVISO CARTACEO;", ""},
        {"FRUSMALTE_2022", segno + "modalita_preavviso=4|esito_contatto= ", "05-03-2023 14:27;2N;e;AVVISO CARTACEO;",
         "PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        {"FRUSMALTE_2022", segno + "modalita_preavviso=5|esito_contatto=ieri", "05-03-2023 14:27;2N;e;;",
         "DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000"},
        {"FRUSMALTE_2022", segno + "modalita_preavviso=0", "05-03-2023 14:27;2N;e;m;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        {"FRUSMALTE_2022", segno + "modalita_preavviso=", "05-03-2023 14:27;2N;e;m;",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\n"},
        // not marked: 771 characters, or a blank at 772
        {"FRUSMALTE_2022",
         "modalita_preavviso=0|acc_nuova=X|ora_lettura=|data_lettura=05/03/2023|extra=" + std::string(771, ' '),
         "05-03-2023 ;;e;m;", ""},
    };
    for (const auto &c : casi) {
        // Just the last 40 characters are shown, as the long run of blanks in extra would bury the
        // useful part. substr throws if a reading is shorter than 40, so a short case added here
        // would break the test.
        SCOPED_TRACE(std::string(c.cliente) + " " + c.lettura.substr(c.lettura.size() - 40));
        ProvaRegola p(c.cliente, t, prima, QString::fromStdString(c.lettura));
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

TEST_F(RegolePreavvisoObbligatorio, Tuzma2023ETesk2023)
{
    const auto t = TracciatoDelimitato({"acc_nuova", "latitudine", "locazione", "NEW_modalita_preavviso"});
    const std::string segno =
        "Lavorazione_id=77|Appalto_id=3|sequenza=1|modalita_preavviso=1|extra=" + std::string(771, ' ') + "S|";
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
    // The joined string is a temporary that lives until this statement ends. Storing the case for
    // later use would leave its pointer dangling.
    VerificaDelimitato(
        t, {"TUZMA_RETI_2023", (segno + "acc_nuova=P|latitudine=45,1").c_str(), "a;la;l;m;", "3P;45,1;l;SMS;;"});
    // The contract table is global, so the flag is set right before the call that depends on it.
    // With legge_609 off the mode column keeps m in spite of the marker; with it on the same mode
    // 1 gives SMS. The location becomes CANT either way.
    Fuzioni::TabellaAppalti[3].legge_609 = false;
    VerificaDelimitato(t, {"TESK_2023", (segno + "acc_nuova=A|ACC=A|locazione=4").c_str(), "a;la;l;m", "a;la;CANT;m;"});
    Fuzioni::TabellaAppalti[3].legge_609 = true;
    // acc_nuova=X empties the column, whereas the A of the previous call, equal to ACC, leaves the
    // layout's value.
    VerificaDelimitato(t,
                       {"TESK_2023", (segno + "acc_nuova=X|ACC=A|locazione=4").c_str(), "a;la;l;m", ";la;CANT;SMS;"});
}

} // namespace
