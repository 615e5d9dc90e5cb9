// The first group of client blocks, in the order the finishing step tries them.

#include "import/finishing/Estrattori_Enti.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/separators/Separatori_Civici.h"
#include "import/separators/Separatori_Indirizzi.h"

#include "shared/readings/Funzioni_Enti_ProDie.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

namespace regole {

namespace {

using Fuzioni::ChiaveValida;
using Fuzioni::PassoFinale;

// True for a previous reading with a digit anywhere in it. A null or empty one fails the test, so
// an if() built on it takes its fallback value.
const QString cifraPrec = "PREC regexp '[0-9]'";

// The telephone of a raw field, cleaned and with the country prefix once.
QString telefono(const QString &campo)
{
    // "+39" has to become "0039" before the loop deletes every "+", or only "39" would remain.
    // "+39 333-12" gives "003933312". A number written without the prefix comes out without it, so
    // the caller has to add it.
    QString t = "replace(" + campo + ",'+39','0039')";
    // "nd" is removed like a separator, so a field holding only that text becomes empty.
    for (const char *via : {" ", "-", "/", ".", ",", "+", "nd"})
        t = "replace(" + t + ",'" + via + "','')";
    return "trim(" + t + ")";
}

// Previous reading plus a fixed allowance, and none when the client sent a previous of 0.
Blocco conMargine(const QStringList &chiavi, int margine)
{
    // With margin 500 a previous of 1200 gives 1200 to 1700. A previous of 0 gives letmax 500,
    // exactly the margin, and the second statement opens it to 99999999. That statement tests the
    // letmax just computed, so the two cannot change places.
    const QString m = QString::number(margine);
    return {chiavi,
            {Su("letmin=if(" + cifraPrec + ",PREC,0), letmax=if(" + cifraPrec + ",PREC+" + m +
                ",99999999), fornitura=$FORN"),
             Su("letmax=if(cast(letmax as unsigned)=" + m + ",99999999,letmax)")}};
}

// Latitude and longitude split at the first double blank of a raw field.
QString coordinateDaDoppioSpazio()
{
    // The field is trimmed before the blanks are looked for, so leading ones do not count as the
    // split. In "45,1  9,2" the double blank is at 5: the left five characters give "45,1" and the
    // last four give "9,2" once trimmed. Without a double blank latitudine is empty and
    // longitudine takes the whole field.
    const QString t = "tx(21,50)";
    const QString d = "locate('  '," + t + ")";
    return "latitudine=trim(left(" + t + "," + d + ")), longitudine=trim(right(" + t + ",char_length(" + t + ")-" + d +
           "))";
}

QString coordinateDopoPrimoSpazio()
{
    // q counts in the trimmed field but is then used on extra itself, which agrees as long as the
    // record does not begin with a blank. left() includes the blank at q, so latitudine still has
    // to be trimmed by a following statement.
    const QString t = "tx(1,50)";
    const QString q = "locate(' '," + t + ")";
    const QString d = "locate('  '," + t + ")";
    return "latitudine=left(" + t + "," + q + "), longitudine=trim(right(trim(substring(t.extra," + q +
           ",50)),char_length(" + t + ")-" + d + "))";
}

// A catalogue entry of the installation's own list (client 1) by a raw code.
QString catalogo(const QString &campo, const QString &codice)
{
    // The limit is needed because a subquery used as a value may return one row at most. An
    // unknown code gives null, which is then written to the column. The field name is pasted in
    // without escaping, so it has to be a constant of the program.
    return "(select c.id from cataloghi c where c.ente_id=1 and c.nome_campo='" + campo + "' and c.codice=" + codice +
           " limit 1)";
}

// A note with a decoded description added; a code without description keeps the note.
QString notaDecodificata(const QString &codiceFile, const QString &codice)
{
    // When the code is not found the subquery is null, which makes the whole concat null, and
    // coalesce falls back to the old note. Since the text is added to the note, running the
    // statement twice repeats the description.
    return "coalesce(trim(concat(note,' ',(select d.descrizione from tabella_decodifica d where d.codicefile='" +
           codiceFile + "' and d.codice=" + codice + " limit 1))),note)";
}

// The streets of the client's estates, named by the first two characters of the record: a setting
// of the installation ("BA=VIA ...;DA=VIA ..."), client data that the program does not carry.
QString vieDelleProprieta()
{
    // The IMMOBILIARE_SAN_TUPRO block calls this from a step in code, so the setting is read when
    // the block runs and not when the blocks are registered.
    const QString testo =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "vie_immobiliare_san_tupro", "");
    QString caso;
    // Entries with a code outside the six listed are dropped. The street is everything after the
    // first "=", so it may contain that sign itself, but not ";", which ends the entry.
    for (const QString &voce : testo.split(';', Qt::SkipEmptyParts)) {
        const QString codice = voce.section('=', 0, 0).trimmed();
        if (QStringList{"BA", "DA", "LO", "MA", "PA", "SC"}.contains(codice))
            caso += " when '" + codice + "' then " + Fuzioni::TraApici(voce.section('=', 1).trimmed());
    }
    // A "case" without any "when" is not valid SQL, so a setting with no usable entry gives an
    // empty literal, and the assignment then clears the street. A record whose code has no entry
    // gets the same empty street.
    return caso.isEmpty() ? QString("''") : "case left(t.extra,2)" + caso + " else '' end";
}

// The order matters: fornitura and pdr are written from the raw record first, because the join on
// consumi_medi_gg matches on both and the one on trasporto_dati on pdr. Water takes pdr at 42 and
// gas at 86. For water a previous of 1200 gives the band 1200 to 6200, and one without a digit
// leaves the top at 99999999; for gas the top is always open.
Blocco voby(const QStringList &chiavi, bool acqua)
{
    // The text stored is three question marks. The backslashes keep the last two and the quote
    // after them from being read as a trigraph where the compiler has those enabled.
    const Istruzione matricola = SuFile("matricola='\?\?\?'", "matricola is null or matricola=''");
    return {
        chiavi,
        {Passo([](PassoFinale &p) { p.Conta(Funzioni_Enti::RicalcolaProDieAttuale(QString())); }),
         SuFile(QString("periodicita=$TIPO, fornitura=$FORN, pdr=") + (acqua ? "x(42,24)" : "x(86,24)") +
                ", provincia='MC'"),
         Passo([matricola](PassoFinale &p) {
             // This statement is built in code so that its expanded text can be logged before it
             // runs.
             const QString sql = Testo(matricola, p);
             main_prg::ScriviLog(sql);
             p.Esegui(sql);
         }),
         Unito("join consumi_medi_gg c on c.fornitura=t.fornitura and c.pdr=t.pdr and " + ChiaveValida("t.pdr"),
               "t.consumo_gg=c.prodie_attuale", {}, Filtro::File),
         SuFile(QString("nota='', letmin=PREC, letmax=") +
                (acqua ? "if(" + cifraPrec + ",PREC+5000,'99999999')" : "'99999999'")),
         Unito("join trasporto_dati d on d.pdr=t.pdr and d.codice_ente=t.codice_ente and " + ChiaveValida("t.pdr"),
               "t.ubicazione=if(ifnull(d.ubicazione_nuova,'')='',d.ubicazione,d.ubicazione_nuova)", {}, Filtro::File),
         Unito("join codifica_indirizzi_zona z on z.indirizzo=t.indirizzo", "t.zona=z.zona", {}, Filtro::File)}};
}

// Positions in x() and tx() count from 1, as substring does. The steps of a block run in the order
// written, and several read a column that the step before has just set, so they cannot be
// reordered freely.
QList<Blocco> primaMeta()
{
    const QString virgola = VirgolaDecimale;
    const QString attivita = "cifre=0, note=concat(note,' [Attivita: ',tx(16,60),'] ')";
    // The contact steps form a chain on modalita_preavviso. An e-mail sets 2, and a telephone is
    // tried only where the mode is still 0. A telephone that cleaned to nothing leaves a bare
    // "0039" and is reset to 0. An appointment then replaces any channel found with 5, and what
    // still has neither mode nor contact ends as 4. Moving a step changes which channel wins.
    QList<Passo> norb = CivicoDopoVirgola(", ");
    // In the telephone step contatto_preavviso is assigned twice, and the second assignment reads
    // the result of the first: "33312" is cleaned, then becomes "003933312". The appointment turns
    // dd/mm/yyyy at 262 and hh:mm at 273 into yyyy-mm-dd hh:mm:00.
    norb << Su("modalita_preavviso=2, contatto_preavviso=tx(162,50)", "tx(162,50)<>''")
         << Su("modalita_preavviso=3, contatto_preavviso=" + telefono("x(112,50)") +
                   ", contatto_preavviso=if(left(contatto_preavviso,4)='0039',contatto_preavviso,"
                   "concat('0039',contatto_preavviso))",
               "tx(112,50)<>'' and modalita_preavviso=0")
         << Su("contatto_preavviso='', modalita_preavviso=0",
               "trim(contatto_preavviso)='0039' and modalita_preavviso>0")
         << Su("data_ora_appuntamento=concat(substring(left(tx(262,50),10),7,4),'-',substring(left(tx(262,50),10),4,2),"
               "'-',left(tx(262,50),2),' ',tx(273,5),':00'), contatto_preavviso='PREAVVISO NORB', modalita_preavviso=5",
               "tx(262,50)<>'' and modalita_preavviso>0")
         << Su("contatto_preavviso='DA AVVISARE', toponomastica='DA AVVISARE', modalita_preavviso=4",
               "trim(ifnull(contatto_preavviso,''))='' and modalita_preavviso=0")
         << Su(attivita);
    // The same address split and activity note as NORB_SOSTITUZIONI, without the contact steps.
    QList<Passo> chiusure = CivicoDopoVirgola(", ");
    chiusure << Su(attivita);

    const auto civicoDaIndirizzo = [](PassoFinale &p) {
        p.Conta(Funzioni_Enti::EstraiCivicoDaIndirizzo(p.tabella, p.FiltroLavorazione()));
    };

    // GASTELVOMBRE strips dots and commas from PREC before the band copies it, so "1.234" gives
    // letmin 1234. GLUSO_ACQUE with previous 1000 and yearly use 200 gets 1120 to 1260. QOX sets
    // ca to 1 for an odd all-digit civico other than 99999: 13 gives 1, while 12 and "13B" give 0.
    // FRUM cleans pdr before copying it to codice_utente. PULTENA takes coordinates in a join of
    // its own, so that an entry without latitude still supplies acc and ubicazione.
    return {
        {{"PUMI"},
         {Su("PREC=replace(PREC,'-','/'), letmin=if(" + cifraPrec + ",PREC,'99999999'), letmax=if(" + cifraPrec +
             " and consumo_annuo regexp '[0-9]',PREC+consumo_annuo,'99999999')")}},
        {{"GASTELVOMBRE", "JYZ_GAS_2022"},
         {Su("PREC=replace(PREC,'.','')"),
          Su("PREC=replace(PREC,',',''), indirizzo=concat(tx(151,30),' ',tx(181,100))"), SuProgressivo(BandaAperta)}},
        {{"PRUV_CENS_UT"}, {Su("extra='X'")}},
        {{"PULTENA"},
         {Unito("join dati_pultena d on d.pdr=t.pdr and " + ChiaveValida("t.pdr"),
                "t.acc=if(d.acc<>'',d.acc,t.acc), t.ubicazione=if(d.ubicazione<>'',d.ubicazione,t.ubicazione)"),
          Unito("join dati_pultena d on d.pdr=t.pdr and d.latitudine<>'' and " + ChiaveValida("t.pdr"),
                "t.latitudine=d.latitudine, t.longitudine=d.longitudine")}},
        {{"OBLUNDA_SOSTITUZIONI"}, {Su(coordinateDaDoppioSpazio()), Passo(civicoDaIndirizzo)}},
        {{"OBLUNDA_SOSTITUZIONI_2022", "OBLUNDA_SOSTITUZIONI_TUDREK"},
         {Su(coordinateDopoPrimoSpazio()), Su("latitudine=replace(trim(latitudine),', ','')"), Su(virgola),
          Passo(civicoDaIndirizzo)}},
        {{"HULM"},
         {SuFile("latitudine=if(tx(192,12) not in ('','-1'),x(192,12),''), "
                 "longitudine=if(tx(204,12) not in ('','-1'),tx(204,12),'')"),
          SuFile("latitudine=if(trim(latitudine)='','',replace(latitudine,'.',',')), "
                 "longitudine=if(trim(longitudine)='','',replace(longitudine,'.',','))")}},
        {{"ZOX"}, CivicoDopoVirgola(",")},
        {{"NORB_SOSTITUZIONI"}, norb},
        {{"NORB_CHIUSURE"}, chiusure},
        {{"QOX"}, {Su("ca=if(civico regexp '^[0-9]+$' and civico<>'99999' and (cast(civico as unsigned) & 1)=1,1,0)")}},
        // Without a house number there is nothing to take out of the street.
        {{"COMUNE_PULMO"},
         {Su("indirizzo=replace(replace(indirizzo,concat(civico,'  ',barrato),''),concat(' ',civico),'')",
             "civico<>''")}},
        {{"COMUNE DI DERBUSCA"}, {Su("utente=concat(tx(1,50),' ',tx(51,50))")}},
        {{"U7U"},
         {Su("indirizzo=concat(tx(15,10),' ',indirizzo)"), Su("utente=concat(tx(95,50),' ',tx(145,50))"),
          Su("fornitura='E', pdr=tx(67,18)"), Su("contatto_preavviso=if(tx(195,30)<>'',tx(195,30),tx(225,30))"),
          Su("matricola_contatore_padre=trim(left(t.extra,14))")}},
        {{"BALVREM"}, {Passo([](PassoFinale &p) {
             // The id is read once and then written into the statement as a constant, so the
             // update needs no join.
             MySql::Recordset rs;
             const qint16 ente = Fuzioni::TabellaAppalti[size_t(p.indice_appalto)].ente_id;
             // A failed read throws, so it is not mistaken for a client that has no such location.
             if (!MySql::ApriRecordset(1, rs, "select id from locazioni where codice='UBIC' and ente_id=? limit 1",
                                       {ente}))
                 throw interruzioni::Guasto{"lettura della locazione UBIC non riuscita"};
             // Without an UBIC entry the id is 0, and every row then gets locazione 0, whether its
             // ubicazione is filled or not.
             const QString id = rs.Eof() ? QString("0") : rs.Txt("id");
             p.Esegui(Testo(Su("locazione=if(trim(ubicazione)<>''," + id + ",0)"), p));
         })}},
        {{"ILVO CAVURDIANO"}, {Su("fornitura='A'")}},
        {{"MURV"}, {Su("fornitura='A'"), LocalitaDelFile()}},
        {{"FRUM"},
         {Su("pdr=cast(replace(tx(51,50),'-','') as unsigned)"),
          Su("comune=if(locate('_',tx(1,50))>0,substring_index(tx(1,50),'_',1),'')"), Su("codice_utente=pdr"),
          Su(virgola),
          Su("locazione=if(upper(ubicazione) like '%ESTERNO%',2,if(upper(ubicazione) like '%INTERNO%',1,0))")}},
        {{"XEV"},
         {Passo([](PassoFinale &p) {
              // The statement after this routine writes a fixed band of 0 to 99999999, so here the
              // limits do not depend on the previous reading.
              p.Conta(Fuzioni::ValorizzaIndirizzoLocalitaDaCodici(p.tabella, QString::number(p.lavorazione_id),
                                                                  p.filtro_file, p.barra));
          }),
          Su("letmin='0', letmax='99999999', fornitura=$FORN")}},
        {{"GLUSO_ACQUE"},
         {Su("letmin=if(" + cifraPrec +
             " and consumo_annuo regexp '[0-9]',round(PREC+consumo_annuo*0.6),'99999999'), "
             "letmax=if(" +
             cifraPrec +
             " and consumo_annuo regexp '[0-9]',round(PREC+consumo_annuo*1.3),'99999999'), "
             "fornitura=$FORN")}},
        {{"VENDRUSA"},
         {Su("fornitura='A', stato_contatore='A', indirizzo=if(locate(',',indirizzo)>0,"
             "trim(substring_index(indirizzo,',',1)),trim(indirizzo)), consumo_gg=x(185,10)"),
          Su("fabbricante=" + catalogo("fabbricante", "x(87,4)")), Su("modello=" + catalogo("modello", "x(87,8)")),
          Su("classe=" + catalogo("classe", "x(87,8)")),
          Su("locazione=(select l.id from locazioni l where l.ente_id=1 and l.codice=x(98,3) limit 1)"),
          Su("note=" + notaDecodificata("R", "x(101,2)")),
          Su("note=if(x(103,3)='000',note," + notaDecodificata("J", "x(101,5)") + ")"), Passo([](PassoFinale &p) {
              // By this point indirizzo is cut at its first comma and the note may have grown
              // twice. The second description is skipped when the three characters at 103 are
              // "000"; otherwise its code is all five from 101, which include the two already used
              // for the first.
              p.Conta(Fuzioni::EstraiCivicoDaExtra(p.tabella, p.FiltroLavorazione(), p.barra));
          })}},
        conMargine({"TERMINI_DOLSAVO", "COMUNE_PAVRUL"}, 500),
        {{"COMUNE_BASTUVEA"}, {Passo([](PassoFinale &p) {
             // The routine does the whole block and is told the work order only; no file filter is
             // passed to it.
             p.Conta(Funzioni_Enti::EstraiCivicoERicalcolaRange(p.barra, p.tabella, QString::number(p.lavorazione_id)));
         })}},
        conMargine({"COMUNE_FENVOL", "COMUNE_TROBIGA"}, 200),
        {{"BOVINTA ENERGIA DISTRIBUZIONE"},
         {Su("PREC=if(tx(291,14) regexp '[0-9]',replace(tx(291,14),'.',''),''), "
             "letmin=if(tx(305,14) regexp '[0-9]',replace(tx(305,14),'.',''),0), "
             "letmax=if(tx(319,14) regexp '[0-9]',replace(tx(319,14),'.',''),99999999)"),
          Su("codice_utente=pdr")}},
        voby({"VOBY_ACQUA", "VOBY_ACQUANEW"}, true),
        voby({"VOBY_GAS", "VOBY_SWITCH_GAS", "VOBY_FOLVITRE"}, false),
        {{"BRUV"}, {SuFile("fornitura='I'")}},
        {{"ZEPO"}, {Su("extra='-'")}},
        {{"FULBASENEDA"}, {Su("extra='-'", "length(extra)=0")}},
    };
}

QList<Blocco> secondaMeta()
{
    // This text is compared with the one built from the row's columns, so both need the same parts
    // in the same order. An empty part still adds its blank, on both sides alike, while concat_ws
    // skips a null.
    const QString fileRiga = "upper(concat_ws(' ',tx(156,100),tx(256,10),tx(266,5),tx(271,5),tx(276,5),tx(281,5)))";
    // The shorter GPL record: street, number and suffix only, to be matched with rigaGpl.
    const QString fileGpl = "upper(concat_ws(' ',tx(76,100),tx(176,10),tx(186,5)))";
    const QString riga = "upper(concat_ws(' ',trim(indirizzo),trim(civico),trim(barrato),trim(scala),trim(piano),"
                         "trim(interno)))";
    const QString rigaGpl = "upper(concat_ws(' ',trim(indirizzo),trim(civico),trim(barrato)))";
    // Turns dd/mm/yyyy into yyyy-mm-dd by fixed positions. It must run once only, since a date
    // already turned would be cut in the wrong places.
    const auto annoPrima = [](const QString &c) {
        return c + "=concat(right(" + c + ",4),'-',substring(" + c + ",4,2),'-',left(" + c + ",2))";
    };
    // The join comes first because it needs locazione as the file gave it. Location 97 is then
    // cleared to 0, and so is a location whose acc is still null after the join. Changing the
    // order would clear rows before their position could be read.
    const QList<Passo> oblundaFine{
        Unito("join locazioni l on l.id=t.locazione and l.ente_id=t.codice_ente", "t.acc=l.posizione"),
        Su("locazione=0, acc=''", "locazione=97"), Su("locazione=0, acc=''", "locazione>0 and acc is null"),
        Su(annoPrima("data_inizio") + ", " + annoPrima("data_fine"))};
    // Names importazione_letture itself, whatever table the step works on. The old note is lost in
    // both cases: equal addresses leave it empty, different ones put the file's address there,
    // with labels for staircase, floor and flat.
    QList<Passo> oblunda{Istruzione{"note=if(" + fileRiga + "=" + riga +
                                        ",'',concat(upper(tx(156,100)),' ',upper(tx(256,10)),' ',upper(tx(266,5)),"
                                        "' Scala: ',upper(tx(271,5)),' Piano: ',upper(tx(276,5)),' Int: ',"
                                        "upper(tx(281,5))))",
                                    {},
                                    Filtro::Lavorazione,
                                    {},
                                    "importazione_letture"}};
    oblunda << oblundaFine;
    // As above for the shorter address, but a difference writes the compared text itself, without
    // labels.
    QList<Passo> oblundaGpl{Istruzione{"note=if(" + fileGpl + "=" + rigaGpl + ",''," + fileGpl + ")",
                                       {},
                                       Filtro::Lavorazione,
                                       {},
                                       "importazione_letture"}};
    oblundaGpl << oblundaFine;

    const Istruzione civicoConSpazio = CivicoConSpazio();
    // Placed after the statements that extend the note, so it also cleans what they added.
    const Istruzione senzaVirgolette = Su("note=replace(note,'\"','')");

    QList<Passo> kuvo{Passo([](PassoFinale &p) {
        // The return leaves only this step, and the two statements appended below still run. They
        // ask for fornitura='A', which no row of these files has once it is set to "G" here.
        if (p.tipo_fornitura == "S") {
            p.Esegui(Testo(SuFile("fornitura='G'"), p));
            return;
        }
        p.Esegui(Testo(SuFile("localita='BOLZANO', comune='BOLZANO'"), p));
        // Only the statement of each step is used, which works because CivicoUltimaParola returns
        // no step in code. One added there would be lost here.
        for (const Passo &q : CivicoUltimaParola(Filtro::File))
            p.Esegui(Testo(q.istruzione, p));
    })};
    // progmis has to be set before pdr is built from it. A codice_utente "12345" with "02" at
    // position 5 is padded to "1234500000" and gives pdr 123450000002. Rows with progmis 1 or less
    // keep their pdr. rpad also cuts, so of a code longer than ten characters only the first ten
    // count.
    kuvo << SuFile("progmis=if(x(5,2) regexp '[0-9]',cast(x(5,2) as unsigned),progmis)", "fornitura='A'")
         << SuFile("pdr=if(progmis>1,cast(concat(rpad(codice_utente,10,'0'),x(5,2)) as unsigned),pdr)",
                   "fornitura='A'");
    QList<Passo> ater{SuFile("fornitura='A'")};
    // The last two digits of the field at 211 are added to the code, with a zero in front when
    // there is one digit: "4567" and "5" give "456705".
    ater << CivicoUltimaParola(Filtro::File) << SuFile("note=concat(note,'-',tx(221,50),'-',tx(271,50))")
         << SuFile("codice_utente=concat(tx(111,100),right(concat('00',tx(211,10)),2))");
    QList<Passo> comuni{LocalitaDelFile()};
    // The name is taken from the raw record only where utente is blank, so a name already present
    // is kept.
    comuni << Su("utente=if(trim(utente)='',concat(tx(11,50),' ',tx(61,50)),utente)");

    // COMUNE_KEST_SURPOLMA splits this field at its first comma: "45.1, 9.2" gives "45.1" and
    // "9.2", and a field without digits gives two empty texts. The dots become commas in a later
    // statement, because that one works on the columns filled here.
    const QString g = "x(101,80)";
    // arg() fills the lowest marker first, so the position goes to %1 and the mode to %2, although
    // %2 stands first in the text.
    const QString sostituzioni = "modalita_preavviso=%2, contatto_preavviso=concat('0039',tx(%1,50))";
    // A field counts as present when its first five characters are not all blank. The blocks list
    // the positions from 251 down to 101 and each statement overwrites the one before, so when
    // several fields are filled the one at 101 wins, with mode 1.
    const auto preavvisoSost = [&](int pos, int modo) {
        return Su(sostituzioni.arg(pos).arg(modo), "tx(" + QString::number(pos) + ",5)<>''");
    };

    // ACQUE_DUSMAROBA adds the use for the days elapsed: previous 1000, yearly use 730 and 30 days
    // give letmax 1060. SULVANO_BARI takes 10 percent either side of the value at 30, so 100 gives
    // 90 to 110. YOZ removes the "A" from pdr before codice_utente takes its last ten digits.
    // SCARVELO_RETI_SWITCH writes its note from acc before recoding it; afterwards a "2" would
    // already be "N" and get the wrong note. The LOMBAVESTRA codes are padded to six: pdr 12345
    // gives "012345", while 123456 stays whole.
    return {
        {{"CUVREL", "COMUNE_SANTA_BRUSTA"},
         {Su("fornitura='A', letmin=if(" + cifraPrec +
             ",PREC,0), letmax=if(letmax regexp '[0-9]',letmax,99999999), "
             "data_fine=tx(101,10)"),
          Unito("join locazioni l on l.id=t.locazione", "t.acc=l.sottende"), Su(VirgolaDecimale)}},
        {{"ACQUE_DUSMAROBA"},
         {Su("letmin=if(consumo_annuo regexp '[0-9]' and " + cifraPrec + ",PREC,0)"),
          Su("letmax=if(consumo_annuo regexp '[0-9]' and " + cifraPrec +
             ",round(PREC+consumo_annuo/365*datediff(current_date,concat(right(data_lettura_precedente_ente,2),'-',"
             "substring(data_lettura_precedente_ente,4,2),'-',left(data_lettura_precedente_ente,2)))),99999999)"),
          Su("codice_utente=if(codice_utente regexp '[0-9]',concat(trim(anno),trim(codice_utente)),0)"),
          Su("fornitura='A'"), Su("indirizzo=concat(tx(245,15),' ',indirizzo)"), Su("comune=tx(360,50)")}},
        {{"YOZ"},
         {SuProgressivo(BandaSommata + ", pdr=if(replace(tx(32,24),'A','') regexp '[0-9]',"
                                       "cast(replace(tx(32,24),'A','') as unsigned),0)"),
          SuProgressivo("codice_utente=if(right(pdr,10) regexp '[0-9]',cast(right(pdr,10) as unsigned),0)")}},
        {{"LIMBRASOTO"}, {SuProgressivo(BandaAperta + ", note=concat(tx(211,30),'  Des: ',note)")}},
        {{"IMMOBILIARE_SAN_TUPRO"},
         {SuProgressivo(BandaAperta),
          Passo([](PassoFinale &p) { p.Esegui(Testo(SuProgressivo("indirizzo=" + vieDelleProprieta()), p)); }),
          SuProgressivo("civico=x(3,2), barrato=tx(5,2)")}},
        {{"SULVANO_BARI"},
         {SuProgressivo("letmin=if(tx(30,11) regexp '[0-9]',round(cast(tx(30,11) as unsigned)*0.9),PREC), "
                        "letmax=if(tx(30,11) regexp '[0-9]',round(cast(tx(30,11) as unsigned)*1.1),99999999), " +
                        VirgolaDecimale),
          Unito("join locazioni l on l.ente_id=$ENTE and l.codice=concat(x(78,1),x(8,1))",
                "t.locazione=if(trim(l.id)=0,0,l.id)", {}, Filtro::Progressivo)}},
        {{"VURN"}, {SuProgressivo(BandaAperta), SuProgressivo("fornitura='G'"), Passo([](PassoFinale &p) {
                        // The routine receives progressivo and the file filter separately, the
                        // same two values that limit the SuProgressivo statements before it.
                        p.Conta(Fuzioni::DividiIndirizzoCompleto(p.tabella, p.progressivo, p.filtro_file, p.barra));
                    })}},
        {{"DERUB"}, {SuProgressivo(BandaAperta + ", indirizzo=trim(concat(tx(66,20),' ',indirizzo))")}},
        {{"PLOMBASTREVIS"},
         {SuProgressivo("indirizzo=concat(toponomastica,' ',indirizzo)"),
          SuProgressivo("codice_utente=replace(x(51,30),'UTE',''), "
                        "stato_contatore=if(upper(tx(81,10))='ATTIVA','A','C')"),
          SuProgressivo("letmin=replace(x(181,8),'.',''), PREC=replace(x(181,8),'.','')"),
          SuProgressivo("note=concat(note,' ',x(121,30))"), SuProgressivo("acc=if(x(151,30)='Accessibile','A','N')")}},
        {{"CUVREL_SOST", "FRUM_SOST"},
         {preavvisoSost(251, 3), preavvisoSost(201, 3), preavvisoSost(151, 1), preavvisoSost(101, 1)}},
        {{"AS PIMBERA"},
         {SuProgressivo(BandaSommata), Su("matricola_correttore=if(x(225,1)='Z','#456#','')"),
          SuFile("data_lettura_precedente_ente=concat(x(232,2),'/',x(230,2),'/',x(226,4))")}},
        {{"OBLUNDA"}, oblunda},
        {{"OBLUNDA_GPL"}, oblundaGpl},
        {{"VARMELOCCA"},
         {SuProgressivo("fornitura='A', ubicazione=concat(ubicazione,' (UA=',tx(51,5),')'), "
                        "note=concat(note,' (DN=',tx(86,2),')')"),
          SuProgressivo("stato_contatore=if(tx(76,6)='attivo','A','C')"), civicoConSpazio, senzaVirgolette,
          Su("portata=tx(86,5)")}},
        {{"VARMELOCCA_2019"},
         {SuProgressivo("fornitura='A', ubicazione=concat(ubicazione,' ',tx(51,50),' (UA=',tx(151,5),')'), "
                        "note=concat(note,' (DN=',tx(186,2),')')"),
          SuProgressivo("stato_contatore=if(tx(176,6)='attivo','A','C')"), civicoConSpazio, senzaVirgolette,
          Su("portata=tx(186,5)"), Su(VirgolaDecimale)}},
        {{"POLVEK"}, {SuProgressivo("fornitura='G'")}},
        {{"PALBRUZIO"},
         {SuProgressivo("PREC=replace(replace(PREC,',',''),'.',''), fornitura='G'"), SuProgressivo(BandaAperta),
          SuFile("matricola_correttore=if(trim(substring(upper(t.extra),176,50))='CORRETTA PTZ','XXX','')")}},
        {{"ACQUE SORVANTI"}, {Su("fornitura='A'"), Su("stato_contatore=if(x(30,1)='1','A','C')")}},
        {{"LOMBAVESTRA_PTZ"},
         {SuProgressivo("codice_utente=right(concat('0',pdr),6), matricola_correttore='XXX', fornitura='G'"),
          Passo([](PassoFinale &p) {
              p.Conta(Fuzioni::DividiUtenteIndirizzoCivico(p.tabella, p.progressivo, p.filtro_file, p.barra));
          })}},
        {{"LOMBAVESTRA"},
         {SuProgressivo("codice_utente=right(concat('0',pdr),6)"),
          SuProgressivo("letmin=if(" + cifraPrec + " and tx(159,10)<>'0',PREC+tx(159,10),0), letmax=if(" + cifraPrec +
                        " and tx(169,10)<>'0',PREC+tx(169,10),99999999)")}},
        {{"COMUNE_KEST_SURPOLMA"},
         {SuProgressivo("latitudine=if(" + g + " regexp '[0-9]',trim(substring_index(" + g + ",',',1)),''), " +
                        "longitudine=if(" + g + " regexp '[0-9]',trim(substring(" + g + ",locate(','," + g +
                        ")+1,30)),''), " + BandaAperta + ", comune='KEST SURPOLMA'"),
          SuProgressivo("indirizzo=trim(concat(tx(51,20),' ',indirizzo)), " + VirgolaDecimale)}},
        {{"PLIMBO"}, {SuProgressivo("fornitura='A', " + BandaSommata), Passo([](PassoFinale &p) {
                          // Here the routine takes the finished condition on progressivo instead
                          // of its parts.
                          p.Conta(Fuzioni::EstraiCivicoSN(p.tabella, p.FiltroProgressivo(), p.barra));
                      })}},
        {{"KROLI"},
         {SuProgressivo("letmin=if(" + cifraPrec + ",PREC+consumo_annuo*x(43,3),0), letmax=if(" + cifraPrec +
                        ",PREC+consumo_annuo*x(46,3),99999999)")}},
        {{"SCARVELO_RETI_SWITCH"},
         {SuProgressivo("letmin=if(" + cifraPrec + ",PREC,0), letmax=if(" + cifraPrec +
                        ",PREC,99999999), note=case acc when 'C' then if(note='','[AMBIENTE CONFINATO]',"
                        "concat('[AMBIENTE CONFINATO] ',note)) when 'N' then if(note='','[NON AMBIENTE CONFINATO]',"
                        "concat('[NON AMBIENTE CONFINATO] ',note)) else note end, periodicita='S', "
                        "fornitura=if(x(1,1) regexp '^[0-9]$','G',if(x(1,1)='H','A',x(1,1)))"),
          SuProgressivo("acc=case acc when '1' then 'A' when '2' then 'N' when '3' then 'P' else acc end"),
          Passo([](PassoFinale &p) {
              p.Conta(Fuzioni::DividiIndirizzoCivico(p.tabella, p.progressivo, p.filtro_file));
          })}},
        {{"COMUNI"}, comuni},
        {{"KUVO"}, kuvo},
        {{"ATER_FELMOSA"}, ater},
    };
}

} // namespace

// The two halves are joined in the order the finishing step tries them, so a block's place in the
// lists is part of its meaning.
QList<Blocco> PrimoGruppo()
{
    QList<Blocco> b = primaMeta();
    b << secondaMeta();
    return b;
}

} // namespace regole
