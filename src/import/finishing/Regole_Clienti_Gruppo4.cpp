// The fourth group of client blocks, in the order the finishing step tries them.

#include "import/finishing/Estrattori_Enti.h"
#include "import/finishing/Recapiti_Preavviso.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/separators/Separatori_Indirizzi.h"

#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

namespace regole {

namespace {

using Fuzioni::PassoFinale;

// True when PREC holds a digit. It guards the sums that build the limits, so that an empty
// previous reading leads to the other branch of the if() and is not counted as 0.
const QString cifraPrec = "PREC regexp '[0-9]'";
// A ready list of assignments: the usual lower limit and an upper one of 99999999, for clients
// whose record gives no allowance to add to PREC.
const QString bandaAperta = MinimoSolito + ", letmax=99999999";

// The previous reading the client writes at 364, 0 when it is no number or zero.
const QString precedenteDa364 = "PREC=if((tx(364,7)+0)<>0,tx(364,7),0)";

// Used as the last step of its blocks, after the street decoding, so the place's value is the one
// that remains in acc.
Istruzione accDaLocazione()
{
    // Being an inner join, it leaves acc unchanged on rows whose locazione matches no place.
    return Unito("join locazioni l on l.id=t.locazione", "t.acc=l.sottende");
}

// Handles one client whose work depends on tipo_fornitura. S takes a single short update; the
// other types go through the full street, date and consumption sequence, with E and M adding a
// notice step at the end.
void jux(PassoFinale &p)
{
    // The upper limit is PREC plus the number at 206, so 100 and 30 give 130, or 99999999 when
    // either has no digit. The same update removes the text '-1,#Q' from the four address parts
    // and leaves the rest of each value in place.
    if (p.tipo_fornitura == "S") {
        p.Esegui(Testo(Su(MinimoSolito + ", letmax=if(" + cifraPrec +
                          " and x(206,10) regexp '[0-9]',"
                          "PREC+cast(tx(206,10) as unsigned),99999999), barrato=replace(barrato,'-1,#Q',''), "
                          "scala=replace(scala,'-1,#Q',''), piano=replace(piano,'-1,#Q',''), "
                          "interno=replace(interno,'-1,#Q','')"),
                       p));
    } else {
        // Announces a step and then runs it, so the message shown is that of the statement in
        // progress. It holds p by reference and is used only inside this call.
        const auto passo = [&p](const QString &testo, const Istruzione &i) {
            p.testi.Informa(testo);
            p.Esegui(Testo(i, p));
        };
        // The sequence goes from the street code to the fields read from the record, and only then
        // to the decoding of the streets.
        passo("Concatenazione indirizzo....", CodiceVia());
        passo("Aggiornamento comune, matricola....", Su("comune=localita, matricola=matricola+0"));
        passo("Aggiornamento lettura precedente ente....", DataPrecedenteDaExtra());
        passo("Aggiornamento stato contatore....", StatoDaExtra());
        p.testi.Informa("Decodifica vie ....");
        // Lets MySQL run joins that it would refuse for examining too many rows. It is a session
        // setting, so it must be sent before the decoding and on the same connection, and it stays
        // on afterwards.
        p.Esegui("set sql_big_selects=1");
        DecodificaAFette(p);
        passo("aggiornamento consumo annuo ....", ConsumoAnnuo("1"));
        passo("aggiornamento range consumo ....", Su(MinimoSolito));
        // The same column is filled from different sources by supply type: gas rows take 14
        // characters at 450, water rows a number found inside toponomastica.
        passo("aggiornamento pdr gas ....", Su("matricola_contatore_padre=x(450,14)", "fornitura='G'"));
        p.testi.Informa("aggiornamento prese acqua ....");
        // Blanks are turned into zeros before the ten characters at 41 are cast, so "       123"
        // is read as 0000000123 and stored as 123. Type M skips this step and its water rows keep
        // the value they had.
        if (p.tipo_fornitura != "M")
            p.Esegui(
                Testo(Su("matricola_contatore_padre=cast(substring(replace(toponomastica,' ','0'),41,10) as unsigned)",
                         "fornitura='A'"),
                      p));
    }
    // Runs after the whole sequence above. It goes by the batch and the file filter, not by the
    // working filter.
    if (p.tipo_fornitura == "E")
        Fuzioni::AggiornaRecapitiPreavviso(QString::number(p.lavorazione_id), p.filtro_file);
    // S matches neither of these two tests, so its single update is all it gets.
    if (p.tipo_fornitura == "M")
        p.Esegui(Testo(CartelloPreavviso(Filtro::File), p));
}

// The notice e-mails of the customers the reader cannot reach: a mailbox of the installation;
// without one set, no e-mail notice.
void postaPreavvisi(PassoFinale &p, const QString &chiave)
{
    // A missing entry gives an empty text, and trimming makes one of blanks count as unset too.
    const QString posta = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, "").trimmed();
    // The address is passed as a bound value, so quotes in the setting can't break the statement.
    // Only rows with acc P or N and no channel yet are touched, which keeps a channel chosen
    // earlier. The caller first sets the channel to 0 where the record has N at 772, so those rows
    // can be picked here as well.
    if (!posta.isEmpty())
        EseguiConValori(
            p, Su("contatto_preavviso=?, modalita_preavviso=2", "acc in ('P','N') and modalita_preavviso=0"), {posta});
}

} // namespace

// Builds the group's list anew at each call. The texts declared first are SQL fragments repeated
// inside several formulas; they are pasted in as they are, so a change to one moves every place
// that reads that field.
QList<Blocco> QuartoGruppo()
{
    // The access note of KYV_SOSTITUZIONI. Its three acc steps depend on their order:
    // "ACCESSIBILE" is also contained in "NON ACCESSIBILE" and "PARZIALMENTE ACCESSIBILE", so A is
    // set first and then corrected to N or P. Put last, the A step would overwrite both.
    const QString t192 = "tx(192,70)";
    // ILVO_ATO5 writes this text to two columns, contatto_preavviso and toponomastica. The labels
    // remain even when the numbers are blank.
    const QString contatti = "concat('Tel: ',tx(191,20),' Cell: ',tx(211,20))";
    // Full address of GRAN_BROLT_ACQUA_2020. The street is what precedes 'N. ', or else 'SNC', and
    // is empty if neither occurs; the town is what follows the last comma. "VIA ROMA N. 5, MILANO"
    // gives "VIA ROMA " and "MILANO".
    const QString s98 = "x(98,100)";
    // Steps that read a field come before those that change it. TURVANELO builds pdr from three
    // padded codes, so comune 12, localita 5 and codice_utente 123 give 1012005123, and only then
    // copies pdr over codice_utente. COMUNE_PESK likewise takes the number after "N." before
    // cutting it from indirizzo.
    return {
        {{"JUX_MOROSITA"}, {Passo([](PassoFinale &p) {
             // The extractor does the work itself and reports through the progress bar; its result
             // is handed to Conta.
             p.Conta(Funzioni_Enti::EstraiDatiFornituraDaExtra(p.barra, QString::number(p.lavorazione_id), p.tabella));
         })}},
        {{"JUX_2024"}, {CartelloPreavviso(Filtro::File)}},
        {{"JUX"}, {Passo(&jux)}},
        {{"VEMBO"},
         {CodiceVia(), Su("fornitura='A', comune=localita, matricola=matricola+0"), DataPrecedenteDaExtra(),
          StatoDaExtra(), DecodificaVie(), ConsumoAnnuo("1"), DecodificaVie(), accDaLocazione()}},
        {{"KYV_ACQUA"},
         {CodiceVia(), Su("fornitura='A', comune=localita"), Su(precedenteDa364), DataPrecedenteDaExtra(),
          Su("stato_contatore=if(x(89,1)='1','A','C')"), DecodificaVie(), accDaLocazione()}},
        {{"KYV_SOSTITUZIONI"},
         {Su("acc='A'", "locate('ACCESSIBILE'," + t192 + ")>0"),
          Su("acc='N'", "locate('NON ACCESSIBILE'," + t192 + ")>0"),
          Su("acc='P'", "locate('PARZIALMENTE ACCESSIBILE'," + t192 + ")>0"),
          Su("ubicazione=concat(if(locate('-'," + t192 + ")>0,trim(left(substring(" + t192 + ",locate('-'," + t192 +
             ")),50)),''),'-',ubicazione)")}},
        {{"ILVO_ATO5"},
         {Su("data_fine=if(tx(21,10)='','',concat(right(tx(21,10),4),'-',x(24,2),'-',x(21,2)))"),
          Su("contatto_preavviso=" + contatti), Su("toponomastica=" + contatti)}},
        {{"MIRBO_SOSTITUZIONI"},
         {Su("stato_contatore=if(tx(65,1)='R','C','A')"), Su("pdr=replace(tx(11,14),'ASH','')"),
          SuProgressivo("acc=case tx(69,2) when '0' then 'A' when '1' then 'N' when '2' then 'P' else '' end")}},
        {{"KYV"},
         {Su("letmax=if(" + cifraPrec + " and tx(29,6) regexp '[0-9]',PREC+tx(29,6),99999999)"),
          Su("letmin=if(" + cifraPrec + " and tx(23,6) regexp '[0-9]',PREC+tx(23,6),0)")}},
        {{"SINISTRA_TRESK"}, {Su("fornitura='A'"), Passo([](PassoFinale &p) {
                                  // Both texts are 14 characters long, so what follows in extra
                                  // keeps its position. Type M is left as it is.
                                  if (p.tipo_fornitura != "M")
                                      p.Esegui(
                                          Testo(SuFile("extra=replace(extra,'Correzione M/C','###rezione M/#')"), p));
                              })}},
        {{"BRISVATO_FRIZU"}, {Su("stato_contatore=if(tx(325,4)='0003','A','C')"), Su("fornitura='A'")}},
        {{"BRISVATO_KULB"},
         {Su("stato_contatore=if(tx(78,4)='1   ','A','C')"), Su("fornitura='A'"),
          Su("ubicazione=concat('(',tx(20,8),') ',ubicazione)")}},
        {{"JUZ"},
         {Passo([](PassoFinale &p) {
              // The left join keeps rows whose file has no entry: the name then counts as empty
              // and acc becomes N. A name starting with "acc" in either case gives A. Type S keeps
              // its own acc.
              if (p.tipo_fornitura != "S")
                  p.Esegui(Testo(Unito("left join caricofile f on f.caricofile_id=t.indice_file",
                                       "t.acc=if(upper(left(ifnull(f.caricofile_nome,''),3))='ACC','A','N')"),
                                 p));
          }),
          Su("fornitura='G', stato_contatore='A'")}},
        {{"UFE"},
         {Su("fornitura='G', provincia='PA'"), Passo([](PassoFinale &p) {
              // Type S gets open limits and keeps its meter state; the other types get the state
              // from the first character of the record and keep their limits.
              p.Esegui(
                  Testo(p.tipo_fornitura == "S" ? Su(bandaAperta) : Su("stato_contatore=if(tx(1,1)='1','A','C')"), p));
              // Runs for both cases, on the rows of the working filter.
              p.Conta(Funzioni_Enti::EstraiIndirizzoScalaPianoInterno(p.tabella, p.FiltroLavorazione()));
          })}},
        {{"FELSORBI"},
         {Su("matricola=trim(matricola), comune=trim(comune), localita=trim(localita), fornitura='A'"),
          Su(VirgolaDecimale)}},
        {{"TERLOMANGISU"}, {Su("fornitura='A', note=concat(' tel. ',tx(1,50),' - ',tx(51,50))")}},
        {{"ILVO VASTRONE"},
         {Su("ordine_vie=if(tx(64,7) regexp '[0-9]',cast(tx(64,7) as unsigned),0)"), Passo([](PassoFinale &p) {
              // The split of the address comes after ordine_vie is read from the record, where a
              // field without digits gives 0.
              p.Conta(Fuzioni::SmembraIndirizzo(p.tabella, p.FiltroLavorazione(), p.barra));
          })}},
        {{"VORGAMELLISTUNE"}, {SuFile("ordine_utenti=if(tx(101,6) regexp '[0-9]',cast(tx(101,6) as unsigned),0)")}},
        {{"GOSK"},
         {Su("letmax=if(" + cifraPrec + " and letmax regexp '[0-9]',PREC+letmax,99999999)"),
          Su("letmin=if(" + cifraPrec + " and letmin regexp '[0-9]',PREC+letmin,PREC)")}},
        {{"BOLVIN", "JIV"},
         {Su(bandaAperta), Su("fornitura='A'"), Su("cifre='0'", "cifre='00'"), Su("cifre=cast(cifre as unsigned)")}},
        {{"JOV"},
         {Su("fornitura='A'"),
          SuFile("acc=case tx(71,2) when 'E' then 'A' when 'I' then 'N' when 'N' then 'N' else '' end"),
          SuFile("consumo_gg=tx(213,9)"), SuFile(precedenteDa364),
          Istruzione{"data_lettura_precedente_ente=concat(x(199,2),'/',x(197,2),'/',x(193,4))", {}, Filtro::File},
          SuFile("note=tx(128,60), codice_utente=pdr"), SuFile("PREC=cast(PREC as unsigned)"), Su(bandaAperta),
          Su("zona=tx(66,4), libro=tx(70,3), pagina=tx(73,4)"),
          Su("acc=case tx(125,2) when 'E' then 'A' when 'I' then 'N' when 'N' then 'N' else '' end"),
          ConsumoAnnuo("1")}},
        {{"TRIZEL_GOSTAVEMI"}, {Su(MinimoSolito), Su("fornitura='G'"), Su("matricola=trim(matricola)")}},
        {{"TURVANELO"},
         {Su("fornitura='A'"), Su(bandaAperta), SuFile("PREC=cast(PREC as unsigned)"),
          SuFile("pdr=concat('1',right(concat('000',comune),3),right(concat('000',localita),3),"
                 "right(concat('000',codice_utente),3))"),
          SuFile("codice_utente=pdr")}},
        {{"ZOLP"}, {Su("codice_utente=concat(tx(12,3),tx(16,6)), fornitura='A', " + MinimoSolito)}},
        {{"AZIENDA_A"}, {Su(MinimoSolito + ", letmax=if(consumo_annuo regexp '[0-9]',PREC+consumo_annuo,99999999)")}},
        {{"ALTRI_COMUNI"}, {Su(bandaAperta)}},
        {{"GRAN_BROLT_ACQUA"},
         {Su(MinimoSolito + ", letmax=if(tx(127,10) regexp '[0-9]',PREC+cast(tx(127,10) as unsigned),99999999)")}},
        {{"GRAN_BROLT_ACQUA_2020"},
         {Su(MinimoSolito + ", letmax=if(trim(consumo_annuo) regexp '[0-9]' and trim(PREC) regexp '[0-9]',"
                            "round(cast(PREC as unsigned)+1.2*cast(trim(consumo_annuo) as unsigned)),99999999)"),
          Su("indirizzo=if(locate('N. '," + s98 + ")>0,substring_index(" + s98 + ",'N. ',1),if(locate('SNC'," + s98 +
             ")>0,substring_index(" + s98 + ",'SNC',1),'')), localita=trim(substring_index(" + s98 + ",',',-1))"),
          Su("modalita_preavviso=0", "tx(772,1)='N'"),
          Passo([](PassoFinale &p) { postaPreavvisi(p, "email_preavviso_gran_brolt"); })}},
        {{"COMUNE_PESK"},
         {Su("civico=if(locate('N.',upper(indirizzo))>0,trim(substring(indirizzo,locate('N.',upper(indirizzo))+2,10)),'"
             "')"),
          Su("indirizzo=if(locate('N.',upper(indirizzo))>0,trim(left(indirizzo,locate('N.',upper(indirizzo))-1)),"
             "indirizzo)")}},
        {{"COLLINE_TARPELLE"}, {Su("anno=if(anno regexp '[0-9]',cast(anno as unsigned)+2000,'')")}},
        {{"CORVELPINA_GAS"}, {Su(bandaAperta)}},
    };
}

} // namespace regole
