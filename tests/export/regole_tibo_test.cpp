// TIBO_GAS, WUQ, TIBO and TIBO_AM/TIBO_ACQUA.

#include "export/RegoleProva.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

namespace {

using namespace zt;

QString extraTibo()
{
    QString e(400, ' ');
    e.replace(351, 14, "  0612345678  ");
    e.replace(365, 12, " 45.1       ");
    e.replace(377, 12, " 9.2        ");
    e.replace(176, 5, "MAT-A"); // the serial at 177, or at 197 for the installation whose records are longer
    e.replace(196, 5, "MAT-V");
    e.replace(228, 5, "PDR-A");
    return e;
}

TEST(RegolaTiboGas, MarcheECodici)
{
    const auto t = TracciatoDelimitato({"NEW_ModalitaAlternativaLettura", "NEW_LetturaEseguita", "NEW_CausaPDRANL",
                                        "NEW_Cartolina", "NEW_TelefonoUtenteU", "latitudine", "longitudine",
                                        "matricola_correttore", "acc_nuova", "scala", "segn1"});
    const QString e = extraTibo();
    struct {
        QString lettura;
        const char *atteso;
    } casi[] = {
        {"segn1=Z03|lettura=12|acc_nuova=A|Matricola_Correttore= #123# |scala= sc.nt ",
         "X;E;x;x;0612345678;45.1;9.2;;x;SC.NTO;x"},
        {"segn1=Z3|lettura=|acc_nuova=|ACC=N", "x;N;2;X;0612345678;45.1;9.2;x;NA;x;x"},
        {"segn1=Z15|lettura=|acc_nuova=|ACC=Q", "x;N;2;X;0612345678;45.1;9.2;x;ND;x;x"},
        {"segn1=0|lettura=12|acc_nuova=|ACC=P", "x;E;x;x;0612345678;45.1;9.2;x;PA;x;Z00"},
        {"segn1=0|lettura=|acc_nuova=N", "x;N;x;x;0612345678;45.1;9.2;x;x;x;x"},
    };
    for (const auto &c : casi) {
        ProvaRegola p("TIBO_GAS", t, "x;x;x;x;x;x;x;x;x;x;x", "extra=" + e + "|" + c.lettura);
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), c.atteso) << c.lettura.toStdString();
    }
}

TEST(RegolaTibo, NotaCodiceLettura)
{
    const auto t = TracciatoFisso({"NEW_I_Note_Contatore:1", "segn1:12", "lettura:8"});
    const char *prima = "NEW_I_Note_Contatore=n|segn1=s|lettura=00000012";
    const CasoFisso casi[] = {
        {"TIBO", "Nota=x|segn1=A1|lettura=5", prima, "NEW_I_Note_Contatore=*|segn1="},
        {"TIBO", "Nota=|segn1=14|lettura=\\s", prima, "segn1=000000000004|lettura="},
        {"TIBO", "Nota=|segn1=0|lettura=5", prima, "segn1="},
        {"TIBO", "Nota=|segn1=7|lettura=5", prima, ""},
    };
    for (const auto &c : casi)
        VerificaFisso(t, c);
}

TEST(RegolaTiboAm, FotoMatricolaPdrNote)
{
    const auto t = TracciatoDelimitato(
        {"Matricola", "NEW_fotografia", "acc", "cifre", "segn1", "pdr", "nota", "note", "codice_utente", "lettura"});
    main_prg::ftp_dir = "http://h/";
    const QString e = extraTibo();
    struct {
        QString azienda, lettura;
        const char *atteso, *dopo;
    } casi[] = {
        {"PROVA",
         "Progressivo=58|sequenza=3|flag_foto_1=1|flag_foto_3=1|acc_nuova=N|cifre_nuove=5|segn1=|lettura=12.5|"
         "Nota= -  rotto - ok|ubicazione_nuova=ST/MC 2|codice_utente=0",
         "MAT-A;http://h/get_foto.php?progressivo=58&sequenza=3&id_foto=131_2.jpg;2;5;Z00;PDR-A;rotto - ok;STRA/MARC "
         "2;;12,5",
         "12,5"},
        {"VESK", "Progressivo=1|sequenza=2|acc_nuova=X|segn1=07|lettura=12|codice_utente=9",
         "MAT-V;http://h/get_foto.php?progressivo=1&sequenza=2&id_foto=MAT-V;x;x;x;;x;x;x;x", "12"},
    };
    for (const auto &c : casi) {
        main_prg::Azienda = c.azienda;
        ProvaRegola p("TIBO_AM", t, "x;x;x;x;x;x;x;x;x;x", "extra=" + e + "|" + c.lettura);
        p.esegui();
        EXPECT_EQ(p.record.toStdString(), c.atteso) << c.lettura.toStdString();
        EXPECT_EQ(p.lettura["lettura"].toStdString(), c.dopo);
    }
    main_prg::Azienda.clear();
}

class RegolaWuq : public LettoreDbTest {};

TEST_F(RegolaWuq, IndirizzoMagazzinoEScheda)
{
    exec(siteDb(), "delete from magazzino");
    exec(siteDb(), "insert into magazzino (matricola, ente_id, diametro, lunghezza, anno, modello, cifre) values "
                   "('W1', 1, '15', '110', 2021, 'MX', '5'), ('W2', 1, 'a', 'b', 1, 'c', 'd'), "
                   "('W2', 2, 'a', 'b', 1, 'c', 'd'), ('', 1, '99', '99', 1999, 'ALTRUI', '9')");
    QStringList schede;
    esportazione::regole::StampaScheda = [&](const esportazione::regole::SchedaLavoro &s,
                                             const esportazione::RecordLettura &) {
        schede << s.tipo + "|" + s.record + "|" + QString::number(s.numeroInvio);
        return true;
    };
    const auto t = TracciatoDelimitato({"indirizzo", "lettura", "NEW_lettura_misuratore", "NEW_lunghezza", "NEW_anno",
                                        "NEW_diametro", "NEW_modello", "NEW_cifre"});
    const CasoDelimitato casi[] = {
        {"WUQ", "indirizzo=VIA|civico=3|barrato=|lettura=5|matricola_nuova=W1", "i;5;5;l;a;d;m;c;",
         "VIA, 3 ;5;5;110;2021;15;MX;5;"},
        {"WUQ", "indirizzo=VIA|civico=3|barrato=A|lettura=|matricola_nuova=W2", "i;5;5;l;a;d;m;c",
         "VIA, 3 A;;;l;a;d;m;c"},
        // No new serial: the stock row without one is not this meter's.
        {"WUQ", "indirizzo=VIA|civico=4|barrato=|lettura=|matricola_nuova=", "i;5;5;l;a;d;m;c", "VIA, 4 ;;;l;a;d;m;c"},
    };
    for (const auto &c : casi)
        VerificaDelimitato(t, c);
    esportazione::regole::StampaScheda = nullptr;
    EXPECT_EQ(schede,
              QStringList({"sostituzioni_wuq|VIA, 3 ;5;5;110;2021;15;MX;5;|5",
                           "sostituzioni_wuq|VIA, 3 A;;;l;a;d;m;c|5", "sostituzioni_wuq|VIA, 4 ;;;l;a;d;m;c|5"}));
}

} // namespace
