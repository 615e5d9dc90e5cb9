#include "export/run/Selezione_Letture.h"

#include "export/run/Presa_Spedizione.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace esportazione {

namespace {

QString elenco(const QStringList &voci)
{
    return voci.join(',');
}

} // namespace

bool Preferenza(const QString &preferenze, int posizione)
{
    return posizione >= 1 && posizione <= preferenze.size() && preferenze[posizione - 1] == '1';
}

Condizione FiltroComuni(const std::vector<ComuneScelto> &comuni)
{
    Condizione c;
    for (const ComuneScelto &r : comuni) {
        const QString comune = Fuzioni::Trim(r.comune), localita = Fuzioni::Trim(r.localita);
        if (comune.isEmpty() && localita.isEmpty())
            continue;
        c.testo += QStringLiteral(" or (indice_file=? ");
        c.parametri << r.idFile;
        if (!comune.isEmpty()) {
            c.testo += QStringLiteral("and comune=? ");
            c.parametri << r.comune;
        }
        if (!localita.isEmpty()) {
            c.testo += QStringLiteral("and localita=? ");
            c.parametri << r.localita;
        }
        c.testo += QStringLiteral(") ");
    }
    if (!c.testo.isEmpty())
        c.testo = " and (1=2" + c.testo + ") ";
    return c;
}

QString DataLetturaOtto()
{
    return QStringLiteral("if(data_lettura like '____-__-__', replace(data_lettura, '-', ''), "
                          "concat(substr(data_lettura, -4),substr(data_lettura, 4,2),substr(data_lettura, 1,2)))");
}

Condizione ClausolaDate(const QString &dataDa, const QString &dataA)
{
    Condizione c;
    const QString data8 = DataLetturaOtto();
    if (Fuzioni::IsData(dataDa)) {
        c.testo += " and " + data8 + ">=? ";
        c.parametri << Fuzioni::ValoreData(dataDa).toString(QStringLiteral("yyyyMMdd"));
    }
    if (Fuzioni::IsData(dataA)) {
        c.testo += " and " + data8 + "<=? ";
        c.parametri << Fuzioni::ValoreData(dataA).toString(QStringLiteral("yyyyMMdd"));
    }
    return c;
}

Condizione CondizioneSel(const DatiSelezione &d, StatiSel quali)
{
    const QString &p = d.preferenze;
    Condizione c;
    c.testo = QStringLiteral("progressivo=? and indice_file=? ");
    c.parametri << d.lavorazione << d.idFile;

    static const char *const stati[] = {"NUL", "RIS", "ASS", "CAR", "LET", "SPE"};
    QStringList s{"'SEL'"};
    for (int i = 0; i < 6; ++i)
        if (Preferenza(p, i + 1))
            s << QStringLiteral("'%1'").arg(QLatin1String(stati[i]));
    const QString let = QStringLiteral("'LET'");
    if (quali == StatiSel::SoloLet)
        s = s.contains(let) ? QStringList{let} : QStringList{QStringLiteral("''")};
    else if (quali == StatiSel::TranneLet)
        s.removeAll(let);
    c.testo += " and stato in (" + elenco(s) + ") ";
    if (Preferenza(p, 6)) {
        // The resend list holds whole numbers only (the picker's own values); anything else is dropped.
        QStringList numeri;
        for (const QString &n : d.numeriInvio.split(','))
            if (bool ok = false; Fuzioni::Trim(n).toLongLong(&ok), ok)
                numeri << QString::number(Fuzioni::Trim(n).toLongLong());
        c.testo += " and numero_invio in (" + (numeri.isEmpty() ? QStringLiteral("-1") : elenco(numeri)) + ") ";
    }

    static const char *const marche[] = {"''", "'X'", "'S'", "'O'", "'C'", "'R'"};
    QStringList m{"'123'"};
    for (int i = 0; i < 6; ++i)
        if (Preferenza(p, 7 + i))
            m << QLatin1String(marche[i]);
    for (int i = 0; i < 6; ++i)
        if (Preferenza(p, 25 + i))
            m << QStringLiteral("'%1'").arg(i + 1);
    c.testo += " and (if(Flag_Controllata is null, '', Flag_Controllata) in (" + elenco(m) + ") ) ";

    static const char *const flag[] = {"'I'", "'G'", "'N'", "'B'", "'A'"};
    QStringList f;
    for (int i = 0; i < 5; ++i)
        if (Preferenza(p, 18 + i))
            f << QLatin1String(flag[i]);
    if (!f.isEmpty())
        c.testo += " and not(if(flag is null, '', flag) in (" + elenco(f) +
                   ") and if(Flag_Controllata is null,'',Flag_Controllata)<>'O')";
    if (p.size() >= 14 && p[13] == '0')
        c.testo += QStringLiteral(" and (if(lettura is null, '', trim(lettura))<>'') ");
    if (Preferenza(p, 16))
        c.testo += QStringLiteral(" and not((if(acc is null,'',acc)='A' or if(acc_nuova is null,'',acc_nuova)='A') "
                                  "and (if(lettura is null, '', lettura)='') and "
                                  "(if(flag_controllata is null, '', flag_controllata ) <>('O')))");
    if (Preferenza(p, 24))
        c.testo += QStringLiteral(" and autolettura in (1,2) ");
    else if (Preferenza(p, 23))
        c.testo += QStringLiteral(" and not(autolettura in (1,2)) ");
    c += d.date;
    if (d.chiave == u"COMUNE_PESK")
        c.testo += QStringLiteral(" and trim(lettura)<>'' ");
    c += d.comuni;
    return c;
}

QString StatoSpe(qint64 idFile, const QString &alias)
{
    // A LET reading's claim looked up by the reading's key, the one way the server can read it: with
    // the claims' name to match it could read every claim of the file once a reading, as it does when
    // the claims' statistics were saved while the table was nearly empty. The claim's name is the
    // program's own.
    const QString id = alias.isEmpty() ? QStringLiteral("letture.id") : alias + "id";
    return alias + "stato in ('SEL','LET') and (" + alias + "stato='SEL' or (select s_sp.presa from " +
           letture_spedizione::Tabella + " s_sp force index (primary) where s_sp.id_lettura=" + id +
           " and s_sp.stato_prima is null)=" + MySql::Letterale(PresaSpedizione::NomePerFile(idFile)) + ")";
}

Condizione CondizioneSpe(qint64 lavorazione, qint64 idFile, const QString &alias)
{
    Condizione c;
    c.testo = alias + "progressivo=? and " + alias + "indice_file=? and " + StatoSpe(idFile, alias) + " ";
    c.parametri << lavorazione << idFile;
    return c;
}

Condizione CondizioneSpeGiunta(qint64 lavorazione, qint64 idFile)
{
    Condizione c;
    c.testo = QStringLiteral("l.progressivo=? and l.indice_file=? and l.stato in ('SEL','LET') and (l.stato='SEL' or "
                             "(s.id_lettura is not null and s.stato_prima is null)) ");
    c.parametri << lavorazione << idFile;
    return c;
}

Condizione CondizioneScritte(qint64 lavorazione, qint64 idFile, qint64 ultimaSequenza, qint64 ultimoId)
{
    Condizione c = CondizioneSpe(lavorazione, idFile);
    c.testo += " and (sequenza < ? or (sequenza = ? and id <= ?))";
    c.parametri << ultimaSequenza << ultimaSequenza << ultimoId;
    return c;
}

} // namespace esportazione
