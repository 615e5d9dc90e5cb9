#include "export/Rientro_Date.h"

#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"

namespace esportazione {

namespace {

const QString Data8 =
    "concat(substring(data_lettura, 7, 4), substring(data_lettura, 4, 2), substring(data_lettura, 1, 2))";

// A town or locality of the group: a blank one stands for the readings that have none.
void condizioneLuogo(const QString &colonna, const QString &valore, QString &testo, QVariantList &par)
{
    if (Fuzioni::Trim(valore).isEmpty()) {
        testo += " and (" + colonna + "='' or " + colonna + " is null)";
    } else {
        testo += " and " + colonna + "=?";
        par << valore;
    }
}

} // namespace

bool GruppiFuoriRange(const Condizione &spe, const QString &dataIn, const QString &dataOut,
                      std::vector<GruppoFuoriRange> &gruppi)
{
    gruppi.clear();
    QVariantList par = spe.parametri;
    par << dataIn << dataOut;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select indice_file, comune, localita, caricofile_nome, caricofile_data_in, "
                       "caricofile_data_out, data_lettura, count(data_lettura) as tot from letture inner join "
                       "caricofile on letture.indice_file=caricofile.caricofile_id where " +
                           spe.testo + " and (" + Data8 + "<? or " + Data8 +
                           ">?) group by indice_file, comune, localita, data_lettura",
                       par, "GruppiFuoriRange"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        GruppoFuoriRange g;
        g.indicefile = Fuzioni::TXTNUM(rs.Field("indice_file"));
        g.nomeFile = rs.Txt("caricofile_nome");
        g.comune = rs.Txt("comune");
        g.localita = rs.Txt("localita");
        g.datain = rs.Txt("caricofile_data_in");
        g.dataout = rs.Txt("caricofile_data_out");
        g.datasucc = rs.Txt("data_lettura");
        g.letture = Fuzioni::TXTNUM(rs.Field("tot"));
        gruppi.push_back(g);
    }
    return true;
}

QString calcolaEsubero(GruppoFuoriRange &g)
{
    const QDate in = Fuzioni::ValoreData(g.datain), out = Fuzioni::ValoreData(g.dataout),
                d = Fuzioni::ValoreData(g.datasucc);
    if (!in.isValid() || !out.isValid() || !d.isValid())
        return QStringLiteral("0");
    const qint64 prima = d.daysTo(in);
    if (prima >= 0) {
        g.dataprec = g.datasucc;
        g.datasucc.clear();
        return "-" + QString::number(prima);
    }
    return QString::number(out.daysTo(d));
}

QStringList GiorniProponibili(const std::vector<GruppoFuoriRange> &gruppi)
{
    QDate primo, ultimo;
    for (const GruppoFuoriRange &g : gruppi) {
        const QDate in = Fuzioni::ValoreData(g.datain), out = Fuzioni::ValoreData(g.dataout);
        if (in.isValid() && (!primo.isValid() || in < primo))
            primo = in;
        if (out.isValid() && (!ultimo.isValid() || out > ultimo))
            ultimo = out;
    }
    QStringList giorni;
    if (!primo.isValid() || !ultimo.isValid())
        return giorni;
    for (QDate g = primo; g <= ultimo; g = g.addDays(1))
        giorni << g.toString("dd/MM/yyyy");
    return giorni;
}

bool ApplicaNuoveDate(const std::vector<GruppoFuoriRange> &gruppi, qint64 lavorazione, qint64 &modificate,
                      const std::function<void(int, int)> &avanzamento)
{
    modificate = 0;
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    qint64 totale = 0;
    for (size_t i = 0; i < gruppi.size(); ++i) {
        if (avanzamento)
            avanzamento(int(i) + 1, int(gruppi.size()));
        const GruppoFuoriRange &g = gruppi[i];
        const QString vecchia = g.dataVecchia(), nuova = Fuzioni::Trim(g.nuovadata);
        if (!Fuzioni::IsData(nuova) || !Fuzioni::IsData(vecchia) || !Fuzioni::IsIntero(g.indicefile))
            continue;
        QString dove = " where progressivo=? and indice_file=? and " + letture_spedizione::InSpedizione();
        QVariantList par{lavorazione, g.indicefile.toLongLong()};
        condizioneLuogo("localita", g.localita, dove, par);
        condizioneLuogo("comune", g.comune, dove, par);
        dove += " and data_lettura=?";
        par << vecchia;
        // The very first date is kept: a reading moved twice keeps the date it was read on.
        if (!MySql::Esegui(1,
                           "update letture set data_reale_lettura=data_lettura" + dove +
                               " and if(data_reale_lettura is null, '', trim(data_reale_lettura))=''",
                           par, "ApplicaNuoveDate"))
            return false;
        QVariantList conNuova{nuova};
        conNuova += par;
        if (!MySql::Esegui(1, "update letture set data_lettura=?" + dove, conNuova, "ApplicaNuoveDate"))
            return false;
        totale += MySql::RigheModificate;
    }
    if (!t.Commit())
        return false;
    modificate = totale;
    return true;
}

} // namespace esportazione
