// The second group of client blocks, in the order the finishing step tries them.

#include "import/finishing/Minimo_Massimo.h"
#include "import/finishing/Regole_Clienti.h"
#include "import/finishing/Riscrittura_Righe.h"
#include "import/separators/Separatori_Civici.h"

#include "platform/UiPort.h"
#include "shared/Interruzioni.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QHash>
#include <cmath>

namespace regole {

namespace {

using Fuzioni::ChiaveValida;
using Fuzioni::PassoFinale;

// An SQL condition meant to be pasted into larger ones. It asks only for a digit somewhere in
// PREC, so a text that mixes digits and letters passes too.
const QString cifraPrec = "PREC regexp '[0-9]'";

// Gives a reference into the shared contract table, not a copy. The index must already be a valid
// position: the cast to size_t would turn a negative one into a huge number.
const Fuzioni::RecordAppalto &appalto(const PassoFinale &p)
{
    return Fuzioni::TabellaAppalti[size_t(p.indice_appalto)];
}

QString impostazione(const QString &chiave, const QString &predefinita = {})
{
    return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, predefinita);
}

// The street's leading words that the raw address puts before the staged street.
Istruzione prefissoVia()
{
    // With "VIA ROMA 10" in the raw address and "ROMA" staged, locate gives 5 and left takes the
    // four characters before it, so the street regains "VIA". When the staged street is not in the
    // raw text, locate gives 0, left of -1 is empty, and trim leaves the street as it was.
    return Su("indirizzo=trim(concat(left(x(114,150),locate(indirizzo,x(114,150))-1),' ',indirizzo))");
}

// The letter after the first "/" of the raw address, up to the next blank.
QList<Passo> barratoDopoBarra()
{
    // The second statement only strips the "/" that the first one copies along, so the two must
    // stay together and in this order. Both test the raw address, so they touch the same rows, and
    // a row without "/" keeps its barrato.
    const QString r = "x(114,150)";
    const QString barra = "locate('/'," + r + ")";
    // The raw address starts at 114, so 113+barra is the position of "/" in extra and the search
    // for the blank starts one character later. For "VIA ROMA 10/A INT 2", barra is 12 and the
    // blank is the second character after "/", so two characters are taken from the "/", giving
    // "/A". If no blank follows, the length is 0 and barrato becomes empty.
    return {Su("barrato=substring(" + r + "," + barra + ",locate(' ',substring(t.extra,113+" + barra + "+1,150)))",
               "locate('/'," + r + ")>0"),
            Su("barrato=replace(trim(barrato),'/','')", "locate('/'," + r + ")>0")};
}

// A text date dd/mm/yyyy as the database's date.
QString data(const QString &testo)
{
    // The argument is pasted as SQL, so it must be a column or an expression, not a bare date.
    // Text that does not fit the pattern, such as a date with hyphens, gives NULL, and so does a
    // datediff built on it.
    return "str_to_date(" + testo + ",'%d/%m/%Y')";
}

// Has to run before a step that reads this column through data(), whose pattern accepts slashes
// only. VEMBO_2021 relies on that order for its day count.
Istruzione dataPrecedenteConBarre()
{
    return Su("data_lettura_precedente_ente=replace(data_lettura_precedente_ente,'-','/')");
}

// Daily and yearly use of the pdrs of the import from the shipped readings of the last two years,
// read in one grouped statement; a pdr without usable history falls back on the client's yearly
// use at extra(413, 10).
void consumoDiPeriodo(PassoFinale &p)
{
    p.testi.Informa("Determinazione consumo medio di periodo.... ");
    // The prefix "t." is put in front of filtro_file as a whole, so it qualifies just the first
    // column named there. The alias matches the one in the subquery below.
    const QString filtro = "t.lavorazione_id=" + QString::number(p.lavorazione_id) + " and t." + p.filtro_file;
    // Turns dd/mm/yyyy into yyyy-mm-dd so that max and min compare the texts in date order. As
    // stored, "31/01/2020" would sort after "01/02/2020".
    const QString dataLettura =
        "concat(substring(l.data_lettura,7,4),'-',substring(l.data_lettura,4,2),'-',left(l.data_lettura,2))";
    MySql::Recordset storia;
    // The days run from the oldest to the newest reading in the window, while the use is the
    // highest reading minus the lowest. A pdr with a single reading gets 0 for both and so ends in
    // the fallback below.
    const QString sql =
        "select l.pdr, datediff(max(" + dataLettura + "),min(" + dataLettura +
        ")) as gg, max(cast(l.lettura as signed))-min(cast(l.lettura as signed)) as consumo from letture l "
        "where l.stato='SPE' and l.lettura<>'' and datediff(current_date," +
        dataLettura + ")<731 and l.pdr in (select t.pdr from " + p.tabella + " t where t.pdr>0 and " + filtro +
        ") group by l.pdr";
    // Stored before the statement runs, so that it already names this query if the next line
    // throws.
    p.istruzioneCorrente = sql;
    // A failed query ends the whole step with the database's error text. Nothing has been
    // rewritten by this function at that point.
    if (!MySql::Esegui(1, storia, sql, {}, "consumo medio di periodo"))
        throw interruzioni::Guasto{MySql::UltimoErrore};
    QHash<QString, std::pair<double, double>> periodi; // pdr: days, use
    for (storia.MoveFirst(); !storia.Eof(); storia.MoveNext())
        periodi.insert(storia.Txt("pdr"), {storia.Field("gg").toDouble(), storia.Field("consumo").toDouble()});

    // The order of these lists is a contract with the function below: v[0] is pdr and v[1] is
    // extra, and the returned pair is the yearly use followed by the daily use. Change both places
    // together.
    riscrittura::Richiesta r;
    r.tabella = p.tabella;
    r.filtro = "pdr>0 and " + p.FiltroLavorazione();
    r.lette = {"pdr", "extra"};
    r.scritte = {"consumo_annuo", "consumo_gg"};
    r.chiave = "pdr";
    r.filtroScrittura = p.FiltroLavorazione();
    const QString tipo = p.tipo_fornitura;
    // Rounds to five decimals and writes them all with a decimal point, so 0.5 becomes "0.50000".
    const auto cinque = [](double v) { return QString::number(std::round(v * 1e5) / 1e5, 'f', 5); };
    riscrittura::Riscrivi(
        r,
        [&](const QStringList &v) -> std::optional<QStringList> {
            const auto it = periodi.constFind(v.value(0));
            // Both figures must be above zero. This avoids a division by zero days and sends a pdr
            // without measured use to the client's own figure.
            if (it != periodi.constEnd() && it->first > 0 && it->second > 0) {
                const double giornaliero = std::round(it->second / it->first * 1e5) / 1e5;
                // The yearly use comes from the rounded daily one and is cut, not rounded: 100
                // units in 200 days give 0.50000 a day and 182 a year, from 182.5.
                return QStringList{QString::number(qlonglong(giornaliero * 365)), cinque(giornaliero)};
            }
            // QString counts from 0, so mid(412, 10) reads the field that SQL calls extra(413,
            // 10).
            const QString testo = Fuzioni::TXTNUM(Fuzioni::Trim(v.value(1).mid(412, 10)));
            const double ca = testo.toDouble();
            // A text that is not a number converts to 0 and stops here. Other supply types have no
            // fallback either, so they get figures from the readings alone.
            if (ca <= 0 || (tipo != "E" && tipo != "M"))
                return std::nullopt;
            // The yearly text is passed on as read, and only the daily use is calculated. A yearly
            // 730 gives 2.00000 a day for type E and, since half is taken, 1.00000 for type M.
            return QStringList{testo, cinque(tipo == "E" ? ca / 365 : ca * 0.5 / 365)};
        },
        p.barra);
}

Blocco gambruzi()
{
    // Both clients share the steps up to the notice card. The last step then stops for XEV_2021,
    // and also for ACQUE_GAMBRUZI_2020 when the installation is not BASE.
    return {{"ACQUE_GAMBRUZI_2020", "XEV_2021"},
            {Su("fornitura='A', letmin=PREC, letmax='99999999'"), prefissoVia(), dataPrecedenteConBarre(),
             CartelloPreavviso(Filtro::File), Passo([](PassoFinale &p) {
                 if (appalto(p).ente_nome.toUpper() != "ACQUE_GAMBRUZI_2020" || main_prg::Azienda != "BASE")
                     return;
                 // These steps are run by hand because the choice of client is made inside a code
                 // step, when p is known, and not while the list is being built.
                 for (const Passo &q : barratoDopoBarra())
                     p.Esegui(Testo(q.istruzione, p));
                 // The reset comes before consumoDiPeriodo. The other way round it would wipe the
                 // figures just calculated.
                 p.Esegui(Testo(Su("consumo_annuo=0, consumo_gg=0"), p));
                 consumoDiPeriodo(p);
             })}};
}

Passo minimoMassimo()
{
    // Wrapped in a code step so that table, filter and progress bar are taken from the run in
    // progress, not when the list is built.
    return Passo([](PassoFinale &p) { Fuzioni::CreaMinimoMassimo(p.tabella, p.FiltroLavorazione(), p.barra); });
}

QList<Blocco> primaParte()
{
    // Days from the raw date at 314 to the previous reading, positive when the previous reading is
    // the later one. VEMBO_2021 divides by it only when it is above 0: a consumo_gg of 150 over
    // 300 days gives 182.5 a year, truncated to 182.
    const QString giorni =
        "datediff(" + data("data_lettura_precedente_ente") + "," + data("replace(x(314,10),'-','/')") + ")";
    // Two-digit years, as the client writes them at 304 and in the previous reading's date.
    const auto annoCorto = [](const QString &t) {
        // "31/12/19" becomes "19-12-31", which MySQL reads as 2019-12-31. As only the last two
        // characters serve as the year, "31/12/2019" gives the same result.
        return "concat(right(" + t + ",2),'-',substring(" + t + ",4,2),'-',left(" + t + ",2))";
    };
    const QString giorniTulb =
        "datediff(" + annoCorto("data_lettura_precedente_ente") + "," + annoCorto("x(304,10)") + ")";
    // Three clients share these steps. ubicazione is copied to locazione, where it has a digit,
    // before the next step empties it, so those two must not be swapped. Zone and page come from
    // one raw code: "012003400" at 211 gives zone "012" and page "003400".
    QList<Passo> gostra2017{CivicoConSpazio(),
                            Su("locazione=ubicazione", "ubicazione regexp '[0-9]'"),
                            Su("ubicazione=''"),
                            Su("zona=if(tx(211,20) regexp '[0-9]',left(tx(211,20),3),0), "
                               "pagina=if(tx(211,20) regexp '[0-9]',left(tx(214,6),6),0)"),
                            Passo([](PassoFinale &p) {
                                // ACQUE_DEL_DORSEDO keeps the meter state it was staged with. The
                                // other two clients sharing the list take it from the word at 121.
                                if (appalto(p).ente_nome.toUpper() != "ACQUE_DEL_DORSEDO")
                                    p.Esegui(Testo(Su("stato_contatore=if(tx(121,6)='Attivo','A','C')"), p));
                            }),
                            minimoMassimo(),
                            Passo([](PassoFinale &p) {
                                if (appalto(p).ente_nome.toUpper() == "ACQUETORSIE")
                                    p.Esegui(Testo(CartelloPreavviso(Filtro::File), p));
                            })};
    QList<Passo> bimla{prefissoVia(), dataPrecedenteConBarre()};
    bimla << barratoDopoBarra();
    // consumo_gg serves here as the allowance above the previous reading, so it has to be worked
    // out before the next step sets consumo_annuo to 0. With PREC 1000 and a yearly use of 200 it
    // becomes 300, and letmax 1300. Without digits in either value, letmax stays open at 99999999.
    bimla << CartelloPreavviso(Filtro::File)
          << Su("consumo_gg=if(trim(consumo_annuo) regexp '[0-9]',round(trim(consumo_annuo)*1.5,4),0)")
          << Su("fornitura='A', consumo_annuo=0, " + MinimoSolito +
                ", letmax=if(trim(consumo_gg) regexp '[0-9]' and trim(PREC) regexp '[0-9]',"
                "round(cast(PREC as unsigned)+consumo_gg,4),99999999)");

    return {
        {{"DREVONILA"}, {SuFile("fornitura='G'")}},
        {{"WEJ"}, {SuFile(VirgolaDecimale)}},
        {{"MULSTRANE"},
         {Su("acc=if(tx(297,3)='ACC','A',if(tx(297,4)='NACC','N','P'))"),
          Su("stato_contatore=if(upper(tx(331,8))='APERTO','A','C')")}},
        {{"TIBO_AM"}, {Su("fornitura='A'")}},
        {{"TIBO_ACQUA"}, {Passo([](PassoFinale &p) {
             // The same client sends two record layouts, told apart by the installation. Outside
             // VESK the supply is fixed and the closed flag sits at 227; in VESK the supply comes
             // from a code and the flag sits at 232.
             if (main_prg::Azienda != "VESK") {
                 p.Esegui(Testo(Su("fornitura='A'"), p));
                 p.Esegui(Testo(Su("stato_contatore=if(upper(tx(227,2))='SI','C','A')"), p));
                 return;
             }
             // One update for each code, each limited to its own rows: "13" at 134 gives E. A row
             // with a code outside this list keeps the fornitura it already has.
             for (const auto &[codice, fornitura] : {std::pair{"10", "G"}, {"11", "A"}, {"13", "E"}, {"14", "T"}})
                 p.Esegui(
                     Testo(Su(QString("fornitura='") + fornitura + "'", QString("tx(134,2)='") + codice + "'"), p));
             p.Esegui(Testo(Su("ubicazione=tx(152,5)"), p));
             p.Esegui(Testo(Su("stato_contatore=if(upper(tx(232,2))='SI','C','A'), data_inizio=tx(162,10), "
                               "data_fine=tx(172,10), base_di_computo=tx(202,30)"),
                            p));
         })}},
        {{"BIMLA ACQUE"}, bimla},
        gambruzi(),
        {{"VEMBO_2021"},
         {Su("fornitura='A', letmin=PREC, letmax='99999999'"), prefissoVia(), dataPrecedenteConBarre(),
          Su("consumo_annuo=if(consumo_gg regexp '[0-9]' and trim(data_lettura_precedente_ente)<>'' and "
             "tx(314,10)<>'' and " +
             giorni + ">0,truncate((consumo_gg/" + giorni + ")*365,0),0)")}},
        {{"CENTRO_GOSTRA_SERVIZI"},
         {Su("fornitura='A'"), CivicoConSpazio(), Su("stato_contatore=if(stato_contatore='A','A','C')"),
          minimoMassimo()}},
        {{"CENTRO_GOSTRA_SERVIZI2017", "ACQUE_DEL_DORSEDO", "ACQUETORSIE"}, gostra2017},
        {{"BRISVATO"},
         {Su("letmin=replace(replace(letmin,',',''),'.',''), letmax=replace(replace(letmax,',',''),'.',''), "
             "fornitura='A'"),
          Su("stato_contatore=if(tx(132,2)='00','A','C')"),
          Su("data_lettura_precedente_ente=if(tx(138,10)='','',replace(x(138,10),'.','/'))"),
          Su("PREC=if(tx(148,36)='','',replace(tx(148,36),'.',''))")}},
        {{"TEST"},
         {SuFile("fornitura='A'"), SuFile("matricola_radio=''", "matricola_radio='meccanico'"),
          SuFile("chiave_decriptazione=''", "chiave_decriptazione='meccanico'")}},
        {{"WUQ"}, {SuFile("anno=x(167,4)")}},
        {{"MELVOTANA"}, {SuFile("modalita_preavviso=4")}},
        {{"JEB"}, {SuFile("fornitura='E'")}},
        {{"JEB_2020"}, {SuFile("fornitura='E'")}},
        {{"GURLOP2016", "GURLOP2016_PTZ"},
         {Su("data_inizio=if(trim(data_inizio)<>'',concat(right(data_inizio,4),'/',substring(data_inizio,4,2),'/',"
             "left(data_inizio,2)),''), data_fine=if(trim(data_fine)<>'',concat(right(data_fine,4),'/',"
             "substring(data_fine,4,2),'/',left(data_fine,2)),'')"),
          SuFile("letmin=cast(PREC as unsigned)+cast(letmin as unsigned)"),
          SuFile("letmax=cast(PREC as unsigned)+cast(letmax as unsigned)")}},
        {{"SOMBREL", "SOMBREL_WUQ"},
         {SuFile("stato_contatore=if(trim(utente)='','C','A')"), SuFile("utente='CESSATO'", "trim(utente)=''"),
          Passo([](PassoFinale &p) {
              // In these three installations only supply type S gets coordinates. The return
              // leaves this step alone; the remaining steps of the block still run.
              if (p.tipo_fornitura != "S" && QStringList{"XZ", "XZ_TEST", "XZ_PROD"}.contains(main_prg::Azienda))
                  return;
              // Both values share one raw field split at ";": "45.12;9.34" gives latitude 45.12
              // and longitude 9.34. An empty field clears both columns.
              p.Esegui(Testo(SuFile("latitudine=if(tx(180,50)='','',substring_index(x(180,50),';',1)), "
                                    "longitudine=if(tx(180,50)='','',substring(x(180,50),locate(';',x(180,50))+1))"),
                             p));
              // Gives the coordinates a decimal comma, so 45.12 becomes 45,12, and drops any ";"
              // left in the text. Empty values are skipped.
              for (const char *c : {"latitudine", "longitudine"}) {
                  const QString col = c;
                  p.Esegui(Testo(SuFile(col + "=replace(" + col + ",'.',',')", "trim(" + col + ")<>''"), p));
                  p.Esegui(Testo(SuFile(col + "=replace(" + col + ",';','')", "trim(" + col + ")<>''"), p));
              }
          }),
          SuFile("acc='N'", "acc='I'"), SuFile("acc='N'", "acc='E'"), SuFile("base_di_computo=x(15,8)"),
          CartelloPreavviso(Filtro::File), SuFile("modalita_preavviso=0", "upper(trim(utente))='CESSATO'")}},
        {{"MELBUR", "TULB_2014", "TULB_TP"},
         {Su("data_lettura_precedente_ente=replace(data_lettura_precedente_ente,'-','/'), " + MinimoSolito +
             ", letmax=99999999"),
          // A day count of 0 (or no date) leaves the yearly use as the client sent it.
          Su("consumo_annuo=cast(cast(consumo_annuo/" + giorniTulb + " as decimal(12,8))*365 as unsigned)",
             giorniTulb + ">0"),
          Su("indirizzo=trim(concat(if(locate(' ',tx(114,100))>0,substring_index(tx(114,100),' ',1),''),' ',"
             "indirizzo))"),
          Passo([](PassoFinale &p) {
              const QString chiave = appalto(p).ente_nome.toUpper();
              // The day count and the address steps above are common to the three clients; from
              // here the notice rules differ. MELBUR has rules for type M alone and never reaches
              // the e-mail part.
              if (chiave == "MELBUR") {
                  if (p.tipo_fornitura != "M")
                      return;
                  // The reset must come first, since the next two updates look for rows at 0. A
                  // row flagged N at 458 with acc N or P therefore ends at 4, while one with
                  // another acc stays at 0.
                  p.Esegui(Testo(Su("modalita_preavviso=0", "tx(458,1)='N'"), p));
                  p.Esegui(Testo(Su("modalita_preavviso=4", "acc='N' and modalita_preavviso=0"), p));
                  p.Esegui(Testo(Su("modalita_preavviso=4", "acc='P' and modalita_preavviso=0"), p));
                  return;
              }
              p.Esegui(Testo(Su("modalita_preavviso=0", "tx(488,1)='N'"), p));
              // The address of the client's notice e-mails; none set, no e-mail notice.
              const QString posta = impostazione("email_preavviso_tulb").trimmed();
              if (posta.isEmpty())
                  return;
              const QString righe = "acc in ('P','N') and modalita_preavviso=0";
              // Only rows still without a notice mode are changed, which is why the reset on the
              // flag at 488 runs before. The address is bound as a value, so a quote inside it
              // cannot break the statement.
              EseguiConValori(p, Su("contatto_preavviso=?, modalita_preavviso=2", righe), {posta});
          })}},
        {{"BOVINTA_ENERGIA_2022"},
         {Su("letmin=if(" + cifraPrec + ",PREC+tx(288,4),0)"),
          Su("letmax=if(" + cifraPrec + ",PREC+tx(292,4),99999999)"),
          Su("stato_contatore=if(x(252,6)='attivo','A','C')")}},
        {{"BOVINTA_ENERGIA"},
         {Su("indirizzo='', " + MinimoSolito + ", letmax=99999999"),
          Unito("join stradario_normalizzato s on s.codice_h2o=tx(89,10)",
                "t.indirizzo=if(trim(s.descrizione_completa)='','',s.descrizione_completa)",
                "t.fornitura='A' and trim(t.indirizzo)=''"),
          Unito("join stradario_normalizzato s on s.codice_gas=tx(89,10)",
                "t.indirizzo=if(trim(s.descrizione_completa)='','',s.descrizione_completa)",
                "t.fornitura='G' and trim(t.indirizzo)=''"),
          Su("perc_min=if(x(109,10) regexp '[0-9]',abs(tx(109,10)),0), "
             "perc_max=if(x(119,10) regexp '[0-9]',abs(tx(119,10)),0)")}},
        {{"PELGASTRA", "PELGASTRA_2020"},
         {Su("note=concat('(Progr:',tx(187,10),') ','F',tx(158,2),' - C',tx(160,2))"), SuProgressivo(MinimoSolito),
          Passo([](PassoFinale &p) {
              // The two clients differ only in this: PELGASTRA gets no notice card.
              if (appalto(p).ente_nome.toUpper() == "PELGASTRA_2020")
                  p.Esegui(Testo(CartelloPreavviso(Filtro::File), p));
          })}},
    };
}

// The text the user types for a block, or nothing when cancelled or blank.
std::optional<QString> chiedi(const QString &titolo, const QString &testo)
{
    const ui::Answer a = ui::input(titolo, testo);
    if (!a.accepted || a.text.trimmed().isEmpty())
        return std::nullopt;
    // The blank test trims, but the text goes back as typed, so blanks around it become part of
    // the value the caller searches for.
    return a.text;
}

QList<Passo> indirizzoAccessoUbicazione()
{
    // Cuts the street at its first comma, so "VIA ROMA, 10" becomes "VIA ROMA". In the access
    // step, a word other than the two listed, or none, gives P.
    return {Su("indirizzo=substring_index(indirizzo,',',1)", "locate(',',indirizzo)>0"),
            Su("acc=case tx(78,13) when 'INACCESSIBILE' then 'N' when 'ACCESSIBILE' then 'A' else 'P' end"),
            Su("ubicazione=x(92,26)")};
}

// Zone, book or page from a short numeric raw field.
QString breve(const QString &colonna, int posizione)
{
    // The field is ten wide, but a value counts only with fewer than six characters and at least
    // one digit. "00012" gives 12, while "123456" or a blank gives 0.
    const QString c = "tx(" + QString::number(posizione) + ",10)";
    return colonna + "=if(char_length(" + c + ")<6 and " + c + " regexp '[0-9]',cast(" + c + " as unsigned),0)";
}

// Compared in upper case, so "Aperto" matches as well. An unknown or blank word empties the state
// instead of keeping the old one.
const QString statoAperto = "stato_contatore=case upper(tx(26,20)) when 'APERTO' then 'A' when 'CHIUSO' then 'C' "
                            "when 'SWITCH' then 'S' else '' end";

Passo giorniDopoLettura()
{
    return Passo([](PassoFinale &p) {
        // A type other than M or E gives 0 days and leaves data_inizio untouched. For type M, a
        // reading of 10/01/2023 plus 90 days gives 2023-04-10.
        const int giorni = p.tipo_fornitura == "M" ? 90 : p.tipo_fornitura == "E" ? 150 : 0;
        if (giorni > 0)
            p.Esegui(Testo(Su("data_inizio=date_format(" + data("data_lettura_precedente_ditta") + "+interval " +
                              QString::number(giorni) + " day,'%Y-%m-%d')"),
                           p));
    });
}

// 7OKUR_CSV: address, access and place, then the diagnostics mark the operator asks for.
QList<Passo> okur()
{
    QList<Passo> passi = indirizzoAccessoUbicazione();
    passi << Su("toponomastica=x(125,8), data_fine=x(125,8)") << Passo([](PassoFinale &p) {
        // The question opens while the step runs, after the columns above are already written.
        // Cancelling just skips the mark. The typed text may stand anywhere in matricola.
        if (const auto sigla =
                chiedi("Diagnostica", "Indicare la sigla riportata nella matricola, lasciare vuoto per nessuna "
                                      "diagnostica"))
            EseguiConValori(p, Su("portata='DIAG'", "instr(matricola,?)>0"), {*sigla});
    });
    return passi;
}

// VOLPU: address, access and place, then the supply points already loaded in the annual work order
// the operator names.
QList<Passo> volpu()
{
    QList<Passo> passi = indirizzoAccessoUbicazione();
    passi << Passo([](PassoFinale &p) {
        // The operator is asked only for supply type S; for the others the block ends with the
        // shared steps.
        if (p.tipo_fornitura != "S")
            return;
        // Marks the rows whose pdr has a reading under the given progressivo. Without an answer no
        // row is marked and the import goes on.
        if (const auto lavorazione = chiedi("Inserire la lavorazione",
                                            "L'importazione delle sw di 7oKUR prevede che venga indicata la "
                                            "lavorazione delle annuali nella quale cercare le utenze già caricate."))
            EseguiConValori(
                p,
                Su("profilo_di_prelievo='XXX'",
                   "t.pdr in (select l.pdr from letture l where l.progressivo=?) and " + ChiaveValida("t.pdr")),
                {*lavorazione});
    });
    return passi;
}

// KINU, FRUSMALTE, MIRBO and the others of the block: the last words of street and house number, the
// letter after "/", and per client its dates or its band.
QList<Passo> kinu()
{
    // The letter has to be read before the number is cut, because the cut removes it from civico.
    // "10/A" gives barrato "A" and then civico "10"; "10/2/A" splits at the last slash, giving "A"
    // and "10/2".
    QList<Passo> passi{UltimaParolaCivico(), UltimaParolaIndirizzo()};
    passi << Su("barrato=if(locate('/',civico)>0,trim(substring_index(civico,'/',-1)),'')")
          << Su("civico=if(locate('/',civico)>0,left(civico,char_length(civico)-char_length(substring_index(civico,'/',"
                "-1))-1),civico)")
          << Passo([](PassoFinale &p) {
                 const QString chiave = appalto(p).ente_nome.toUpper();
                 // Calls the code inside the ready-made step directly, so the dates are set for
                 // this client alone although the list is shared.
                 if (chiave == "ACQUE_SORVANTI")
                     giorniDopoLettura().codice(p);
                 // A missing contact at 33 adds the warning to the alert already there, while a
                 // contact present empties the alert. The upper limit is PREC plus the number at
                 // 3: 1200 and "000300" give 1500, and without digits in both it stays open at
                 // 99999999.
                 if (QStringList{"KINU", "FRUSMALTE", "MORZ_ACQUE"}.contains(chiave))
                     p.Esegui(Testo(Su("alert=if(tx(33,50)='',concat(ifnull(alert,''),'ATTENZIONE, manca il contatto "
                                       "del cliente!\\n'),''), " +
                                       MinimoSolito + ", letmax=if(" + cifraPrec +
                                       " and x(3,6) regexp '[0-9]',PREC+cast(tx(3,6) as unsigned),99999999)"),
                                    p));
             });
    return passi;
}

// The band from the yearly consumption and the factors at the two positions of the raw record.
QString bandaConsumo(int pMin, int pMax)
{
    // Builds one limit: PREC plus the yearly use times a three-character factor, without decimals.
    // With PREC 1000, a use of 200 and a factor "1.5" the result is 1300. If one of the three has
    // no digit, the given default is used instead.
    const auto lato = [](int pos, const QString &altrimenti) {
        const QString e = "x(" + QString::number(pos) + ",3)";
        return "if(consumo_annuo regexp '[0-9]' and " + e + " regexp '[0-9]' and " + cifraPrec +
               ",truncate(PREC+consumo_annuo*" + e + ",0)," + altrimenti + ")";
    };
    // Returns a bare list of assignments with no closing comma, so that a caller can add further
    // columns after it.
    return "barrato=replace(barrato,'/',''), letmin=" + lato(pMin, "0") + ", letmax=" + lato(pMax, "9999999999");
}

// NORB and its family: band and address, the coordinates with their decimal comma, and for all but
// NORB the street codes, the notice sign and the quotes the client writes as "^".
Passo norb()
{
    return Passo([](PassoFinale &p) {
        const QString chiave = appalto(p).ente_nome.toUpper();
        // The block has already set letmin to 0 and letmax to 99999999 when this runs, so it must
        // stay after that step.
        Fuzioni::CreaMinimoMassimoEIndirizzo(p.tabella, chiave, p.FiltroLavorazione(), p.barra);
        // These are positions in the contract table, not contract ids, so adding or moving entries
        // before them changes which contracts match.
        if (main_prg::Azienda == "GPS" && p.indice_appalto >= 11 && p.indice_appalto <= 13)
            for (const char *c : {"latitudine", "longitudine"}) {
                const QString col = c;
                // Assumes two digits before the comma and keeps the last seven as decimals:
                // "451234567" becomes "45,1234567".
                p.Esegui(Testo(
                    Su(col + "=concat(left(" + col + ",2),',',right(" + col + ",7))", "trim(" + col + ")<>''"), p));
            }
        if (chiave == "NORB")
            return;
        for (const char *c : {"latitudine", "longitudine"}) {
            const QString col = c;
            // Here the whole part may have a different length, since everything before the last
            // seven digits is kept: "91234567" becomes "9,1234567". The condition skips values
            // that already have a comma, such as those from the loop above. A value without digits
            // is emptied.
            p.Esegui(Testo(Su(col + "=if(" + col + " regexp '[0-9]',concat(left(" + col + ",char_length(" + col +
                                  ")-7),',',right(" + col + ",7)),'')",
                              "locate(','," + col + ")=0"),
                           p));
        }
        // Zone and book are the two halves of the seven-character code kept in toponomastica:
        // "0012003" gives zone "0012" and book "003". A half whose test finds no digit becomes 0.
        p.Esegui(Testo(Su("toponomastica=tx(9,7), zona=if(tx(9,4) regexp '[0-9]',x(9,4),0), "
                          "libro=if(tx(13,1) regexp '[0-9]',x(13,3),0)"),
                       p));
        p.Esegui(Testo(CartelloPreavviso(), p));
        // Four quotes are SQL for a text holding one apostrophe, so "DELL^ORTO" becomes
        // "DELL'ORTO".
        p.Esegui(Testo(Su("indirizzo=replace(indirizzo,'^',''''), comune=replace(comune,'^',''''), "
                          "localita=replace(localita,'^','''')"),
                       p));
    });
}

QList<Blocco> secondaParte()
{
    // Used by BRUK, which first gives every row locazione 383 and then takes it back where
    // ubicazione is empty or contains XX. That must happen before its next step turns XX into YY,
    // or those rows would no longer be found.
    const QString senzaLocazione = "locazione=0";

    // In TIBO letmax goes first because it compares the two limits as the client sent them; equal
    // values mean an open upper limit. Only then is PREC added to letmin. With PREC 1000, limits
    // 10 and 300 become 1010 and 1300.
    return {
        {{"FRASPEL"},
         {Su("data_lettura_precedente_ente=concat(x(131,2),'/',x(129,2),'/',x(125,4))"),
          Su("letmin=if(tx(133,5)='',PREC,PREC+tx(133,5))"), Su("letmax=if(tx(138,5)='','99999999',PREC+tx(138,5))")}},
        {{"TIBO"},
         {SuFile("letmax=if(letmin=letmax,'99999999',cast(PREC as unsigned)+cast(letmax as unsigned))"),
          SuFile("letmin=cast(PREC as unsigned)+cast(letmin as unsigned)")}},
        {{"TIBO_GAS"},
         {Su("codice_utente=right(pdr,8), note=tx(211,16), stato_contatore=if(tx(264,8)='attivo','A','C')"),
          Su("matricola_correttore='#123#'", "tx(263,1)='Z' and matricola_correttore=''"), Su("latitudine=tx(366,12)"),
          Su("longitudine=tx(378,12)")}},
        {{"7OKUR_CSV"}, okur()},
        {{"VOLPU"}, volpu()},
        {{"NORB", "NORB2017", "ILVO VASTRONE 2017"}, {Su("fornitura='A', letmin='0', letmax='99999999'"), norb()}},
        {{"SULVADORIMO"}, {Su("fornitura='G', PREC=replace(replace(PREC,',',''),'.','')")}},
        {{"VOLGRA_2"},
         {Su("fornitura='A', indirizzo=if(locate(',',indirizzo)>0,substring_index(indirizzo,',',1),indirizzo), "
             "data_fine=if(tx(287,10)<>'',concat(x(293,4),x(290,2),x(287,2)),''), "
             "profilo_di_prelievo=if(tx(297,30)<>'',concat(x(303,2),'-',x(314,2)),''), "
             "fascia_oraria=profilo_di_prelievo"),
          Su("data_fine='', profilo_di_prelievo=''", "tx(286,1)=''")}},
        {{"DELSUR", "CUPSA_VIMBROSCA", "GRAVELSIO"}, {SuFile("fornitura='G'"), Su(breve("zona", 16)), Su(statoAperto)}},
        {{"DRASSEL"},
         {SuFile("matricola=x(151,20)", "matricola=''"), Passo([](PassoFinale &p) {
              // One client name covers several contracts here, so the choice goes by contract id.
              // An id outside 4 to 8 keeps its fornitura, and only 5 and 6 read zone, book, page
              // and meter state from the raw record.
              const int id = appalto(p).appalto_id;
              if (id == 5 || id == 6) {
                  p.Esegui(Testo(SuFile("fornitura='G'"), p));
                  for (const QString &s : {breve("zona", 16), breve("libro", 26), breve("pagina", 36), statoAperto})
                      p.Esegui(Testo(Su(s), p));
              } else if (id == 7 || id == 8) {
                  p.Esegui(Testo(SuFile("fornitura='E'"), p));
              } else if (id == 4) {
                  p.Esegui(Testo(SuFile("fornitura='F'"), p));
              }
          })}},
        {{"WIB"}, {Su("provincia='LO', fornitura='A'")}},
        {{"BRUK"},
         {Su("provincia='VR', locazione=383"),
          Su(senzaLocazione, "ubicazione like '%XX%' or ubicazione like '%xx%' or ubicazione=''"),
          Su("ubicazione=replace(ubicazione,'XX','YY')"),
          Su("matricola_correttore=if(x(275,10) regexp '[0-9]' and x(285,10) regexp '[0-9]' and x(295,10) regexp "
             "'[0-9]','123','')",
             "fornitura='G'"),
          Su(VirgolaDecimale)}},
        {{"COMUNE_GESMALDORO"},
         {UltimaParolaCivico(), Su("fornitura='A', comune='Gesmaldoro', localita='Gesmaldoro', stato_contatore='A'"),
          UltimaParolaIndirizzo()}},
        {{"ACQUE_SORVANTI_2019"},
         {Istruzione{"acc=case x(142,1) when '1' then 'A' when '2' then 'N' when '3' then 'P' else '' end",
                     {},
                     Filtro::Lavorazione,
                     {},
                     "importazione_letture"},
          Su("stato_contatore=if(tx(176,6)='attivo','A','C')"),
          Su("data_lettura_precedente_ente=concat(x(188,2),'/',x(186,2),'/',x(182,4))"), giorniDopoLettura()}},
        {{"KINU", "FRUSMALTE", "MIRBO", "MORZ_ACQUE", "FERD_ACQUA", "FERD_GAS", "ACQUE_SORVANTI"}, kinu()},
        {{"ASM_TOMBRASI"}, {Passo([](PassoFinale &p) {
             // The choice goes by the contract's own fornitura_id, not by the supply type of the
             // run. A and G get the band alone, E also a label from the code at 35, and other
             // letters change nothing.
             const QString f = appalto(p).fornitura_id;
             if (f == "A" || f == "G")
                 p.Esegui(Testo(SuProgressivo(bandaConsumo(88, 91)), p));
             else if (f == "E")
                 p.Esegui(Testo(SuProgressivo(bandaConsumo(88, 91) +
                                              ", toponomastica=case x(35,2) when 'EA' then 'ATTIVA' when 'ER' then "
                                              "'REATTIVA' when 'ES' then 'PUNTA' else '' end"),
                                p));
         })}},
        {{"BRUMEZ_APS_GAS", "BRUMEZ_APS_ACQUA", "BELLORINO"}, {}},
        {{"GRAVUNDO", "PLOSEVANDA_GAS"}, {Passo([](PassoFinale &p) {
             const QString f = appalto(p).fornitura_id;
             if (f == "G") {
                 // Removes thousands separators, so "1.234" becomes 1234, before the last step of
                 // this branch sets the limits.
                 p.Esegui(Testo(SuProgressivo("PREC=replace(replace(PREC,'.',''),',','')"), p));
                 // The two raw parts can reach 141 characters with the blank between them, so the
                 // joined address is cut to 100.
                 p.Esegui(Testo(SuProgressivo("indirizzo=trim(left(concat(tx(121,40),' ',tx(161,100)),100))"), p));
                 p.Esegui(Testo(Su("ordine_utenti=if(tx(1,20) regexp '[0-9]',tx(1,20),0)"), p));
                 p.Esegui(Testo(Su(MinimoSolito + ", letmax=99999999"), p));
             } else if (f == "A") {
                 // Adds to the name already staged, so running this step twice on the same rows
                 // would append the second part again.
                 p.Esegui(Testo(Su("comune='QUERLANO', utente=concat(trim(utente),' ',tx(11,50))"), p));
                 p.Esegui(Testo(Su("ordine_utenti=x(1,10)"), p));
                 // This extraction does not go through p.Esegui, so its result is handed to
                 // p.Conta here.
                 p.Conta(Funzioni_Enti::EstraiCivicoDaIndirizzo(p.tabella, p.FiltroLavorazione()));
             }
         })}},
        {{"QEJ"},
         {Su("fornitura='G'"), Su("note=concat(tx(49,100),' ',tx(149,10),tx(159,5))"),
          Su("matricola_correttore=if(tx(164,26)='Con Correttore Volumetrico','123','')")}},
        {{"ACQUE_SOSTITUZIONI", "ACQUE_SOSTITUZIONI_DUVO", "ACQUE_SOSTITUZIONI_VUX", "ACQUE_SOSTITUZIONI_SONTREVI",
          "ACQUE_SOSTITUZIONI_GPS"},
         {Su("fornitura='A', utente=concat(tx(144,30),' ',tx(174,30)), cifre=x(211,1)"),
          Su("civico=''", "tx(213,50)<>''"), Su("interno=''", "tx(213,50)<>''"), Su("scala=''", "tx(213,50)<>''"),
          Su("piano=''", "tx(213,50)<>''"), Su("indirizzo=tx(213,50)", "tx(213,50)<>''"),
          Su("data_lettura_precedente_ente=ifnull(date_format(" + data("data_lettura_precedente_ente") +
             ",'%d/%m/%Y'),data_lettura_precedente_ente)"),
          Su("codice_sblocco=right(matricola,4)")}},
        {{"ACQUE_LETTURE", "ACQUE_LETTURE_TUTELA"},
         {Passo([](PassoFinale &p) {
              // Runs before the next step fills blank addresses from the raw record. Those rows
              // bring their number and letter in separate fields, and so are not split by this
              // extraction.
              p.Conta(Funzioni_Enti::EstraiCivicoDaIndirizzo(p.tabella, p.FiltroLavorazione()));
          }),
          Su("civico=tx(166,10), barrato=tx(176,10), indirizzo=tx(66,100)", "trim(indirizzo)=''"),
          Su("data_lettura_precedente_ente=replace(x(380,10),'.','/'), " + VirgolaDecimale),
          Su("flag_contatore_padre=if(x(400,1)='X',1,0), flag_contatore_figlio=if(trim(x(400,1))='',1,0)"),
          Su("data_inizio=if(tx(270,10)='','',x(270,10))"), Passo([](PassoFinale &p) {
              // The meter types' default keys are installation settings, bound, never in a log line.
              const QList<std::pair<QString, QString>> chiavi{
                  {"DIEHL0001", impostazione("chiave_predefinita_diehl0001", "C4E917B05F83D6A027591FBDCEAF8E4B")},
                  {"MADDALENA0001",
                   impostazione("chiave_predefinita_maddalena0001", "85FA3917C06E29047315B3806D2AF497")}};
              // One update for each meter type in the list. Rows with another type at 391 keep the
              // value they have.
              for (const auto &[tipo, chiave] : chiavi)
                  EseguiConValori(p, Su("chiave_decriptazione=?", "tx(391,20)='" + tipo + "'"), {chiave});
          })}},
    };
}

} // namespace

QList<Blocco> SecondoGruppo()
{
    // The order of the joined list is the order of the blocks, so where a new block is inserted
    // matters. The list is built anew at each call.
    QList<Blocco> b = primaParte();
    b << secondaParte();
    return b;
}

} // namespace regole
