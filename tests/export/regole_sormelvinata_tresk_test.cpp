// SORMELVINATA, SORMELVINATA_2023, TRESK_SERVIZI/ZJ and TRESK_SERVIZI_2023: record-type marks, the
// notice data and the disconnection record.

#include "export/AvvisiProva.h"
#include "export/RegoleProva.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

// Layout of the ordinary record, 36 characters wide. The disconnection record does not follow it
// and is compared as a whole.
const esportazione::Tracciato t =
    TracciatoFisso({"segn1:2", "codice_utente:8", "NEW_RecordTipoU:1", "NEW_RecordTipoE:1", "NEW_RecordTipoC:1",
                    "NEW_RecordTipoA:1", "NEW_marca:3", "NEW_data_preavviso:8", "NEW_ora_preavviso:4",
                    "NEW_modalita_preavviso:5", "NEW_utente_presente:1", "NEW_utente_presente_al_cartello:1"});

TEST(RegoleSormelvinataTresk, RecordDiDistacco)
{
    // The eleven letters start at position 99, counted from 0, and must appear right after the P
    // of the disconnection record.
    const QString extra = "extra=" + QString(99, '.') + "ABCDEFGHIJK";
    // The 66 characters are P, 11 from extra, 8 for the reading, 8 for the date, 2 for segn1, 30
    // blanks, 4 for the time and 2 marks. So 1234 becomes 00001234 and 09:07:00 becomes 0907. A
    // segn1 of 08 is kept, while 1 and 0 leave blanks. A new address sets the first mark, a new
    // note the second, and the ZJ case sets both.
    const struct {
        const char *cliente, *lettura, *atteso;
    } casi[] = {
        {"SORMELVINATA", "segn1=08|indirizzo_nuovo=V",
         "PABCDEFGHIJK0000123405032024"
         "08"
         "                              0907* "},
        {"TRESK_SERVIZI_2023", "segn1=1|note_nuove=n",
         "PABCDEFGHIJK0000123405032024"
         "  "
         "                              0907 *"},
        {"ZJ", "segn1=0|locazione_nuova=2|cifre_correttore_nuove=4",
         "PABCDEFGHIJK0000123405032024"
         "  "
         "                              0907**"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.cliente);
        // The incoming record carries zz in segn1; none of it may survive, because the whole line
        // is built anew.
        ProvaRegola p(c.cliente, t, RecordFissoDa(t, "segn1=zz"),
                      "utente=STACCO|lettura=1234|data_lettura=05/03/2024|ora_lettura=09:07:00|" + extra + "|" +
                          QString::fromUtf8(c.lettura));
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), std::string(c.atteso));
        // Checked apart from the text, so that a slip in the long run of blanks shows up as a
        // number.
        EXPECT_EQ(p.record.size(), 66);
    }
}

TEST(RegoleSormelvinataTresk, MarcheEAvvisoDalContatto)
{
    // The word EMAIL stands at position 178 of extra, counted from 0. The notice date comes from
    // esito_contatto, 04/03/2024, and not from data_fine, which is set to another day so that a
    // mix-up would show.
    const std::string avviso = "data_fine=2024-03-09|fascia_oraria=0800-1200|esito_contatto=04/03/2024 18:30|"
                               "modalita_preavviso=2|extra=" +
                               std::string(178, ' ') + "EMAIL";
    // The customer code has nine digits on purpose: without the last three, 123456789 becomes
    // 00123456 in the eight-character field.
    const std::string sorm = avviso + "|segn1=1|Nota=x|matricola_nuova=M2|acc_nuova=A|codice_utente=123456789";
    const std::string tipoE = avviso + "|ACC=P|Nota=x|note_nuove=y";
    // Fields not named in the third text keep what the second one put there, which is why
    // SORMELVINATA still ships the customer code 11111111. A code of just three digits, 123, has
    // nothing left and becomes zeros. In the 2023 variant mode 2 gives MAIL and mode 4 CARTA,
    // whatever extra holds. The sign field is S with segn2=FV, N for mode 4 without it, and blank
    // for mode 3.
    const CasoFisso casi[] = {
        {"SORMELVINATA", sorm.c_str(), "segn1=zz|codice_utente=11111111",
         "segn1=\\s|NEW_RecordTipoU=*|NEW_RecordTipoE=*|NEW_RecordTipoA=*|NEW_data_preavviso=04032024|"
         "NEW_ora_preavviso=1830|NEW_modalita_preavviso=EMAIL"},
        // the customer code without its last three digits, for TRESK_SERVIZI and ZJ alike
        {"TRESK_SERVIZI", sorm.c_str(), "segn1=zz|codice_utente=11111111",
         "segn1=\\s|codice_utente=00123456|NEW_RecordTipoU=*|NEW_RecordTipoE=*|NEW_RecordTipoA=*|"
         "NEW_data_preavviso=04032024|NEW_ora_preavviso=1830|NEW_modalita_preavviso=EMAIL"},
        {"ZJ", sorm.c_str(), "segn1=zz|codice_utente=11111111",
         "segn1=\\s|codice_utente=00123456|NEW_RecordTipoU=*|NEW_RecordTipoE=*|NEW_RecordTipoA=*|"
         "NEW_data_preavviso=04032024|NEW_ora_preavviso=1830|NEW_modalita_preavviso=EMAIL"},
        {"TRESK_SERVIZI", "codice_utente=123|note_nuove=x", "codice_utente=11111111",
         "codice_utente=00000000|NEW_RecordTipoC=*"},
        // a notice text without a date ships no notice
        {"SORMELVINATA", "data_fine=x|fascia_oraria=x|esito_contatto=domani|modalita_preavviso=1", "", ""},
        // 2023: every mark in TipoE, the mode by code, the customer at the sign
        {"TRESK_SERVIZI_2023", tipoE.c_str(), "",
         "NEW_RecordTipoE=*|NEW_data_preavviso=04032024|NEW_ora_preavviso=1830|NEW_modalita_preavviso=MAIL"},
        {"TRESK_SERVIZI_2023",
         "ACC=P|data_fine=d|fascia_oraria=f|esito_contatto=04/03/2024 18:30|modalita_preavviso=4|segn2=FV", "",
         "NEW_data_preavviso=04032024|NEW_ora_preavviso=1830|NEW_modalita_preavviso=CARTA|"
         "NEW_utente_presente_al_cartello=S"},
        {"TRESK_SERVIZI_2023", "ACC=A|modalita_preavviso=4", "NEW_utente_presente_al_cartello=x",
         "NEW_utente_presente_al_cartello=N"},
        {"TRESK_SERVIZI_2023", "ACC=A|modalita_preavviso=3", "NEW_utente_presente_al_cartello=x",
         "NEW_utente_presente_al_cartello=\\s"},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

// Adds the stored notices and the two makes that the SORMELVINATA_2023 rule looks up.
class RegolaSormelvinata2023 : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        exec(siteDb(), "delete from esito_preavvisi");
        // Sequence 1 has a proper date and time, sequence 2 has a text that is no date, and
        // sequence 3 is left out; the cases rely on each of these.
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(77, 1, 9, '', '', '', '', '', '2023-05-07 14:30:00', '', '', ''), "
                       "(77, 2, 9, '', '', '', '', '', 'mai', '', '', '')");
        // Emptied to its full length first, so that no entry from another test can answer for
        // makes 5 and 6.
        caricamenti::TabellaCataloghi.assign(15001, {});
        caricamenti::TabellaCataloghi[1].id = 5;
        caricamenti::TabellaCataloghi[1].nome_campo = "marca";
        caricamenti::TabellaCataloghi[1].descrizione = "ITRON";
        caricamenti::TabellaCataloghi[1].ente_id = 9;
        caricamenti::TabellaCataloghi[2].id = 6;
        caricamenti::TabellaCataloghi[2].nome_campo = "marca";
        caricamenti::TabellaCataloghi[2].descrizione = "EL";
        caricamenti::TabellaCataloghi[2].ente_id = 9;
        // Slot 0 carries the number of filled entries as text, and it has to grow with them.
        caricamenti::TabellaCataloghi[0].codice = "2";
        // The table was filled by hand, so its generation number moves on as well, once the last
        // entry is in place.
        ++caricamenti::GenerazioneCataloghi;
    }
};

TEST_F(RegolaSormelvinata2023, MarcaEPreavvisoObbligatorio)
{
    // Only the last three letters of the make ship: ITRON gives RON, and EL is set to the right
    // after a blank. The new make 999 is unknown, so the old make 5 is used. With ACC=A a missing
    // notice is no matter; with N or P it raises a warning. Sequence 2 is found but has no usable
    // date, which gives a different text from sequence 3, which is not found. Mode 4 reads
    // esito_contatto instead, and there segn1=FV turns the presence field from N to S.
    const struct {
        const char *lettura, *cambiati, *avviso;
    } casi[] = {
        {"marca=5|marca_nuova=999|ACC=A|modalita_preavviso=", "NEW_marca=RON", ""},
        {"marca=5|marca_nuova=6|ACC=A", "NEW_marca=\\sEL", ""},
        {"marca=5|ACC=N|modalita_preavviso=", "NEW_marca=RON",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 1"},
        {"marca=5|ACC=N|sequenza=1|modalita_preavviso=2",
         "NEW_marca=RON|NEW_data_preavviso=07052023|NEW_ora_preavviso=1430|NEW_modalita_preavviso=MAIL", ""},
        {"marca=5|ACC=P|sequenza=2|modalita_preavviso=1", "NEW_marca=RON|NEW_modalita_preavviso=SMS",
         "DATA e ORA PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000 con sequenza: 2"},
        {"marca=5|ACC=P|sequenza=3|modalita_preavviso=3", "NEW_marca=RON|NEW_modalita_preavviso=TEL",
         "PREAVVISO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000 con sequenza: 3"},
        {"marca=5|ACC=P|modalita_preavviso=4|esito_contatto=06/05/2023 09:15|segn1=FV",
         "NEW_marca=RON|NEW_data_preavviso=06052023|NEW_ora_preavviso=0915|NEW_modalita_preavviso=ALTRO|"
         "NEW_utente_presente=S",
         ""},
        {"marca=5|ACC=P|modalita_preavviso=4|esito_contatto=",
         "NEW_marca=RON|NEW_modalita_preavviso=ALTRO|"
         "NEW_utente_presente=N",
         "PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE \r\nsu lavorazione con progressivo:: 4000"},
        {"marca=5|ACC=P|modalita_preavviso=4|esito_contatto=presto",
         "NEW_marca=RON|NEW_modalita_preavviso=ALTRO|"
         "NEW_utente_presente=N",
         "DATA e ORA PREAVVISO CARTACEO OBBLIGATORIO DELIBERA 609 MANCANTE su Lavorazione: 4000"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.lettura);
        // The case's own columns come last, so a sequenza given there takes over from the 1 in the
        // base. The warnings quote Progressivo, 4000, and not the job id 77.
        const QString colonne = "Lavorazione_id=77|Appalto_id=3|Progressivo=4000|sequenza=1|" + QString(c.lettura);
        ProvaRegola p("SORMELVINATA_2023", t, RecordFissoDa(t, ""), colonne);
        p.esegui();
        // A field left out of cambiati has no entry here and is therefore expected blank, which
        // also catches a rule that fills too much.
        QHash<QString, QString> attesi;
        for (const auto &[nome, valore] : Coppie(QString::fromUtf8(c.cambiati)))
            attesi.insert(nome, valore);
        for (const auto &e : t) {
            // Entries without a field name cannot be looked up in the record.
            if (e.tracciato_campo.isEmpty())
                continue;
            // The expected value is padded, or cut, to the field's width, so the comparison covers
            // the trailing blanks too.
            EXPECT_EQ(p.campo(e.tracciato_campo).toStdString(),
                      attesi.value(e.tracciato_campo).leftJustified(e.tracciato_len_out, ' ', true).toStdString())
                << e.tracciato_campo.toStdString();
        }
        VerificaAvviso(*p.ctx, c.avviso);
    }
}

} // namespace
