#include "import/Regole_Clienti.h"

#include "shared/Fuzioni_Appalti.h"
#include "shared/Fuzioni_Testo.h"
#include "startup/MySql.h"

#include <QRegularExpression>

namespace regole {

const QString BandaAperta = "letmin=if(PREC regexp '[0-9]',PREC,0), letmax=99999999";
const QString BandaSommata = "letmin=if(PREC regexp '[0-9]' and letmin regexp '[0-9]',PREC+letmin,0), "
                             "letmax=if(PREC regexp '[0-9]' and letmax regexp '[0-9]',PREC+letmax,99999999)";
const QString VirgolaDecimale = "latitudine=replace(latitudine,'.',','), longitudine=replace(longitudine,'.',',')";
const QString MinimoSolito = "letmin=if(PREC regexp '[0-9]',PREC,0)";

Istruzione CartelloPreavviso(Filtro f)
{
    return Su("modalita_preavviso=4", "acc in ('N','P') and modalita_preavviso=0 and ifnull(contatto_preavviso,'')=''",
              f);
}

QList<Passo> CivicoDopoVirgola(const QString &separatore)
{
    const QString s = Fuzioni::TraApici(separatore);
    return {Su("civico=if(locate(" + s + ",indirizzo)>0,trim(substring(indirizzo,locate(" + s + ",indirizzo)+1)),'')"),
            Su("indirizzo=replace(indirizzo,concat(" + s + ",civico),'')")};
}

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
    return Unito("join (select caricofile_id, ifnull(caricofile_localita,'') as loc from caricofile where $FILE) c "
                 "on c.caricofile_id=t.indice_file",
                 "t.comune=c.loc, t.localita=c.loc");
}

Istruzione CivicoConSpazio()
{
    return Su("barrato=if(locate(' ',trim(civico))>0,trim(substring(trim(civico),locate(' ',trim(civico)),7)),''), "
              "civico=if(locate(' ',trim(civico))>0,trim(left(trim(civico),locate(' ',trim(civico)))),civico)");
}

Istruzione UltimaParolaCivico()
{
    return Su("civico=trim(substring_index(indirizzo,' ',-1))");
}

Istruzione UltimaParolaIndirizzo()
{
    return Su("indirizzo=if(locate(' ',indirizzo)>0,left(indirizzo,char_length(indirizzo)-"
              "char_length(substring_index(indirizzo,' ',-1))),'')");
}

void EseguiConValori(Fuzioni::PassoFinale &p, const Istruzione &i, const QVariantList &valori)
{
    const QString sql = Testo(i, p);
    p.istruzioneCorrente = sql;
    MySql::Esegui(1, sql, valori, "OPERAZIONI_FINALI_SU_FILE_IMPORTATI");
}

QString Espandi(const QString &testo, const Fuzioni::PassoFinale &p)
{
    static const QRegularExpression tagliato(R"(\btx\((\d+),(\d+)\))");
    static const QRegularExpression pezzo(R"(\bx\((\d+),(\d+)\))");
    QString s = testo;
    s.replace(tagliato, R"(trim(substring(t.extra,\1,\2)))");
    s.replace(pezzo, R"(substring(t.extra,\1,\2))");
    s.replace("PREC", "t.lettura_precedente_ente");
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(p.indice_appalto)];
    s.replace("$ENTE", QString::number(a.ente_id));
    s.replace("$FORN", Fuzioni::TraApici(a.fornitura_id));
    s.replace("$TIPO", Fuzioni::TraApici(p.tipo_fornitura));
    s.replace("$LAV", QString::number(p.lavorazione_id));
    s.replace("$FILE", QString(p.filtro_file).replace("indice_file", "caricofile_id"));
    return s;
}

QString Testo(const Istruzione &i, const Fuzioni::PassoFinale &p)
{
    QString filtro = "t." + p.filtro_file;
    if (i.filtro == Filtro::Lavorazione)
        filtro = "t.lavorazione_id=" + QString::number(p.lavorazione_id) + " and " + filtro;
    else if (i.filtro == Filtro::Progressivo)
        filtro = "t.progressivo=" + Fuzioni::NUM_DB(p.progressivo) + " and " + filtro;
    QString sql = "update " + (i.tabella.isEmpty() ? p.tabella : i.tabella) + " t";
    if (!i.unione.isEmpty())
        sql += " " + i.unione;
    sql += " set " + i.assegna + " where " + filtro;
    if (!i.condizione.isEmpty())
        sql += " and (" + i.condizione + ")";
    return Espandi(sql, p);
}

void Esegui(const Blocco &b, Fuzioni::PassoFinale &p)
{
    for (const Passo &passo : b.passi) {
        if (passo.codice)
            passo.codice(p);
        else
            p.Esegui(Testo(passo.istruzione, p));
    }
}

void RegistraRegoleClienti()
{
    static bool fatto = false;
    if (fatto)
        return;
    fatto = true;
    const auto registra = [](int gruppo, const QList<Blocco> &blocchi) {
        for (const Blocco &b : blocchi)
            Fuzioni::RegistraBloccoCliente(gruppo, b.chiavi, [b](Fuzioni::PassoFinale &p) { Esegui(b, p); });
    };
    registra(1, PrimoGruppo());
    registra(2, SecondoGruppo());
}

} // namespace regole
