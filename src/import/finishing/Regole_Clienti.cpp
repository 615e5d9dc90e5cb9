/*
 * Turns client blocks written as data into UPDATE statements and runs them on the staged rows.
 * Testo joins table, joins, assignments and row filter into one text, and Espandi then replaces
 * the short notation with columns and values of the current run. Esegui walks the steps of a block
 * in order, so a later step sees what an earlier one wrote. RegistraRegoleClienti hands the blocks
 * to the finishing step, which calls them back with its own state. The remaining functions build
 * statements that several blocks share.
 */
#include "import/finishing/Regole_Clienti.h"

#include "import/run/Copia_Letture.h"

#include "shared/Interruzioni.h"
#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QRegularExpression>

namespace regole {

const QString BandaAperta = "letmin=if(PREC regexp '[0-9]',PREC,0), letmax=99999999";
// With PREC 1200, letmin 50 and letmax 300 the band becomes 1250 to 1500. It reads and overwrites
// the same two columns, so running it twice would add PREC twice.
const QString BandaSommata = "letmin=if(PREC regexp '[0-9]' and letmin regexp '[0-9]',PREC+letmin,0), "
                             "letmax=if(PREC regexp '[0-9]' and letmax regexp '[0-9]',PREC+letmax,99999999)";
const QString VirgolaDecimale = "latitudine=replace(latitudine,'.',','), longitudine=replace(longitudine,'.',',')";
const QString MinimoSolito = "letmin=if(PREC regexp '[0-9]',PREC,0)";

Istruzione CartelloPreavviso(Filtro f)
{
    // Only rows with neither channel nor contact take mode 4, so this belongs after the steps that
    // look for a contact.
    return Su("modalita_preavviso=4", "acc in ('N','P') and modalita_preavviso=0 and ifnull(contatto_preavviso,'')=''",
              f);
}

QList<Passo> CivicoDopoVirgola(const QString &separatore)
{
    // The first statement fills civico and the second uses it to cut the street: with ", " as
    // separator, "VIA ROMA, 12" gives civico "12" and indirizzo "VIA ROMA". Without the separator
    // civico is emptied and the street stays whole.
    const QString s = Fuzioni::TraApici(separatore);
    return {Su("civico=if(locate(" + s + ",indirizzo)>0,trim(substring(indirizzo,locate(" + s + ",indirizzo)+1)),'')"),
            Su("indirizzo=replace(indirizzo,concat(" + s + ",civico),'')")};
}

// Each statement needs the one before: "VIA ROMA 12B" gives civico "12B", then indirizzo "VIA
// ROMA", then barrato "B", and only at the end is civico reduced to 12.
QList<Passo> CivicoUltimaParola(Filtro f)
{
    // Only the final word goes: "VIA 2 GIUGNO 2" keeps the "2" of its name.
    return {Su("civico=if(locate(' ',trim(indirizzo))>0,substring_index(trim(indirizzo),' ',-1),'')", {}, f),
            Su("indirizzo=if(civico<>'',trim(left(trim(indirizzo),char_length(trim(indirizzo))-char_length(civico))),"
               "trim(indirizzo))",
               {}, f),
            Su("barrato=replace(civico,cast(cast(civico as unsigned) as char),'')", {}, f),
            Su("civico=if(civico='','',cast(civico as unsigned))", {}, f)};
}

Istruzione LocalitaDelFile()
{
    // The subquery reads just the import's files, and a null locality becomes an empty text.
    return Unito("join (select caricofile_id, ifnull(caricofile_localita,'') as loc from caricofile where $FILE) c "
                 "on c.caricofile_id=t.indice_file",
                 "t.comune=c.loc, t.localita=c.loc");
}

Istruzione CivicoConSpazio()
{
    // MySQL assigns from left to right here, so barrato must come first: once civico is shortened,
    // the part after the blank is gone.
    return Su("barrato=if(locate(' ',trim(civico))>0,trim(substring(trim(civico),locate(' ',trim(civico)),7)),''), "
              "civico=if(locate(' ',trim(civico))>0,trim(left(trim(civico),locate(' ',trim(civico)))),civico)");
}

Istruzione UltimaParolaCivico()
{
    // Has to run before UltimaParolaIndirizzo, which removes the word that this one copies.
    return Su("civico=trim(substring_index(indirizzo,' ',-1))");
}

Istruzione UltimaParolaIndirizzo()
{
    return Su("indirizzo=if(locate(' ',indirizzo)>0,left(indirizzo,char_length(indirizzo)-"
              "char_length(substring_index(indirizzo,' ',-1))),'')");
}

Istruzione CodiceVia()
{
    // The casts drop leading zeros: "0012" and "005" give "125", the form in which DecodificaVie
    // then looks the street up.
    return Su("indirizzo=concat(cast(indirizzo as unsigned),cast(comune as unsigned))");
}

Istruzione DecodificaVie(const QString &condizione)
{
    // An inner join, so a code without a description stays in indirizzo as it is.
    return Unito("join tabella_decodifica d on d.codicefile='V' and d.ente_id=t.codice_ente and "
                 "trim(d.codice)=trim(t.indirizzo)",
                 "t.indirizzo=d.descrizione", condizione);
}

Istruzione DataPrecedenteDaExtra()
{
    return Su("data_lettura_precedente_ente=concat(x(199,2),'/',x(197,2),'/',x(193,4))");
}

Istruzione StatoDaExtra()
{
    return Su("stato_contatore=if(tx(89,1)='1','A','C')");
}

Istruzione ConsumoAnnuo(const QString &fattore)
{
    // "00001" and "250" with factor 1 give 1.250*365, stored as 456. The factor is pasted in as
    // SQL text, so a sum would need its own parentheses.
    return Su("consumo_annuo=if(tx(213,5)='','',cast(concat(x(213,5),'.',x(219,3))*" + fattore + "*365 as unsigned))");
}

namespace {

// A slice of the street decoding by sequence, on the work order's number: the import's rows all
// carry it, and the key begins with it.
Istruzione fetta(const QString &sequenze)
{
    Istruzione i = DecodificaVie(sequenze);
    i.filtro = Filtro::Progressivo;
    return i;
}

} // namespace

void DecodificaAFette(Fuzioni::PassoFinale &p)
{
    // Each slice finds its rows by the (progressivo, sequenza) key.
    importazione::ChiaviDellaCorsa(p.tabella);
    MySql::Recordset rs;
    const QString conta = "select count(*) as totale from " + p.tabella + " where " + p.FiltroLavorazione();
    p.istruzioneCorrente = conta;
    if (!MySql::ApriRecordset(1, rs, conta))
        throw interruzioni::Guasto{MySql::UltimoErrore};
    const qint64 n = rs.Eof() ? 0 : rs.Field("totale").toLongLong();
    // 250 rows give two full slices, 1-100 and 101-200, and the closing statement takes everything
    // above 200. Under 100 rows the loop is skipped and that statement does all the work.
    const qint64 fette = n / 100;
    for (qint64 i = 1; i <= fette; ++i) {
        p.testi.Informa("Decodifica vie blocco: " + QString::number(i) + " su " + QString::number(fette) +
                        " su un totale di " + QString::number(n) + " letture");
        p.Esegui(Testo(
            fetta("t.sequenza between " + QString::number(i * 100 - 99) + " and " + QString::number(i * 100)), p));
    }
    // Rows numbered past the count (numbers need not run from 1) are decoded too.
    if (n > 0)
        p.Esegui(Testo(fetta("t.sequenza>" + QString::number(fette * 100)), p));
}

Istruzione RecapitoDaElenco(bool soloSenzaCanale)
{
    return Unito("join raccolta_modalita_preavvisi r on r.codice_utente=t.codice_utente and r.stato=1 and " +
                     Fuzioni::ChiaveValida("t.codice_utente"),
                 "t.modalita_preavviso=r.modalita_preavviso, t.contatto_preavviso=r.recapito",
                 soloSenzaCanale ? "t.modalita_preavviso=0" : QString());
}

Istruzione PrefissoTelefoni()
{
    // The test on the first four characters lets this run again without doubling the prefix.
    return Su("contatto_preavviso=concat('0039',ifnull(contatto_preavviso,''))",
              "modalita_preavviso in (1,3) and left(ifnull(contatto_preavviso,''),4)<>'0039'");
}

Passo Fase(int fase)
{
    return Passo([fase](Fuzioni::PassoFinale &p) { p.fase = fase; });
}

void EseguiConValori(Fuzioni::PassoFinale &p, const Istruzione &i, const QVariantList &valori)
{
    // Values are bound by position in the finished text: those of the join first, then the
    // assignments, then the condition.
    const QString sql = Testo(i, p);
    p.istruzioneCorrente = sql;
    p.Conta(MySql::Esegui(1, sql, valori, "OPERAZIONI_FINALI_SU_FILE_IMPORTATI"));
}

QString Espandi(const QString &testo, const Fuzioni::PassoFinale &p)
{
    // "tx(16,60)" becomes "trim(substring(t.extra,16,60))". The word boundary keeps the second
    // pattern from matching the "x(" inside "tx(".
    static const QRegularExpression tagliato(R"(\btx\((\d+),(\d+)\))");
    static const QRegularExpression pezzo(R"(\bx\((\d+),(\d+)\))");
    QString s = testo;
    s.replace(tagliato, R"(trim(substring(t.extra,\1,\2)))");
    s.replace(pezzo, R"(substring(t.extra,\1,\2))");
    // A plain, case-sensitive replacement anywhere in the text, so no literal in a block may
    // contain PREC in capitals.
    s.replace("PREC", "t.lettura_precedente_ente");
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(p.indice_appalto)];
    s.replace("$ENTE", QString::number(a.ente_id));
    s.replace("$FORN", Fuzioni::TraApici(a.fornitura_id));
    s.replace("$TIPO", Fuzioni::TraApici(p.tipo_fornitura));
    s.replace("$LAV", QString::number(p.lavorazione_id));
    s.replace("$FILE", QString(p.filtro_file).replace("indice_file", "caricofile_id"));
    return s;
}

QString FiltroRighe(Filtro f, const Fuzioni::PassoFinale &p)
{
    // The alias lands only on the first column, so filtro_file has to begin with its column name.
    const QString file = "t." + p.filtro_file;
    switch (f) {
    case Filtro::Soltanto:
        return "t.lavorazione_id=" + QString::number(p.lavorazione_id);
    case Filtro::Lavorazione:
        return "t.lavorazione_id=" + QString::number(p.lavorazione_id) + " and " + file;
    case Filtro::Progressivo:
        return "t.progressivo=" + Fuzioni::NUM_DB(p.progressivo) + " and " + file;
    case Filtro::File:
        break;
    }
    return file;
}

QString Testo(const Istruzione &i, const Fuzioni::PassoFinale &p)
{
    const QString filtro = FiltroRighe(i.filtro, p);
    QString sql = "update " + (i.tabella.isEmpty() ? p.tabella : i.tabella) + " t";
    if (!i.unione.isEmpty())
        sql += " " + i.unione;
    sql += " set " + i.assegna + " where " + filtro;
    // The parentheses keep an "or" in the condition from reaching rows outside the filter.
    if (!i.condizione.isEmpty())
        sql += " and (" + i.condizione + ")";
    return Espandi(sql, p);
}

namespace {

// A statement on the import's rows alone, without a join or a condition of its own.
bool soloAssegna(const Istruzione &i)
{
    return i.unione.isEmpty() && i.tabella.isEmpty() && i.condizione.isEmpty() && i.filtro != Filtro::Soltanto;
}

} // namespace

void Esegui(const Blocco &b, Fuzioni::PassoFinale &p)
{
    // A step with code ignores its statement. Plain assignments go to Imposta, which also receives
    // the bare assignment text, and the rest go to Esegui of the step.
    for (const Passo &passo : b.passi) {
        if (passo.codice)
            Fuzioni::PassoInCodice(p, passo.codice);
        else if (soloAssegna(passo.istruzione))
            p.Imposta({Testo(passo.istruzione, p)}, Espandi(passo.istruzione.assegna, p));
        else
            p.Esegui(Testo(passo.istruzione, p));
    }
}

void RegistraRegoleClienti()
{
    // The flag stops a second call from registering every block again. Each lambda holds its own
    // copy of the block, because the lists end with this function.
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    const auto registra = [](int gruppo, const QList<Blocco> &blocchi) {
        for (const Blocco &b : blocchi)
            Fuzioni::RegistraBloccoCliente(
                gruppo, b.chiavi, [b](Fuzioni::PassoFinale &p) { Esegui(b, p); }, true);
    };
    registra(1, PrimoGruppo());
    registra(2, SecondoGruppo());
    registra(3, TerzoGruppo());
    registra(4, QuartoGruppo());
    for (const Blocco &b : TerzoGruppoDopoLaCopia())
        Fuzioni::RegistraBloccoDopoLaCopia(b.chiavi, [b](Fuzioni::PassoFinale &p) { Esegui(b, p); });
}

} // namespace regole
