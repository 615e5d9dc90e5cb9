// The third group of client blocks, in the order the finishing step tries them.

#include "import/finishing/Estrattori_Enti.h"
#include "import/finishing/Regole_Clienti.h"

#include "shared/Interruzioni.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

namespace regole {

namespace {

using Fuzioni::ChiaveValida;
using Fuzioni::PassoFinale;

// SQL condition that holds when PREC contains at least one digit. The limit formulas test it
// before adding to PREC, because an empty PREC would count as 0 in the sum and turn a bare
// allowance into a false limit. With PREC 100 and an allowance of 50 the limit is 150; with PREC
// empty or null the if() takes its other branch, 99999999 in the letmax formulas.
const QString cifraPrec = "PREC regexp '[0-9]'";

// Gives the contract row that the running step belongs to, as a reference into the shared table
// and not a copy.
const Fuzioni::RecordAppalto &appalto(const PassoFinale &p)
{
    // No range check is made here, so indice_appalto must already be a valid position in the
    // table; a negative one would turn into a huge unsigned index.
    return Fuzioni::TabellaAppalti[size_t(p.indice_appalto)];
}

// Blocks shared by several clients call this to tell which of them is running.
QString chiave(const PassoFinale &p)
{
    // The upper case makes the comparison independent of how the table spells the name, so the
    // literals compared with it must be in upper case too.
    return appalto(p).ente_nome.toUpper();
}

// The towns of the client by the four-letter code of its records.
QString comuneDaCodice()
{
    // The codes are distinct, so the order of the pairs doesn't affect the result; BOVI and BOVS
    // both lead to the same town. The names go between single quotes in the SQL without escaping,
    // so an entry must not contain an apostrophe: it would end the literal early.
    static const QList<std::pair<const char *, const char *>> comuni{
        {"ALBI", "ALBIATE"},
        {"AROS", "AROSIO"},
        {"BARL", "BARLASSINA"},
        {"BESA", "BESANA BRIANZA"},
        {"BIAS", "BIASSONO"},
        {"BOVI", "BOVISIO MASCIAGO"},
        {"BOVS", "BOVISIO MASCIAGO"},
        {"CABI", "CABIATE"},
        {"CARA", "CARATE BRIANZA"},
        {"CARU", "CARUGATE"},
        {"CEMA", "CESANO MADERNO"},
        {"CESA", "CESATE"},
        {"DESI", "DESIO"},
        {"FIGI", "FIGINO SERENZA"},
        {"GARB", "GARMAGNATE MILANESE"},
        {"GIUS", "GIUSSANO"},
        {"LIMB", "LIMBIATE"},
        {"LISS", "LISSONE"},
        {"MACH", "MACHERIO"},
        {"MARI", "MARIANO COMENSE"},
        {"MEDA", "MEDA"},
        {"MONZ", "MONZA"},
        {"MUGG", "MUGGIO"},
        {"NOVA", "NOVA MILANESE"},
        {"PADE", "PADERNO DUGNANO"},
        {"RENA", "RENATE"},
        {"SERE", "SEREGNO"},
        {"SEVE", "SEVESO"},
        {"SOVI", "SOVICO"},
        {"TREZ", "TRESSO SULL^ADDA"},
        {"TRIU", "TRIUGGIO"},
        {"VARE", "VAREDO"},
        {"VEDA", "VEDANO AL LAMBRO"},
        {"VEDU", "VEDUGGIO CON COLZANO"},
        {"VERA", "VERANO BRIANZA"},
        {"LENT", "LENTATE SUL SEVESO"},
    };
    // Builds a single case expression, so one update translates the whole set of rows. The pair
    // MONZ, MONZA adds " when 'MONZ' then 'MONZA'", and upper() lets a lower-case code match as
    // well.
    QString caso = "comune=case upper(comune)";
    for (const auto &[codice, nome] : comuni)
        caso += QString(" when '") + codice + "' then '" + nome + "'";
    // A code that is not in the list leaves comune null, not the code itself.
    return caso + " else null end";
}

// A place's description before the meter's position, and a customer without supply point.
const QString stacco = "utente='STACCO'";
// Has to come after the steps that put a code in front of ubicazione, so that the bracketed
// description ends up first, as in "[description] (code)-position".
Istruzione prefissoLocazione()
{
    // The join is an inner one, so a row whose locazione has no match keeps its ubicazione as it
    // was. A null description would make the whole concat null.
    return Unito("join locazioni l on l.id=t.locazione", "t.ubicazione=concat('[',l.descrizione,'] ',t.ubicazione)");
}

// Steps shared by clients whose records differ in where the three-character position code starts;
// the parameter is that start, so 78 produces x(78,3). The ubicazione step must stay first in the
// list, because the CUVELSTO2000 block drops it by position and supplies its own.
QList<Passo> sormelvinata(int posizioneUbicazione)
{
    // Adding 0 to pdr compares it as a number, so an empty pdr and one made of zeros both count as
    // no supply point and mark the customer as STACCO.
    return {Su("ubicazione=concat('(',x(" + QString::number(posizioneUbicazione) + ",3),')-',ubicazione)"),
            Su("fornitura='A'"), Su("stato_contatore=if(x(34,1)='1','A','C')"), Su(stacco, "(pdr+0)=0"),
            prefissoLocazione()};
}

// Replaces acc with the value held by the linked place. It works through t.locazione, so it has to
// run before a step that sets locazione to 0.
Istruzione accDaLocazione()
{
    // Rows without a matching place are outside the join and keep their own acc.
    return Unito("join locazioni l on l.id=t.locazione", "t.acc=l.sottende");
}

// Channel 4 only where the contract asks for the law's notices.
Passo cartelloSeLegge()
{
    // The contract is known only when the step runs, not when the lists are built, so the test
    // sits inside the lambda. Without the flag the step does nothing.
    return Passo([](PassoFinale &p) {
        if (appalto(p).legge_609)
            p.Esegui(Testo(CartelloPreavviso(Filtro::File), p));
    });
}

// Changes the separators alone and keeps the order of the parts: 2022-03-01 becomes 2022/03/01.
Istruzione dataConTrattini()
{
    return Su("data_lettura_precedente_ente=replace(data_lettura_precedente_ente,'-','/')");
}

// Recovers the words that precede the street name in the longer field at 304 and puts them back in
// front of it.
Istruzione prefissoVia304()
{
    // With "VIA ROMA" at 304 and "ROMA" in indirizzo, locate gives 5, left keeps the four
    // characters "VIA " and the result is "VIA ROMA". When the name isn't found, or is already at
    // the start, left gets a length of -1 or 0 and returns an empty text, so the outer trim leaves
    // indirizzo alone.
    return Su("indirizzo=trim(concat(trim(left(x(304,150),locate(indirizzo,x(304,150))-1)),' ',indirizzo))");
}

// Reads a field that may hold two parts divided by a bar and keeps the part after the first bar.
Istruzione barratoDopoBarra()
{
    // "12|3" gives "3", and "3" without a bar is kept whole. A lone bar or an empty field gives an
    // empty barrato.
    return Su("barrato=if(tx(819,16) in ('|',''),'',if(locate('|',tx(819,16))>0,"
              "trim(substring(tx(819,16),locate('|',tx(819,16))+1)),tx(819,16)))");
}

// civico and indirizzo of "street, number"; the whole address in civico without a comma.
QList<Passo> civicoDopoVirgola()
{
    // The civico step must run first, since the second one cuts away the text it reads. "VIA ROMA,
    // 12 B" gives civico "12 B" and then indirizzo "VIA ROMA". With several commas both steps
    // split at the first one.
    return {Su("civico=trim(substring(indirizzo,locate(',',indirizzo)+1))"),
            Su("indirizzo=if(locate(',',indirizzo)>0,substring_index(indirizzo,',',1),'')")};
}

// Builds the first half of the group. Step lists that need several parts are put together first,
// then each block pairs the client names it answers to with its steps. Fixed updates are plain
// instructions; a lambda is used where the step must look at the contract, the client name or the
// outcome of a query.
QList<Blocco> primaParte()
{
    // A filled field at 233 replaces the split address: the four parts are emptied and the field
    // goes whole into indirizzo. Rows where it is blank keep the parts they came with, which is
    // why each of these steps repeats the condition.
    QList<Passo> acque{Su("civico=''", "tx(233,50)<>''"),
                       Su("interno=''", "tx(233,50)<>''"),
                       Su("scala=''", "tx(233,50)<>''"),
                       Su("piano=''", "tx(233,50)<>''"),
                       Su("indirizzo=tx(233,50)", "tx(233,50)<>''"),
                       Su("fornitura='A', utente=concat(tx(164,30),' ',tx(194,30)), cifre=x(231,1)"),
                       Passo([](PassoFinale &p) {
                           // The delivery points, which name the reading's sequence, follow the copy.
                           p.Esegui("insert into punti_presa (punto_presa_id, ente_id, fornitura, data_ora) "
                                    "select t.pdr, t.codice_ente, t.fornitura, now() from " +
                                    p.tabella + " t where " + FiltroRighe(Filtro::Lavorazione, p) +
                                    " on duplicate key update data_ora=now()");
                       }),
                       Su("codice_sblocco=right(matricola,4)")};
    // This client has the position code at 82. The shared steps are taken from the second one on
    // with mid(1); keeping the first would put another code, read at 78, in front of ubicazione as
    // well.
    QList<Passo> cuvelsto{Su("ubicazione=concat('(',x(82,3),')-',ubicazione)")};
    cuvelsto << sormelvinata(78).mid(1);
    cuvelsto << RecapitoDaElenco(true) << PrefissoTelefoni() << CartelloPreavviso(Filtro::File);

    // One block can serve several names; those that differ in a detail are told apart inside it
    // through chiave().
    return {
        {{"ACQUE"}, acque},
        {{"TUZMA_RETI"}, {Passo([](PassoFinale &p) {
             // Contracts of type Y get only the supply type and the widest limits, 0 to 99999999,
             // and leave before the street and date steps below.
             if (appalto(p).fornitura_tipo == "Y") {
                 p.Esegui(Testo(Su("fornitura='A', letmin='0', letmax='99999999'"), p));
                 return;
             }
             // Runs the steps in the order listed, street code first and street decoding last.
             // Adding 0 to matricola turns it into a number, so 000123 is stored as 123.
             for (const Istruzione &i : {CodiceVia(), Su("fornitura='A', comune=localita, matricola=matricola+0"),
                                         DataPrecedenteDaExtra(), StatoDaExtra(), DecodificaVie()})
                 p.Esegui(Testo(i, p));
         })}},
        {{"TESK"}, {Su("fornitura='A'")}},
        {{"GALZO", "MURTEVLO", "MURTEVLO_2", "IVU"}, {Passo([](PassoFinale &p) {
             // The comparisons are exact, so MURTEVLO_2 is not taken for MURTEVLO whatever their
             // order. The last branch is what GALZO gets: supply A, with civico untouched.
             const QString k = chiave(p);
             // Starts with a comma because it is appended to an existing list of assignments. The
             // cast drops leading zeros: 007 becomes 7.
             const QString civico = ", civico=cast(civico as unsigned)";
             if (k == "MURTEVLO_2")
                 p.Esegui(Testo(Su("fornitura='G'" + civico), p));
             else if (k == "MURTEVLO")
                 p.Esegui(Testo(Su("localita='VEROLANUOVA', fornitura='G'" + civico), p));
             else if (k == "IVU")
                 p.Esegui(Testo(Su("localita='TRAVAGLIATO', fornitura='G'" + civico), p));
             else
                 p.Esegui(Testo(Su("fornitura='A'"), p));
         })}},
        {{"BORVUNTA"},
         {Su("ubicazione=trim(note)"), Su("note=concat(tx(25,20),' - ',note)"),
          Su("note=concat('Servizio=',tx(5,20),' - ',note)"),
          Su("stato_contatore=if(lower(tx(25,6))='aperto','A','C')")}},
        {{"CUVELSTO2000"}, cuvelsto},
        {{"SORMELVINATA", "GRUVO_SVILUPPO", "TRESK_SERVIZI", "ZJ"}, sormelvinata(78)},
        {{"SORMELVINATA_2023"},
         {Su("ubicazione=concat('(',x(44,3),')-',ubicazione)"), Su("stato_contatore=if(x(47,1) in ('1','2'),'A','C')"),
          Su(stacco, "(pdr+0)=0"), prefissoLocazione(), CartelloPreavviso(Filtro::File)}},
        {{"DRULA"},
         {Su("fornitura='A'"), Su("stato_contatore=if(x(34,1)='1','A','C')"), Su(stacco, "(pdr+0)=0"),
          prefissoLocazione()}},
        {{"FULMAK"},
         {Su("fornitura='G'"), Su("stato_contatore=if(x(35,1)='1','A','C'), localita=comune"),
          Su("indirizzo=insert(indirizzo,4,0,' ')")}},
        {{"TUMBRA"},
         {Fase(14), Istruzione{"comune=x(225,4)", {}, Filtro::Soltanto},
          Istruzione{comuneDaCodice(), {}, Filtro::Soltanto}, Passo([](PassoFinale &p) {
              // The contract's position in the table decides the supply type here, not its name,
              // so moving rows in that table changes which contracts these branches reach.
              // Positions outside 66 to 69 get only the steps that precede this lambda.
              const int id = p.indice_appalto;
              // Joins the usual lower limit with an open upper one in a single assignment list,
              // used by both branches.
              const QString banda = MinimoSolito + ", letmax=99999999";
              if (id >= 66 && id <= 68) {
                  p.Esegui(Testo(Su("fornitura='C'"), p));
                  p.Esegui(Testo(SuProgressivo(banda), p));
                  // Puts localita over the town that the earlier steps looked up from the
                  // four-letter code, so it has to stay after them.
                  p.Esegui(Testo(Su("comune=localita"), p));
              } else if (id == 69) {
                  p.Esegui(Testo(Su("fornitura='R'"), p));
                  p.Esegui(Testo(SuProgressivo(banda), p));
                  // An empty note becomes just "[Appuntamento: ...]"; otherwise the old note
                  // follows after " - ", so existing text is kept.
                  p.Esegui(Testo(Su("note=if(trim(note)='',concat('[Appuntamento: ',tx(197,20),']'),"
                                    "concat('[Appuntamento: ',tx(197,20),'] - ',note)), comune=localita"),
                                 p));
              }
          })}},
        {{"DORBANEX"}, {Fase(15), Istruzione{"fornitura='G'", {}, Filtro::Soltanto}}},
        {{"VORBASMUNDI", "VORBAMUNDI"},
         {Fase(16), Passo([](PassoFinale &p) {
              // Moves the part of barrato before its first slash onto the end of civico: civico
              // "12" with barrato "A/3" becomes "12A" and "3". MySQL applies the assignments of a
              // single-table update from left to right, so civico must come first, while barrato
              // still holds its old value. A failure is written to the log and does not stop the
              // import.
              if (!p.Esegui(Testo(SuFile("civico=concat(civico,substring_index(barrato,'/',1)), "
                                         "barrato=substring(barrato,locate('/',barrato)+1)",
                                         "locate('/',barrato)>0"),
                                  p)))
                  main_prg::ScriviLog("### Errore nell'affiancare la toponomastica alla via");
          })}},
        {{"LOPU"},
         {Fase(17), Su("letmin=PREC"),
          SuFile("letmax=if(letmax regexp '[0-9]' and " + cifraPrec + ",PREC+letmax,99999999)")}},
        {{"LOPU2014", "LOPU2018"},
         {Fase(17), Su("letmin=if(letmin regexp '[0-9]' and " + cifraPrec + ",PREC+letmin,PREC)"),
          Su("letmax=if(letmax regexp '[0-9]' and " + cifraPrec + " and letmax<>'99999999',PREC+letmax,99999999)"),
          Passo([](PassoFinale &p) {
              // The two clients hold these fields at different positions. The 2014 one takes its
              // coordinates from the record and changes the decimal point to a comma; the 2018 one
              // already has them and only empties those equal to -1. Only the 2018 list ends with
              // the notice step.
              const QList<Istruzione> passi =
                  chiave(p) == "LOPU2014"
                      ? QList<Istruzione>{Su("latitudine=replace(tx(19,30),'.',',')"),
                                          Su("longitudine=replace(tx(49,30),'.',',')"), Su("stato_contatore=tx(13,30)"),
                                          Su("classe=tx(194,5)"), Su("tipo_quadrante=tx(199,1)")}
                      : QList<Istruzione>{Su("latitudine=if(trim(latitudine)='-1','',latitudine), "
                                             "longitudine=if(trim(longitudine)='-1','',longitudine)"),
                                          Su("stato_contatore=tx(20,1)"), Su("classe=tx(13,5)"),
                                          Su("tipo_quadrante=tx(18,2)"), CartelloPreavviso(Filtro::File)};
              for (const Istruzione &i : passi)
                  p.Esegui(Testo(i, p));
          })}},
    };
}

// Builds the second half of the group. Many of its clients share opening steps, so the common
// lists are const and each client extends its own copy; a change to a common list therefore
// reaches all the clients that start from it.
QList<Blocco> secondaParte()
{
    // The town is recognised from indirizzo before the third step removes the town names from it;
    // the other way round there would be nothing left to recognise. Rows that name neither town
    // keep their comune.
    QList<Passo> toxu{Su("comune='TORINO'", "upper(indirizzo) like '%TORINO%'"),
                      Su("comune='TOMBRASI'", "upper(indirizzo) like '%TOMBRASI%'"),
                      Su("indirizzo=replace(replace(indirizzo,' TORINO',''),' TOMBRASI','')")};
    // After the comma split, civico may still hold two parts. barrato is read before civico is
    // cut, because both look for the same space: "12 B" gives barrato "B", then civico "12".
    toxu << civicoDopoVirgola() << Su("barrato=trim(substring(civico,locate(' ',civico)+1))", "locate(' ',civico)>0")
         << Su("civico=trim(left(civico,locate(' ',civico)-1))", "locate(' ',civico)>0");
    // The record holds allowances, not limits, and both are added to the previous reading: PREC
    // 100 with 000050 at 82 gives a letmax of 150.
    QList<Passo> telbu{Su("fornitura='A', letmax=PREC+x(82,6), letmin=PREC+x(88,6)")};
    // The town comes from the two-character code, the toponomastica from the row of the loaded
    // file. The two replacements must follow that second join, since they rewrite the text it
    // brings in.
    telbu << civicoDopoVirgola() << Unito("join localita c on c.codice=x(33,2)", "t.comune=c.localita")
          << Unito("join caricofile f on f.caricofile_id=t.indice_file", "t.toponomastica=f.caricofile_localita")
          << Su("toponomastica=replace(toponomastica,'VEZE','1')")
          << Su("toponomastica=replace(toponomastica,'CATA','0')");
    // Opening shared by the walk-by list and the DULM_NEW one. The PRUL list spells out its own
    // steps because it sets neither fornitura nor matricola.
    const QList<Passo> codiceEData{CodiceVia(), Su("fornitura='A', comune=localita, matricola=matricola+0"),
                                   DataPrecedenteDaExtra(), StatoDaExtra()};
    // The acc step folds the two-letter codes into the single ones, so PA, PN and PP become A, N
    // and P; a value outside the case keeps the acc it had.
    QList<Passo> prul{CodiceVia(),
                      Su("comune=localita"),
                      DataPrecedenteDaExtra(),
                      StatoDaExtra(),
                      DecodificaVie(),
                      ConsumoAnnuo("1"),
                      Su("acc=case tx(125,2) when 'A' then 'A' when 'PA' then 'A' when 'N' then 'N' when 'PN' then 'N' "
                         "when 'P' then 'P' when 'PP' then 'P' else acc end"),
                      Su("matricola_contatore_padre=if(tx(323,2)='89','89','')")};
    QList<Passo> walkby = codiceEData;
    walkby << DecodificaVie() << ConsumoAnnuo("1");
    // Opening shared by four of the lists below: dates with slashes, then the full street name.
    const QList<Passo> aperturaGulmeo{dataConTrattini(), prefissoVia304()};
    QList<Passo> gulmeo = aperturaGulmeo;
    gulmeo << cartelloSeLegge();
    QList<Passo> frusmalte = aperturaGulmeo;
    // The upper limit allows twice the amount read at 565: PREC 100 and 30 give 160. If either has
    // no digit the limit stays open at 99999999.
    frusmalte << barratoDopoBarra()
              << Su("letmax=if(tx(565,10) regexp '[0-9]' and " + cifraPrec + ",PREC+2*tx(565,6),99999999)")
              << cartelloSeLegge();
    QList<Passo> tesk2023 = aperturaGulmeo;
    tesk2023 << barratoDopoBarra() << cartelloSeLegge();
    QList<Passo> dulm2022 = aperturaGulmeo;
    // The channel steps must precede the contact step, which fills the contact only where a
    // channel from 1 up is set and empties it elsewhere. Slashes, asterisks and spaces are taken
    // out first, so "333/12 34*" becomes "3331234". Rows with none of the three labels keep the
    // channel they had.
    dulm2022
        << Su("modalita_preavviso=1", "tx(615,20)='SMS 218'") << Su("modalita_preavviso=2", "tx(615,20)='EML 218'")
        << Su("modalita_preavviso=3", "tx(615,20)='TELEFONO 218'")
        << Su("contatto_preavviso=if(modalita_preavviso>=1,replace(replace(replace(tx(635,80),'/',''),'*',''),' ',''),"
              "'')")
        << PrefissoTelefoni() << cartelloSeLegge();
    // Order matters in the tail of this list. The notice fields are emptied before
    // RecapitoDaElenco runs, and acc is read through locazione before locazione is set to 0, after
    // which the join could no longer find the row's own place.
    QList<Passo> dulmNew = codiceEData;
    // The slicing decoder takes the whole step object, so it is called from a lambda instead of
    // being listed as an instruction.
    dulmNew << Passo([](PassoFinale &p) {
        p.testi.Informa("Concatenazione indirizzo....");
        DecodificaAFette(p);
    });
    // The client's meter places stay in the branch: other imports and exports read them.
    dulmNew << ConsumoAnnuo("1") << Su("data_fine='', fascia_oraria='', modalita_preavviso=0, contatto_preavviso=''")
            << accDaLocazione() << Su("locazione=0") << RecapitoDaElenco(false) << PrefissoTelefoni();
    // A missing acc, null or empty, becomes A and a present one is kept. This list passes 2 to
    // ConsumoAnnuo where the others here pass 1.
    QList<Passo> tesk2019{
        CodiceVia(),
        Su("acc=if(acc is null or acc='','A',acc), fornitura='A', comune=localita, matricola=matricola+0"),
        DataPrecedenteDaExtra(),
        StatoDaExtra(),
        ConsumoAnnuo("2"),
        Passo([](PassoFinale &p) {
            p.testi.Informa("Decodifica vie ....");
            DecodificaAFette(p);
        }),
        Su(MinimoSolito)};

    return {
        {{"DROL"}, {SuFile("comune=localita"), SuFile("fornitura='A'"), Passo([](PassoFinale &p) {
                        // Works directly on the table with the working filter, after the two
                        // updates over the file's rows.
                        Funzioni_Enti::EstraiIndirizzoETipoContatore(p.tabella, p.FiltroLavorazione());
                    })}},
        {{"TUZMA_RETI_2023", "TRESK_SERVIZI_2023", "TRESK_SERVIZI_2023_BRINZO", "TRESK_SERVIZI_2023_JUQ"},
         {CartelloPreavviso(Filtro::File), Passo([](PassoFinale &p) {
              // The prefix covers the three TRESK_SERVIZI_2023 names at once; TUZMA_RETI_2023 gets
              // only the notice step before it.
              if (chiave(p).startsWith("TRESK_SERVIZI_2023"))
                  p.Esegui(Testo(Su("consumo_annuo=if(tx(218,9)='00000000','',x(218,9))"), p));
          })}},
        {{"SLOM", "SLOM_CSV"}, {Passo([](PassoFinale &p) {
             p.Esegui(Testo(Su("fornitura='G'"), p));
             // The same client is handled in two ways, depending on the company the program runs
             // for. SLOM itself gets the usual lower limit and an open upper one; elsewhere the
             // limits are left alone.
             if (main_prg::Azienda == "SLOM") {
                 p.Esegui(Testo(Su(MinimoSolito), p));
                 p.Esegui(Testo(SuFile("letmax=99999999"), p));
             } else {
                 // Takes the yearly consumption from a separate table by pdr. The inner join
                 // leaves rows without an entry there, or with a key that fails ChiaveValida, as
                 // they were.
                 p.Esegui(Testo(Unito("join consumi_slom c on c.pdr=t.pdr and " + ChiaveValida("t.pdr"),
                                      "t.consumo_annuo=c.consumo_annuo"),
                                p));
             }
         })}},
        {{"ZERERIDOROV"}, {Su("fornitura='G'"), Su("codice_utente=replace(tx(1,20),concat(zona,'/'),'')")}},
        {{"TOXU"}, toxu},
        {{"MIRBO_2019"},
         {Su("stato_contatore=if(tx(41,10)='attivo','A','C')"),
          Su("matricola_correttore=if(tx(181,1) in ('M','H'),'','123')"), Su("note=concat(tx(1,10),'-',tx(11,10))")}},
        {{"TELBU", "TELBU_VEZE"}, telbu},
        {{"PRUL"}, prul},
        {{"DULM_WALKBY"}, walkby},
        {{"ACQUA_GULMEO"}, gulmeo},
        {{"FRUSMALTE_2022", "KINU_2022", "MORZ_ACQUE_2022", "FRUSMALTE_2022_DORVASCO"}, frusmalte},
        {{"TESK_2023"}, tesk2023},
        {{"DULM_2022", "DULM_2022_WUQ", "DULM_2023"}, dulm2022},
        {{"DULM_NEW", "DULM_WUQ"}, dulmNew},
        {{"TESK_2019", "TESK_EXT"}, tesk2019},
    };
}

} // namespace

// A separate list for work that has to wait for the copy. ACQUE appears here and in the first half
// too, so its steps are divided between the two moments.
QList<Blocco> TerzoGruppoDopoLaCopia()
{
    // Readings without their delivery points are told after the copy: the block ends on its failure.
    return {
        {{"ACQUE"}, {Passo([](PassoFinale &p) {
             // pdr serves as both identifiers of the point. When the key already exists only the
             // linked meter is refreshed; codice_utente, progressivo, sequenza and data_ora keep
             // their first values. A failed insert throws with the last database error, unlike the
             // steps elsewhere in this group that ignore the result or only log it.
             if (!p.Esegui("insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente, "
                           "campo_collegato, progressivo, sequenza, data_ora) select t.pdr, t.pdr, t.codice_utente, "
                           "t.matricola, t.progressivo, t.sequenza, now() from " +
                           p.tabella + " t where " + FiltroRighe(Filtro::Lavorazione, p) +
                           " on duplicate key update campo_collegato=values(campo_collegato)"))
                 throw interruzioni::Guasto{MySql::UltimoErrore};
         })}}};
}

// Puts the two halves into one list for the finishing step.
QList<Blocco> TerzoGruppo()
{
    // The first half must stay in front, since the order of the list is the order in which the
    // blocks are tried.
    QList<Blocco> b = primaParte();
    b << secondaParte();
    return b;
}

} // namespace regole
