// DRASSEL, QEJ and 7OKUR_CSV.

#include "export/RegoleProva.h"

namespace {

using namespace zt;

// Runs the DRASSEL, QEJ and 7OKUR_CSV export rules on small layouts and compares the exported
// record with the expected text. ProvaRegola gets the rule, the layout, the starting record and
// the reading as name=value pairs, here with the contract number last; esegui applies the rule and
// the test then looks at the record or at single fields. Starting values are mostly short letters,
// so a field the rule left alone can be told from one it wrote. The last test also depends on
// global state, the contract table and main_prg::Azienda, which has to be set before esegui.
TEST(RegolaDrassel, PerContratto)
{
    const auto t =
        TracciatoFisso({"lettura_eseguita:1", "NEW_FotoFatta:1", "NEW_NomeFoto:22", "NEW_MatricolaModificata:1"});
    const char *prima = "lettura_eseguita=l|NEW_FotoFatta=f|NEW_NomeFoto=nome|NEW_MatricolaModificata=m";
    // The first pair must name its type, because the element type of the list is deduced from it;
    // the bare braces after it convert to that type.
    for (const auto &[lettura, cambiati] :
         {std::pair{"Lettura_Eseguita=E|flag_foto_2=1|matricola=M1|matricola_nuova=M1",
                    "lettura_eseguita=*|NEW_FotoFatta=*|NEW_NomeFoto=|NEW_MatricolaModificata="},
          {"Lettura_Eseguita=N|matricola=M1|matricola_nuova= M2 ",
           "lettura_eseguita=\\s|NEW_FotoFatta=\\s|NEW_NomeFoto=|NEW_MatricolaModificata=*"}}) {
        ProvaRegola p("DRASSEL", t, RecordFissoDa(t, prima), lettura, 2);
        p.esegui();
        // Expected values are padded to the field's width, so an empty one stands for a blank
        // field: 22 spaces for NEW_NomeFoto.
        for (const auto &[campo, valore] : Coppie(cambiati))
            EXPECT_EQ(p.campo(campo), valore.leftJustified(p.campo(campo).size(), ' ')) << campo.toStdString();
    }
    const auto d = TracciatoDelimitato({"a", "matricola_M2"});
    // The serial number sits after 170 filler characters, surrounded by blanks. Contract 4 exports
    // it trimmed as MAT77, without the zz behind it, while contract 7 leaves the record exactly as
    // it was.
    const QString extra = QString(170, 'e') + "  MAT77      " + "zz";
    ProvaRegola quattro("DRASSEL", d, "a;b", "extra=" + extra, 4);
    quattro.esegui();
    EXPECT_EQ(quattro.record, "a;MAT77;");
    ProvaRegola sette("DRASSEL", d, "a;b", "extra=" + extra, 7);
    sette.esegui();
    EXPECT_EQ(sette.record, "a;b");
}

TEST(RegolaQej, ClasseAccessoCoordinatePrecisione)
{
    const auto t = TracciatoDelimitato({"classe_nuova", "acc_nuova", "latitudine", "longitudine", "NEW_Precisione"});
    // The class loses its G (G16 becomes 16) and a class of 0 becomes empty. An empty acc_nuova is
    // filled from ACC, N as 2 and A as 1, but a P already there stays. A missing longitude empties
    // both coordinates and the precision; 5 satellites give 3 and 4 give 3,5.
    const CasoDelimitato casi[] = {
        {"QEJ", "ACC=N|latitudine=45|longitudine=9|numero_satelliti=5", "G16;;45;9;x", "16;2;45;9;3"},
        {"QEJ", "ACC=A|latitudine=45|longitudine=|numero_satelliti=0", "0;;45;9;x", ";1;;;"},
        {"QEJ", "ACC=A|latitudine=45|longitudine=9|numero_satelliti=4", "G4;P;45;9;x", "4;P;45;9;3,5"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    // Neither GXY nor ACC=Q can be converted: both fields stay as they are, the precision is
    // emptied and the record yields one warning.
    ProvaRegola strana("QEJ", t, "GXY;;1;2;x", "id=3|ACC=Q|latitudine=1|longitudine=2");
    strana.esegui();
    EXPECT_EQ(strana.record, "GXY;;1;2;");
    EXPECT_EQ(strana.ctx->avvisi.size(), 1);
}

TEST(Regola7OkurCsv, CampiDelRilevamento)
{
    const auto t = TracciatoDelimitato({"New_TipoLettura", "NEW_FlagLetturaUtente", "NEW_Rilevamento1",
                                        "NEW_Rilevamento2", "NEW_Rilevamento3", "NEW_PresenzaCorin", "indirizzo_nuovo",
                                        "classe_nuova", "latitudine", "longitudine", "NEW_blank_5", "segn1",
                                        "NEW_diagnostica", "NEW_batteria", "nota", "lettura", "lettura_correttore"});
    const char *prima = "t;f;r1;r2;r3;c;i;k;la;lo;b;s;d;bt;n;l;lc";
    // Coordinates are cut, not rounded, to seven decimals: 9,123456789 gives 9.1234567. A latitude
    // of 0 empties both, in the reading too. The note stops at 30 characters, so the 26 of the
    // fixed text leave room for "una " alone. With a numeric corrector reading and a corrected
    // one, 77 and 70 fill the two reading fields and the meter's own 5 moves into the note.
    const CasoDelimitato casi[] = {
        // An unread, accessible meter.
        {"7OKUR_CSV", "lettura=|ACC=A|segn1=0|classe_nuova=3|Nota=", prima, "N;C;;;;N;i;k;la;lo;b;s;d;bt;n;l;lc;"},
        {"7OKUR_CSV", "lettura=|ACC=A|acc_nuova=P|locazione_nuova=5|segn1=8|classe_nuova=0", prima,
         "C;C;98;03;5;N;i;;la;lo;b;204;d;bt;n;l;lc;"},
        {"7OKUR_CSV", "lettura=|ACC=P|acc_nuova=A|segn1=8|classe_nuova=1", prima,
         "C;C;98;01;;N;i;k;la;lo;b;;d;bt;n;l;lc;"},
        {"7OKUR_CSV",
         "lettura=5|ACC=A|segn1=2|classe_nuova=1|latitudine=45,12|longitudine=9,123456789|Civico_Nuovo=7|indirizzo=VIA|"
         "civico=3|barrato=B|Lettura_Correttore=12|portata=DIAG|portata_nuova=DGLB",
         prima, "L;U;;;;S;VIA, 7 B;k;45.1200000;9.1234567;N;;DGLB;S;n;l;lc;"},
        {"7OKUR_CSV", "lettura=5|ACC=A|segn1=0|classe_nuova=1|latitudine=0|longitudine=9,1", prima,
         "L;C;;;;N;i;k;;;b;s;d;bt;n;l;lc;", "latitudine=|longitudine="},
        {"7OKUR_CSV",
         "lettura=5|ACC=A|segn1=0|classe_nuova=1|Matricola_Correttore=C1|Lettura_Correttore=ILG|Nota=una nota lunga "
         "oltre "
         "il limite",
         prima, "L;C;;;;N;i;k;la;lo;b;s;d;bt;Dispaly Correttore spento una ;l;;"},
        {"7OKUR_CSV",
         "lettura=5|ACC=A|segn1=0|classe_nuova=1|Matricola_Correttore=C1|Lettura_Correttore=77|Lettura_Corretta=70|"
         "Nota=n/1",
         prima, "L;C;;;;S;i;k;la;lo;b;s;d;bt;Lett  5 n 1;77;70;"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
}

TEST(Regola7OkurCsv, CampiDellInstallazione)
{
    Segnalazioni("12=ASSENTE");
    const auto t = TracciatoDelimitato({"NEW_note", "NEW_data_lettura", "NEW_lettura"});
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "A";
    // With supply type A, MULVO gets the description of code 12, the date and a T for the absent
    // reading; another company keeps its values. Type G below switches this off for MULVO as well.
    for (const auto &[azienda, atteso] : {std::pair{"MULVO", "ASSENTE;05/03/2024;T;"}, {"ALTRA", "a;b;c;"}}) {
        main_prg::Azienda = azienda;
        ProvaRegola p("7OKUR_CSV", t, "a;b;c", "segn1=12|lettura=|data_lettura=05/03/2024|ACC=N");
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), atteso);
    }
    Fuzioni::TabellaAppalti[3].fornitura_tipo = "G";
    main_prg::Azienda = "MULVO";
    ProvaRegola gas("7OKUR_CSV", t, "a;b;c", "segn1=12|lettura=|ACC=N");
    gas.esegui();
    EXPECT_EQ(gas.record, "a;b;c;");
    // The company is global, so it is cleared for the tests that run next.
    main_prg::Azienda.clear();
}

} // namespace
